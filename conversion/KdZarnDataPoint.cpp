/*
 * Gives a data point the starting values of its base class.
 */
#include "KdZarnDataPoint.h"

TDZarnDataPoint::TDZarnDataPoint() = default;
