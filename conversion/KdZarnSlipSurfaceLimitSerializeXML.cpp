/*
 * Maps the two limit points to four attributes, one per coordinate, for the plain serializer to
 * write and read.
 */
#include "KdZarnSlipSurfaceLimitSerializeXML.h"

namespace vlk {

namespace {

// A coordinate without a row here would be neither written nor read.
constexpr TXMLFieldRow<TDZarnSlipSurfaceLimit> Fields[] = {
    {"XLeft", &TDZarnSlipSurfaceLimit::XLeft, xskAttribute, true},
    {"YLeft", &TDZarnSlipSurfaceLimit::YLeft, xskAttribute, true},
    {"XRight", &TDZarnSlipSurfaceLimit::XRight, xskAttribute, true},
    {"YRight", &TDZarnSlipSurfaceLimit::YRight, xskAttribute, true},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnSlipSurfaceLimit> ZarnSlipSurfaceLimitDescription{
    ZarnSlipSurfaceLimitNodeName, "No SlipSurfaceLimit data found", Fields};

}  // namespace vlk
