#include "KdGeometryIndex.h"

#include <algorithm>
#include <cmath>

namespace vlk {

namespace {

// Wider than the same-point margin, so that rounding in the cell arithmetic never hides a point.
constexpr double SearchMargin = GeometryAccuracy;

}  // namespace

std::uint64_t TDGeometryIndex::TPointHash::operator()(const TDGeometryPoint* Point) const noexcept
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(Point)) * 0x9E3779B97F4A7C15u;
}

bool TDGeometryIndex::CellRange(double X, double Y, TCell& Low, TCell& High) noexcept
{
    // Beyond this no covered position lies within the margin.
    if (!(std::fabs(X) <= 2 * TCell::CoveredLimit && std::fabs(Y) <= 2 * TCell::CoveredLimit)) return false;
    Low = TCell{TCell::Number(X - SearchMargin), TCell::Number(Y - SearchMargin)};
    High = TCell{TCell::Number(X + SearchMargin), TCell::Number(Y + SearchMargin)};
    return true;
}

void TDGeometryIndex::AddPoint(TDGeometryPoint& Point)
{
    TCell cell{};
    if (TCell::Of(Point.X(), Point.Y(), cell))
        FCells.Insert(cell, &Point);
    else
        FFarPoints.push_back(&Point);
}

void TDGeometryIndex::RemovePoint(const TDGeometryPoint& Point) noexcept
{
    TCell cell{};
    if (TCell::Of(Point.X(), Point.Y(), cell)) {
        if (FCells.Erase(cell, &Point)) return;
    } else {
        const auto it = std::find(FFarPoints.begin(), FFarPoints.end(), &Point);
        if (it != FFarPoints.end()) {
            FFarPoints.erase(it);
            return;
        }
    }
    // Not where it was added: some change went unannounced.
    Stale = true;
}

void TDGeometryIndex::AddCurve(TDGeometryCurve& Curve, bool Regular)
{
    TDGeometryPoint* first = Curve.Point1();
    TDGeometryPoint* second = Curve.Point2();
    if (first) FCurvesOfPoint.Insert(first, &Curve);
    if (second && second != first) FCurvesOfPoint.Insert(second, &Curve);
    if (!Regular && Curve.PointCount() >= 2 && first && second) FIrregular.insert(&Curve);
}

void TDGeometryIndex::RemoveCurve(const TDGeometryCurve& Curve) noexcept
{
    const TDGeometryPoint* first = Curve.Point1();
    const TDGeometryPoint* second = Curve.Point2();
    if (first && !FCurvesOfPoint.Erase(first, &Curve)) Stale = true;
    if (second && second != first && !FCurvesOfPoint.Erase(second, &Curve)) Stale = true;
    if (!FIrregular.empty()) FIrregular.erase(const_cast<TDGeometryCurve*>(&Curve));
}

void TDGeometryIndex::Reserve(std::size_t Points, std::size_t Curves)
{
    FCells.Reserve(Points);
    FCurvesOfPoint.Reserve(2 * Curves);
}

void TDGeometryIndex::Clear() noexcept
{
    FCells.Clear();
    FFarPoints.clear();
    FCurvesOfPoint.Clear();
    FIrregular.clear();
    Stale = false;
}

void TDChainHeights::At(double X, double& Highest, double& Lowest)
{
    const auto curves = FChain.Curves();
    if (!FStarted || !(X >= FLastX)) FSkip = 0;
    FStarted = true;
    FLastX = X;
    // A complete curve whose end lies at least the accuracy left of X offers nothing, and
    // nothing to a larger X either.
    while (FSkip < curves.size()) {
        const TDGeometryCurve& curve = *curves[FSkip];
        if (curve.PointCount() < 2 || curve.Point2()->X() - X > -GeometryAccuracy) break;
        ++FSkip;
    }
    Highest = FChain.ChainYAtX(X, true, FSkip);
    Lowest = FChain.ChainYAtX(X, false, FSkip);
}

}  // namespace vlk
