#pragma once
// Writes and reads "GeometryItems": the points, lines and regions of the SLOPE/W geometry.

#include "KdSerializerXMLBase.h"
#include "KdZarnGeometryItems.h"
#include "KdZarnGeometryLineSerializeXML.h"
#include "KdZarnGeometryPointSerializeXML.h"
#include "KdZarnGeometryRegionSerializeXML.h"

#include <memory>

inline constexpr const char* ZarnGeometryItemsNodeName = "GeometryItems";

class TDZarnGeometryItemsSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnGeometryItemsSerializeXML();
    ~TDZarnGeometryItemsSerializeXML() override;

    // Also drops what an earlier read made and nobody took, so that a read that failed halfway
    // cannot hand its geometry to a later one.
    void SetObject(TDZarnGeometryItems* object) noexcept
    {
        FObject = object;
        if (object != FCreated.get()) FCreated.reset();
    }
    TDZarnGeometryItems* GetObject() const noexcept { return FObject; }
    // The geometry items that reading made for want of an object, handed to the caller.
    std::unique_ptr<TDZarnGeometryItems> TakeCreatedObject() noexcept { return std::move(FCreated); }

    // Without an object to read into, makes one first (see TakeCreatedObject).
    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FPoints;
    TXMLSerializerField FLines;
    TXMLSerializerField FRegions;
    TXMLSerializerField FLen;
    TXMLSerializerField FPoint;
    TXMLSerializerField FRegion;
    std::unique_ptr<TDZarnGeometryPointSerializeXML> FPointSerializer;
    std::unique_ptr<TDZarnGeometryLineSerializeXML> FLineSerializer;
    std::unique_ptr<TDZarnGeometryRegionSerializeXML> FRegionSerializer;
    TDZarnGeometryItems* FObject = nullptr;
    std::unique_ptr<TDZarnGeometryItems> FCreated;
};
