#include "KdZarnGeometryRegionSerializeXML.h"

#include <string>

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnGeometryRegion> Fields[] = {
    {"ID", &TDZarnGeometryRegion::ID, xskChildElement, true},
    // "3,7,12"; a part that is no integer raises EConvertError naming the element.
    {"PointIDs",
     TXMLTextAccess<TDZarnGeometryRegion>{
         [](const TDZarnGeometryRegion& region) { return region.GetPointIDsText(); },
         [](TDZarnGeometryRegion& region, const std::string& text) { region.SetPointIDsText(text); }},
     xskChildElement, true},
};

}  // namespace

constexpr TZarnSerializerSpec<TDZarnGeometryRegion> ZarnGeometryRegionSpec{
    ZarnGeometryRegionNodeName, "No Geometry Region data found", Fields};

}  // namespace vlk
