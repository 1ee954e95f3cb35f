/*
 * Describes a pair of IDs as two attributes of one element, such as ID="2" UsesID="5"; the
 * material-uses-piez serializer builds on the same table.
 */
#include "KdZarnRegionUsesMaterialSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnRegionUsesMaterial> Fields[] = {
    {"ID", &TDZarnRegionUsesMaterial::ID, xskAttribute, true},
    {"UsesID", &TDZarnRegionUsesMaterial::UsesID, xskAttribute, true},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnRegionUsesMaterial> ZarnRegionUsesMaterialDescription{
    ZarnRegionUsesMaterialNodeName, "No RegionUsesMaterial data found", Fields};

}  // namespace vlk
