/*
 * Keeps an ordered chain of curves that serves as a layer boundary or a PL-line, and answers
 * geometric, drawing and validity questions about it. The chain holds plain references, so curves
 * can be shared between chains; ownership is a separate store filled by OwnCurve and OwnPoint.
 * Positions count from 1, and 0 means not found. The Y lookups walk the chain once and need it
 * joined and running left to right, an order that Repair tries to restore and that IsValid and
 * CheckCurves test. IsBelow, IsAbove and CoincidesWith share one walk built on those lookups, and
 * CreateLayerPoint compares two chains by the curves they share.
 */
#include "KdGeometryBoundary.h"

#include "KdGeometryParameters.h"
#include "KdGraphSurface.h"
#include "KdNumUtils.h"
#include "KdStrings.h"
#include "RunTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace vlk {

namespace {

// Only the French translation was ever made; the other slots carry the English text.
constinit const TMultiLanguageText TextNoCurves{{
    "PL-line or boundary has no curves.",
    "PL-line or boundary has no curves.",
    "PL-line or boundary has no curves.",
    "La PL-ligne ou la limite n'a pas de courbes.",
    "PL-line or boundary has no curves.",
}};
// The first number is that of the later curve and the second that of the one before it, so the
// arguments must be passed in that order.
constinit const TMultiLanguageText TextCurvesNotConnected{{
    "First point of curve %d is not equal to last point of curve %d.",
    "First point of curve %d is not equal to last point of curve %d.",
    "First point of curve %d is not equal to last point of curve %d.",
    "Le premier point de la courbe %d n'est pas égal au dernier point de la courbe %d.",
    "First point of curve %d is not equal to last point of curve %d.",
}};
// This text and the other headings ending in a blank get a number appended directly, so the blank
// has to stay.
constinit const TMultiLanguageText TextAbovePLLine{{
    "ABOVE error(s) concern PL-LINE ",
    "ABOVE error(s) concern PL-LINE ",
    "ABOVE error(s) concern PL-LINE ",
    "Les erreurs CI-DESSUS concernent la PL-LIGNE ",
    "ABOVE error(s) concern PL-LINE ",
}};
constinit const TMultiLanguageText TextAboveBoundary{{
    "ABOVE error(s) concern BOUNDARY ",
    "ABOVE error(s) concern BOUNDARY ",
    "ABOVE error(s) concern BOUNDARY ",
    "Les erreurs CI-DESSUS concernent la LIMITE ",
    "ABOVE error(s) concern BOUNDARY ",
}};
constinit const TMultiLanguageText TextErrorInPLLine{{
    "Error in PL-LINE ",
    "Error in PL-LINE ",
    "Error in PL-LINE ",
    "Erreur dans la PL-LIGNE ",
    "Error in PL-LINE ",
}};
constinit const TMultiLanguageText TextErrorInBoundary{{
    "Error in BOUNDARY ",
    "Error in BOUNDARY ",
    "Error in BOUNDARY ",
    "Erreur dans la LIMITE ",
    "Error in BOUNDARY ",
}};
constinit const TMultiLanguageText TextStartNotOnLimit{{
    "Startpoint is not on the left boundary limit",
    "Startpoint is not on the left boundary limit",
    "Startpoint is not on the left boundary limit",
    "Le point de départ n'est pas à la gauche de la limite",
    "Startpoint is not on the left boundary limit",
}};
// The French text ends in a blank, as it always has.
constinit const TMultiLanguageText TextEndNotOnLimit{{
    "Endpoint is not on the right boundary limit",
    "Endpoint is not on the right boundary limit",
    "Endpoint is not on the right boundary limit",
    "Le point de fin n'est pas à la droite de la limite ",
    "Endpoint is not on the right boundary limit",
}};
constinit const TMultiLanguageText TextErrorInLayer{{
    "Error in LAYER ",
    "Error in LAYER ",
    "Error in LAYER ",
    "Erreur dans la COUCHE ",
    "Error in LAYER ",
}};
// The number is shown as it is stored with the layer, sign included.
constinit const TMultiLanguageText TextTopPLLineInvalid{{
    "Piezometric level line (%d) defined for top of layer is invalid.",
    "Piezometric level line (%d) defined for top of layer is invalid.",
    "Piezometric level line (%d) defined for top of layer is invalid.",
    "La ligne de niveau piezométrique (%d) définie pour le haut de la couche est invalide.",
    "Piezometric level line (%d) defined for top of layer is invalid.",
}};
constinit const TMultiLanguageText TextBottomPLLineInvalid{{
    "Piezometric level line (%d) defined for bottom of layer is invalid.",
    "Piezometric level line (%d) defined for bottom of layer is invalid.",
    "Piezometric level line (%d) defined for bottom of layer is invalid.",
    "La ligne de niveau piezométrique (%d) définie pour le bas de la couche est invalide.",
    "Piezometric level line (%d) defined for bottom of layer is invalid.",
}};

// Above this product of the two chains' curve counts, CreateLayerPoint looks curves up in a
// sorted copy of the lower chain rather than scanning it.
constexpr std::int64_t LayerPointScanLimit = 1024;

// The range of the points that HighestPoint and LowestPoint consider.
constexpr double PointSearchLimit = 1e9;

// GetCurve and SetCurve raise this for a bad position, whereas InsertCurve and DeleteCurve refuse
// or ignore one quietly.
[[noreturn]] void RaiseIndexError(std::int32_t Index)
{
    throw EListError(Format("List index out of bounds (%d)", {Index}));
}

// A null Report turns a check into a plain yes or no: the same tests run, but no text is kept.
void AddLine(std::vector<std::string>* Report, std::string Line)
{
    if (Report) Report->push_back(std::move(Line));
}

// Only a curve with both ends takes part in the geometric queries.
bool IsComplete(const TDGeometryCurve& Curve) { return Curve.PointCount() >= 2; }

// Next starts at the same point where Previous ends.
bool Joins(const TDGeometryCurve& Previous, const TDGeometryCurve& Next)
{
    // Direction matters here: two curves that touch with their starts or with their ends do not
    // join until one of them is turned.
    const TDGeometryPoint* last = Previous.LastPoint();
    const TDGeometryPoint* first = Next.FirstPoint();
    if (!last || !first) return false;
    // One point object is the same point as itself wherever it lies.
    if (last == first)
        return std::isfinite(last->X()) && std::isfinite(last->Y()) && std::isfinite(last->Z());
    // Neighbouring curves need not share one point object; two separate points are enough if
    // SamePoint accepts them.
    return last->SamePoint(first);
}

// A curve without both ends is the same only as itself.
bool IsSameCurve(const TDGeometryCurve& A, const TDGeometryCurve& B)
{
    // Identity is tested first because an incomplete curve would otherwise fail to equal itself,
    // and a chain holding one would differ from its own copy.
    if (&A == &B) return true;
    return IsComplete(A) && IsComplete(B) && A.SameCurve(B);
}

// A running sum of points whose mean becomes a new point.
class TPointSum {
public:
    // A null point is neither added nor counted, so it does not pull the mean towards zero.
    void Add(const TDGeometryPoint* Point)
    {
        if (!Point) return;
        FX += Point->X();
        FY += Point->Y();
        FZ += Point->Z();
        ++FCount;
    }
    // Returns null for an empty sum, which avoids a division by zero and lets callers pass on that
    // there is no point. Points (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
    std::unique_ptr<TDGeometryPoint> CreateMean() const
    {
        if (FCount == 0) return nullptr;
        return std::make_unique<TDGeometryPoint>(FX / FCount, FY / FCount, FZ / FCount);
    }
    bool Empty() const noexcept { return FCount == 0; }
    // The point CreateMean makes, where it stands; the sum must not be empty.
    TDGeometryPoint Mean() const { return TDGeometryPoint(FX / FCount, FY / FCount, FZ / FCount); }

