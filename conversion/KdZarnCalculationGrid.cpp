/*
 * Places a calculation grid above one side of a dike, with a band of tangent lines below it if
 * asked for. PlaceGrid takes the surface and x limits from Geometry; PlaceGridOn cleans the
 * surface, finds the top and the steep part beside it, derives the extents and stores them only if
 * IsValidPlacement accepts them. Grid and Radius refer to DataPoints by number. A refused
 * placement leaves DataPoints empty but Grid and Radius as they were, so look at the returned flag
 * first.
 */
#include "KdZarnCalculationGrid.h"

#include "KdGeometry.h"
#include "KdNumUtils.h"
#include "RunTime.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>

namespace vlk {

namespace {

// Factor * Round(Distance) + 1, halves to even; a count beyond 32 bits raises EConvertError as
// the rounding itself does.
std::int32_t CountOf(double Distance, std::int64_t Factor)
{
    // Widened to 64 bits before multiplying, so that the range check sees the true count instead
    // of an overflowed one. A distance of 2.5 with factor 2 gives 2 * 2 + 1 = 5.
    const std::int64_t count = Factor * static_cast<std::int64_t>(Round32(Distance)) + 1;
    if (count > std::numeric_limits<std::int32_t>::max() || count < std::numeric_limits<std::int32_t>::min())
        throw EConvertError("Invalid floating point operation");
    return static_cast<std::int32_t>(count);
}

}  // namespace

TDZarnCalculationGrid::TDZarnCalculationGrid(TDGeometry* OnGeometry) noexcept
    : Geometry(OnGeometry), TopX(0.0), TopXGiven(false), RightSide(true)
{}

// Takes the start of the first curve and then the end of each curve, so three curves give four
// points; this relies on the curves being joined in order. Without a top boundary the result is
// empty, which PlaceGridOn turns down.
TDZarnSurfacePoints TDZarnCalculationGrid::GetSurfacePoints(const TDGeometry& OnGeometry)
{
    TDZarnSurfacePoints surface;
    const TDGeometryBoundary* top = OnGeometry.GetBoundary(OnGeometry.GetLayerCount());
    if (!top) return surface;
    const auto add = [&surface](const TDGeometryPoint* Point) {
        if (!Point) return;
        surface.X.push_back(Point->X());
        surface.Y.push_back(Point->Y());
    };
    const auto curves = top->Curves();
    surface.X.reserve(curves.size() + 1);
    surface.Y.reserve(curves.size() + 1);
    if (!curves.empty()) add(curves.front()->Point1());
    for (const TDGeometryCurve* curve : curves) add(curve->Point2());
    return surface;
}

TDZarnSurfacePoints TDZarnCalculationGrid::FilterSurfacePoints(TDZarnSurfacePoints Surface)
{
    std::vector<double>& X = Surface.X;
    std::vector<double>& Y = Surface.Y;
    TDZarnSurfacePoints filtered;
    const std::size_t n = std::min(X.size(), Y.size());
    if (n == 0) return filtered;
    filtered.X.reserve(n);
    filtered.Y.reserve(n);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (std::abs(X[i] - X[i + 1]) < Accuracy) {
            // Of points that share an x the last one stays, with the greatest height, because the
            // raised value is carried forward: (5,2), (5,7), (8,1) becomes (5,7), (8,1).
            const double higher = std::max(Y[i], Y[i + 1]);
            Y[i] = higher;
            Y[i + 1] = higher;
        } else {
            filtered.X.push_back(X[i]);
            filtered.Y.push_back(Y[i]);
        }
    }
    // The same test as for the points before it: a last point exactly one accuracy from the
    // previous one must not be lost to the rounding of the difference.
    if (filtered.X.empty() || !(std::abs(X[n - 1] - filtered.X.back()) < Accuracy)) {
        filtered.X.push_back(X[n - 1]);
        filtered.Y.push_back(Y[n - 1]);
    }
    return filtered;
}

