#pragma once
// Further builders for the tests of the geometry as a whole: chains of loose curves, chains
// through positions known only at run time, and a check of a chain's positions.

#include "GeometryBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace vlk;

using TCurveXY = std::pair<TXY, TXY>;

// A stand-alone chain of the given curves; curves that meet at a position share its point.
inline std::unique_ptr<TDGeometryBoundary> ChainOfCurves(const std::vector<TCurveXY>& Curves)
{
    auto chain = std::make_unique<TDGeometryBoundary>();
    std::vector<TDGeometryPoint*> points;
    const auto pointAt = [&](const TXY& At) {
        const TDGeometryPoint probe(At.first, At.second, 0.0);
        for (TDGeometryPoint* point : points)
            if (point->SamePosition(&probe)) return point;
        points.push_back(chain->OwnPoint(std::make_unique<TDGeometryPoint>(probe)));
        return points.back();
    };
    for (const TCurveXY& c : Curves) {
        TDGeometryCurve* curve = chain->OwnCurve(std::make_unique<TDGeometryCurve>());
        curve->AddPoint(pointAt(c.first));
        curve->AddPoint(pointAt(c.second));
        chain->AddCurve(curve);
    }
    return chain;
}

// A stand-alone chain through consecutive positions.
inline std::unique_ptr<TDGeometryBoundary> ChainThrough(const std::vector<TXY>& Positions)
{
    std::vector<TCurveXY> curves;
    for (std::size_t i = 1; i < Positions.size(); ++i) curves.emplace_back(Positions[i - 1], Positions[i]);
    return ChainOfCurves(curves);
}

// The chain's first point and the last point of every curve lie at Expected (within 1e-9).
inline ::testing::AssertionResult HasPositions(const TDGeometryBoundary& Chain,
                                               const std::vector<TXY>& Expected)
{
    std::vector<const TDGeometryPoint*> points;
    if (Chain.CurveCount() > 0) points.push_back(Chain.FirstPoint());
    for (const TDGeometryCurve* curve : Chain.Curves()) points.push_back(curve->Point2());
    if (points.size() != Expected.size())
        return ::testing::AssertionFailure()
               << points.size() << " positions, " << Expected.size() << " expected";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) return ::testing::AssertionFailure() << "no point at position " << i;
        if (std::fabs(points[i]->X() - Expected[i].first) > 1e-9 ||
            std::fabs(points[i]->Y() - Expected[i].second) > 1e-9)
            return ::testing::AssertionFailure()
                   << "position " << i << " is (" << points[i]->X() << ", " << points[i]->Y() << ")";
    }
    return ::testing::AssertionSuccess();
}
