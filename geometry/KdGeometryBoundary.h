#pragma once
// A chain of curve references running from left to right: a layer boundary or a PL-line of
// the two-dimensional geometry. A boundary also carries the data of the layer above it (its
// PL-line numbers and probabilistic settings). Positions count from 1.
//
// Ownership: a chain held by a geometry owns nothing; the geometry owns its points and
// curves. A stand-alone chain keeps the curves and points made for it in its own store
// (OwnCurve, OwnPoint), each object once, and frees them with itself or through
// FreeCurvesAndPoints; consecutive curves of such a chain may share their end point.
//
// Queries never raise: a curve with fewer than two points counts as absent, and an empty
// chain answers the neutral values (nil, 0, -GeometryBigValue, GeometryBigValue).

#include "KdGeometryCurve.h"
#include "KdGeometryObject.h"
#include "KdGeometryPoint.h"
#include "KdUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vlk {

class TDGraphSurface;

// The most curves one chain holds.
inline constexpr std::int32_t MaxBoundaryCurves = 1000;
// PL-line number of a layer that has no PL-line there.
inline constexpr std::int32_t NoPLLine = 99;

class TDGeometryBoundary : public TDGeometryObject {
public:
    // An empty chain after Reset.
    TDGeometryBoundary();
    // A reset chain with Source's colour, curve references (not copies), PL-line numbers,
    // layer settings and Selected; an empty one for none. The copy owns nothing.
    explicit TDGeometryBoundary(const TDGeometryBoundary* Source);
    TDGeometryBoundary(const TDGeometryBoundary& Source);
    TDGeometryBoundary& operator=(const TDGeometryBoundary&) = delete;
    ~TDGeometryBoundary() override;

    // --- Editing ----------------------------------------------------------------------------
    // Appends Curve; false, changing nothing, for none or when the chain is full.
    // Inline, so that a chain of known type (the walk's work chain) adds without a call.
    virtual bool AddCurve(TDGeometryCurve* Curve)
    {
        if (!Curve || CurveCount() >= MaxBoundaryCurves) return false;
        FCurves.push_back(Curve);
        return true;
    }
    // Room for that many curves in all (at most a full chain), before adding many.
    void ReserveCurves(std::int32_t Count)
    {
        FCurves.reserve(static_cast<std::size_t>(std::clamp(Count, 0, MaxBoundaryCurves)));
    }
    // Curve at Index, the later ones moving up, or appended when Index lies beyond the chain;
    // false for none, a full chain or Index < 1.
    virtual bool InsertCurve(std::int32_t Index, TDGeometryCurve* Curve);
    // Takes the first position holding Curve out.
    virtual void RemoveCurve(const TDGeometryCurve* Curve);
    // Takes position Index out, the later curves moving down; the curve is not freed.
    virtual void DeleteCurve(std::int32_t Index);
    virtual void Clear();

    // --- Equality and relative position -----------------------------------------------------
    // The same number of curves, pairwise the same (TDGeometryCurve::SameCurve).
    virtual bool SameChain(const TDGeometryBoundary& Other) const;
    virtual bool ContainsSameCurve(const TDGeometryCurve& Curve) const;
    // SameChain and the same PL-line numbers at top and bottom.
    virtual bool SameBoundary(const TDGeometryBoundary& Other) const;
    // This chain lies nowhere above (below) Other, compared at the points of both without
    // tolerance; true when either chain has fewer than two points. An invalid chain offers
    // only its first point.
    virtual bool IsBelow(const TDGeometryBoundary& Other) const;
    virtual bool IsAbove(const TDGeometryBoundary& Other) const;
    // The same walk with exact equality.
    virtual bool CoincidesWith(const TDGeometryBoundary& Other) const;

