#pragma once
// Writes and reads the "Entry" of a slope item: data points, grid, tangent lines, limits,
// piezometric lines, the line each material uses and the pressure lines.

#include "KdZarnDataPointSerializeXML.h"
#include "KdZarnMaterialUsesPiezSerializeXML.h"
#include "KdZarnPiezometricLineSerializeXML.h"
#include "KdZarnPressureLineSerializeXML.h"
#include "KdZarnSerializeXMLList.h"
#include "KdZarnSlipSurfaceGridSerializeXML.h"
#include "KdZarnSlipSurfaceLimitSerializeXML.h"
#include "KdZarnSlipSurfaceRadiusSerializeXML.h"
#include "KdZarnSlopeItemEntry.h"

namespace vlk {

inline constexpr const char* ZarnSlopeItemEntryNodeName = "Entry";
inline constexpr TZarnListNames ZarnDataPointsNames{"DataPoints", {}, zlrByChildren};
inline constexpr TZarnListNames ZarnPiezometricLinesNames{"PiezometricLines", {}, zlrByChildren};
inline constexpr TZarnListNames ZarnMaterialUsesPiezsNames{"MaterialUsesPiezs", {}, zlrByChildren};
inline constexpr TZarnListNames ZarnPressureLinesNames{"PressureLines", {}, zlrByChildren};

class TDZarnSlopeItemEntrySerializeXML : public TDZarnSerializeXML<TDZarnSlopeItemEntry> {
public:
    TDZarnSlopeItemEntrySerializeXML();
};

}  // namespace vlk
