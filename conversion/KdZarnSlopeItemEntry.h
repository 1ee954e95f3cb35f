#pragma once
// What one slope analysis searches with: data points, the slip-surface grid, tangent lines and
// limits, the piezometric lines with the line each material uses, and the pressure lines.
// Assigning the grid, the radius or the limit copies the values into the entry's own objects.

#include "KdZarnDataPoint.h"
#include "KdZarnList.h"
#include "KdZarnPiezometricLine.h"
#include "KdZarnPressureLine.h"
#include "KdZarnRegionUsesMaterial.h"
#include "KdZarnSlipSurfaceGrid.h"
#include "KdZarnSlipSurfaceLimit.h"
#include "KdZarnSlipSurfaceRadius.h"

namespace vlk {

class TDZarnSlopeItemEntry {
public:
    TDZarnObjectList<TDZarnDataPoint> DataPoints;
    TDZarnSlipSurfaceGrid SlipSurfaceGrid;
    TDZarnSlipSurfaceRadius SlipSurfaceRadius;
    TDZarnSlipSurfaceLimit SlipSurfaceLimit;
    TDZarnObjectList<TDZarnPiezometricLine> PiezometricLines;
    // Material ID uses piezometric line UsesID.
    TDZarnObjectList<TDZarnRegionUsesMaterial> MaterialUsesPiezs;
    TDZarnObjectList<TDZarnPressureLine> PressureLines;
};

}  // namespace vlk
