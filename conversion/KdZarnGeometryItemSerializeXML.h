#pragma once
// Writes and reads "GeometryItems": the points, lines and regions of the SLOPE/W geometry.

#include "KdZarnGeometryItems.h"
#include "KdZarnGeometryLineSerializeXML.h"
#include "KdZarnGeometryPointSerializeXML.h"
#include "KdZarnGeometryRegionSerializeXML.h"
#include "KdZarnSerializeXMLList.h"

#include <memory>

namespace vlk {

inline constexpr const char* ZarnGeometryItemsNodeName = "GeometryItems";
inline constexpr TZarnListNames ZarnPointsNames{"Points", {}, zlrByChildren};
inline constexpr TZarnListNames ZarnLinesNames{"Lines", {}, zlrByChildren};
inline constexpr TZarnListNames ZarnRegionsNames{"Regions", {}, zlrByChildren};

class TDZarnGeometryItemsSerializeXML : public TDZarnSerializeXML<TDZarnGeometryItems> {
public:
    TDZarnGeometryItemsSerializeXML();

    // Also drops what an earlier read made and nobody took, so that a read that failed halfway
    // cannot hand its geometry to a later one.
    void SetObject(TDZarnGeometryItems* Object) noexcept
    {
        TDZarnSerializeXML::SetObject(Object);
        if (Object != FCreated.get()) FCreated.reset();
    }
    // The geometry items that reading made for want of an object, handed to the caller.
    std::unique_ptr<TDZarnGeometryItems> TakeCreatedObject() noexcept { return std::move(FCreated); }

    // Without an object to read into, makes one first (see TakeCreatedObject).
    void ReadObject(TXmlNode Node) override;

private:
    std::unique_ptr<TDZarnGeometryItems> FCreated;
};

}  // namespace vlk