    // The sum of every point of every curve of chain: what its centroid is the mean of.
    static TPointSum OfCurvePoints(std::span<TDGeometryCurve* const> Curves)
    {
        // A joint is the end of one curve and the start of the next, so it counts twice. Two
        // curves with X running 0, 1, 4 add 0, 1, 1 and 4, which gives a mean X of 1.5 rather than
        // 5/3.
        TPointSum sum;
        for (const TDGeometryCurve* curve : Curves)
            for (std::int32_t k = 1; k <= curve->PointCount(); ++k) sum.Add(curve->GetPoint(k));
        return sum;
    }

private:
    double FX = 0.0;
    double FY = 0.0;
    double FZ = 0.0;
    std::int32_t FCount = 0;
};

// These three are the conditions handed to CompareWalk. They compare without a tolerance, and
// touching chains satisfy both AtMost and AtLeast.
bool AtMost(double A, double B) { return A <= B; }
bool AtLeast(double A, double B) { return A >= B; }
bool Equal(double A, double B) { return A == B; }

}  // namespace

// --- Creation -------------------------------------------------------------------------------

TDGeometryBoundary::TDGeometryBoundary() { Reset(); }

// A null Source gives a chain in the Reset state. LayerSelected and LineWidth are not taken over
// from Source.
TDGeometryBoundary::TDGeometryBoundary(const TDGeometryBoundary* Source)
{
    if (!Source) {
        Reset();
        return;
    }
    // What Reset would give, without asking the parameters for the values copied over them.
    Color = Source->Color;
    // Only the references are copied, not the ownership. The curves must outlive this copy, so
    // freeing them through the owning chain leaves the copy with dangling references.
    FCurves = Source->FCurves;
    PLLineAtTop = Source->PLLineAtTop;
    PLLineAtBottom = Source->PLLineAtBottom;
    LayerUseProbDefaults = Source->LayerUseProbDefaults;
    LayerStandardDeviation = Source->LayerStandardDeviation;
    LayerDistribution = Source->LayerDistribution;
    Selected = Source->Selected;
}

// Shares the rules of the pointer form, so a copied chain refers to the same curve objects and a
// change to one of them shows in both chains.
TDGeometryBoundary::TDGeometryBoundary(const TDGeometryBoundary& Source) : TDGeometryBoundary(&Source) {}

// Releases the curves and points taken in through OwnCurve and OwnPoint; curves that are merely
// referenced stay alive.
TDGeometryBoundary::~TDGeometryBoundary() = default;

// Returns the settings to their defaults and empties the chain, but leaves the owned curves and
// points alive, so references held elsewhere stay usable. FreeCurvesAndPoints is the method that
// releases them.
void TDGeometryBoundary::Reset()
{
    Color = 0;
    FCurves.clear();
    PLLineAtTop = 0;
    PLLineAtBottom = 0;
    Selected = false;
    LayerSelected = false;
    LineWidth = 1;
    // Before the start-up list has made the parameter set, its documented defaults hold.
    if (GeometryParameters) {
        LayerUseProbDefaults = GeometryParameters->GetDefaultAsBoolean("LayerUseProbDefaults");
        LayerStandardDeviation = GeometryParameters->GetDefaultAsFloat("LayerStandardDeviation");
        // A byte, as the file formats have it.
        LayerDistribution =
            static_cast<std::uint8_t>(GeometryParameters->GetDefaultAsInteger("LayerDistribution"));
    } else {
        LayerUseProbDefaults = true;
        LayerStandardDeviation = 0.0;
        LayerDistribution = 0;
    }
}

// --- Ownership ------------------------------------------------------------------------------

TDGeometryCurve* TDGeometryBoundary::OwnCurve(std::unique_ptr<TDGeometryCurve> Curve)
{
    // Owning a curve does not place it in the chain: the caller still has to add or insert the
    // returned reference.
    if (!Curve) return nullptr;
    FOwnedCurves.push_back(std::move(Curve));
    // The reference stays good while the store grows, because growth moves the owning pointers and
    // not the curve itself.
    return FOwnedCurves.back().get();
}

// Keeps a point alive as long as this chain, by the same rules as OwnCurve; null is passed through
// as null.
TDGeometryPoint* TDGeometryBoundary::OwnPoint(std::unique_ptr<TDGeometryPoint> Point)
{
    if (!Point) return nullptr;
    FOwnedPoints.push_back(std::move(Point));
    return FOwnedPoints.back().get();
}

// Drops the references before the objects, so the chain itself is left with none that dangle.
// Other chains that refer to these curves or points must let go of them before this is called.
void TDGeometryBoundary::FreeCurvesAndPoints(TDGeometryBoundary* Chain)
{
    if (!Chain) return;
    Chain->FCurves.clear();
    Chain->FOwnedCurves.clear();
    Chain->FOwnedPoints.clear();
}

// --- Element access and editing -------------------------------------------------------------

TDGeometryCurve* TDGeometryBoundary::GetCurve(std::int32_t Index) const
{
    // Valid positions run from 1 to CurveCount, so 0, the "not found" result of the index
    // searches, raises an error here and must be tested by the caller first.
    if (!IsInRange(Index)) RaiseIndexError(Index);
    return At(Index);
}

// A bad position raises an error while a null curve just returns false and leaves the place as it
// was. The curve that is replaced is not freed.
bool TDGeometryBoundary::SetCurve(std::int32_t Index, TDGeometryCurve* Curve)
{
    if (!IsInRange(Index)) RaiseIndexError(Index);
    if (!Curve) return false;
    FCurves[static_cast<std::size_t>(Index - 1)] = Curve;
    return true;
}

