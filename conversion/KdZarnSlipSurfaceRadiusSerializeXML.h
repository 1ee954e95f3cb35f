#pragma once
// Writes and reads the "SlipSurfaceRadius": the rectangle of tangent lines.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlipSurfaceRadius.h"

inline constexpr const char* ZarnSlipSurfaceRadiusNodeName = "SlipSurfaceRadius";

class TDZarnSlipSurfaceRadiusSerializeXML : public TDZarnSerializeXML<TDZarnSlipSurfaceRadius> {
public:
    TDZarnSlipSurfaceRadiusSerializeXML();
};
