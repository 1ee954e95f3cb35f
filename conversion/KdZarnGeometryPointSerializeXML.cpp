/*
 * Describes a geometry point as attributes of one element, unlike lines and regions, whose fields
 * are child elements: ID="3" X="1.5" Y="2".
 */
#include "KdZarnGeometryPointSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnGeometryPoint> Fields[] = {
    {"ID", &TDZarnGeometryPoint::ID, xskAttribute, true},
    {"X", &TDZarnGeometryPoint::X, xskAttribute, true},
    {"Y", &TDZarnGeometryPoint::Y, xskAttribute, true},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnGeometryPoint> ZarnGeometryPointDescription{
    ZarnGeometryPointNodeName, "No Geometry Point data found", Fields};

}  // namespace vlk
