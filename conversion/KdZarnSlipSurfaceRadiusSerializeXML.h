#pragma once
// Writes and reads the "SlipSurfaceRadius": the rectangle of tangent lines.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlipSurfaceRadius.h"

namespace vlk {

inline constexpr const char* ZarnSlipSurfaceRadiusNodeName = "SlipSurfaceRadius";

extern const TZarnSerializerSpec<TDZarnSlipSurfaceRadius> ZarnSlipSurfaceRadiusSpec;
using TDZarnSlipSurfaceRadiusSerializeXML =
    TDZarnPlainSerializeXML<TDZarnSlipSurfaceRadius, ZarnSlipSurfaceRadiusSpec>;

}  // namespace vlk
