#pragma once
// A document whose first part is a "FileIdentification" element.
//
// A concrete document lists FileIdentificationSerializer() first among its parts. It may hand
// the serializer an identification of its own (SetFileIdentification on the serializer);
// FileIdentification() is always the one the serializer serves.

#include <memory>
#include <string>

#include "KdFileIdentification.h"
#include "KdFileIdentificationSerializeXML.h"
#include "KdSerializeXMLDocBase.h"

namespace vlk {

class TDSerializeXMLDocBaseWithFileIdentification : public TDSerializeXMLDocBase {
public:
    // RootName starts as "FileIdentification"; a derived document sets its own.
    TDSerializeXMLDocBaseWithFileIdentification();
    ~TDSerializeXMLDocBaseWithFileIdentification() override;

    // Base: does nothing; the concrete document reads.
    void ReadFromString(const std::string& Text) override;
    // Sets Version of the served identification to this library's file version (VersionInfo,
    // or this module's own record when VersionInfo has not been created), then answers the
    // base text (empty); the concrete document then writes. Call it in a statement of its
    // own before WriteSerializers (the operands of + are not sequenced):
    //     std::string text = TDSerializeXMLDocBaseWithFileIdentification::WriteToString();
    //     return text + WriteSerializers(Parts());
    std::string WriteToString() override;

    TDFileIdentification& FileIdentification() const;
    TDFileIdentificationSerializeXML& FileIdentificationSerializer() const noexcept
    {
        return *FFileIdentificationSerializer;
    }

private:
    std::unique_ptr<TDFileIdentification> FFileIdentification;
    std::unique_ptr<TDFileIdentificationSerializeXML> FFileIdentificationSerializer;
};

}  // namespace vlk
