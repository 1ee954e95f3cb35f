/*
 * Ties the grid's members to XML attributes of the same names in one table, which the plain
 * serializer follows for both writing and reading.
 */
#include "KdZarnSlipSurfaceGridSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnSlipSurfaceGrid> Fields[] = {
    {"PointUL", &TDZarnSlipSurfaceGrid::PointUL, xskAttribute, true},
    {"PointLL", &TDZarnSlipSurfaceGrid::PointLL, xskAttribute, true},
    {"PointLR", &TDZarnSlipSurfaceGrid::PointLR, xskAttribute, true},
    {"NumXInc", &TDZarnSlipSurfaceGrid::NumXInc, xskAttribute, true},
    {"NumYInc", &TDZarnSlipSurfaceGrid::NumYInc, xskAttribute, true},
};

}  // namespace

// The header's extern declaration gives this constant external linkage; constexpr alone would keep
// it local.
constexpr TZarnSerializerDescription<TDZarnSlipSurfaceGrid> ZarnSlipSurfaceGridDescription{
    ZarnSlipSurfaceGridNodeName, "No SlipSurfaceGrid data found", Fields};

}  // namespace vlk
