#pragma once
// A stand-alone chain that makes the points and curves of its own in blocks of many instead of
// an allocation each. They live as long as the chain: FreeCurvesAndPoints empties it but
// leaves them to the chain's end.

#include "KdGeometryBoundary.h"
#include "KdGeometryCurve.h"
#include "KdGeometryPoint.h"
#include "KdGeometrySlab.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vlk {

class TDStoredChain final : public TDGeometryBoundary {
public:
    TDStoredChain() = default;
    TDStoredChain(const TDStoredChain&) = delete;
    TDStoredChain& operator=(const TDStoredChain&) = delete;

    TDGeometryPoint* NewPoint(double X, double Y, double Z)
    {
        FPoints.push_back(FPointSlab.Make(X, Y, Z));
        return FPoints.back().get();
    }
    // A copy of Source, held by nobody.
    TDGeometryPoint* NewPoint(const TDGeometryPoint& Source)
    {
        FPoints.push_back(FPointSlab.Make(Source));
        return FPoints.back().get();
    }
    // A new curve from First to Second.
    TDGeometryCurve* NewCurve(TDGeometryPoint* First, TDGeometryPoint* Second)
    {
        FCurves.push_back(FCurveSlab.Make());
        TDGeometryCurve* curve = FCurves.back().get();
        curve->AddPoint(First);
        curve->AddPoint(Second);
        return curve;
    }
    void Reserve(std::size_t Points, std::size_t Curves)
    {
        FPoints.reserve(Points);
        FCurves.reserve(Curves);
    }
    // Reserve, with the points and the curves each made in one block, and room for the curves
    // in the chain: for a chain whose size is known before it is made.
    void ReserveWhole(std::size_t Points, std::size_t Curves)
    {
        Reserve(Points, Curves);
        FPointSlab.Reserve(Points);
        FCurveSlab.Reserve(Curves);
        ReserveCurves(static_cast<std::int32_t>(std::min<std::size_t>(Curves, MaxBoundaryCurves)));
    }

private:
    // The slabs go after the objects made in them.
    TDObjectSlab<TDGeometryPoint> FPointSlab;
    TDObjectSlab<TDGeometryCurve> FCurveSlab;
    std::vector<TDObjectSlab<TDGeometryPoint>::TPtr> FPoints;
    std::vector<TDObjectSlab<TDGeometryCurve>::TPtr> FCurves;
};

}  // namespace vlk
