#include "KdGeometryStresses.h"

TProcessInstance<TGamArray> GeometryStressesAbove;
TProcessInstance<TGamArray> GeometryStressesBelow;

void FinalizeKdGeometryStresses()
{
    GeometryStressesBelow.Free();
    GeometryStressesAbove.Free();
}
