/*
 * Describes a geometry line as three child elements, its ID and the IDs of its two end points, for
 * the plain serializer to work from.
 */
#include "KdZarnGeometryLineSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnGeometryLine> Fields[] = {
    {"ID", &TDZarnGeometryLine::ID, xskChildElement, true},
    {"PointID1", &TDZarnGeometryLine::PointID1, xskChildElement, true},
    {"PointID2", &TDZarnGeometryLine::PointID2, xskChildElement, true},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnGeometryLine> ZarnGeometryLineDescription{
    ZarnGeometryLineNodeName, "No Geometry Line data found", Fields};

}  // namespace vlk
