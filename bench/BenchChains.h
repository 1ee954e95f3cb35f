#pragma once
// Chains through generated positions, for the benchmarks that build geometries.

#include "KdGeometryBoundary.h"

#include <memory>
#include <utility>

namespace vlk {

// Fills the empty stand-alone Chain with curves through Count positions, position K at
// PositionAt(K) as a pair of X and Y; consecutive curves share their point.
template <class F>
void FillChain(TDGeometryBoundary& Chain, int Count, F&& PositionAt)
{
    TDGeometryPoint* previous = nullptr;
    for (int k = 0; k < Count; ++k) {
        const std::pair<double, double> at = PositionAt(k);
        TDGeometryPoint* point = Chain.OwnPoint(std::make_unique<TDGeometryPoint>(at.first, at.second, 0.0));
        if (previous) {
            TDGeometryCurve* curve = Chain.OwnCurve(std::make_unique<TDGeometryCurve>());
            curve->AddPoint(previous);
            curve->AddPoint(point);
            Chain.AddCurve(curve);
        }
        previous = point;
    }
}

}  // namespace vlk
