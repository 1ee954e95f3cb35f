/*
 * Assembles the part serializers of one input document and hands them to the base class for
 * reading or writing. The constructor makes all three parts whatever the selection; BuildPartList
 * picks from them anew at each call, so reading and writing use the same parts in the same order
 * and a changed selection counts from the next call.
 */
#include "KdLerkTralkSerializeXMLDoc.h"

#include "KdSerializerXMLFunctions.h"

namespace vlk {

TDLerkTralkSerializeXMLDoc::TDLerkTralkSerializeXMLDoc()
    : FInput(std::make_unique<TDLerkTralkSerializeXML>()),
      FProfile(std::make_unique<TDGeometry1DBaseSerializeXML>()),
      FGeometry2DSection(std::make_unique<TDGeometry2DSectionSerializeXML>())
{
    RootName = LerkTralkDocRootName;
    NamespaceURI = MakeNamespaceURI(LerkTralkDocNamespacePath);
}

TDLerkTralkSerializeXMLDoc::~TDLerkTralkSerializeXMLDoc() = default;

void TDLerkTralkSerializeXMLDoc::SetProfile(TDGeometry1DBase& Profile) noexcept
{
    FProfile->SetProfile(Profile);
}

std::int32_t TDLerkTralkSerializeXMLDoc::CountSelectedParts() const noexcept
{
    std::int32_t count = 0;
    for (const std::uint8_t flag : {LerkTralkPartInput, LerkTralkPartGeometry2DSection, LerkTralkPartProfile})
        if (FPartSelection & flag) ++count;
    return count;
}

TSerializers TDLerkTralkSerializeXMLDoc::BuildPartList() const
{
    TSerializers parts;
    // The extra place is for the file identification, which no flag switches off: the default
    // selection 1 | 4 counts 2 parts and reserves 3.
    parts.reserve(static_cast<std::size_t>(CountSelectedParts()) + 1);
    parts.push_back(&FileIdentificationSerializer());
    if (FPartSelection & LerkTralkPartInput) parts.push_back(FInput.get());
    if (FPartSelection & LerkTralkPartProfile) parts.push_back(FProfile.get());
    if (FPartSelection & LerkTralkPartGeometry2DSection) parts.push_back(FGeometry2DSection.get());
    return parts;
}

void TDLerkTralkSerializeXMLDoc::ReadFromString(const std::string& Text) { ReadFromText(Text); }

void TDLerkTralkSerializeXMLDoc::ReadFromText(std::string_view Text)
{
    ReadSerializers(BuildPartList(), Text);
}

std::string TDLerkTralkSerializeXMLDoc::WriteToString()
{
    // The identification is the document author's; it is not refreshed from this library.
    return WriteSerializers(BuildPartList());
}

}  // namespace vlk
