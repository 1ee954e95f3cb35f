#include "KdGeometryIndex.h"

#include "KdNumUtils.h"

#include <algorithm>
#include <cmath>

namespace vlk {

namespace {

// Wider than the same-point margin, so that rounding in the cell arithmetic never hides a point.
constexpr double SearchMargin = GeometryAccuracy;

}  // namespace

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
    FDeferredPoints = 0;
    FDeferredCurves = 0;
    Stale = false;
}

TDChainHeights::TDChainHeights(const TDGeometryBoundary& Chain) noexcept : FChain(Chain)
{
    // StartX and EndX as ChainYAtX takes them.
    const auto curves = Chain.Curves();
    if (curves.empty()) return;
    const TDGeometryPoint* first = curves.front()->FirstPoint();
    const TDGeometryPoint* last = curves.back()->LastPoint();
    FStartX = first ? std::min(GeometryBigValue, first->X()) : GeometryBigValue;
    FEndX = last ? std::max(-GeometryBigValue, last->X()) : -GeometryBigValue;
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
    // ChainYAtX(X, true, FSkip) and ChainYAtX(X, false, FSkip) in one walk: they pass the same
    // curves and interpolate on the same one, and differ only in the vertex at X that they keep.
    Highest = -GeometryBigValue;
    Lowest = -GeometryBigValue;
    if (curves.empty()) return;
    if (FStartX - GeometryAccuracy >= X || FEndX + GeometryAccuracy <= X) return;

    double high = -GeometryBigValue;
    double low = GeometryBigValue;
    const auto offer = [&](double Y) {
        if (Y >= high) high = Y;
        if (Y <= low) low = Y;
    };
    if (const TDGeometryCurve& curve = *curves.front(); curve.PointCount() >= 2) {
        const TDGeometryPoint& p1 = *curve.Point1();
        if (p1.X() - X <= GeometryAccuracy && std::fabs(X - p1.X()) < GeometryAccuracy) offer(p1.Y());
    }
    // The curve that spans X, interpolated only when a vertex at X does not win.
    const TDGeometryCurve* spanning = nullptr;
    for (std::size_t i = FSkip; i < curves.size(); ++i) {
        const TDGeometryCurve* curve = curves[i];
        if (curve->PointCount() < 2) break;
        const TDGeometryPoint& p2 = *curve->Point2();
        const double distance = p2.X() - X;
        if (distance >= GeometryAccuracy) {
            spanning = curve;
            break;
        }
        if (distance > -GeometryAccuracy) offer(p2.Y());
    }
    const bool highFound = high != -GeometryBigValue;
    const bool lowFound = low != GeometryBigValue;
    double result = -GeometryBigValue;
    if (spanning && !(highFound && lowFound)) {
        const TDGeometryPoint& p1 = *spanning->Point1();
        const TDGeometryPoint& p2 = *spanning->Point2();
        result = static_cast<double>(Interpolate(p1.X(), p1.Y(), p2.X(), p2.Y(), X));
    }
    Highest = highFound ? high : result;
    Lowest = lowFound ? low : result;
}

}  // namespace vlk
