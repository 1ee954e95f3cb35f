#pragma once
// Writes and reads the "SlipSurfaceLimit": where slip surfaces may enter and leave.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlipSurfaceLimit.h"

namespace vlk {

inline constexpr const char* ZarnSlipSurfaceLimitNodeName = "SlipSurfaceLimit";

extern const TZarnSerializerDescription<TDZarnSlipSurfaceLimit> ZarnSlipSurfaceLimitDescription;
using TDZarnSlipSurfaceLimitSerializeXML =
    TDZarnPlainSerializeXML<TDZarnSlipSurfaceLimit, ZarnSlipSurfaceLimitDescription>;

}  // namespace vlk
