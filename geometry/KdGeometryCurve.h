#pragma once
// A straight curve of the two-dimensional geometry between two points that it refers to but
// never owns. Positions count from 1; positions 1 .. PointCount hold points, the rest none.
// A held curve tells its holder when its point references change (not when they swap places).
// A query that needs an end point the curve lacks raises "List index out of bounds (%d)".

#include "KdGeometryObject.h"
#include "KdGeometryPoint.h"
#include "KdUtils.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlk {

class TDGraphSurface;

class TDGeometryCurve : public TDGeometryObject {
public:
    // No points, not selected, line width 1, colour 0.
    TDGeometryCurve();
    // The point count, the two point references and Selected of Source (an empty curve for
    // none); line width and colour keep their defaults.
    explicit TDGeometryCurve(const TDGeometryCurve* Source);
    TDGeometryCurve(const TDGeometryCurve& Source);
    // As the copy of Source, referring to Point1 and Point2 instead; nobody is told. Inline: a
    // geometry's copy makes every curve through it.
    TDGeometryCurve(const TDGeometryCurve& Source, TDGeometryPoint* Point1, TDGeometryPoint* Point2) noexcept
        : Selected(Source.Selected),
          LineWidth(1),
          Color(0),
          FPointCount(Source.FPointCount),
          FPoints{Point1, Point2}
    {}
    // A curve of the two points, as a new curve that is given them one after the other.
    TDGeometryCurve(TDGeometryPoint* Point1, TDGeometryPoint* Point2) noexcept
        : Selected(false), LineWidth(1), Color(0), FPointCount(2), FPoints{Point1, Point2}
    {}
    TDGeometryCurve& operator=(const TDGeometryCurve&) = delete;
    // Inline, so that the slabs that end many at once see what it does.
    virtual ~TDGeometryCurve() = default;

    // The point into the next free position; false when the curve is full or Point is none.
    virtual bool AddPoint(TDGeometryPoint* Point);
    // Point at Index, the later ones moving up, or appended when Index lies beyond the points;
    // false when the curve is full, Index < 1 or Point is none.
    virtual bool InsertPoint(std::int32_t Index, TDGeometryPoint* Point);
    // Deletes the first position that holds Point.
    virtual void RemovePoint(const TDGeometryPoint* Point);
    // Takes position Index out, the later point moving down; the point is not freed.
    virtual void DeletePoint(std::int32_t Index);
    virtual void Clear();
    // Both ends the same points (SamePoint), in either direction.
    virtual bool SameCurve(const TDGeometryCurve& Other) const;
    // A new point at the mean of the points held (rounded); none without points.
    virtual std::unique_ptr<TDGeometryPoint> CreateMidPoint() const;
    // Distance from the mid point to Point; 1e9 without points.
    virtual double MidPointDistance(const TDGeometryPoint& Point) const;
    // Distance to the point that divides the curve in the ratio of Point's distances to the
    // two ends, or to the nearer end when Point does not project onto the curve.
    virtual double DistanceToPoint(const TDGeometryPoint& Point) const;
    // Three-dimensional.
    virtual double Length() const;
    // Two distinct points, the second not left of the first (equal X, a vertical curve, is
    // allowed). Each failure adds three lines to Report (when given) in the interface language.
    virtual bool CheckPoints(std::vector<std::string>* Report, std::int32_t LineNumber) const;
    // The quick pass of CheckPoints, without its loops and calling nothing: the walks and
    // divisions check every curve, and nearly all pass. True for two ends apart by the accuracy
    // (never the same point, see IsSame), the second not left of the first; false leaves the
    // answer to the whole check, which decides closer ends alike.
    bool PassesQuickCheck() const noexcept
    {
        if (FPointCount != 2 || !FPoints[0] || !FPoints[1]) return false;
        const TDGeometryPoint& first = *FPoints[0];
        const TDGeometryPoint& second = *FPoints[1];
        const bool apart = !(std::fabs(first.X() - second.X()) < GeometryAccuracy &&
                             std::fabs(first.Y() - second.Y()) < GeometryAccuracy);
        return apart && second.X() - first.X() > -GeometrySameMargin;
    }
    virtual void SwapPoints();
    // Swaps when the last point lies left of the first. Inline, as IsLeftToRight.
    virtual void OrientLeftToRight()
    {
        if (FPoints[0] && FPoints[1]) {
            if (FPoints[1]->X() < FPoints[0]->X()) SwapPoints();
            return;
        }
        if (End(2).X() < End(1).X()) SwapPoints();
    }
    virtual TDGeometryPoint* FirstPoint() const noexcept;
    virtual TDGeometryPoint* LastPoint() const noexcept;
    // The higher (lower) end; the last point on equal Y.
    virtual TDGeometryPoint* UpperPoint() const;
    virtual TDGeometryPoint* LowerPoint() const;
    // Interpolated Y; -GeometryBigValue unless X lies within the curve's X range widened by
    // GeometryAccuracy. A vertical curve gives the mean Y.
    virtual double YAtX(double X) const;
    // Inline: the walks ask it of nearly every curve. A missing end raises.
    virtual bool IsLeftToRight() const
    {
        if (FPoints[0] && FPoints[1]) return FPoints[1]->X() >= FPoints[0]->X();
        return End(2).X() >= End(1).X();
    }
    // The crossing point, owned by the caller; none for parallel curves, for curves that only
    // touch at a shared end and for a crossing beyond either curve (by more than
    // GeometryAccuracy of its length).
    virtual std::unique_ptr<TDGeometryPoint> CreateIntersection(const TDGeometryCurve& Other) const;
    // Crossings with Other, one test per segment (0 or 1 for complete curves, 0 when either
    // curve lacks a point).
    virtual std::int32_t IntersectionCount(const TDGeometryCurve& Other) const;
    virtual std::int32_t CurveIntersectionCount(const TDGeometryCurve& Other) const;
    // Point lies on the curve strictly between its ends; a curve from right to left holds none.
    virtual bool ContainsPoint(const TDGeometryPoint& Point) const;
    // On one line (slopes exactly equal or opposite) and sharing a stretch.
    virtual bool Overlaps(const TDGeometryCurve& Other) const;
    // Grey when Greyed, red and twice as wide when selected, otherwise in Color; the surface's
    // colour and width are put back. Only a curve with two points draws.
    virtual void Draw(TDGraphSurface& Graph, bool Greyed);
    // Adds Vector's X and Y to both ends (the points themselves move).
    virtual void MoveBy(const TDGeometryPoint& Vector);
    // Negates Vector itself, then MoveBy with it.
    virtual void MoveBack(TDGeometryPoint& Vector);