// Refuses a null curve, a full chain and a position below 1. In a chain of three, position 2 puts
// the curve before the present second one, while position 9 appends it.
bool TDGeometryBoundary::InsertCurve(std::int32_t Index, TDGeometryCurve* Curve)
{
    if (!Curve || CurveCount() >= MaxBoundaryCurves || Index < 1) return false;
    if (Index > CurveCount()) return AddCurve(Curve);
    FCurves.insert(FCurves.begin() + (Index - 1), Curve);
    return true;
}

// A curve held at more than one place loses its first place only, and a curve that is not in the
// chain is ignored.
void TDGeometryBoundary::RemoveCurve(const TDGeometryCurve* Curve)
{
    if (!Curve) return;
    const std::int32_t index = IndexOfCurve(Curve);
    if (index > 0) DeleteCurve(index);
}

// Takes out the reference without freeing the curve. Later curves move down one position, so a
// loop that deletes while counting up must not advance after a deletion.
void TDGeometryBoundary::DeleteCurve(std::int32_t Index)
{
    if (!IsInRange(Index)) return;
    FCurves.erase(FCurves.begin() + (Index - 1));
}

// Keeps the room of the references for a chain that is filled again.
void TDGeometryBoundary::Clear() { FCurves.clear(); }

// Turns the order of the curves but not the curves themselves, so a chain that was joined needs
// its curves swapped as well, which ConnectCurves does in Repair.
void TDGeometryBoundary::ReverseCurveOrder() { std::reverse(FCurves.begin(), FCurves.end()); }

// Does not check the positions; both must lie from 1 to CurveCount. Equal positions leave the
// chain unchanged.
void TDGeometryBoundary::Exchange(std::int32_t I, std::int32_t J) noexcept
{
    std::swap(FCurves[static_cast<std::size_t>(I - 1)], FCurves[static_cast<std::size_t>(J - 1)]);
}

// --- Simple queries -------------------------------------------------------------------------

std::int32_t TDGeometryBoundary::PointCountRaw() const
{
    // Counts each inner joint once: three curves of two points give 6 - 3 + 1 = 4. An empty chain
    // gives 1, which is why CompareWalk and CurveIsAbove treat 1 or less as nothing to compare.
    std::int32_t sum = 0;
    for (const TDGeometryCurve* curve : FCurves) sum += curve->PointCount();
    return sum - CurveCount() + 1;
}

// An invalid chain reports 0 points however many its curves hold, and CompareWalk builds on that.
std::int32_t TDGeometryBoundary::GetPointCount() const { return IsValid() ? PointCountRaw() : 0; }

// Without a first point the start is the largest value and EndX the smallest, so a chain without
// points covers no X at all.
double TDGeometryBoundary::StartX() const
{
    const TDGeometryPoint* first = FirstPoint();
    return first ? std::min(GeometryBigValue, first->X()) : GeometryBigValue;
}

double TDGeometryBoundary::EndX() const
{
    const TDGeometryPoint* last = LastPoint();
    return last ? std::max(-GeometryBigValue, last->X()) : -GeometryBigValue;
}

// Moves the point object itself, so every curve that uses the same point follows. An invalid chain
// is left alone.
void TDGeometryBoundary::SetStartX(double X)
{
    if (IsValid()) FirstPoint()->SetX(X);
}

void TDGeometryBoundary::SetEndX(double X)
{
    if (IsValid()) LastPoint()->SetX(X);
}

// Incomplete curves add nothing, so an empty chain has length 0.
double TDGeometryBoundary::Length() const
{
    double length = 0.0;
    for (const TDGeometryCurve* curve : FCurves)
        if (IsComplete(*curve)) length += curve->Length();
    return length;
}

TDGeometryCurve* TDGeometryBoundary::FirstCurve() const noexcept
{
    return FCurves.empty() ? nullptr : FCurves.front();
}

TDGeometryCurve* TDGeometryBoundary::LastCurve() const noexcept
{
    return FCurves.empty() ? nullptr : FCurves.back();
}

// Null comes back for an empty chain and also for a first curve that lacks its start, so a chain
// with curves in it still needs the test.
TDGeometryPoint* TDGeometryBoundary::FirstPoint() const noexcept
{
    return FCurves.empty() ? nullptr : FCurves.front()->FirstPoint();
}

TDGeometryPoint* TDGeometryBoundary::LastPoint() const noexcept
{
    return FCurves.empty() ? nullptr : FCurves.back()->LastPoint();
}

// Looks for the point object itself and not for its position, so it works only with the point that
// a curve really starts with. The chain's last point normally starts no curve and gives null.
TDGeometryPoint* TDGeometryBoundary::NextPoint(const TDGeometryPoint* Point) const noexcept
{
    if (!Point) return nullptr;
    for (const TDGeometryCurve* curve : FCurves)
        if (curve->FirstPoint() == Point) return curve->LastPoint();
    return nullptr;
}

// The mirror of NextPoint: the chain's first point normally ends no curve and gives null.
TDGeometryPoint* TDGeometryBoundary::PreviousPoint(const TDGeometryPoint* Point) const noexcept
{
    if (!Point) return nullptr;
    for (const TDGeometryCurve* curve : FCurves)
        if (curve->LastPoint() == Point) return curve->FirstPoint();
    return nullptr;
}

// Gives null when no point lies above the lower search limit, which includes an empty chain.
TDGeometryPoint* TDGeometryBoundary::HighestPoint() const noexcept
{
    TDGeometryPoint* highest = nullptr;
    double y = -PointSearchLimit;
    for (const TDGeometryCurve* curve : FCurves) {
        for (std::int32_t i = 1; i <= curve->PointCount(); ++i) {
            TDGeometryPoint* point = i == 1 ? curve->Point1() : curve->Point2();
            // The strict comparison keeps the first of several equally high points, in chain
            // order.
            if (point->Y() > y) {
                highest = point;
                y = point->Y();
            }
        }
    }
    return highest;
}

TDGeometryPoint* TDGeometryBoundary::LowestPoint() const noexcept
{
    TDGeometryPoint* lowest = nullptr;
    double y = PointSearchLimit;
    for (const TDGeometryCurve* curve : FCurves) {
        for (std::int32_t i = 1; i <= curve->PointCount(); ++i) {
            TDGeometryPoint* point = i == 1 ? curve->Point1() : curve->Point2();
            // Strict as in HighestPoint, so the first of several equally low points is the one
            // returned.
            if (point->Y() < y) {
                lowest = point;
                y = point->Y();
            }
        }
    }
    return lowest;
}

// Compares references, not geometry; ContainsSameCurve is the search for a curve of the same
// shape. A curve held twice gives its first place.
std::int32_t TDGeometryBoundary::IndexOfCurve(const TDGeometryCurve* Curve) const
{
    if (!Curve) return 0;
    for (std::int32_t i = 1; i <= CurveCount(); ++i)
        if (At(i) == Curve) return i;
    return 0;
}

