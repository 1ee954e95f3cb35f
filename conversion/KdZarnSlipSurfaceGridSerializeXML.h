#pragma once
// Writes and reads the "SlipSurfaceGrid": the grid of slip-circle centres.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlipSurfaceGrid.h"

inline constexpr const char* ZarnSlipSurfaceGridNodeName = "SlipSurfaceGrid";

class TDZarnSlipSurfaceGridSerializeXML : public TDZarnSerializeXML<TDZarnSlipSurfaceGrid> {
public:
    TDZarnSlipSurfaceGridSerializeXML();
};
