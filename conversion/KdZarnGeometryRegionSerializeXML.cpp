/*
 * Describes a region as two child elements, where the outline is a single text made and parsed by
 * the region itself.
 */
#include "KdZarnGeometryRegionSerializeXML.h"

#include <string>

namespace vlk {

namespace {

// PointIDs goes through four functions: get the text, set it, tell the room it needs, and write it
// into a buffer. The last two must agree, since PutPointIDsText does not check the room.
constexpr TXMLFieldRow<TDZarnGeometryRegion> Fields[] = {
    {"ID", &TDZarnGeometryRegion::ID, xskChildElement, true},
    // "3,7,12"; a part that is no integer raises EConvertError naming the element.
    {"PointIDs",
     TXMLTextAccess<TDZarnGeometryRegion>{
         [](const TDZarnGeometryRegion& Region) { return Region.GetPointIDsText(); },
         [](TDZarnGeometryRegion& Region, const std::string& Text) { Region.SetPointIDsText(Text); },
         [](const TDZarnGeometryRegion& Region) { return Region.PointIDsTextRoom(); },
         [](const TDZarnGeometryRegion& Region, char* Out) { return Region.PutPointIDsText(Out); }},
     xskChildElement, true},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnGeometryRegion> ZarnGeometryRegionDescription{
    ZarnGeometryRegionNodeName, "No Geometry Region data found", Fields};

}  // namespace vlk