// AtStart chooses which end of the curves is compared. The match is on the point object, so an
// equal point elsewhere in memory is not found.
std::int32_t TDGeometryBoundary::IndexOfCurveWithPoint(const TDGeometryPoint* Point, bool AtStart) const
{
    if (!Point) return 0;
    for (std::int32_t i = 1; i <= CurveCount(); ++i)
        if ((AtStart ? At(i)->FirstPoint() : At(i)->LastPoint()) == Point) return i;
    return 0;
}

std::int32_t TDGeometryBoundary::IndexOfCurveFollowing(std::int32_t Index) const
{
    if (!IsInRange(Index)) return 0;
    // Unlike IndexOfCurveWithPoint this compares with SamePoint, so it finds a neighbour that has
    // its own point object at the joint.
    const TDGeometryPoint* last = At(Index)->LastPoint();
    if (!last) return 0;
    // The whole chain is searched from the front, so the result can lie before Index; SortCurves
    // allows for that.
    for (std::int32_t j = 1; j <= CurveCount(); ++j) {
        const TDGeometryPoint* first = At(j)->FirstPoint();
        if (first && first->SamePoint(last)) return j;
    }
    return 0;
}

std::int32_t TDGeometryBoundary::IndexOfLeftmostCurve() const
{
    std::int32_t leftmost = 0;
    double x = PointSearchLimit;
    for (std::int32_t i = 1; i <= CurveCount(); ++i) {
        const TDGeometryCurve& curve = *At(i);
        for (std::int32_t k = 1; k <= curve.PointCount(); ++k) {
            const double pointX = curve.GetPoint(k)->X();
            // A curve has to lie further left by more than the accuracy to take over, so among
            // curves that start practically together the earliest wins. Without any point left of
            // the search limit the result stays 0.
            if (pointX < x - GeometryAccuracy) {
                leftmost = i;
                x = pointX;
            }
        }
    }
    return leftmost;
}

// Returns the caller's Tag instead of a position. A Tag of 0 cannot be told from "not used".
std::int32_t TDGeometryBoundary::TagIfUsesCurve(const TDGeometryCurve* Curve, std::int32_t Tag) const
{
    return IndexOfCurve(Curve) > 0 ? Tag : 0;
}

std::int32_t TDGeometryBoundary::TagIfUsesPoint(const TDGeometryPoint* Point, std::int32_t Tag) const
{
    for (const TDGeometryCurve* curve : FCurves)
        if (curve->UsesPoint(Point)) return Tag;
    return 0;
}

// Compares with SamePoint, so a separate point at the same place also counts as present. An empty
// chain excludes every point.
bool TDGeometryBoundary::ExcludesPoint(const TDGeometryPoint* Point) const
{
    for (const TDGeometryCurve* curve : FCurves)
        for (std::int32_t k = 1; k <= curve->PointCount(); ++k)
            if (curve->GetPoint(k)->SamePoint(Point)) return false;
    return true;
}

bool TDGeometryBoundary::HasVerticalCurveAt(double X) const
{
    for (const TDGeometryCurve* curve : FCurves) {
        if (!IsComplete(*curve)) continue;
        const double x1 = curve->Point1()->X();
        // The start must lie at X and the end at the X of the start, each within the accuracy, so
        // the end may be up to twice the accuracy away from X.
        if (std::fabs(x1 - X) <= GeometryAccuracy && std::fabs(x1 - curve->Point2()->X()) <= GeometryAccuracy)
            return true;
    }
    return false;
}

double TDGeometryBoundary::NextXOfPoint(const TDGeometryPoint* Point, double NotFound, double AtStart) const
{
    if (!Point) return NotFound;
    for (std::int32_t i = 1; i <= CurveCount(); ++i) {
        const TDGeometryCurve& curve = *At(i);
        // Passing over an incomplete curve lets a later curve that starts with the same point
        // still answer.
        if (curve.FirstPoint() != Point || !IsComplete(curve)) continue;
        // On the chain's first curve the caller's AtStart replaces the X of the curve's end.
        return i == 1 ? AtStart : curve.LastPoint()->X();
    }
    return NotFound;
}

double TDGeometryBoundary::PreviousXOfPoint(const TDGeometryPoint* Point, double NotFound, double AtEnd) const
{
    if (!Point) return NotFound;
    for (std::int32_t i = 1; i <= CurveCount(); ++i) {
        const TDGeometryCurve& curve = *At(i);
        if (curve.LastPoint() != Point || !IsComplete(curve)) continue;
        // On the last curve AtEnd takes the place of the X of the curve's start, the mirror of
        // NextXOfPoint.
        return i == CurveCount() ? AtEnd : curve.FirstPoint()->X();
    }
    return NotFound;
}

// --- Equality ---------------------------------------------------------------------------------

bool TDGeometryBoundary::SameChain(const TDGeometryBoundary& Other) const
{
    // Order counts: two chains with the same curves in another sequence are not the same.
    if (CurveCount() != Other.CurveCount()) return false;
    for (std::int32_t i = 1; i <= CurveCount(); ++i)
        if (!IsSameCurve(*At(i), *Other.At(i))) return false;
    return true;
}

bool TDGeometryBoundary::ContainsSameCurve(const TDGeometryCurve& Curve) const
{
    for (const TDGeometryCurve* curve : FCurves)
        if (IsSameCurve(*curve, Curve)) return true;
    return false;
}

bool TDGeometryBoundary::SameBoundary(const TDGeometryBoundary& Other) const
{
    // The plain number comparisons come first, so the curves are walked only when both PL-lines
    // agree. Colour, selection and the probabilistic settings play no part.
    return PLLineAtTop == Other.PLLineAtTop && PLLineAtBottom == Other.PLLineAtBottom && SameChain(Other);
}

// --- Y at X and X at Y ------------------------------------------------------------------------

