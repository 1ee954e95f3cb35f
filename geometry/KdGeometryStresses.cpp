/*
 * Defines two process-wide stress arrays and frees them in reverse order of definition.
 */
#include "KdGeometryStresses.h"

namespace vlk {

TProcessInstance<TGamArray> GeometryStressesAbove;
TProcessInstance<TGamArray> GeometryStressesBelow;

void FinalizeKdGeometryStresses()
{
    GeometryStressesBelow.Free();
    GeometryStressesAbove.Free();
}

}  // namespace vlk
