#include "KdLayerFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace vlk {

namespace {

constexpr std::int32_t MaxStretches = 64;
// Co-ordinates of a boundary that is bounded stay within this.
constexpr double Reach = 1e7;
// A first curve narrower than this (and not vertical) could reach far beyond its ends.
constexpr double NarrowestFirstCurve = 0.0009;
// Below this width the chain takes the mean of the curve's ends.
constexpr double MeanWidth = 1e-15;

bool IsOrdinary(double V) { return std::fabs(V) <= Reach; }

}  // namespace

// Why the bounds hold, for a chain whose curves all have both ends, whose co-ordinates are
// ordinary and each of whose curves starts at the X where the one before it ends: the height at X
// is -GeometryBigValue, or a vertex within the accuracy of X, or the interpolation on the first
// curve that ends at least the accuracy right of X. On a later curve that X lies at or right of
// its start (else the end of the curve before, at the same X, is a vertex at X, which wins), so
// the value lies between the curve's ends. Only the first curve can be asked at an X up to the
// accuracy left of its start, and reaches at most 1.2 times its rise beyond its ends when it is
// not narrower than NarrowestFirstCurve. Each curve bounds every stretch within twice the accuracy
// of its X-range.
TDLayerFinder::TDLayerFinder(const TDGeometry& Geometry) : FGeometry(Geometry)
{
    FCount = std::max(Geometry.BoundaryCount(), 0);
    if (FCount < 2) return;
    // The stretches span the chains' ends, which for chains from limit to limit is their whole
    // range. Any span gives the same answers: a position beyond it is in the first or last
    // stretch, which the curves beyond it bound as well.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    const auto take = [&low, &high](const TDGeometryPoint* Point) {
        if (!Point || !IsOrdinary(Point->X())) return;
        low = std::min(low, Point->X());
        high = std::max(high, Point->X());
    };
    for (std::int32_t k = 0; k < FCount; ++k) {
        const auto curves = Geometry.GetBoundary(k)->Curves();
        if (curves.empty()) continue;
        take(curves.front()->Point1());
        take(curves.back()->Point2());
    }
    if (low < high) {
        FStretches = MaxStretches;
        FOrigin = low;
        FScale = FStretches / (high - low);
    }
    // Off its chain a boundary's height is -GeometryBigValue: every bound starts there, filled at
    // once rather than chain by chain, a row apart.
    const std::size_t cells = static_cast<std::size_t>(FStretches) * static_cast<std::size_t>(FCount);
    FBounds = std::make_unique_for_overwrite<double[]>(cells);
    std::fill_n(FBounds.get(), cells, -GeometryBigValue);
    for (std::int32_t k = 0; k < FCount; ++k) BoundChain(k);
    // The highest bound of the boundaries from 1 up to each, stretch by stretch: the boundaries
    // below the first whose highest bound lies above a position are all passed.
    const auto count = static_cast<std::size_t>(FCount);
    FHighest = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(FStretches) * count);
    for (std::size_t at = 0; at < static_cast<std::size_t>(FStretches) * count; at += count) {
        double highest = -std::numeric_limits<double>::infinity();
        for (std::size_t k = 1; k < count; ++k) {
            highest = std::max(highest, FBounds[at + k]);
            FHighest[at + k] = highest;
        }
    }
}

void TDLayerFinder::BoundChain(std::int32_t Index)
{
    const auto curves = FGeometry.GetBoundary(Index)->Curves();
    // The chain's bounds lie a row of FCount apart, one by stretch.
    const auto count = static_cast<std::size_t>(FCount);
    double* const first = &FBounds[static_cast<std::size_t>(Index)];
    double* const beyond = first + static_cast<std::size_t>(FStretches) * count;
    const auto fill = [&](double Value) {
        for (double* bound = first; bound != beyond; bound += count) *bound = Value;
    };
    const auto unbounded = [&fill] { fill(std::numeric_limits<double>::infinity()); };
    // The bounds start at the height off the chain, -GeometryBigValue.
    if (curves.empty()) return;
    // The end of the curve before: a curve that starts at it starts where that one ends, at a
    // point checked already.
    const TDGeometryPoint* previous = nullptr;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const TDGeometryCurve& curve = *curves[i];
        if (curve.PointCount() < 2 || !curve.Point1() || !curve.Point2()) return unbounded();
        const TDGeometryPoint& p1 = *curve.Point1();
        const TDGeometryPoint& p2 = *curve.Point2();
        const bool joined = &p1 == previous;
        if ((!joined && (!IsOrdinary(p1.X()) || !IsOrdinary(p1.Y()))) || !IsOrdinary(p2.X()) ||
            !IsOrdinary(p2.Y()))
            return unbounded();
        double top = std::max(p1.Y(), p2.Y());
        if (i == 0) {
            const double width = std::fabs(p2.X() - p1.X());
            if (width >= MeanWidth && width < NarrowestFirstCurve) return unbounded();
            top += 1.2 * std::fabs(p2.Y() - p1.Y());
        } else if (!joined && !(p1.X() == curves[i - 1]->Point2()->X())) {
            return unbounded();
        }
        previous = &p2;
        // Room for the rounding of the interpolation.
        top += 1e-9 * (1.0 + std::fabs(top));
        const std::int32_t from = Stretch(std::min(p1.X(), p2.X()) - 2 * GeometryAccuracy);
        const std::int32_t to = Stretch(std::max(p1.X(), p2.X()) + 2 * GeometryAccuracy);
        double* const last = first + static_cast<std::size_t>(to) * count;
        for (double* bound = first + static_cast<std::size_t>(from) * count; bound <= last; bound += count)
            *bound = std::max(*bound, top);
    }
}

// Clamped to the stretches; it never decreases as X grows, which is all the bounds rely on.
std::int32_t TDLayerFinder::Stretch(double X) const noexcept
{
    // The whole part of a product from 1 up to the last stretch is its truncation.
    const double s = (X - FOrigin) * FScale;
    if (!(s >= 1.0)) return 0;
    if (s >= FStretches - 1) return FStretches - 1;
    return static_cast<std::int32_t>(s);
}

double TDLayerFinder::Height(std::int32_t Index, double X) const
{
    return FGeometry.GetBoundary(Index)->YAtXMax(X);
}

std::int32_t TDLayerFinder::LayerAt(double X, double Y) const
{
    if (FCount < 2) return 0;
    if (!std::isfinite(X)) return FGeometry.GetLayerAt(X, Y);
    const std::size_t at = static_cast<std::size_t>(Stretch(X)) * static_cast<std::size_t>(FCount);
    const double* bounds = &FBounds[at];
    // Where Y lies at or above a boundary's bound, the boundary is not above it.
    if (!(Y >= bounds[0]) && Height(0, X) > Y) return 1;
    std::int32_t first = 1;
    if (!std::isnan(Y)) {
        const double* highest = &FHighest[at];
        first = static_cast<std::int32_t>(std::upper_bound(highest + 1, highest + FCount, Y) - highest);
    }
    for (std::int32_t k = first; k < FCount; ++k)
        if (!(Y >= bounds[k]) && Y < Height(k, X)) return k;
    const double top = Height(FCount - 1, X);
    return top + GeometryAccuracy > Y ? FCount - 1 : 0;
}

}  // namespace vlk
