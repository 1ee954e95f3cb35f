#pragma once
// Work arrays of the calculation geometry. Nothing in this library fills them; they stay empty and
// free themselves.

#include <vector>

using TDynamic2DGeomArr = std::vector<std::vector<double>>;

extern constinit TDynamic2DGeomArr CalculationGeometryPoints;
extern constinit TDynamic2DGeomArr CalculationGeometryLayers;
