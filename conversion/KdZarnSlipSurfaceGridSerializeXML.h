#pragma once
// Writes and reads the "SlipSurfaceGrid": the grid of slip-circle centres.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlipSurfaceGrid.h"

namespace vlk {

inline constexpr const char* ZarnSlipSurfaceGridNodeName = "SlipSurfaceGrid";

extern const TZarnSerializerSpec<TDZarnSlipSurfaceGrid> ZarnSlipSurfaceGridSpec;
using TDZarnSlipSurfaceGridSerializeXML =
    TDZarnPlainSerializeXML<TDZarnSlipSurfaceGrid, ZarnSlipSurfaceGridSpec>;

}  // namespace vlk
