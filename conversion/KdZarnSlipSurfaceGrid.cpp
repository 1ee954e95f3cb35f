/*
 * A new grid starts with all corner numbers and increments at zero.
 */
#include "KdZarnSlipSurfaceGrid.h"

TDZarnSlipSurfaceGrid::TDZarnSlipSurfaceGrid()
    : PointUL(0), PointLL(0), PointLR(0), NumXInc(0), NumYInc(0)
{
}
