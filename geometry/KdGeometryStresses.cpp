#include "KdGeometryStresses.h"

constinit TGamArray GeometryStressesAbove;
constinit TGamArray GeometryStressesBelow;
