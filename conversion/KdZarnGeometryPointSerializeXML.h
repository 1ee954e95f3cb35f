#pragma once
// Writes and reads one "Point" of the SLOPE/W geometry.

#include "KdZarnGeometryPoint.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnGeometryPointNodeName = "Point";

extern const TZarnSerializerDescription<TDZarnGeometryPoint> ZarnGeometryPointDescription;
using TDZarnGeometryPointSerializeXML =
    TDZarnPlainSerializeXML<TDZarnGeometryPoint, ZarnGeometryPointDescription>;

}  // namespace vlk
