#pragma once
// Work arrays of the stresses along a geometry. Nothing in this library fills them; they stay
// empty and free themselves.

#include <vector>

using TGamArray = std::vector<double>;

extern constinit TGamArray GeometryStressesAbove;
extern constinit TGamArray GeometryStressesBelow;