    // --- Look-ups and points ----------------------------------------------------------------
    // First position whose curve starts (AtStart) or ends at the reference Point; 0 for none.
    virtual std::int32_t IndexOfCurveWithPoint(const TDGeometryPoint* Point, bool AtStart) const;
    // A new point inside the layer between this chain (above) and Lower: the mean of the
    // points where the two chains part, or of their two centroids when they share no curve.
    // None when there is nothing to take the mean of.
    virtual std::unique_ptr<TDGeometryPoint> CreateLayerPoint(const TDGeometryBoundary& Lower) const;
    // The mean of every curve's points (a shared point counts once per curve); none without.
    virtual std::unique_ptr<TDGeometryPoint> CreateCentroid() const;
    virtual double Length() const;
    virtual TDGeometryCurve* FirstCurve() const noexcept;
    virtual TDGeometryCurve* LastCurve() const noexcept;
    // The first curve's first point and the last curve's last point.
    virtual TDGeometryPoint* FirstPoint() const noexcept;
    virtual TDGeometryPoint* LastPoint() const noexcept;
    // The other end of the first curve that starts (ends) at the reference Point.
    virtual TDGeometryPoint* NextPoint(const TDGeometryPoint* Point) const noexcept;
    virtual TDGeometryPoint* PreviousPoint(const TDGeometryPoint* Point) const noexcept;
    // The first point with the greatest (smallest) Y, of the points within ±1e9.
    virtual TDGeometryPoint* HighestPoint() const noexcept;
    virtual TDGeometryPoint* LowestPoint() const noexcept;
    // The curve holding the leftmost point (by more than GeometryAccuracy); 0 when empty.
    virtual std::int32_t IndexOfLeftmostCurve() const;
    // The first curve that starts at the same point where curve Index ends; 0 for none.
    virtual std::int32_t IndexOfCurveFollowing(std::int32_t Index) const;
    // Y of the chain at X: the top (bottom) of a vertical stretch there, the interpolated
    // value between vertices, -GeometryBigValue off the chain.
    virtual double YAtXMax(double X) const;
    virtual double YAtXMin(double X) const;
    virtual bool HasVerticalCurveAt(double X) const;

    // --- Validity and repair ----------------------------------------------------------------
    // Swaps every curve that does not start where the one before it ends; whether all connect
    // afterwards. False for fewer than two curves. Swaps stay also when it fails.
    virtual bool ConnectCurves();
    // Every curve passes its own check, each starts where the one before ends, and no two
    // consecutive vertical curves at one X run in opposite directions.
    virtual bool IsValid() const;
    // Turns curves that run from right to left, then connects, reverses or sorts the curves;
    // whether the chain is in order.
    virtual bool Repair();
    // Reverses the order of the references; each curve keeps its own point order.
    virtual void ReverseCurveOrder();
    // The curves' checks, then the chain's ends on the limits XMin and XMax, then the PL-line
    // numbers of the layer above a boundary. A PL-line is checked with BoundaryIndex -1 and
    // its own number as PLLineIndex. Findings go to Report (when given) in the interface
    // language.
    virtual bool CheckChain(std::vector<std::string>* Report, std::int32_t BoundaryIndex, double XMin,
                            double XMax, std::int32_t PLLineIndex, std::int32_t PLLineCount) const;
    // Tag when the chain holds the reference, else 0.
    virtual std::int32_t TagIfUsesCurve(const TDGeometryCurve* Curve, std::int32_t Tag) const;
    virtual std::int32_t TagIfUsesPoint(const TDGeometryPoint* Point, std::int32_t Tag) const;

    // --- Drawing and moving -----------------------------------------------------------------
    // Every curve in the chain's colour and width; a selected chain draws its curves
    // selected.
    virtual void Draw(TDGraphSurface& Graph, bool Greyed);
    // The inner points move by Vector; the chain's two ends move in Y only, so they stay on
    // the geometry's limits. Shared points move once.
    virtual void MoveBy(const TDGeometryPoint& Vector);
    // Negates Vector itself, then MoveBy with it.
    virtual void MoveBack(TDGeometryPoint& Vector);
    // X at height Y on the first (First) or the last curve, in chain order, that spans Y;
    // -GeometryBigValue (First) or GeometryBigValue when none does.
    virtual double XAtY(double Y, bool First) const;

