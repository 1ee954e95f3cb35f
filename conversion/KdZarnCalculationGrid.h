#pragma once
// Places the grid of slip-circle centres and the rectangle of tangent lines for SLOPE/W on one
// side of the dike top, from the shape of the surface alone: the grid stands above the top and
// spans the steep part of the slope (at most MaxWidth), the tangent lines lie below the lowest
// surface point of that side and span the geometry from its left to its right limit. A valid
// placement gives seven numbered data points and the grid and radius that refer to them:
//
//   1 (XA, YGT)  grid upper left        4 (XMin, YTT)  tangent lines upper left
//   2 (XA, YGB)  grid lower left        5 (XMax, YTT)  tangent lines upper right
//   3 (XB, YGB)  grid lower right       6 (XMax, YTB)  tangent lines lower right
//                                       7 (XMin, YTB)  tangent lines lower left
//
// Counts are made from distances by rounding halves to even. The arithmetic runs in a fixed
// order: with three-decimal data a distance often lies on a half, and the order decides it.

#include "KdZarnDataPoint.h"
#include "KdZarnList.h"
#include "KdZarnSlipSurfaceGrid.h"
#include "KdZarnSlipSurfaceRadius.h"

#include <cstdint>
#include <vector>

namespace vlk {

class TDGeometry;

// The surface as the placement sees it, left to right.
struct TDZarnSurfacePoints {
    std::vector<double> X;
    std::vector<double> Y;
};

class TDZarnCalculationGrid {
public:
    // A top X within NoTopXTolerance of this value means that none is given.
    static constexpr double NoTopX = -1.0;
    static constexpr double NoTopXTolerance = 0.0001;
    // The grid keeps this far from the surface's ends.
    static constexpr double EdgeMargin = 0.01;
    // Surface points closer than this in X are one point.
    static constexpr double Accuracy = 0.001;
    // A segment is steep when its width is below this many times its height.
    static constexpr double SteepnessFactor = 20.0;
    // The grid's bottom lies this far above the top; its height is this factor times the
    // height of the slope.
    static constexpr double GridOffset = 0.5;
    static constexpr double GridHeightFactor = 2.0;
    // The tangent lines span at least this depth below the lowest point.
    static constexpr double MinimumTangentDepth = 3.0;
    static constexpr double ValidityTolerance = 0.0001;

    // On Geometry (not owned; none allowed for PlaceGridOn alone), right of the top.
    explicit TDZarnCalculationGrid(TDGeometry* OnGeometry = nullptr) noexcept;

    // Places grid and tangent lines on the geometry's top boundary between its limits; true
    // when the placement is valid. TopXValue is the dike top's X, NoTopX for none. False, with
    // nothing placed, without a geometry.
    bool PlaceGrid(bool WithTangentLines, double MaxWidth, double TopXValue);
    // The same on a surface given as points (unfiltered) with the limits XMin and XMax. Only a
    // valid placement fills DataPoints, Grid and Radius; an invalid one leaves no data points.
    // Fewer than two surface points more than Accuracy apart in X are never valid.
    bool PlaceGridOn(TDZarnSurfacePoints Surface, double XMin, double XMax, bool WithTangentLines,
                     double MaxWidth, double TopXValue);

    // Data point Index (from 0); none outside 0 .. count - 1.
    TDZarnDataPoint* GetDataPoint(std::int32_t Index) const noexcept { return DataPoints.Get(Index); }
    // 7 after a valid placement, else 0.
    std::int32_t GetDataPointCount() const noexcept { return DataPoints.Count(); }

    // The top boundary's points: the first point of its first curve, then the last point of
    // every curve. Empty without a boundary.
    static TDZarnSurfacePoints GetSurfacePoints(const TDGeometry& OnGeometry);
    // Points closer than Accuracy in X become one, with the higher Y of the two carried on.
    static TDZarnSurfacePoints FilterSurfacePoints(TDZarnSurfacePoints Surface);
    // The index of the point at TopXValue on a filtered surface of at least one point: the
    // first or last point beyond the ends, a point within Accuracy, else a point interpolated
    // and inserted there.
    static std::int32_t IndexOfTopX(double TopXValue, TDZarnSurfacePoints& Surface);
    // Steeper than 1 in SteepnessFactor.
    static bool IsSteepSegment(double X1, double Y1, double X2, double Y2) noexcept;
    static bool IsValidPlacement(std::int32_t NumInc, double XA, double XB, double YGB, double YGT,
                                 double YTB, double YTT, double XMin, double XMax) noexcept;
    // Replaces the data points by the seven of the placement.
    void CreateDataPoints(double XA, double XB, double YGB, double YGT, double YTB, double YTT, double XMin,
                          double XMax);
    void SetGrid(std::int32_t NumXInc, std::int32_t NumYInc) noexcept;
    void SetRadius(std::int32_t NumInc) noexcept;

    TDGeometry* Geometry;
    TDZarnObjectList<TDZarnDataPoint> DataPoints;
    TDZarnSlipSurfaceGrid Grid;
    TDZarnSlipSurfaceRadius Radius;
    double TopX;
    bool TopXGiven;
    // Right (true) or left of the top.
    bool RightSide;
};

}  // namespace vlk
