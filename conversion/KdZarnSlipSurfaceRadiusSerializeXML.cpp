/*
 * Describes the radius element as a flat table of attributes, so the plain serializer needs no
 * code of its own for this class.
 */
#include "KdZarnSlipSurfaceRadiusSerializeXML.h"

namespace vlk {

namespace {

// The text is the name in the file and the pointer is the member, so renaming a member leaves the
// file format unchanged.
constexpr TXMLFieldRow<TDZarnSlipSurfaceRadius> Fields[] = {
    {"PointUL", &TDZarnSlipSurfaceRadius::PointUL, xskAttribute, true},
    {"PointUR", &TDZarnSlipSurfaceRadius::PointUR, xskAttribute, true},
    {"PointLL", &TDZarnSlipSurfaceRadius::PointLL, xskAttribute, true},
    {"PointLR", &TDZarnSlipSurfaceRadius::PointLR, xskAttribute, true},
    {"NumInc", &TDZarnSlipSurfaceRadius::NumInc, xskAttribute, true},
    {"PointLeftCorner", &TDZarnSlipSurfaceRadius::PointLeftCorner, xskAttribute, true},
    {"PointRightCorner", &TDZarnSlipSurfaceRadius::PointRightCorner, xskAttribute, true},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnSlipSurfaceRadius> ZarnSlipSurfaceRadiusDescription{
    ZarnSlipSurfaceRadiusNodeName, "No SlipSurfaceRadius data found", Fields};

}  // namespace vlk
