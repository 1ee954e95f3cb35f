#include "KdCalculationGeometry.h"

TProcessInstance<TDynamic2DGeomArr> CalculationGeometryPoints;
TProcessInstance<TDynamic2DGeomArr> CalculationGeometryLayers;

void FinalizeKdCalculationGeometry()
{
    CalculationGeometryLayers.Free();
    CalculationGeometryPoints.Free();
}
