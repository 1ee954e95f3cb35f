// The questions that the rest of the system asks a two-dimensional geometry, and the two
// operations that move its limits.
#include "KdGeometry.h"

#include "KdGeometryIndex.h"
#include "KdNumUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_set>

namespace vlk {

namespace {

// Searches for a minimum start here; the extremes of the points start at plus or minus it.
constexpr double SearchStart = 1.0e9;

// The nearest rule: the first candidate in index order stays unless a later one is nearer by
// more than the accuracy.
template <class T>
class TNearest {
public:
    // With the best at 5.000, a candidate at 4.9995 is refused and one at 4.998 replaces it. Near
    // ties therefore go to whichever was offered first, so callers must offer in index order.
    void Offer(T* Candidate, double Distance)
    {
        if (FDistance - GeometryAccuracy > Distance) {
            FBest = Candidate;
            FDistance = Distance;
        }
    }
    T* Best() const noexcept { return FBest; }
    double Distance() const noexcept { return FDistance; }

private:
    T* FBest = nullptr;
    // Also what Distance answers when no candidate was taken. A candidate about this far away or
    // farther is not accepted, even as the first.
    double FDistance = SearchStart;
};

// The searches below read both end points without a further test, so they ask this first.
bool IsComplete(const TDGeometryCurve& Curve)
{
    return Curve.PointCount() >= 2 && Curve.Point1() && Curve.Point2();
}

bool ChainHasPoint(const TDGeometryBoundary& Chain, const TDGeometryPoint* Point)
{
    // The test for null comes first, so a missing point is on no chain.
    return Point && Chain.TagIfUsesPoint(Point, 1) != 0;
}

bool ChainHasCurve(const TDGeometryBoundary& Chain, const TDGeometryCurve* Curve)
{
    return Curve && Chain.IndexOfCurve(Curve) > 0;
}

using TChains = std::vector<std::unique_ptr<TDGeometryBoundary>>;

bool AnyChainHasPoint(const TChains& Chains, const TDGeometryPoint* Point)
{
    return std::any_of(Chains.begin(), Chains.end(),
                       [Point](const auto& C) { return ChainHasPoint(*C, Point); });
}

bool AnyChainHasCurve(const TChains& Chains, const TDGeometryCurve* Curve)
{
    return std::any_of(Chains.begin(), Chains.end(),
                       [Curve](const auto& C) { return ChainHasCurve(*C, Curve); });
}

// The curves of the chains, for the searches that ask it of every curve.
std::unordered_set<const TDGeometryCurve*> CurvesOf(const TChains& Chains)
{
    // Built once per search, so that asking for each curve costs a look-up instead of a walk
    // through all the chains. The set holds bare pointers and must not outlive a change of the
    // curves.
    std::unordered_set<const TDGeometryCurve*> curves;
    for (const auto& chain : Chains) curves.insert(chain->Curves().begin(), chain->Curves().end());
    return curves;
}

}  // namespace

// --- Look-ups by reference and by number ----------------------------------------------------

std::int32_t TDGeometry::IndexOfBoundary(const TDGeometryBoundary* Boundary) const noexcept
{
    // Boundaries count from 0, so none is -1; points, curves and PL-lines count from 1.
    if (!Boundary) return -1;
    for (std::int32_t i = 0; i < FBoundaryCount; ++i)
        if (GetBoundary(i) == Boundary) return i;
    return -1;
}

std::int32_t TDGeometry::IndexOfPLLine(const TDGeometryBoundary* Line) const noexcept
{
    // 0 stands for none here, whereas IndexOfPLLineWithPoint answers -1.
    if (!Line) return 0;
    for (std::int32_t i = 1; i <= PLLineCount(); ++i)
        if (GetPLLine(i) == Line) return i;
    return 0;
}

// When several points carry Number, the first index wins. When none does, Number itself comes
// back: with points numbered 10 and 20, asking for 20 gives 2 and asking for 30 gives 30.
std::int32_t TDGeometry::IndexOfPointNumber(std::int32_t Number) const
{
    for (std::int32_t i = 1; i <= PointCount(); ++i)
        if (GetPoint(i)->Number == Number) return i;
    return Number;
}

std::int32_t TDGeometry::FindSamePoint(const TDGeometryPoint& Point) const
{
    // The index has to be up to date before it is searched.
    RefreshIndex();
    std::int32_t first = 0;
    FIndex.ForEachPointNear(Point, [&](const TDGeometryPoint* Candidate) {
        // Point may itself be held, and would otherwise be found as its own double.
        if (Candidate == &Point || !Candidate->SamePoint(&Point)) return;
        const std::int32_t index = HeldIndex(*Candidate);
        // The index need not offer its candidates in the order of the list, so the smallest
        // position is kept: the answer a search from the first point would give.
        if (first == 0 || index < first) first = index;
    });
    return first;
}

std::int32_t TDGeometry::FindEqualCurve(const TDGeometryCurve& Curve) const
{
    if (!IsComplete(Curve)) return 0;
    RefreshIndex();
    std::int32_t first = 0;
    // One curve can come up more than once, through both its ends or again among the irregular
    // ones. Keeping the smallest index makes a repeat harmless.
    const auto test = [&](const TDGeometryCurve* Candidate) {
        if (Candidate == &Curve || !IsComplete(*Candidate) || !Candidate->SameCurve(Curve)) return;
        const std::int32_t index = HeldIndex(*Candidate);
        if (first == 0 || index < first) first = index;
    };
    // An equal curve has an end that is the same point as Curve's first point.
    FIndex.ForEachPointNear(*Curve.Point1(), [&](const TDGeometryPoint* End) {
        if (End->SamePoint(Curve.Point1())) FIndex.ForEachCurveOf(End, test);
    });
    // These are tested one by one, without relying on the search by end points to reach them.
    for (const TDGeometryCurve* candidate : FIndex.IrregularCurves()) test(candidate);
    return first;
}

// --- Membership -----------------------------------------------------------------------------

bool TDGeometry::IsPointOnCurve(const TDGeometryPoint* Point) const
{
    if (!Point) return false;
    // The index knows every reference of every curve, held point or not.
    RefreshIndex();
    return FIndex.HasCurveOf(Point);
}

// The geometry itself must hold the point as well; IsPointOnBoundary and IsPointOnPLLine ask the
// chains alone.
bool TDGeometry::IsPointOnChain(const TDGeometryPoint* Point, const TDGeometryBoundary* Chain) const
{
    return Chain && IndexOfPoint(Point) > 0 && ChainHasPoint(*Chain, Point);
}

bool TDGeometry::IsPointOnBoundary(const TDGeometryPoint* Point) const
{
    return AnyChainHasPoint(FBoundaries, Point);
}

bool TDGeometry::IsPointOnPLLine(const TDGeometryPoint* Point) const
{
    return AnyChainHasPoint(FPLLines, Point);
}

std::int32_t TDGeometry::IndexOfBoundaryWithPoint(const TDGeometryPoint* Point, bool FromTop) const
{
    for (std::int32_t k = 0; k < FBoundaryCount; ++k) {
        // With four boundaries, FromTop visits 3, 2, 1, 0, and otherwise 0, 1, 2, 3. A point
        // shared by several boundaries thus gives the highest or the lowest of them.
        const std::int32_t i = FromTop ? FBoundaryCount - 1 - k : k;
        if (ChainHasPoint(*GetBoundary(i), Point)) return i;
    }
    return -1;
}

std::int32_t TDGeometry::IndexOfPLLineWithPoint(const TDGeometryPoint* Point, bool FromTop) const
{
    const std::int32_t count = PLLineCount();
    for (std::int32_t k = 1; k <= count; ++k) {
        // The same turn for numbers from 1: with three lines, FromTop visits 3, 2, 1.
        const std::int32_t i = FromTop ? count + 1 - k : k;
        if (ChainHasPoint(*GetPLLine(i), Point)) return i;
    }
    return -1;
}

bool TDGeometry::IsCurveOnChain(const TDGeometryCurve* Curve, const TDGeometryBoundary* Chain) const
{
    // As for points, the curve must be held by the geometry and not just by the chain.
    return Chain && IndexOfCurve(Curve) > 0 && ChainHasCurve(*Chain, Curve);
}

bool TDGeometry::IsCurveOnPLLineChain(const TDGeometryCurve* Curve, const TDGeometryBoundary* Line) const
{
    return IsCurveOnChain(Curve, Line);
}

bool TDGeometry::IsCurveOnBoundary(const TDGeometryCurve* Curve) const
{
    return AnyChainHasCurve(FBoundaries, Curve);
}

bool TDGeometry::IsCurveOnPLLine(const TDGeometryCurve* Curve) const
{
    return AnyChainHasCurve(FPLLines, Curve);
}

// Free means on no chain. A point at the end of a curve that no chain uses is free, yet
// IsPointUnused denies it, since that asks for curves of any kind. A null point counts as both.
bool TDGeometry::IsPointFree(const TDGeometryPoint* Point) const
{
    return !IsPointOnBoundary(Point) && !IsPointOnPLLine(Point);
}

bool TDGeometry::IsPointUnused(const TDGeometryPoint* Point) const { return !IsPointOnCurve(Point); }

bool TDGeometry::IsCurveFree(const TDGeometryCurve* Curve) const
{
    return !IsCurveOnBoundary(Curve) && !IsCurveOnPLLine(Curve);
}

// The surface is the last boundary. Without boundaries the index asked for is -1, and the null
// answer makes this false.
bool TDGeometry::IsCurveOnSurface(const TDGeometryCurve* Curve) const
{
    const TDGeometryBoundary* top = GetBoundary(FBoundaryCount - 1);
    return top && ChainHasCurve(*top, Curve);
}

bool TDGeometry::SharesCurveWithSurface(const TDGeometryBoundary* Chain) const
{
    const TDGeometryBoundary* top = GetBoundary(FBoundaryCount - 1);
    if (!Chain || !top) return false;
    // A shared curve is often found at once, by a plain search; a search that would take longer
    // than sorting gives way to looking the curves up.
    const auto curves = Chain->Curves();
    const auto surface = top->Curves();
    // A plain search costs the product of the two lengths, so it gets an allowance in proportion
    // to their sum. For 10 curves against a surface of 100 that is 284: two searches take 200, and
    // the remaining 84 cannot pay for a third. For 5 against 5 it is 84, and all five searches fit
    // in 25.
    std::size_t budget = 2 * (curves.size() + surface.size()) + 64;
    bool searched = true;
    for (const TDGeometryCurve* curve : curves) {
        if (surface.size() > budget) {
            searched = false;
            break;
        }
        // Charged at the full length of the surface, which is what a search without a match costs.
        budget -= surface.size();
        if (curve && std::find(surface.begin(), surface.end(), curve) != surface.end()) return true;
    }
    // Every curve was looked for, so there is nothing left for the sorted search to find.
    if (searched) return false;
    // The smaller of the two sorted, so that each curve of the other is looked up in it.
    auto small = curves;
    auto large = surface;
    if (small.size() > large.size()) std::swap(small, large);
    std::vector<const TDGeometryCurve*> sorted(small.begin(), small.end());
    // std::less orders unrelated pointers consistently, which a bare < does not promise. The
    // binary search has to use the same order.
    std::sort(sorted.begin(), sorted.end(), std::less<>());
    return std::any_of(large.begin(), large.end(), [&sorted](const TDGeometryCurve* C) {
        return C && std::binary_search(sorted.begin(), sorted.end(), C, std::less<>());
    });
}

// Compares by SameChain, whereas PL-lines are compared by SameBoundary. Boundary is left out by
// its address, so it may be one already held or a candidate not yet added.
bool TDGeometry::IsBoundaryUnique(const TDGeometryBoundary& Boundary) const
{
    for (const auto& other : FBoundaries)
        if (other.get() != &Boundary && other->SameChain(Boundary)) return false;
    return true;
}

bool TDGeometry::IsPLLineUnique(const TDGeometryBoundary& Line) const
{
    for (const auto& other : FPLLines)
        if (other.get() != &Line && other->SameBoundary(Line)) return false;
    return true;
}

bool TDGeometry::HasConnectedCurve(const TDGeometryCurve& Curve) const
{
    if (!IsComplete(Curve)) return false;
    const TDGeometryPoint* start = Curve.Point1();
    const TDGeometryPoint* end = Curve.Point2();
    // Curve 1 is not examined, as it never was; generated geometries may rest on that.
    for (std::int32_t i = CurveCount(); i >= 2; --i) {
        const TDGeometryCurve& other = *GetCurve(i);
        if (!IsComplete(other)) continue;
        const TDGeometryPoint* otherStart = other.Point1();
        const TDGeometryPoint* otherEnd = other.Point2();
        // The other curve's first point has to meet an end of Curve, and its second point has to
        // lead elsewhere. For Curve from A to B, a curve from A to C or from B to C counts; one
        // from A to B or from B to A joins the same two points and does not.
        if (otherStart->SamePoint(start) && !otherEnd->SamePoint(end)) return true;
        if (otherStart->SamePoint(end) && !otherEnd->SamePoint(start)) return true;
    }
    return false;
}

bool TDGeometry::IntersectsAnyCurve(const TDGeometryCurve& Curve) const
{
    // Curves of PL-lines are left out of the test; boundary curves and free ones take part.
    const auto lineCurves = CurvesOf(FPLLines);
    for (const auto& other : FCurves)
        if (!lineCurves.count(other.get()) && other->CurveIntersectionCount(Curve) > 0) return true;
    return false;
}

// --- Nearest elements -----------------------------------------------------------------------

TDGeometryPoint* TDGeometry::FindNearestPoint(const TDGeometryPoint& Point) const
{
    // Point is left out by its address alone, so another point at the very same position is a
    // valid answer, at distance 0. Null when there is no other point.
    TNearest<TDGeometryPoint> nearest;
    for (const auto& point : FPoints)
        if (point.get() != &Point) nearest.Offer(point.get(), point->Distance(Point));
    return nearest.Best();
}

// Accepts is asked about complete curves only. The curves are offered in index order, which lets
// the lower index win a near tie.
template <class Accept>
TDGeometryCurve* TDGeometry::NearestCurve(const TDGeometryPoint& Point, Accept&& Accepts) const
{
    TNearest<TDGeometryCurve> nearest;
    for (const auto& curve : FCurves)
        if (IsComplete(*curve) && Accepts(curve.get()))
            nearest.Offer(curve.get(), curve->DistanceToPoint(Point));
    return nearest.Best();
}

TDGeometryCurve* TDGeometry::FindNearestCurve(const TDGeometryPoint& Point) const
{
    return NearestCurve(Point, [](const TDGeometryCurve*) { return true; });
}

TDGeometryCurve* TDGeometry::FindNearestUsedCurve(const TDGeometryPoint& Point) const
{
    auto used = CurvesOf(FBoundaries);
    // Moves the PL-line curves into the first set; a curve that is in both stays there once.
    used.merge(CurvesOf(FPLLines));
    return NearestCurve(Point, [&used](const TDGeometryCurve* C) { return used.count(C) > 0; });
}

TDGeometryCurve* TDGeometry::FindNearestFreeCurve(const TDGeometryPoint& Point) const
{
    // The same set as in FindNearestUsedCurve, asked the other way round: a curve qualifies when
    // neither a boundary nor a PL-line uses it.
    auto used = CurvesOf(FBoundaries);
    used.merge(CurvesOf(FPLLines));
    return NearestCurve(Point, [&used](const TDGeometryCurve* C) { return used.count(C) == 0; });
}

TDGeometryCurve* TDGeometry::FindNearestBoundaryCurve(const TDGeometryPoint& Point) const
{
    const auto onBoundary = CurvesOf(FBoundaries);
    return NearestCurve(Point, [&onBoundary](const TDGeometryCurve* C) { return onBoundary.count(C) > 0; });
}

// A layer is named by the boundary on its top. Boundary 0 has no layer below it and is judged by
// its own centroid; boundary i by the centre of the layer between i - 1 and i. Those without a
// centre are passed over.
TDGeometryBoundary* TDGeometry::FindNearestLayer(const TDGeometryPoint& Point) const
{
    TNearest<TDGeometryBoundary> nearest;
    for (std::int32_t i = 0; i < FBoundaryCount; ++i) {
        const std::unique_ptr<TDGeometryPoint> centre =
            i == 0 ? GetBoundary(0)->CreateCentroid() : GetLayerCentre(i);
        if (centre) nearest.Offer(GetBoundary(i), Point.Distance(*centre));
    }
    return nearest.Best();
}

TDGeometryBoundary* TDGeometry::FindNearestPLLine(const TDGeometryPoint& Point) const
{
    TNearest<TDGeometryBoundary> nearest;
    for (const auto& line : FPLLines)
        if (const std::unique_ptr<TDGeometryPoint> mean = line->CreateCentroid())
            nearest.Offer(line.get(), Point.Distance(*mean));
    return nearest.Best();
}

// Finds the chain with the nearest curve and, because neighbouring chains can share a curve,
// remembers another that is equally near. The side of the curve on which Point lies then decides
// between the two. The second may also be the same chain, when two of its curves meet at the
// nearest place.
TDGeometryBoundary* TDGeometry::ChainAt(const std::vector<std::unique_ptr<TDGeometryBoundary>>& Chains,
                                        const TDGeometryPoint& Point, double& Distance) const
{
    TDGeometryBoundary* best = nullptr;
    const TDGeometryCurve* bestCurve = nullptr;
    double best1 = SearchStart;
    TDGeometryBoundary* second = nullptr;
    double best2 = SearchStart;
    for (const auto& chain : Chains) {
        for (const TDGeometryCurve* curve : chain->Curves()) {
            if (!IsComplete(*curve)) continue;
            const double d = curve->DistanceToPoint(Point);
            if (best1 - GeometryAccuracy > d) {
                best = chain.get();
                bestCurve = curve;
                best1 = d;
            } else if (best1 + GeometryAccuracy > d) {
                // As near as the best within the accuracy; a later tie replaces an earlier one.
                second = chain.get();
                best2 = d;
            }
        }
    }
    // The distance belongs to the nearest curve even if the second chain is returned, and stays at
    // SearchStart when no curve was measured.
    Distance = best1;
    // Drops a second chain that tied with an earlier best. If both stood at 5.0 and a later curve
    // lies at 2.0, best1 is 2.0 while best2 is still 5.0, and the old tie no longer counts.
    if (second && bestCurve && std::fabs(best1 - best2) <= GeometryAccuracy) {
        const TDGeometryPoint& a = *bestCurve->Point1();
        const TDGeometryPoint& b = *bestCurve->Point2();
        // Twice the signed area of the triangle A, B, P: above 0 when P lies left of A to B.
        const double area =
            a.X() * (b.Y() - Point.Y()) + b.X() * (Point.Y() - a.Y()) + Point.X() * (a.Y() - b.Y());
        // For A = (0, 0), B = (10, 0) and P = (5, 1) the area is 10, and the later chain is taken;
        // for P = (5, -1) it is -10, and the first one stays. On curves that run from left to
        // right, a point above goes to the chain with the higher index. A point exactly on the
        // line gives 0 and keeps the first.
        if (area > 0) return second;
    }
    return best;
}

TDGeometryBoundary* TDGeometry::FindBoundaryAt(const TDGeometryPoint& Point, double& Distance) const
{
    return ChainAt(FBoundaries, Point, Distance);
}

TDGeometryBoundary* TDGeometry::FindPLLineAt(const TDGeometryPoint& Point, double& Distance) const
{
    return ChainAt(FPLLines, Point, Distance);
}

// Measures to one inner point per layer, but treats that point as a level stretch reaching
// Tolerance to either side. With the inner point at X = 10 and a Tolerance of 3, a Point at X = 15
// is measured from X = 13, and one at X = 12 by its height difference alone.
TDGeometryBoundary* TDGeometry::FindLayerAt(const TDGeometryPoint& Point, double& Distance,
                                            double Tolerance) const
{
    TNearest<TDGeometryBoundary> nearest;
    for (std::int32_t i = 1; i <= GetLayerCount(); ++i) {
        const std::unique_ptr<TDGeometryPoint> inner = GetLayerInnerPoint(i);
        if (!inner) continue;
        // The inner point was made for this call, so moving it below disturbs no geometry.
        TDGeometryPoint& q = *inner;
        double d = 0.0;
        if (Point.X() > q.X() + Tolerance) {
            q.SetX(q.X() + Tolerance);
            d = Point.Distance(q);
        } else if (Point.X() < q.X() - Tolerance) {
            q.SetX(q.X() - Tolerance);
            d = Point.Distance(q);
        } else {
            d = std::fabs(Point.Y() - q.Y());
        }
        nearest.Offer(GetBoundary(i), d);
    }
    // SearchStart when no layer had an inner point near enough to be taken.
    Distance = nearest.Distance();
    return nearest.Best();
}

TDGeometryPoint* TDGeometry::GetUpperRightPoint() const
{
    const double x = GetMaxPointX();
    const double y = GetMaxPointY();
    // The probe is pushed past the largest X and Y, and the point nearest to it is the answer.
    // Moving right from a negative value means shrinking it: 100 becomes 150, but -10 becomes -5.
    // A limit of 0 stays at 0.
    const TDGeometryPoint probe(x >= 0 ? 1.5 * x : 0.5 * x, y >= 0 ? 1.5 * y : 0.5 * y, 0.0);
    return FindNearestPoint(probe);
}

TDGeometryPoint* TDGeometry::GetLowerLeftPoint() const
{
    const double x = GetMinPointX();
    const double y = GetMinPointY();
    // The mirror image: a smallest X of 10 becomes 5 and one of -20 becomes -30, so that both move
    // left.
    const TDGeometryPoint probe(x > 0 ? 0.5 * x : 1.5 * x, y > 0 ? 0.5 * y : 1.5 * y, 0.0);
    return FindNearestPoint(probe);
}

// --- Extremes of the points -----------------------------------------------------------------

double TDGeometry::GetMaxPointX() const
{
    // Without points the stored limit stands in for the extreme; the two queries for Y use fixed
    // heights instead.
    if (FPoints.empty()) return XMax;
    double x = -SearchStart;
    // A point replaces the extreme only when it exceeds it by more than the accuracy, so the
    // result can lie short of the true extreme by up to that much, depending on the order of the
    // points. The other three extremes work alike.
    for (const auto& point : FPoints)
        if (point->X() > x + GeometryAccuracy) x = point->X();
    return x;
}

double TDGeometry::GetMaxPointY() const
{
    if (FPoints.empty()) return 10.0;
    double y = -SearchStart;
    for (const auto& point : FPoints)
        if (point->Y() > y + GeometryAccuracy) y = point->Y();
    return y;
}

double TDGeometry::GetMinPointX() const
{
    if (FPoints.empty()) return XMin;
    double x = SearchStart;
    for (const auto& point : FPoints)
        if (point->X() < x - GeometryAccuracy) x = point->X();
    return x;
}

double TDGeometry::GetMinPointY() const
{
    if (FPoints.empty()) return -25.0;
    double y = SearchStart;
    for (const auto& point : FPoints)
        if (point->Y() < y - GeometryAccuracy) y = point->Y();
    return y;
}

// Tells how far a point can move sideways before it meets a neighbour on a chain that uses it.
// With several chains the tightest bound wins: next vertices at X = 12 and X = 9 give 9 on the
// right. An unknown point, or one on no chain, gets the stored limit.
double TDGeometry::PointLimit(std::int32_t Index, bool Right) const
{
    const TDGeometryPoint* point = GetPoint(Index);
    const double none = Right ? XMax : XMin;
    if (!point) return none;
    // The neighbour on the chain in the direction asked; a chain's first point stays on the
    // left limit and its last on the right one.
    const auto neighbour = [&](const TDGeometryBoundary& Chain) {
        return Right ? Chain.NextXOfPoint(point, XMax, XMin) : Chain.PreviousXOfPoint(point, XMin, XMax);
    };
    const auto combine = [Right](double A, double B) { return Right ? std::min(A, B) : std::max(A, B); };

    // Boundaries go before PL-lines: the lines are consulted only when no boundary uses the point.
    // As this search starts at the top, the loop below it has just the lower indexes left to
    // visit.
    std::int32_t k = IndexOfBoundaryWithPoint(point, true);
    if (k >= 0) {
        double r = neighbour(*GetBoundary(k));
        for (std::int32_t j = k - 1; j >= 0; --j)
            if (ChainHasPoint(*GetBoundary(j), point)) r = combine(r, neighbour(*GetBoundary(j)));
        return r;
    }
    k = IndexOfPLLineWithPoint(point, true);
    if (k >= 1) {
        double r = neighbour(*GetPLLine(k));
        for (std::int32_t j = k - 1; j >= 1; --j)
            if (ChainHasPoint(*GetPLLine(j), point)) r = combine(r, neighbour(*GetPLLine(j)));
        return r;
    }
    return none;
}

double TDGeometry::GetPointMaxX(std::int32_t Index) const { return PointLimit(Index, true); }

double TDGeometry::GetPointMinX(std::int32_t Index) const { return PointLimit(Index, false); }

// --- Layers by position ---------------------------------------------------------------------

std::int32_t TDGeometry::GetLayerAt(double X, double Y) const
{
    // A layer needs a boundary below and one above it; 0 means no layer.
    if (FBoundaryCount < 2) return 0;
    // A position under the lowest boundary is counted with layer 1.
    if (GetBoundary(0)->YAtXMax(X) > Y) return 1;
    // Goes upwards and stops at the first boundary above Y. With boundaries at heights 0, 5 and
    // 10, Y = 3 gives 1, and Y = 5, not being below 5, gives 2.
    for (std::int32_t k = 1; k < FBoundaryCount; ++k)
        if (Y < GetBoundary(k)->YAtXMax(X)) return k;
    const double top = GetBoundary(FBoundaryCount - 1)->YAtXMax(X);
    // Lets a position on the surface still belong to the top layer: in the same example Y = 10
    // gives 2, while Y = 12 gives 0.
    return top + GeometryAccuracy > Y ? FBoundaryCount - 1 : 0;
}

std::unique_ptr<TDGeometryPoint> TDGeometry::GetLayerCentre(std::int32_t Index) const
{
    // Layer Index lies between boundaries Index - 1 and Index, so this range keeps both look-ups
    // valid.
    if (Index < 1 || Index > GetLayerCount()) return nullptr;
    return GetBoundary(Index)->CreateLayerPoint(*GetBoundary(Index - 1));
}

std::unique_ptr<TDGeometryPoint> TDGeometry::GetLayerInnerPoint(std::int32_t Index) const
{
    std::unique_ptr<TDGeometryPoint> point = GetLayerCentre(Index);
    if (!point) return point;
    const double above = GetBoundary(Index)->YAtXMax(point->X());
    const double below = GetBoundary(Index - 1)->YAtXMin(point->X());
    // The centre of a strongly bent layer can fall outside it. It then goes halfway between the
    // boundaries at the same X: with heights 4 and 2, a centre at Y = 5 moves to 3.
    if (point->Y() > above || point->Y() < below) point->SetY((above + below) / 2);
    return point;
}

// --- Limits ---------------------------------------------------------------------------------

double TDGeometry::GetXMax()
{
    // Without boundaries the stored limit is answered unchanged, even if there are PL-lines.
    // Otherwise the limit is worked out from the chain ends and stored, so this query alters the
    // geometry.
    if (FBoundaryCount < 1) return XMax;
    double r = -GeometryBigValue;
    for (const TChains* chains : {&FBoundaries, &FPLLines})
        for (const auto& chain : *chains) r = std::max(r, chain->EndX());
    // No chain supplied an end, so a default takes the place of the search's start value.
    if (r <= -GeometryBigValue) r = 100.0;
    XMax = r;
    return r;
}

double TDGeometry::GetXMin()
{
    if (FBoundaryCount < 1) return XMin;
    double r = GeometryBigValue;
    for (const TChains* chains : {&FBoundaries, &FPLLines})
        for (const auto& chain : *chains) r = std::min(r, chain->StartX());
    // As in GetXMax, for the case that no chain supplied a start.
    if (r >= GeometryBigValue) r = 0.0;
    XMin = r;
    return r;
}

double TDGeometry::GetMinimalXMax() const
{
    // The right limit has to stay to the right of the point where each chain's last curve begins,
    // or that curve would shrink to nothing or turn back. With last curves starting at 80 and 90
    // the answer is 90.001. Starting from XMin keeps the limits apart even without chains.
    double r = XMin;
    for (const TChains* chains : {&FBoundaries, &FPLLines}) {
        for (const auto& chain : *chains) {
            // A chain without a last curve, or one without its first point, sets no bound.
            const TDGeometryCurve* last = chain->LastCurve();
            if (last && last->Point1()) r = std::max(r, last->Point1()->X());
        }
    }
    return r + GeometryAccuracy;
}

double TDGeometry::GetMaximalXMin() const
{
    // The counterpart for the left limit, bounded by where the first curves end: ends at 10 and 20
    // give 9.999.
    double r = XMax;
    for (const TChains* chains : {&FBoundaries, &FPLLines}) {
        for (const auto& chain : *chains) {
            const TDGeometryCurve* first = chain->FirstCurve();
            if (first && first->Point2()) r = std::min(r, first->Point2()->X());
        }
    }
    return r - GeometryAccuracy;
}

void TDGeometry::SetXMax(double X)
{
    // A limit that is too far left is ignored without notice. Written as a negation, the test
    // turns away a NaN too.
    if (!(GetMinimalXMax() < X)) return;
    for (const TChains* chains : {&FBoundaries, &FPLLines})
        for (const auto& chain : *chains) chain->SetEndX(X);
    // The chains have moved their own ends, so what is left are the curves on no chain. Of these,
    // the X values at the old limit follow it, which is why the old limit is passed along before
    // XMax changes.
    auto used = CurvesOf(FBoundaries);
    used.merge(CurvesOf(FPLLines));
    const double old = XMax;
    for (const auto& curve : FCurves)
        if (!used.count(curve.get())) curve->ReplaceX(old, X);
    XMax = X;
}

void TDGeometry::SetXMin(double X)
{
    // The same silent refusal as in SetXMax, for a limit too far right.
    if (!(GetMaximalXMin() > X)) return;
    for (const TChains* chains : {&FBoundaries, &FPLLines})
        for (const auto& chain : *chains) chain->SetStartX(X);
    auto used = CurvesOf(FBoundaries);
    used.merge(CurvesOf(FPLLines));
    // Free curves are matched against the limit as it was, so XMin is stored last.
    const double old = XMin;
    for (const auto& curve : FCurves)
        if (!used.count(curve.get())) curve->ReplaceX(old, X);
    XMin = X;
}

bool TDGeometry::IsXMinLeftOf(double X)
{
    // Works the limit out afresh and stores it, so this question can change XMin. A difference
    // within the accuracy counts as equal and hence as not left.
    const double xMin = GetXMin();
    if (IsEqualWithin(xMin, X, GeometryAccuracy)) return false;
    return xMin < X;
}

bool TDGeometry::IsXMaxRightOf(double X)
{
    // Refreshes XMax in the same way as IsXMinLeftOf does XMin.
    const double xMax = GetXMax();
    if (IsEqualWithin(xMax, X, GeometryAccuracy)) return false;
    return xMax > X;
}

// --- Validity -------------------------------------------------------------------------------

bool TDGeometry::IsValid()
{
    // Nothing below moves a chain, so the limits are the same for every boundary.
    double xMin = XMin;
    double xMax = XMax;
    // These calls also store the limits they find, so checking a geometry can change XMin and
    // XMax.
    if (FBoundaryCount > 0) {
        xMin = GetXMin();
        xMax = GetXMax();
    }
    // The heights that the boundary before asked: its own at its vertices, and this boundary's
    // there. Neighbours often share the positions of their vertices, and a height found before
    // is the one a walk would find again.
    TDRecordedHeights ownBefore, aboveBefore, ownNow, aboveNow;
    for (std::int32_t i = 0; i < FBoundaryCount; ++i) {
        const TDGeometryBoundary& boundary = *GetBoundary(i);
        // Must come first: the height walkers and the vertex loop below read end points without
        // testing them.
        if (!boundary.CheckChain(nullptr, i, xMin, xMax, -1, PLLineCount())) return false;
        // Asks for -1 at the lowest boundary and for one past the last at the highest; null then
        // means no neighbour on that side.
        const TDGeometryBoundary* lower = GetBoundary(i - 1);
        const TDGeometryBoundary* upper = GetBoundary(i + 1);
        // The chain passed its check: every curve has both ends. Its vertices mostly go from
        // left to right, so each chain's heights are walked rather than searched from its start.
        TDChainHeights own(boundary);
        std::optional<TDChainHeights> below;
        std::optional<TDChainHeights> above;
        if (lower) below.emplace(*lower);
        if (upper) above.emplace(*upper);
        // After the swap at the end of the last round, these hold heights from two boundaries ago.
        ownNow.Clear();
        aboveNow.Clear();
        // The vertices are visited from the start of the chain again, so the recorded heights are
        // read from their start too.
        ownBefore.Rewind();
        aboveBefore.Rewind();
        // True when, at X, this boundary lies below the lower one or above the upper one by more
        // than the accuracy; touching is allowed. Two neighbours are compared at the vertices of
        // both: once here against the upper one, and once in the next round against the lower one.
        const auto crosses = [&](double X) {
            double high = 0.0, low = 0.0, otherHigh = 0.0, otherLow = 0.0;
            // The round before met this boundary as its upper neighbour. If it had a vertex at X,
            // say at 10, both heights wanted here are already recorded, and neither chain is
            // walked for them.
            if (!aboveBefore.Find(X, high, low)) own.At(X, high, low);
            ownNow.Add(X, high, low);
            if (below) {
                if (!ownBefore.Find(X, otherHigh, otherLow)) below->At(X, otherHigh, otherLow);
                // Both heights are compared, as a chain can have two at one X. With 5.000 here,
                // 5.0005 below passes and 5.002 below is a crossing.
                if (high + GeometryAccuracy < otherHigh || low + GeometryAccuracy < otherLow) return true;
            }
            // The top boundary has nothing above it, and no later round needs its heights.
            if (!above) return false;
            above->At(X, otherHigh, otherLow);
            aboveNow.Add(X, otherHigh, otherLow);
            return low - GeometryAccuracy > otherLow || high - GeometryAccuracy > otherHigh;
        };
        // The first point is asked separately, since the loop takes the second point of each
        // curve: n curves have n + 1 vertices.
        if (crosses(boundary.FirstPoint()->X())) return false;
        for (const TDGeometryCurve* curve : boundary.Curves())
            if (crosses(curve->Point2()->X())) return false;
        // Hands the heights on: this boundary is the lower neighbour in the next round, and its
        // upper neighbour is the one examined then.
        ownBefore.Swap(ownNow);
        aboveBefore.Swap(aboveNow);
    }
    // The shape is in order at this point; what remains is that each layer has a material name.
    for (std::int32_t k = 1; k <= GetLayerCount(); ++k)
        if (GetLayerMaterialName(k).empty()) return false;
    return true;
}

}  // namespace vlk
