#pragma once
// Work arrays of the calculation geometry. Nothing in this library makes or fills them; the
// shut-down frees what a caller made.

#include "ProcessInstance.h"

#include <vector>

namespace vlk {

using TDynamic2DGeomArr = std::vector<std::vector<double>>;

extern TProcessInstance<TDynamic2DGeomArr> CalculationGeometryPoints;
extern TProcessInstance<TDynamic2DGeomArr> CalculationGeometryLayers;

void FinalizeKdCalculationGeometry();

}  // namespace vlk
