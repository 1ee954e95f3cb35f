#pragma once
// Work arrays of the stresses along a geometry. Nothing in this library makes or fills them; the
// shut-down frees what a caller made.

#include "ProcessInstance.h"

#include <vector>

namespace vlk {

using TGamArray = std::vector<double>;

extern TProcessInstance<TGamArray> GeometryStressesAbove;
extern TProcessInstance<TGamArray> GeometryStressesBelow;

void FinalizeKdGeometryStresses();

}  // namespace vlk
