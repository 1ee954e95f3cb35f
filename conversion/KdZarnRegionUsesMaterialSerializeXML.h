#pragma once
// Writes and reads one "RegionUsesMaterial": region ID uses material UsesID.

#include "KdSerializerXMLBase.h"
#include "KdZarnRegionUsesMaterial.h"

inline constexpr const char* ZarnRegionUsesMaterialNodeName = "RegionUsesMaterial";

class TDZarnRegionUsesMaterialSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnRegionUsesMaterialSerializeXML();
    ~TDZarnRegionUsesMaterialSerializeXML() override;

    void SetObject(TDZarnRegionUsesMaterial* object) noexcept { FObject = object; }
    TDZarnRegionUsesMaterial* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FUsesID;
    TDZarnRegionUsesMaterial* FObject = nullptr;
};