    std::int32_t PointCount() const noexcept { return FPointCount; }
    TDGeometryPoint* Point1() const noexcept { return FPoints[0]; }
    TDGeometryPoint* Point2() const noexcept { return FPoints[1]; }
    // Index 1 or 2; another raises "List index out of bounds (%d)".
    TDGeometryPoint* GetPoint(std::int32_t Index) const;
    // Replaces the reference at Index (1 or 2) as it is; the point count does not change.
    // None is refused with false; a bad Index raises.
    bool SetPoint(std::int32_t Index, TDGeometryPoint* Point)
    {
        // A curve that no one holds has no one to tell: most are copies being resolved.
        if ((Index == 1 || Index == 2) && Point && !Holder()) {
            FPoints[static_cast<std::size_t>(Index - 1)] = Point;
            return true;
        }
        return SetPointTelling(Index, Point);
    }
    void Reset();
    // (Y2 - Y1) / (X2 - X1); for a vertical curve +1.7e308 upwards, -1.7e308 otherwise.
    double Slope() const;
    // The ends at the same X (closer than GeometrySameMargin).
    bool IsVertical() const;
    // Point is one of the two references.
    bool UsesPoint(const TDGeometryPoint* Point) const noexcept;
    // Every end whose X equals OldX exactly gets NewX.
    void ReplaceX(double OldX, double NewX);

    bool Selected;
    std::int32_t LineWidth;
    TColor Color;

private:
    class TChangeNotice;

    const TDGeometryPoint& End(std::int32_t Index) const;
    bool SetPointTelling(std::int32_t Index, TDGeometryPoint* Point);
    // CheckPoints past its quick pass: each point against the others, then their order.
    [[gnu::noinline]] bool CheckPointsAtLength(std::vector<std::string>* Report,
                                               std::int32_t LineNumber) const;

    std::int32_t FPointCount;
    std::array<TDGeometryPoint*, 2> FPoints;
};

// 0 above 0.999999, π below -0.999999, else the arc cosine of Value.
double ArcCosClamped(double Value);
// P lies within the strip across the segment A-B: both angles of the triangle at A and at B
// are at most a right angle, decided exactly for points on the 0.001 grid. False when P lies at
// an end or A and B at one place.
bool ProjectsOntoSegment(const TDGeometryPoint& A, const TDGeometryPoint& B, const TDGeometryPoint& P);
// P lies strictly below both A and B, or strictly above both.
bool OnSameSideInY(const TDGeometryPoint& P, const TDGeometryPoint& A, const TDGeometryPoint& B);

}  // namespace vlk