double TDGeometryBoundary::ChainYAtX(double X, bool Highest, std::size_t FromCurve) const
{
    // Take the chain (0,0), (5,2), (5,6), (10,6). At X = 5 the ends of curves 1 and 2 offer 2 and
    // 6, so Highest gives 6 and otherwise the result is 2. At X = 2.5 the first curve ends beyond
    // X, nothing is offered and interpolation gives 1. Outside the chain the result is
    // -GeometryBigValue.
    double result = -GeometryBigValue;
    if (FCurves.empty()) return result;
    // StartX and EndX, asked often enough to be worth spelling out.
    const TDGeometryPoint* first = FCurves.front()->FirstPoint();
    const TDGeometryPoint* last = FCurves.back()->LastPoint();
    const double startX = first ? std::min(GeometryBigValue, first->X()) : GeometryBigValue;
    const double endX = last ? std::max(-GeometryBigValue, last->X()) : -GeometryBigValue;
    // The range is widened by the accuracy on both sides, so an X just outside still reaches the
    // end point there and gets its Y.
    if (startX - GeometryAccuracy >= X || endX + GeometryAccuracy <= X) return result;

    // Starts at the extreme that any ordinary Y beats. If it is unchanged after the walk, no
    // vertex was found at X.
    const double start = Highest ? -GeometryBigValue : GeometryBigValue;
    double vertex = start;
    const auto offer = [&](double Y) {
        if (Highest ? Y >= vertex : Y <= vertex) vertex = Y;
    };
    // Only the first curve offers its start: every later one starts where the one before it
    // ended. A first curve without both ends offers nothing.
    if (const TDGeometryCurve& curve = *FCurves.front(); IsComplete(curve)) {
        const TDGeometryPoint& p1 = *curve.Point1();
        if (p1.X() - X <= GeometryAccuracy && std::fabs(X - p1.X()) < GeometryAccuracy) offer(p1.Y());
    }
    // FromCurve counts from 0, unlike the positions elsewhere. Curves before it are not looked at,
    // so it may be above 0 only when those curves end left of X.
    for (std::size_t i = FromCurve; i < FCurves.size(); ++i) {
        const TDGeometryCurve* curve = FCurves[i];
        if (!IsComplete(*curve)) {
            // The walk cannot go on past a gap, but a vertex already offered at X still decides
            // the result.
            result = -GeometryBigValue;
            break;
        }
        const TDGeometryPoint& p2 = *curve->Point2();
        // X - p2.X() rounds to exactly minus the distance: below the accuracy, |X - p2.X()| is
        // under it where the distance lies above minus the accuracy.
        const double distance = p2.X() - X;
        // The first curve that ends beyond X is the one that spans it. The walk stops there,
        // because in a chain running left to right no later curve comes back to X.
        if (distance >= GeometryAccuracy) {
            const TDGeometryPoint& p1 = *curve->Point1();
            result = static_cast<double>(Interpolate(p1.X(), p1.Y(), p2.X(), p2.Y(), X));
            break;
        }
        // The end lies at X within the accuracy. The walk goes on, since a vertical curve may
        // follow with another vertex at the same X.
        if (distance > -GeometryAccuracy) offer(p2.Y());
    }
    // A vertex at X wins over the interpolation.
    return vertex != start ? vertex : result;
}

double TDGeometryBoundary::YAtXMax(double X) const { return ChainYAtX(X, true); }

double TDGeometryBoundary::YAtXMin(double X) const { return ChainYAtX(X, false); }

double TDGeometryBoundary::XAtY(double Y, bool First) const
{
    // First takes the earliest crossing in chain order, otherwise the latest wins. For the chain
    // (0,0), (4,2), (8,0) and Y = 1 these are 2 and 6. Without a crossing the result is
    // -GeometryBigValue or GeometryBigValue respectively.
    double result = First ? -GeometryBigValue : GeometryBigValue;
    for (const TDGeometryCurve* curve : FCurves) {
        if (!IsComplete(*curve)) continue;
        const TDGeometryPoint& p1 = *curve->Point1();
        const TDGeometryPoint& p2 = *curve->Point2();
        const bool firstIsLow = p1.Y() <= p2.Y();
        // Ordering the ends by height lets one range test serve rising and falling curves, and
        // gives Interpolate its ends in rising Y.
        const TDGeometryPoint& low = firstIsLow ? p1 : p2;
        const TDGeometryPoint& high = firstIsLow ? p2 : p1;
        if (low.Y() - GeometryAccuracy > Y || high.Y() + GeometryAccuracy < Y) continue;
        // A start at Y is taken as it stands instead of being interpolated, so for First a
        // horizontal curve at Y gives its start.
        if (std::fabs(Y - p1.Y()) < GeometryAccuracy) {
            result = p1.X();
            if (First) return result;
        }
        result = static_cast<double>(Interpolate(low.Y(), low.X(), high.Y(), high.X(), Y));
        if (First) return result;
        // For the last crossing the curve's own end goes before the interpolated value, so a
        // horizontal curve at Y gives its end.
        if (std::fabs(Y - p2.Y()) < GeometryAccuracy) result = p2.X();
    }
    return result;
}

// --- Relative position ------------------------------------------------------------------------

bool TDGeometryBoundary::CompareWalk(const TDGeometryBoundary& Other, bool (*Holds)(double, double),
                                     bool OtherHighest) const
{
    // Between vertices both chains are straight, so it is enough to test each chain's vertices
    // against the other's Y at the same X. The first points come first, then the ends of this
    // chain's curves, then those of Other. A chain with nothing to compare passes every condition.
    if (std::min(PointCountRaw(), Other.PointCountRaw()) <= 1) return true;
    const TDGeometryPoint* first = FirstPoint();
    const TDGeometryPoint* otherFirst = Other.FirstPoint();
    // A chain whose first curve lacks its points offers nothing to compare, like an empty one.
    if (!first || !otherFirst) return true;
    // The two starts are compared by Y alone, whatever their X.
    if (!Holds(first->Y(), otherFirst->Y())) return false;

    // An invalid chain counts no points, so only its first point is compared.
    const std::int32_t count = std::min(GetPointCount() - 1, CurveCount());
    // A valid chain of three curves has 4 points, so all 3 curve ends are visited; an invalid one
    // gives 0 - 1 = -1 and the loop does not run.
    for (std::int32_t i = 1; i <= count; ++i) {
        const TDGeometryPoint& p = *At(i)->Point2();
        // Where Other does not reach this X its Y reads as -GeometryBigValue, so AtMost fails
        // there and AtLeast holds.
        if (!Holds(p.Y(), Other.ChainYAtX(p.X(), OtherHighest))) return false;
    }
    const std::int32_t otherCount = std::min(Other.GetPointCount() - 1, Other.CurveCount());
    for (std::int32_t i = 1; i <= otherCount; ++i) {
        const TDGeometryPoint& q = *Other.At(i)->Point2();
        // This chain is read at the opposite side from Other, which keeps vertical steps from
        // counting against each other. If both chains step from 2 to 6 at one X, IsBelow compares
        // Other's vertex 2 with this chain's lowest, 2, and not with its highest, 6.
        if (!Holds(ChainYAtX(q.X(), !OtherHighest), q.Y())) return false;
    }
    return true;
}

bool TDGeometryBoundary::IsBelow(const TDGeometryBoundary& Other) const
{
    // Touching is allowed, so two chains with equal heights can be below and above each other at
    // the same time.
    return CompareWalk(Other, AtMost, true);
}

bool TDGeometryBoundary::IsAbove(const TDGeometryBoundary& Other) const
{
    return CompareWalk(Other, AtLeast, false);
}

