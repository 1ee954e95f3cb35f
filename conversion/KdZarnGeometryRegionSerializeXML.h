#pragma once
// Writes and reads one "Region" of the SLOPE/W geometry; its outline is one text of point IDs.

#include "KdSerializerXMLBase.h"
#include "KdZarnGeometryRegion.h"

inline constexpr const char* ZarnGeometryRegionNodeName = "Region";

class TDZarnGeometryRegionSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnGeometryRegionSerializeXML();
    ~TDZarnGeometryRegionSerializeXML() override;

    void SetObject(TDZarnGeometryRegion* object) noexcept { FObject = object; }
    TDZarnGeometryRegion* GetObject() const noexcept { return FObject; }

    // A PointIDs text that is no list of integers raises EConvertError naming the element.
    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FPointIDs;
    TDZarnGeometryRegion* FObject = nullptr;
};
