#pragma once
// What the tests of the two-dimensional geometry build: stand-alone chains and curves that own
// their points, as a caller hands them to the geometry, and short views of what it holds.

#include "KdGeometry.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using namespace vlk;

using TXY = std::pair<double, double>;

// A stand-alone chain through Positions that owns its points and curves; consecutive curves
// share their point.
inline std::unique_ptr<TDGeometryBoundary> MakeChain(const std::vector<TXY>& Positions)
{
    auto chain = std::make_unique<TDGeometryBoundary>();
    TDGeometryPoint* previous = nullptr;
    for (const TXY& p : Positions) {
        TDGeometryPoint* point = chain->OwnPoint(std::make_unique<TDGeometryPoint>(p.first, p.second, 0));
        if (previous) {
            TDGeometryCurve* curve = chain->OwnCurve(std::make_unique<TDGeometryCurve>());
            curve->AddPoint(previous);
            curve->AddPoint(point);
            chain->AddCurve(curve);
        }
        previous = point;
    }
    return chain;
}

// A chain of the given curves, which it does not own (the geometry's own, for instance).
inline std::unique_ptr<TDGeometryBoundary> ChainOf(std::initializer_list<TDGeometryCurve*> Curves)
{
    auto chain = std::make_unique<TDGeometryBoundary>();
    for (TDGeometryCurve* curve : Curves) chain->AddCurve(curve);
    return chain;
}

// A curve with two points of its own.
struct TLooseCurve {
    TLooseCurve(TXY From, TXY To)
        : A(std::make_unique<TDGeometryPoint>(From.first, From.second, 0)),
          B(std::make_unique<TDGeometryPoint>(To.first, To.second, 0))
    {
        Curve.AddPoint(A.get());
        Curve.AddPoint(B.get());
    }
    std::unique_ptr<TDGeometryPoint> A;
    std::unique_ptr<TDGeometryPoint> B;
    TDGeometryCurve Curve;
};

inline bool AddBoundaryThrough(TDGeometry& Geometry, std::initializer_list<TXY> Positions)
{
    return Geometry.AddBoundary(*MakeChain(Positions));
}

inline bool AddPLLineThrough(TDGeometry& Geometry, std::initializer_list<TXY> Positions)
{
    return Geometry.AddPLLine(*MakeChain(Positions));
}

inline bool AddCurveBetween(TDGeometry& Geometry, TXY From, TXY To)
{
    const TLooseCurve curve(From, To);
    return Geometry.AddCurve(curve.Curve);
}

// The positions of a chain: its first point, then the last point of every curve.
inline std::vector<TXY> PositionsOf(const TDGeometryBoundary& Chain)
{
    std::vector<TXY> result;
    for (const TDGeometryCurve* curve : Chain.Curves()) {
        if (result.empty()) result.emplace_back(curve->Point1()->X(), curve->Point1()->Y());
        result.emplace_back(curve->Point2()->X(), curve->Point2()->Y());
    }
    return result;
}

// Four boundaries: two level ones at -10 and -6, and two that share their last curve
// (60, 0)-(100, 0) and its points; layers 1, 2 and 3 between them.
inline void BuildLayers(TDGeometry& Geometry)
{
    AddBoundaryThrough(Geometry, {{0, -10}, {100, -10}});
    AddBoundaryThrough(Geometry, {{0, -6}, {100, -6}});
    AddBoundaryThrough(Geometry, {{0, -3}, {30, -3}, {60, 0}, {100, 0}});
    AddBoundaryThrough(Geometry, {{0, 0}, {20, 2}, {40, 2}, {60, 0}, {100, 0}});
}

// The held point at (X, Y); none when there is none.
inline TDGeometryPoint* PointAt(const TDGeometry& Geometry, double X, double Y)
{
    const TDGeometryPoint probe(X, Y, 0);
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i)
        if (Geometry.GetPoint(i)->SamePosition(&probe)) return Geometry.GetPoint(i);
    return nullptr;
}