bool TDGeometryBoundary::CoincidesWith(const TDGeometryBoundary& Other) const
{
    // Heights must be exactly equal; even a difference smaller than GeometryAccuracy makes the
    // chains differ.
    return CompareWalk(Other, Equal, true);
}

bool TDGeometryBoundary::CurveIsAbove(TDGeometryCurve& Curve) const
{
    // Decided before the curve is turned: a curve without both ends cannot be turned.
    if (std::min(PointCountRaw(), Curve.PointCount()) <= 1) return true;
    const bool turned = !Curve.IsLeftToRight();
    // The curve is turned in place, which is why the parameter is not const. From here on the
    // method must not return before the matching swap at its end, or the caller's curve stays
    // reversed.
    if (turned) Curve.SwapPoints();

    // These references are taken after the turn, so c1 is the left end and c2 the right one, as
    // spans requires.
    const TDGeometryPoint& c1 = *Curve.Point1();
    const TDGeometryPoint& c2 = *Curve.Point2();
    const auto spans = [&](const TDGeometryPoint& Q) {
        // Vertices within the accuracy of either end do not count as spanned; the test of the end
        // points covers those places.
        return c1.X() + GeometryAccuracy <= Q.X() && Q.X() <= c2.X() - GeometryAccuracy;
    };
    bool above = true;
    for (const TDGeometryPoint* end : {&c1, &c2}) {
        if (!above) break;
        // An end that is also a point of the chain merely touches it and is not tested. For an end
        // outside the chain's X range YAtXMax gives -GeometryBigValue, so that end passes.
        if (ExcludesPoint(end)) above = end->Y() + GeometryAccuracy >= YAtXMax(end->X());
    }
    for (std::int32_t i = 1; above && i <= CurveCount(); ++i) {
        const TDGeometryCurve& curve = *At(i);
        // A curve that is part of the chain lies on it and is therefore not above it.
        if (IsSameCurve(Curve, curve)) {
            above = false;
        } else if (const TDGeometryPoint* q = curve.FirstPoint(); q && spans(*q)) {
            above = Curve.YAtX(q->X()) + GeometryAccuracy >= q->Y();
        }
    }
    if (above) {
        // The loop looks at the start of each curve, so the chain's last point needs a step of its
        // own.
        if (const TDGeometryPoint* q = LastPoint(); q && spans(*q))
            above = Curve.YAtX(q->X()) - GeometryAccuracy >= q->Y();
    }

    if (turned) Curve.SwapPoints();
    return above;
}

// --- Validity and repair ----------------------------------------------------------------------

bool TDGeometryBoundary::ConnectCurves()
{
    // A single curve also gives false, as there is nothing to join it to; Repair deals with that
    // case beforehand.
    if (CurveCount() < 2) return false;
    for (std::int32_t i = 1; i < CurveCount(); ++i) {
        if (Joins(*At(i), *At(i + 1))) continue;
        // Only the later curve is turned, so the direction of the first curve settles that of the
        // whole chain. With curves from A to B and from C to B, the second becomes B to C.
        At(i + 1)->SwapPoints();
        if (!Joins(*At(i), *At(i + 1))) return false;
    }
    return true;
}

bool TDGeometryBoundary::IsValid() const
{
    if (FCurves.empty()) return false;
    // The null report keeps this silent; CheckCurves is the counterpart that gives reasons.
    if (!At(1)->CheckPoints(nullptr, 1)) return false;
    const double h = GeometryAccuracy * 0.5;
    for (std::int32_t i = 1; i < CurveCount(); ++i) {
        const TDGeometryCurve& a = *At(i);
        const TDGeometryCurve& b = *At(i + 1);
        // Both curves have to pass before their points are used below, and the joint makes the end
        // of a the start of b.
        if (!b.CheckPoints(nullptr, i + 1) || !Joins(a, b)) return false;
        const TDGeometryPoint& a1 = *a.Point1();
        const TDGeometryPoint& a2 = *a.Point2();
        const TDGeometryPoint& b1 = *b.Point1();
        const TDGeometryPoint& b2 = *b.Point2();
        // True when both curves are vertical at the same X. They must then run the same way, or
        // the second would fold back over the first: Y going 0, 5, 8 is accepted, while 0, 5, 3 is
        // not.
        if (std::fabs(a1.X() - a2.X()) < h && std::fabs(a1.X() - b2.X()) < h) {
            const bool bothUp = a1.Y() + h < a2.Y() && b1.Y() + h < b2.Y();
            const bool bothDown = a1.Y() - h > a2.Y() && b1.Y() - h > b2.Y();
            if (!bothUp && !bothDown) return false;
        }
    }
    return true;
}

bool TDGeometryBoundary::Repair()
{
    // Tries the cheapest change first: turning curves in the present order, then the same in
    // reverse order for a chain listed from its far end, and last a sort by joints. Both the order
    // and the direction of curves can change, and turned curves are changed for every chain that
    // shares them.
    if (FCurves.empty()) return false;
    for (std::int32_t i = 1; i <= CurveCount(); ++i)
        if (!At(i)->CheckPoints(nullptr, i)) At(i)->SwapPoints();
    if (CurveCount() == 1) return true;
    // ConnectCurves keeps the swaps of a failed attempt; the next attempt starts from them.
    if (ConnectCurves()) return true;
    ReverseCurveOrder();
    if (ConnectCurves()) return true;
    // SortCurves moves curves but does not turn them, so it works with the directions that the
    // attempts above left behind.
    return SortCurves();
}

bool TDGeometryBoundary::SortCurves()
{
    // Puts the leftmost curve first and then fetches the follower of each placed curve. Curves 5
    // to 9, 0 to 2 and 2 to 5 first become 0-2, 5-9, 2-5; the follower of the first is then found
    // at place 3 and swapped into place 2.
    const std::int32_t leftmost = IndexOfLeftmostCurve();
    if (leftmost > 1) Exchange(1, leftmost);
    bool found = true;
    // The last position is never searched: it holds whatever is left.
    for (std::int32_t i = 2; i < CurveCount() && found; ++i) {
        const std::int32_t following = IndexOfCurveFollowing(i - 1);
        found = following > 0;
        // A follower already at place i needs no move, and one before i is left alone so that the
        // sorted front is not disturbed.
        if (following > i) Exchange(i, following);
    }
    return found;
}

// --- Checks with report -----------------------------------------------------------------------

bool TDGeometryBoundary::CheckCurves(std::vector<std::string>* Report) const
{
    // Stops at the first problem, so the report tells of one at most. An empty chain is an error
    // here, just as IsValid rejects it.
    if (FCurves.empty()) {
        AddLine(Report, InterfaceText(TextNoCurves));
        AddLine(Report, std::string());
        return false;
    }
    if (!At(1)->CheckPoints(Report, 1)) return false;
    for (std::int32_t i = 1; i < CurveCount(); ++i) {
        if (!At(i + 1)->CheckPoints(Report, i + 1)) return false;
        if (!Joins(*At(i), *At(i + 1))) {
            // The arguments follow the text: the later curve first, then the one whose end it
            // misses.
            AddLine(Report, Format(InterfaceText(TextCurvesNotConnected), {i + 1, i}));
            return false;
        }
    }
    return true;
}

