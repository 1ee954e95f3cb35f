/*
 * Ties a document's identification object to the serializer that serves it, and stamps the current
 * file version into the served one at each write.
 */
#include "KdSerializeXMLDocBaseWithFileIdentification.h"

#include "KdVersionInfo.h"

namespace vlk {

TDSerializeXMLDocBaseWithFileIdentification::TDSerializeXMLDocBaseWithFileIdentification()
    : FFileIdentification(std::make_unique<TDFileIdentification>()),
      FFileIdentificationSerializer(std::make_unique<TDFileIdentificationSerializeXML>())
{
    // The serializer gets a bare pointer; the member declared first is destroyed last, so the
    // object outlives the serializer.
    FFileIdentificationSerializer->SetFileIdentification(FFileIdentification.get());
    RootName = FFileIdentificationSerializer->Name;
}

TDSerializeXMLDocBaseWithFileIdentification::~TDSerializeXMLDocBaseWithFileIdentification() = default;

void TDSerializeXMLDocBaseWithFileIdentification::ReadFromString(const std::string& Text)
{
    TDSerializeXMLDocBase::ReadFromString(Text);
}

std::string TDSerializeXMLDocBaseWithFileIdentification::WriteToString()
{
    // Replaces any Version that a read or the caller left there.
    FileIdentification().Version =
        VersionInfo ? VersionInfo->GetFileVersion() : TDVersionInfo().GetFileVersion();
    return TDSerializeXMLDocBase::WriteToString();
}

TDFileIdentification& TDSerializeXMLDocBaseWithFileIdentification::FileIdentification() const
{
    TDFileIdentification* served = FFileIdentificationSerializer->FileIdentification();
    // When the serializer serves none, the document's own object answers.
    return served ? *served : *FFileIdentification;
}

}  // namespace vlk