    // --- Further operations -----------------------------------------------------------------
    std::int32_t CurveCount() const noexcept { return static_cast<std::int32_t>(FCurves.size()); }
    std::span<TDGeometryCurve* const> Curves() const noexcept { return FCurves; }
    // Index 1 .. CurveCount; another raises "List index out of bounds (%d)".
    TDGeometryCurve* GetCurve(std::int32_t Index) const;
    // Replaces the reference at Index (checked as in GetCurve); none is refused with false.
    bool SetCurve(std::int32_t Index, TDGeometryCurve* Curve);
    // PointCountRaw for a valid chain, else 0.
    std::int32_t GetPointCount() const;
    // The curves' points less the shared ones: their sum - CurveCount + 1 (1 when empty).
    std::int32_t PointCountRaw() const;
    // X of the first point, at most GeometryBigValue (which an empty chain answers).
    double StartX() const;
    // X of the last point, at least -GeometryBigValue (which an empty chain answers).
    double EndX() const;
    // Move the first (last) point to X, for a valid chain only.
    void SetStartX(double X);
    void SetEndX(double X);
    // No curves, colour 0, width 1, PL-lines 0, nothing selected; the layer settings are the
    // defaults of GeometryParameters. What the chain owns stays.
    void Reset();
    // The curves' own checks and their connections, with messages in Report (when given).
    bool CheckCurves(std::vector<std::string>* Report) const;
    // YAtXMax (Highest) or YAtXMin. The walk may start at curve FromCurve where every curve
    // before it is complete and ends at least the accuracy left of X: those offer nothing.
    double ChainYAtX(double X, bool Highest, std::size_t FromCurve = 0) const;
    // Curve lies on or above the chain (within GeometryAccuracy). Curve is turned round for
    // the test when it runs from right to left, and turned back.
    bool CurveIsAbove(TDGeometryCurve& Curve) const;
    // Position of the reference, 0 when absent.
    std::int32_t IndexOfCurve(const TDGeometryCurve* Curve) const;
    // Puts the leftmost curve first and each following curve after the one it follows;
    // whether the last search found a follower.
    bool SortCurves();
    // No point of the chain is the same point (SamePoint) as Point.
    bool ExcludesPoint(const TDGeometryPoint* Point) const;
    // For the first curve starting at the reference Point: AtStart when it is the first curve,
    // else the X of its last point; NotFound when no curve starts there.
    double NextXOfPoint(const TDGeometryPoint* Point, double NotFound, double AtStart) const;
    // For the first curve ending at Point: AtEnd when it is the last curve, else the X of its
    // first point; NotFound when no curve ends there.
    double PreviousXOfPoint(const TDGeometryPoint* Point, double NotFound, double AtEnd) const;

    // Takes Curve (Point) into the chain's store; the chain frees it. Adding it to the chain
    // is a separate step.
    TDGeometryCurve* OwnCurve(std::unique_ptr<TDGeometryCurve> Curve);
    TDGeometryPoint* OwnPoint(std::unique_ptr<TDGeometryPoint> Point);
    // Empties Chain (none: nothing) and frees every curve and point it owns, each once.
    // Curves and points that it only refers to stay.
    static void FreeCurvesAndPoints(TDGeometryBoundary* Chain);

    TColor Color = 0;
    bool LayerUseProbDefaults = true;
    double LayerStandardDeviation = 0.0;
    std::uint8_t LayerDistribution = 0;
    bool Selected = false;
    std::int32_t PLLineAtTop = 0;     // NoPLLine: none
    std::int32_t PLLineAtBottom = 0;  // NoPLLine: none
    bool LayerSelected = false;
    std::int32_t LineWidth = 1;

private:
    TDGeometryCurve* At(std::int32_t Index) const noexcept
    {
        return FCurves[static_cast<std::size_t>(Index - 1)];
    }
    bool IsInRange(std::int32_t Index) const noexcept { return Index >= 1 && Index <= CurveCount(); }
    void Exchange(std::int32_t I, std::int32_t J) noexcept;
    // The walk of IsBelow, IsAbove and CoincidesWith: Holds (Y of this chain, Y of Other) at
    // the first points, at this chain's points against Other's top (OtherHighest) or bottom,
    // and at Other's points against this chain's other extreme.
    bool CompareWalk(const TDGeometryBoundary& Other, bool (*Holds)(double, double), bool OtherHighest) const;

    std::vector<TDGeometryCurve*> FCurves;
    std::vector<std::unique_ptr<TDGeometryCurve>> FOwnedCurves;
    std::vector<std::unique_ptr<TDGeometryPoint>> FOwnedPoints;
};

}  // namespace vlk