// Tests the curves, then the two limits, then the PL-line numbers of the layer, and returns at the
// first failure. A negative BoundaryIndex marks the chain as a PL-line, which is then named by
// PLLineIndex in the report.
bool TDGeometryBoundary::CheckChain(std::vector<std::string>* Report, std::int32_t BoundaryIndex, double XMin,
                                    double XMax, std::int32_t PLLineIndex, std::int32_t PLLineCount) const
{
    const bool isPLLine = BoundaryIndex < 0;
    const std::string name = isPLLine ? IntToStr(PLLineIndex) : IntToStr(BoundaryIndex);
    if (!CheckCurves(Report)) {
        // CheckCurves has already written its details, so this line goes below them and says which
        // chain they belong to.
        AddLine(Report, InterfaceText(isPLLine ? TextAbovePLLine : TextAboveBoundary) + name);
        AddLine(Report, std::string());
        return false;
    }
    // Returns false itself, so that a caller can report and leave in one statement.
    const auto limitError = [&](const TMultiLanguageText& Text) {
        AddLine(Report, InterfaceText(isPLLine ? TextErrorInPLLine : TextErrorInBoundary) + name);
        AddLine(Report, InterfaceText(Text));
        AddLine(Report, std::string());
        return false;
    };
    // This relies on CheckCurves having turned away an empty chain, for which FirstPoint is null.
    if (std::fabs(FirstPoint()->X() - XMin) > GeometryAccuracy) return limitError(TextStartNotOnLimit);
    if (std::fabs(LastPoint()->X() - XMax) > GeometryAccuracy) return limitError(TextEndNotOnLimit);

    // Only a layer with a number of 1 or more has its PL-line numbers tested, and only when there
    // are PL-lines to refer to.
    if (PLLineCount < 1 || BoundaryIndex < 1) return true;
    // Wide enough that no number read from a file overflows its absolute value.
    const auto isValidPLLine = [&](std::int32_t Number) {
        // The sign is ignored: with three PL-lines the numbers from -3 to 3 pass, and 4 fails
        // unless it equals NoPLLine.
        return std::abs(static_cast<std::int64_t>(Number)) <= PLLineCount || Number == NoPLLine;
    };
    const auto layerError = [&](const TMultiLanguageText& Text, std::int32_t Number) {
        AddLine(Report, InterfaceText(TextErrorInLayer) + IntToStr(BoundaryIndex));
        AddLine(Report, Format(InterfaceText(Text), {Number}));
        return false;
    };
    if (!isValidPLLine(PLLineAtTop)) return layerError(TextTopPLLineInvalid, PLLineAtTop);
    if (!isValidPLLine(PLLineAtBottom)) return layerError(TextBottomPLLineInvalid, PLLineAtBottom);
    return true;
}

// --- Layer points -----------------------------------------------------------------------------

std::unique_ptr<TDGeometryPoint> TDGeometryBoundary::CreateCentroid() const
{
    // Null when the chain has no points. Inner joints weigh double, as OfCurvePoints adds them for
    // both of their curves.
    return TPointSum::OfCurvePoints(FCurves).CreateMean();
}

namespace {

// Above this many numbers for each curve of a chain, filing it by number costs more than sorting.
constexpr std::size_t HeldNumbersByCurve = 64;

// The number under which a curve is held: a holder's own view of it.
class THeldNumber : TDGeometryHolder {
public:
    // Null gives 0, which the lookups take as "not held", so callers need no test of their own.
    static std::int32_t Of(const TDGeometryCurve* Curve) noexcept { return Curve ? HeldIndex(*Curve) : 0; }
};

// Files[n]: the curve of Chain held under number n, with its first place in Chain. False where a
// curve is not held, two are held under one number, or the numbers are far more than the curves.
bool FileByHeldNumber(const TDGeometryBoundary& Chain,
                      std::vector<std::pair<const TDGeometryCurve*, std::int32_t>>& Files)
{
    const auto curves = Chain.Curves();
    // The highest number sets the size of the table, so it has to be known before anything is
    // filed.
    std::int32_t highest = 0;
    for (const TDGeometryCurve* curve : curves) {
        const std::int32_t number = THeldNumber::Of(curve);
        if (number <= 0) return false;
        highest = std::max(highest, number);
    }
    // Bounds the memory when a few curves carry high numbers: 100 curves allow numbers up to 64 *
    // 116 = 7424. The added 16 leaves short chains some room.
    if (static_cast<std::size_t>(highest) > HeldNumbersByCurve * (curves.size() + 16)) return false;
    // One more than the highest number, so that a number is its own index; place 0 stays unused.
    Files.assign(static_cast<std::size_t>(highest) + 1, {nullptr, 0});
    // From the last place down, so that the first place of a curve held twice stays.
    for (std::size_t i = curves.size(); i-- > 0;) {
        const TDGeometryCurve* curve = curves[i];
        auto& filed = Files[static_cast<std::size_t>(THeldNumber::Of(curve))];
        if (filed.first && filed.first != curve) {
            // CreateLayerPoint tells by an empty table that it must not look here, so a
            // half-filled one may not be left behind.
            Files.clear();
            return false;
        }
        filed = {curve, static_cast<std::int32_t>(i) + 1};
    }
    return true;
}

}  // namespace

