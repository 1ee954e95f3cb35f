#pragma once
// Writes and reads the "SlipSurfaceRadius": the rectangle of tangent lines.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlipSurfaceRadius.h"

namespace vlk {

inline constexpr const char* ZarnSlipSurfaceRadiusNodeName = "SlipSurfaceRadius";

extern const TZarnSerializerDescription<TDZarnSlipSurfaceRadius> ZarnSlipSurfaceRadiusDescription;
using TDZarnSlipSurfaceRadiusSerializeXML =
    TDZarnPlainSerializeXML<TDZarnSlipSurfaceRadius, ZarnSlipSurfaceRadiusDescription>;

}  // namespace vlk
