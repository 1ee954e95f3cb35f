/*
 * Gives the process-wide work arrays their one definition and frees them in reverse order of
 * definition.
 */
#include "KdCalculationGeometry.h"

namespace vlk {

TProcessInstance<TDynamic2DGeomArr> CalculationGeometryPoints;
TProcessInstance<TDynamic2DGeomArr> CalculationGeometryLayers;

void FinalizeKdCalculationGeometry()
{
    CalculationGeometryLayers.Free();
    CalculationGeometryPoints.Free();
}

}  // namespace vlk
