#include "KdCalculationGeometry.h"

constinit TDynamic2DGeomArr CalculationGeometryPoints;
constinit TDynamic2DGeomArr CalculationGeometryLayers;
