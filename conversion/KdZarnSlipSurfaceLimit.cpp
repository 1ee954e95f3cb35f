/*
 * A new limit starts with both points at the origin.
 */
#include "KdZarnSlipSurfaceLimit.h"

TDZarnSlipSurfaceLimit::TDZarnSlipSurfaceLimit() : XLeft(0.0), YLeft(0.0), XRight(0.0), YRight(0.0)
{
}