// Needs ascending x and may grow Surface: a value between two points is inserted there, so X {0,
// 10, 20} with 12 becomes {0, 10, 12, 20} and the result is 2. Values beyond the ends give the
// first or last index, so the end points never change.
std::int32_t TDZarnCalculationGrid::IndexOfTopX(double TopXValue, TDZarnSurfacePoints& Surface)
{
    std::vector<double>& X = Surface.X;
    std::vector<double>& Y = Surface.Y;
    const auto n = static_cast<std::int32_t>(X.size());
    if (n == 0) return 0;
    if (TopXValue <= X.front()) return 0;
    if (TopXValue >= X.back()) return n - 1;
    std::int32_t k = 1;
    while (k < n - 1 && X[static_cast<std::size_t>(k)] < TopXValue) ++k;
    const auto at = static_cast<std::size_t>(k);
    if (std::abs(TopXValue - X[at]) < Accuracy) return k;
    if (std::abs(TopXValue - X[at - 1]) < Accuracy) return k - 1;
    const auto y = static_cast<double>(Interpolate(X[at - 1], Y[at - 1], X[at], Y[at], TopXValue));
    X.insert(X.begin() + k, TopXValue);
    Y.insert(Y.begin() + k, y);
    return k;
}

// Multiplying instead of dividing lets a vertical segment be tested without a division by zero; a
// level one gives 0 on the right and fails the strict comparison.
bool TDZarnCalculationGrid::IsSteepSegment(double X1, double Y1, double X2, double Y2) noexcept
{
    return std::abs(X2 - X1) < SteepnessFactor * std::abs(Y2 - Y1);
}

bool TDZarnCalculationGrid::IsValidPlacement(std::int32_t NumInc, double XA, double XB, double YGB,
                                             double YGT, double YTB, double YTT, double XMin,
                                             double XMax) noexcept
{
    constexpr double tol = ValidityTolerance;
    if (XA > XB + tol) return false;
    if (YGB > YGT + tol) return false;
    if (XA < XMin - tol || XB > XMax + tol) return false;
    // Zero increments means no tangent lines, so their heights go unchecked; one increment needs
    // both heights equal, more need the top not below the bottom.
    if (NumInc == 1 && std::abs(YTB - YTT) > tol) return false;
    if (NumInc > 1 && YTT + tol <= YTB) return false;
    if (NumInc >= 1 && (YGB + tol <= YTB || YGB + tol <= YTT)) return false;
    return true;
}

void TDZarnCalculationGrid::CreateDataPoints(double XA, double XB, double YGB, double YGT, double YTB,
                                             double YTT, double XMin, double XMax)
{
    // SetGrid and SetRadius depend on this order, as they refer to the points by number: 1 to 3
    // are the grid's upper left, lower left and lower right, 4 to 7 run round the tangent band
    // from its upper left.
    const double points[7][2] = {{XA, YGT},   {XA, YGB},   {XB, YGB},  {XMin, YTT},
                                 {XMax, YTT}, {XMax, YTB}, {XMin, YTB}};
    DataPoints.Clear();
    for (std::int32_t i = 0; i < 7; ++i) {
        auto point = std::make_unique<TDZarnDataPoint>();
        point->SetNumber(i + 1);
        point->X = points[i][0];
        point->Y = points[i][1];
        DataPoints.Add(std::move(point));
    }
}

void TDZarnCalculationGrid::SetGrid(std::int32_t NumXInc, std::int32_t NumYInc) noexcept
{
    Grid.PointUL = 1;
    Grid.PointLL = 2;
    Grid.PointLR = 3;
    Grid.NumXInc = NumXInc;
    Grid.NumYInc = NumYInc;
}

void TDZarnCalculationGrid::SetRadius(std::int32_t NumInc) noexcept
{
    Radius.PointUL = 4;
    Radius.PointUR = 5;
    Radius.PointLL = 7;
    Radius.PointLR = 6;
    Radius.NumInc = NumInc;
    Radius.PointLeftCorner = 4;
    Radius.PointRightCorner = 5;
}

