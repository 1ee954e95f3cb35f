#pragma once
// Writes and reads the "SlipSurfaceGrid": the grid of slip-circle centres.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlipSurfaceGrid.h"

namespace vlk {

inline constexpr const char* ZarnSlipSurfaceGridNodeName = "SlipSurfaceGrid";

extern const TZarnSerializerDescription<TDZarnSlipSurfaceGrid> ZarnSlipSurfaceGridDescription;
using TDZarnSlipSurfaceGridSerializeXML =
    TDZarnPlainSerializeXML<TDZarnSlipSurfaceGrid, ZarnSlipSurfaceGridDescription>;

}  // namespace vlk