std::unique_ptr<TDGeometryPoint> TDGeometryBoundary::CreateLayerPoint(const TDGeometryBoundary& Lower) const
{
    // Lower.IndexOfCurve, through the curves of Lower filed by the numbers they are held under, or
    // sorted by reference where those numbers do not tell them apart, once the chains are long
    // enough that scanning Lower for every curve of this chain costs more.
    std::vector<std::pair<const TDGeometryCurve*, std::int32_t>> byNumber;
    std::vector<std::pair<const TDGeometryCurve*, std::int32_t>> sorted;
    // Chains of 30 and 30 curves give 900 and are scanned, while 40 and 30 give 1200 and use a
    // table. The wide type keeps the product of two large counts from overflowing.
    if (static_cast<std::int64_t>(CurveCount()) * Lower.CurveCount() > LayerPointScanLimit &&
        !FileByHeldNumber(Lower, byNumber)) {
        sorted.reserve(Lower.FCurves.size());
        for (std::int32_t q = 1; q <= Lower.CurveCount(); ++q) sorted.emplace_back(Lower.At(q), q);
        // Equal references are ordered by place, so the search below lands on the first place of a
        // curve held twice, as IndexOfCurve would. std::less orders unrelated pointers
        // consistently, which a plain comparison does not promise.
        std::sort(sorted.begin(), sorted.end(), [](const auto& A, const auto& B) {
            return std::less<const TDGeometryCurve*>()(A.first, B.first) ||
                   (A.first == B.first && A.second < B.second);
        });
    }
    // All three ways give the same answer: the first place in Lower, or 0. An empty byNumber
    // together with an empty sorted means the chains are short enough to scan.
    const auto indexInLower = [&](const TDGeometryCurve* Curve) -> std::int32_t {
        if (!byNumber.empty()) {
            // A curve of Lower is filed under its own number, so any other curve found there is
            // not one of Lower's.
            const std::int32_t number = THeldNumber::Of(Curve);
            if (number <= 0 || static_cast<std::size_t>(number) >= byNumber.size()) return 0;
            const auto& filed = byNumber[static_cast<std::size_t>(number)];
            return filed.first == Curve ? filed.second : 0;
        }
        if (sorted.empty()) return Lower.IndexOfCurve(Curve);
        if (!Curve) return 0;
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), Curve,
                                         [](const auto& A, const TDGeometryCurve* C) {
                                             return std::less<const TDGeometryCurve*>()(A.first, C);
                                         });
        return it != sorted.end() && it->first == Curve ? it->second : 0;
    };

    // The first curve of this chain that Lower holds too (by reference).
    std::int32_t i = 0;
    // The first shared curve is at place i in this chain and at place k in Lower; 0 means none has
    // been found.
    std::int32_t k = 0;
    for (std::int32_t p = 1; p <= CurveCount() && k == 0; ++p) {
        k = indexInLower(At(p));
        if (k > 0) i = p;
    }

    if (k == 0) {
        // The mean of both centroids, each made where it stands.
        const TPointSum upperSum = TPointSum::OfCurvePoints(FCurves);
        const TPointSum lowerSum = TPointSum::OfCurvePoints(Lower.FCurves);
        // Mean divides by the count, so both sums have to hold points before it is used.
        if (upperSum.Empty() || lowerSum.Empty()) return nullptr;
        const TDGeometryPoint upper = upperSum.Mean();
        const TDGeometryPoint lower = lowerSum.Mean();
        TPointSum sum;
        // Each chain weighs the same however many points it has: centroids at Y = 10 and Y = 4
        // give 7.
        sum.Add(&upper);
        sum.Add(&lower);
        return sum.CreateMean();
    }

    // The start of a stretch and the ends of its curves; positions outside a chain add nothing.
    TPointSum sum;
    // When To lies before From, only the start of curve From is added.
    const auto addStretch = [&sum](const TDGeometryBoundary& Chain, std::int32_t From, std::int32_t To) {
        if (Chain.IsInRange(From)) sum.Add(Chain.At(From)->Point1());
        for (std::int32_t p = From; p <= To; ++p)
            if (Chain.IsInRange(p)) sum.Add(Chain.At(p)->Point2());
    };

    // With this chain as A, B, S and Lower as C, S, where S is shared, i is 3 and k is 2. The mean
    // is then taken over the start of A, the ends of A and B, and the start and end of C.
    if (k >= 2) {
        // The chains part on the left: the stretches before the first shared curve.
        addStretch(*this, 1, i - 1);
        addStretch(Lower, 1, k - 1);
        return sum.CreateMean();
    }

    // The chains start together: skip the shared run, then take the stretches up to the next
    // shared curve (or the chains' ends).
    std::int32_t lastShared = 1;
    std::int32_t j = 2;
    // Stops before the last curve, so j is still a place in the chain when it has two curves or
    // more, and the stretch from j has a start.
    while (j < CurveCount()) {
        const std::int32_t inLower = indexInLower(At(j));
        if (inLower == 0) break;
        lastShared = inLower;
        ++j;
    }
    // Capped at the last curve, so a start is still found when the shared run reaches the end of
    // Lower.
    const std::int32_t m = std::min(lastShared + 1, Lower.CurveCount());
    // One past the end in both chains, so that without another shared curve each stretch runs
    // through its chain's last curve.
    std::int32_t e = CurveCount() + 1;
    std::int32_t k2 = Lower.CurveCount() + 1;
    for (std::int32_t p = j + 1; p <= CurveCount(); ++p) {
        const std::int32_t inLower = indexInLower(At(p));
        if (inLower > 0) {
            e = p;
            k2 = inLower;
            break;
        }
    }
    // With this chain as S, A, T and Lower as S, B, C, T, j and m are 2, e is 3 and k2 is 4. The
    // mean covers both ends of A, the start of B and the ends of B and C.
    addStretch(*this, j, e - 1);
    addStretch(Lower, m, k2 - 1);
    return sum.CreateMean();
}

// --- Drawing and moving -----------------------------------------------------------------------

void TDGeometryBoundary::Draw(TDGraphSurface& Graph, bool Greyed)
{
    if (FCurves.empty()) return;
    // The curves must be marked before they are drawn, because each curve draws itself from its
    // own state.
    if (Selected)
        for (TDGeometryCurve* curve : FCurves) curve->Selected = true;
    for (TDGeometryCurve* curve : FCurves) {
        // Colour and width are written into the curve, so a curve shared by several chains keeps
        // those of the chain drawn last.
        curve->Color = Color;
        curve->LineWidth = LineWidth;
        curve->Draw(Graph, Greyed);
    }
    // Leaves the curves of a selected chain unselected, whatever they were before the call.
    if (Selected)
        for (TDGeometryCurve* curve : FCurves) curve->Selected = false;
}

// The two ends move only in Y, so the chain keeps its start and end X. Moving (0,0), (5,0), (10,0)
// by (2,1) gives (0,1), (7,1), (10,1). Z is not changed.
void TDGeometryBoundary::MoveBy(const TDGeometryPoint& Vector)
{
    if (FCurves.empty()) return;
    if (TDGeometryPoint* first = FirstPoint()) first->SetY(first->Y() + Vector.Y());
    // Each inner joint is moved once, through the curve that ends there. The next curve follows
    // only if it shares that point object, and moving its start as well would shift a shared point
    // twice.
    for (std::int32_t i = 1; i < CurveCount(); ++i) {
        if (TDGeometryPoint* point = At(i)->LastPoint()) {
            point->SetX(point->X() + Vector.X());
            point->SetY(point->Y() + Vector.Y());
        }
    }
    if (TDGeometryPoint* last = LastPoint()) last->SetY(last->Y() + Vector.Y());
}

// The caller's Vector is left negated, so calling this twice with the same one moves the chain
// back and then forward again.
void TDGeometryBoundary::MoveBack(TDGeometryPoint& Vector)
{
    Vector.SetX(-Vector.X());
    Vector.SetY(-Vector.Y());
    MoveBy(Vector);
}

}  // namespace vlk