bool TDZarnCalculationGrid::PlaceGrid(bool WithTangentLines, double MaxWidth, double TopXValue)
{
    if (!Geometry) {
        DataPoints.Clear();
        return false;
    }
    const double xMin = Geometry->GetXMin();
    const double xMax = Geometry->GetXMax();
    return PlaceGridOn(GetSurfacePoints(*Geometry), xMin, xMax, WithTangentLines, MaxWidth, TopXValue);
}

bool TDZarnCalculationGrid::PlaceGridOn(TDZarnSurfacePoints Surface, double XMin, double XMax,
                                        bool WithTangentLines, double MaxWidth, double TopXValue)
{
    DataPoints.Clear();
    TopXGiven = std::abs(TopXValue - NoTopX) > NoTopXTolerance;
    if (TopXGiven) TopX = TopXValue;

    TDZarnSurfacePoints surface = FilterSurfacePoints(std::move(Surface));
    // One point has no side to place a grid on.
    if (surface.X.size() < 2) return false;
    const std::vector<double>& X = surface.X;
    const std::vector<double>& Y = surface.Y;
    const double xLeft = X.front() + EdgeMargin;
    const double xRight = X.back() - EdgeMargin;

    std::size_t iTop = 0;
    if (TopXGiven) {
        iTop = static_cast<std::size_t>(IndexOfTopX(TopX, surface));
    } else {
        // The strict comparison makes the first of equally high points the top.
        for (std::size_t i = 1; i < Y.size(); ++i)
            if (Y[i] > Y[iTop]) iTop = i;
    }
    // Counted only now, as IndexOfTopX may have inserted a point.
    const std::size_t n = X.size();

    const std::size_t iFrom = RightSide ? iTop : 0;
    const std::size_t iTo = RightSide ? n - 1 : iTop;
    std::size_t iLow = iFrom;
    for (std::size_t i = iFrom + 1; i <= iTo; ++i)
        if (Y[i] < Y[iLow]) iLow = i;

    // From the first steep segment to the last, with whatever lies between them.
    bool steep = false;
    // These stand when no segment is steep, so the grid then starts from the whole side. Steep
    // segments 2-3 and 5-6 give iA = 2 and iB = 6.
    std::size_t iA = iFrom;
    std::size_t iB = iTo;
    for (std::size_t i = iFrom; i < iTo; ++i) {
        if (std::abs(X[i] - X[i + 1]) > Accuracy && IsSteepSegment(X[i], Y[i], X[i + 1], Y[i + 1])) {
            if (!steep) iA = i;
            steep = true;
            iB = i + 1;
        }
    }
    double xA = X[iA];
    double xB = X[iB];
    if (xA < xLeft) xA = xLeft;
    if (xB > xRight) xB = xRight;
    // The part next to the dike top stays.
    if (std::abs(xA - xB) > MaxWidth) {
        if (RightSide)
            xB = xA + MaxWidth;
        else
            xA = xB - MaxWidth;
    }
    const std::int32_t numXInc = CountOf(xB - xA, 1);

    const double h = Y[iTop] - Y[iLow];
    const double yGB = Y[iTop] + GridOffset;
    const double yGT = yGB + GridHeightFactor * h;
    const std::int32_t numYInc = CountOf(yGT - yGB, 1);

    // With the top at 6 and the lowest point at 1, h is 5 and the band runs from 1 down to -4; if
    // MinimumTangentDepth is below 5, numInc becomes 2 * 5 + 1 = 11.
    double yTB = Y[iLow] - h;
    double yTT = 0.0;
    std::int32_t numInc = 0;
    if (WithTangentLines) {
        yTT = Y[iLow];
        const double depth = yTT - yTB > MinimumTangentDepth ? yTT - yTB : MinimumTangentDepth;
        yTB = yTT - depth;
        numInc = CountOf(yTT - yTB, 2);
    } else {
        yTT = yTB;
    }

    const bool valid = IsValidPlacement(numInc, xA, xB, yGB, yGT, yTB, yTT, XMin, XMax);
    if (valid) {
        CreateDataPoints(xA, xB, yGB, yGT, yTB, yTT, XMin, XMax);
        SetGrid(numXInc, numYInc);
        SetRadius(numInc);
    }
    return valid;
}

}  // namespace vlk
