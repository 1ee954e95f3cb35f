/*
 * A new radius starts with every point number and increment at zero.
 */
#include "KdZarnSlipSurfaceRadius.h"

TDZarnSlipSurfaceRadius::TDZarnSlipSurfaceRadius()
    : PointUL(0), PointUR(0), PointLL(0), PointLR(0), NumInc(0), PointLeftCorner(0),
      PointRightCorner(0)
{
}
