/*
 * Implements a straight curve as two references to points that live elsewhere, with editing,
 * measuring, checking, intersecting and drawing. Some methods go by FPointCount and others by the
 * null slots, so an edit has to keep the two in step. AddPoint, InsertPoint, DeletePoint and Reset
 * make their change inside a TChangeNotice, which brackets it with two calls to the holder.
 * Queries that need both ends fetch them through End, which raises for an empty position.
 * ProjectsOntoSegment, which DistanceToPoint relies on, decides the sign of a dot product in whole
 * numbers where it can.
 */
#include "KdGeometryCurve.h"

#include "KdGraphSurface.h"
#include "KdNumUtils.h"
#include "KdStrings.h"
#include "RunTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vlk {

namespace {

// Only the French translation was ever made; the other slots carry the English text.
constinit const TMultiLanguageText TextErrorInLine{{
    "Error in Line %d",
    "Error in Line %d",
    "Error in Line %d",
    "Erreur à la Ligne %d",
    "Error in Line %d",
}};
constinit const TMultiLanguageText TextPointsCoincide{{
    "Point %d and Point %d coincide which is not allowed.",
    "Point %d and Point %d coincide which is not allowed.",
    "Point %d and Point %d coincide which is not allowed.",
    "Le point %d et le point %d coincident ce qui n'est pas autorisé.",
    "Point %d and Point %d coincide which is not allowed.",
}};
constinit const TMultiLanguageText TextPointsNotAscending{{
    "Points are not ascending in X-direction.",
    "Points are not ascending in X-direction.",
    "Points are not ascending in X-direction.",
    "Les points n'augmentent pas dans la direction X.",
    "Points are not ascending in X-direction.",
}};

// Close to the largest double but still finite, so two vertical curves compare equal or exactly
// opposite in Overlaps. It is a marker and not for arithmetic: multiplied by an X of 2 it
// overflows to infinity.
constexpr double VerticalSlope = 1.7e308;
constexpr double NoMidPointDistance = 1e9;
// Bounds the cross product of two direction vectors, which is the product of both lengths and the
// sine of the angle between them, so it is not an angle.
constexpr double ParallelDeterminant = 1e-10;
constexpr double CoincidentDistance = 1e-6;

[[noreturn]] void RaiseIndexError(std::int32_t Index) { RaiseListIndexError(Index); }

// Points apart by the accuracy in X or in Y are never the same point; that is told at once.
bool IsSame(const TDGeometryPoint& A, const TDGeometryPoint& B)
{
    // The negated form makes a co-ordinate that is no number count as apart, because each
    // comparison with it is false.
    if (!(std::fabs(A.X() - B.X()) < GeometryAccuracy && std::fabs(A.Y() - B.Y()) < GeometryAccuracy))
        return false;
    return A.SamePoint(&B);
}

}  // namespace

// Tells a holder before and after the point references change.
class TDGeometryCurve::TChangeNotice {
public:
    // The holder is read once here, so both calls go to the same one. Make the notice after the
    // arguments are checked, so that a refused edit tells nobody.
    TChangeNotice(TDGeometryCurve& Curve) noexcept : FCurve(Curve), FHolder(Curve.Holder())
    {
        if (FHolder) FHolder->CurveChanging(FCurve);
    }
    ~TChangeNotice()
    {
        // Runs at the end of the caller's scope, when the references and the count are both final.
        if (FHolder) FHolder->CurveChanged(FCurve);
    }
    // A copy would report the end of the same change twice.
    TChangeNotice(const TChangeNotice&) = delete;
    TChangeNotice& operator=(const TChangeNotice&) = delete;

private:
    TDGeometryCurve& FCurve;
    TDGeometryHolder* FHolder;
};

TDGeometryCurve::TDGeometryCurve()
    : Selected(false), LineWidth(1), Color(0), FPointCount(0), FPoints{nullptr, nullptr}
{}

TDGeometryCurve::TDGeometryCurve(const TDGeometryCurve* Source) : TDGeometryCurve()
{
    if (!Source) return;
    // Only the references are copied, so both curves share the points and moving one through
    // MoveBy moves the other.
    FPointCount = Source->FPointCount;
    FPoints = Source->FPoints;
    Selected = Source->Selected;
}

// Going through the pointer constructor leaves the base class default-constructed instead of
// copied from Source.
TDGeometryCurve::TDGeometryCurve(const TDGeometryCurve& Source) : TDGeometryCurve(&Source) {}

void TDGeometryCurve::Reset()
{
    const TChangeNotice notice(*this);
    FPointCount = 0;
    FPoints = {nullptr, nullptr};
    Selected = false;
    LineWidth = 1;
    Color = 0;
}

// Goes by the pointer, not by FPointCount; a position without a point raises just like an index
// other than 1 or 2.
const TDGeometryPoint& TDGeometryCurve::End(std::int32_t Index) const
{
    const TDGeometryPoint* point = Index == 1 ? FPoints[0] : Index == 2 ? FPoints[1] : nullptr;
    if (!point) RaiseIndexError(Index);
    return *point;
}

// Unlike End, returns null for an empty position and raises only for an index outside 1 to 2.
TDGeometryPoint* TDGeometryCurve::GetPoint(std::int32_t Index) const
{
    if (Index < 1 || Index > 2) RaiseIndexError(Index);
    return FPoints[static_cast<std::size_t>(Index - 1)];
}

// SetPoint comes here when the curve has a holder or an argument is bad. The index is tested
// first, so a bad index raises even when Point is null.
bool TDGeometryCurve::SetPointTelling(std::int32_t Index, TDGeometryPoint* Point)
{
    if (Index < 1 || Index > 2) RaiseIndexError(Index);
    if (!Point) return false;
    const TChangeNotice notice(*this);
    FPoints[static_cast<std::size_t>(Index - 1)] = Point;
    return true;
}

// --- Editing --------------------------------------------------------------------------------

bool TDGeometryCurve::AddPoint(TDGeometryPoint* Point)
{
    if (FPointCount >= 2 || !Point) return false;
    const TChangeNotice notice(*this);
    // The count doubles as the zero-based slot of the next free position: with one point held, the
    // new one goes to FPoints[1].
    FPoints[static_cast<std::size_t>(FPointCount)] = Point;
    ++FPointCount;
    return true;
}

bool TDGeometryCurve::InsertPoint(std::int32_t Index, TDGeometryPoint* Point)
{
    if (FPointCount >= 2 || Index < 1 || !Point) return false;
    // Handed on before a notice exists here, since AddPoint makes its own and the holder would
    // otherwise be told twice.
    if (Index > FPointCount) return AddPoint(Point);
    const TChangeNotice notice(*this);
    // Runs from the back so that no reference is overwritten before it has moved. With one point
    // held and Index 1, FPoints[0] moves to FPoints[1], then Point takes FPoints[0].
    for (std::int32_t i = FPointCount; i >= Index; --i)
        FPoints[static_cast<std::size_t>(i)] = FPoints[static_cast<std::size_t>(i - 1)];
    FPoints[static_cast<std::size_t>(Index - 1)] = Point;
    ++FPointCount;
    return true;
}

void TDGeometryCurve::RemovePoint(const TDGeometryPoint* Point)
{
    if (!Point) return;
    for (std::int32_t i = 1; i <= FPointCount; ++i) {
        if (FPoints[static_cast<std::size_t>(i - 1)] == Point) {
            DeletePoint(i);
            // Stops at the first match, so a curve that holds the same point twice keeps the
            // second reference, now in position 1.
            return;
        }
    }
}

void TDGeometryCurve::DeletePoint(std::int32_t Index)
{
    // A position out of range is ignored here, whereas GetPoint raises for one outside 1 to 2.
    if (Index < 1 || Index > FPointCount || !FPoints[static_cast<std::size_t>(Index - 1)]) return;
    const TChangeNotice notice(*this);
    for (std::int32_t i = Index; i < FPointCount; ++i)
        FPoints[static_cast<std::size_t>(i - 1)] = FPoints[static_cast<std::size_t>(i)];
    // The vacated slot must become null, because End, UsesPoint and the inline checks look at the
    // pointers. Deleting position 1 of two moves the second point down and empties slot 2.
    FPoints[static_cast<std::size_t>(FPointCount - 1)] = nullptr;
    --FPointCount;
}

void TDGeometryCurve::Clear()
{
    // Going backwards means nothing has to shift. Each deletion sends its own pair of notices,
    // while Reset sends one pair for everything.
    for (std::int32_t i = FPointCount; i >= 1; --i) DeletePoint(i);
}

void TDGeometryCurve::SwapPoints()
{
    // A single point stays in position 1, where the editing operations expect it.
    if (FPointCount != 2) return;
    std::swap(FPoints[0], FPoints[1]);
}

TDGeometryPoint* TDGeometryCurve::FirstPoint() const noexcept { return FPoints[0]; }

// This is position 2, so a curve with a single point returns null and not that point.
TDGeometryPoint* TDGeometryCurve::LastPoint() const noexcept { return FPoints[1]; }

TDGeometryPoint* TDGeometryCurve::UpperPoint() const
{
    // On a horizontal curve UpperPoint and LowerPoint both return the last point, so the two
    // together need not name both ends.
    return End(1).Y() > End(2).Y() ? FPoints[0] : FPoints[1];
}

TDGeometryPoint* TDGeometryCurve::LowerPoint() const
{
    return End(1).Y() < End(2).Y() ? FPoints[0] : FPoints[1];
}

bool TDGeometryCurve::UsesPoint(const TDGeometryPoint* Point) const noexcept
{
    // The test for null matters because empty slots are null too and would match it.
    return Point && (FPoints[0] == Point || FPoints[1] == Point);
}

// Changes the shared points themselves, so moving two curves that meet in a point moves that point
// twice. The references stay, so no TChangeNotice is made.
void TDGeometryCurve::MoveBy(const TDGeometryPoint& Vector)
{
    for (std::int32_t i = 0; i < FPointCount; ++i) {
        TDGeometryPoint& p = *FPoints[static_cast<std::size_t>(i)];
        p.SetX(p.X() + Vector.X());
        p.SetY(p.Y() + Vector.Y());
    }
}

// Vector stays negated afterwards: (3, -2) comes back as (-3, 2), and a second MoveBack with it
// moves the curve forward again.
void TDGeometryCurve::MoveBack(TDGeometryPoint& Vector)
{
    Vector.SetX(-Vector.X());
    Vector.SetY(-Vector.Y());
    MoveBy(Vector);
}

void TDGeometryCurve::ReplaceX(double OldX, double NewX)
{
    for (std::int32_t i = 0; i < FPointCount; ++i) {
        TDGeometryPoint& p = *FPoints[static_cast<std::size_t>(i)];
        if (p.X() == OldX) p.SetX(NewX);
    }
}

// --- Queries --------------------------------------------------------------------------------

bool TDGeometryCurve::IsVertical() const { return std::fabs(End(1).X() - End(2).X()) < GeometrySameMargin; }

double TDGeometryCurve::Slope() const
{
    const TDGeometryPoint& p1 = End(1);
    const TDGeometryPoint& p2 = End(2);
    // Has to come before the division, which would otherwise run with a difference in X at or near
    // zero. Swapping the ends flips the sign here but leaves the quotient below unchanged.
    if (IsVertical()) return p1.Y() < p2.Y() ? VerticalSlope : -VerticalSlope;
    return (p2.Y() - p1.Y()) / (p2.X() - p1.X());
}

double TDGeometryCurve::Length() const { return End(1).Distance(End(2)); }

bool TDGeometryCurve::SameCurve(const TDGeometryCurve& Other) const
{
    // Different counts answer false without raising; equal counts go on to End, so two empty
    // curves raise.
    if (FPointCount != Other.FPointCount) return false;
    const TDGeometryPoint& p1 = End(1);
    const TDGeometryPoint& p2 = End(2);
    const TDGeometryPoint& q1 = Other.End(1);
    const TDGeometryPoint& q2 = Other.End(2);
    return (IsSame(p1, q1) && IsSame(p2, q2)) || (IsSame(p1, q2) && IsSame(p2, q1));
}

std::unique_ptr<TDGeometryPoint> TDGeometryCurve::CreateMidPoint() const
{
    if (FPointCount < 1) return nullptr;
    double x = 0.0, y = 0.0, z = 0.0;
    for (std::int32_t i = 0; i < FPointCount; ++i) {
        x += FPoints[static_cast<std::size_t>(i)]->X();
        y += FPoints[static_cast<std::size_t>(i)]->Y();
        z += FPoints[static_cast<std::size_t>(i)]->Z();
    }
    // With one point held this is a copy of its co-ordinates; ends (0, 0, 0) and (4, 2, 0) give
    // (2, 1, 0).
    return std::make_unique<TDGeometryPoint>(x / FPointCount, y / FPointCount, z / FPointCount);
}

double TDGeometryCurve::MidPointDistance(const TDGeometryPoint& Point) const
{
    const std::unique_ptr<TDGeometryPoint> mid = CreateMidPoint();
    if (!mid) return NoMidPointDistance;
    return mid->Distance(Point);
}

double TDGeometryCurve::DistanceToPoint(const TDGeometryPoint& Point) const
{
    const TDGeometryPoint& p1 = End(1);
    const TDGeometryPoint& p2 = End(2);
    // A curve this short has no usable direction, so its first end stands for all of it.
    if (Length() < CoincidentDistance) return p1.Distance(Point);
    const double d1 = Point.Distance(p1);
    const double d2 = Point.Distance(p2);
    // Also keeps d1 + d2 away from zero for the division below.
    if (d1 < CoincidentDistance || d2 < CoincidentDistance) return 0.0;
    if (!ProjectsOntoSegment(p1, p2, Point)) return d2 < d1 ? d2 : d1;
    // Not the foot of the perpendicular: the nearest-element searches rank by this measure.
    const double t = d1 / (d1 + d2);
    // For a curve from (0, 0) to (4, 0) and Point (0, 3), d1 is 3 and d2 is 5, so t is 0.375 and q
    // is (1.5, 0). The result is about 3.35, where the perpendicular would give 3.
    TDGeometryPoint q;
    q.SetX(p1.X() + (p2.X() - p1.X()) * t);
    q.SetY(p1.Y() + (p2.Y() - p1.Y()) * t);
    return Point.Distance(q);
}

bool TDGeometryCurve::CheckPoints(std::vector<std::string>* Report, std::int32_t LineNumber) const
{
    // A failed quick pass is no verdict yet; only CheckPointsAtLength writes to Report.
    return PassesQuickCheck() || CheckPointsAtLength(Report, LineNumber);
}

bool TDGeometryCurve::CheckPointsAtLength(std::vector<std::string>* Report, std::int32_t LineNumber) const
{
    // Too few points fail without adding anything to Report.
    if (FPointCount < 2) return false;
    // A missing end raises as the quick pass would have: the first before the second.
    if (FPointCount == 2) {
        static_cast<void>(End(1));
        static_cast<void>(End(2));
    }
    for (std::int32_t i = 1; i <= FPointCount; ++i) {
        for (std::int32_t j = i + 1; j <= FPointCount; ++j) {
            if (!IsSame(End(i), End(j))) continue;
            if (Report) {
                Report->push_back(Format(InterfaceText(TextErrorInLine), {LineNumber}));
                // The numbers are positions within the curve, the lower one first.
                Report->push_back(Format(InterfaceText(TextPointsCoincide), {i, j}));
                Report->push_back(std::string());
            }
            // Returning here means a curve reports one failure at most; the order in X is not
            // looked at once points coincide.
            return false;
        }
    }
    for (std::int32_t i = 1; i < FPointCount; ++i) {
        // Lets the second point lie left of the first by less than the margin. A difference that
        // is no number does not pass and is reported.
        if (End(i + 1).X() - End(i).X() > -GeometrySameMargin) continue;
        if (Report) {
            Report->push_back(Format(InterfaceText(TextErrorInLine), {LineNumber}));
            Report->push_back(InterfaceText(TextPointsNotAscending));
            Report->push_back(std::string());
        }
        return false;
    }
    return true;
}

double TDGeometryCurve::YAtX(double X) const
{
    const TDGeometryPoint& p1 = End(1);
    const TDGeometryPoint& p2 = End(2);
    // Ordering the ends first lets the range test below work for a curve that runs from right to
    // left.
    const TDGeometryPoint& left = IsLeftToRight() ? p1 : p2;
    const TDGeometryPoint& right = IsLeftToRight() ? p2 : p1;
    // An X that is no number also ends here. Callers must test for this marker before using the
    // result as a height.
    if (!(left.X() - GeometryAccuracy <= X && X <= right.X() + GeometryAccuracy)) return -GeometryBigValue;
    return static_cast<double>(Interpolate(left.X(), left.Y(), right.X(), right.Y(), X));
}

std::unique_ptr<TDGeometryPoint> TDGeometryCurve::CreateIntersection(const TDGeometryCurve& Other) const
{
    const TDGeometryPoint& a1 = End(1);
    const TDGeometryPoint& a2 = End(2);
    const TDGeometryPoint& c1 = Other.End(1);
    const TDGeometryPoint& c2 = Other.End(2);
    if ((IsSame(a1, c1) && IsSame(a2, c2)) || (IsSame(a1, c2) && IsSame(a2, c1))) return nullptr;

    const double dAX = a2.X() - a1.X();
    const double dAY = a2.Y() - a1.Y();
    const double dCX = c2.X() - c1.X();
    const double dCY = c2.Y() - c1.Y();
    // Solves a1 + t * dA = c1 + u * dC by determinants. For (0, 0)-(4, 4) and (0, 4)-(4, 0), det
    // is -32, t and u are both -16 / -32 = 0.5, and the crossing is (2, 2).
    const double det = dAX * dCY - dAY * dCX;
    if (std::fabs(det) <= ParallelDeterminant) return nullptr;

    // The tolerance lies on the line parameters, so it scales with each curve's length.
    const double t = ((a1.Y() - c1.Y()) * dCX - (a1.X() - c1.X()) * dCY) / det;
    // Serves only to test that the crossing lies on Other; the point itself is computed from t.
    const double u = ((a1.Y() - c1.Y()) * dAX - (a1.X() - c1.X()) * dAY) / det;
    const auto within = [](double V) { return V >= -GeometryAccuracy && V <= 1 + GeometryAccuracy; };
    if (!within(t) || !within(u)) return nullptr;

    auto q = std::make_unique<TDGeometryPoint>(a1.X() + t * dAX, a1.Y() + t * dAY, 0.0);
    const bool endOfThis = IsSame(*q, a1) || IsSame(*q, a2);
    const bool endOfOther = IsSame(*q, c1) || IsSame(*q, c2);
    // Both must hold: an end of one curve that meets the other between its ends is still returned
    // as a crossing.
    if (endOfThis && endOfOther) return nullptr;
    return q;
}

std::int32_t TDGeometryCurve::IntersectionCount(const TDGeometryCurve& Other) const
{
    // A curve without both ends crosses nothing, whichever of the two it is.
    if (Other.FPointCount < 2) return 0;
    std::int32_t count = 0;
    // Two points make one segment and fewer make none, so CreateIntersection is not asked for a
    // curve that is short of points. The point it creates is freed at once.
    for (std::int32_t i = 1; i < FPointCount; ++i)
        if (CreateIntersection(Other)) ++count;
    return count;
}

std::int32_t TDGeometryCurve::CurveIntersectionCount(const TDGeometryCurve& Other) const
{
    std::int32_t count = 0;
    // Other has one segment at most, so the result equals a single IntersectionCount.
    for (std::int32_t i = 1; i < Other.FPointCount; ++i) count += IntersectionCount(Other);
    return count;
}

bool TDGeometryCurve::ContainsPoint(const TDGeometryPoint& Point) const
{
    const TDGeometryPoint& p1 = End(1);
    const TDGeometryPoint& p2 = End(2);
    // Needs its own branch because VerticalSlope times X could overflow. Here the ends may come in
    // either order of Y.
    if (IsVertical()) {
        if (std::fabs(p1.X() - Point.X()) >= GeometryAccuracy) return false;
        return (p1.Y() < Point.Y() && Point.Y() < p2.Y()) || (p2.Y() < Point.Y() && Point.Y() < p1.Y());
    }
    const double a = Slope();
    // Compares where the two parallels of this slope cut the Y axis, so the tolerance is measured
    // along Y and not across the curve. For (0, 0)-(4, 2) and Point (2, 1), both values are 0.
    if (std::fabs((p1.Y() - a * p1.X()) - (Point.Y() - a * Point.X())) >= GeometryAccuracy) return false;
    return p1.X() < Point.X() && Point.X() < p2.X();
}

bool TDGeometryCurve::Overlaps(const TDGeometryCurve& Other) const
{
    // Exact comparison on purpose: collinear curves a rounding apart are kept apart.
    const double slope = Slope();
    const double otherSlope = Other.Slope();
    const bool sameSlope = otherSlope == slope;
    // The opposite sign has to pass because Slope gives vertical curves a sign by their direction.
    if (!sameSlope && otherSlope != -slope) return false;

    const TDGeometryPoint& p1 = End(1);
    const TDGeometryPoint& p2 = End(2);
    const TDGeometryPoint& q1 = Other.End(1);
    const TDGeometryPoint& q2 = Other.End(2);
    // Finds an end of one curve strictly inside the other; what remains are curves that meet at
    // their ends.
    if (ContainsPoint(q1) || ContainsPoint(q2) || Other.ContainsPoint(p1) || Other.ContainsPoint(p2))
        return true;

    if (IsVertical()) {
        // Sharing an end, they overlap when both run the same way from it.
        struct Shared {
            const TDGeometryPoint& Here;
            const TDGeometryPoint& There;
            const TDGeometryPoint& OtherHere;
            const TDGeometryPoint& OtherThere;
        };
        // The four ways in which an end of one can meet an end of the other. Two equal curves from
        // Y 0 to 5 match, as 0 lies below both far ends; 0 to 5 and 5 to 9 do not, as 5 lies
        // between them.
        const Shared pairs[] = {{p1, q1, p2, q2}, {p2, q2, p1, q1}, {p1, q2, p2, q1}, {p2, q1, p1, q2}};
        for (const Shared& s : pairs)
            if (IsSame(s.Here, s.There) && OnSameSideInY(s.Here, s.OtherHere, s.OtherThere)) return true;
        return false;
    }
    // First is compared with first and last with last, which reads both curves as running the same
    // way in X. A curve that starts where the other stops is not an overlap.
    return sameSlope && (IsSame(p1, q1) || IsSame(p2, q2));
}

// --- Drawing --------------------------------------------------------------------------------

void TDGeometryCurve::Draw(TDGraphSurface& Graph, bool Greyed)
{
    if (FPointCount != 2) return;
    const TColor savedColor = Graph.LineColor();
    const std::int32_t savedWidth = Graph.LineWidth();
    // Greyed takes precedence over Selected for the colour, but a selected curve keeps its double
    // width even when grey.
    ChangeLineColor(Graph, Greyed ? clGeometryGrey : Selected ? clGeometryRed : Color);
    Graph.SetLineWidth(Selected ? 2 * LineWidth : LineWidth);
    Graph.MoveTo(FPoints[0]->X(), FPoints[0]->Y());
    Graph.LineTo(FPoints[1]->X(), FPoints[1]->Y());
    ChangeLineColor(Graph, savedColor);
    Graph.SetLineWidth(savedWidth);
}

// --- Unit functions -------------------------------------------------------------------------

double ArcCosClamped(double Value)
{
    // Cuts off the values where the root below nears zero, and those that rounding has pushed past
    // 1, whose root would be no number.
    if (Value > 0.999999) return 0.0;
    if (Value < -0.999999) return std::numbers::pi;
    // Takes the arc cosine from the arc tangent: 0.5 gives 0.5 / 0.866 = 0.577, whose arc tangent
    // is π/6, leaving π/3.
    return std::numbers::pi / 2 - std::atan(Value / std::sqrt(1 - Value * Value));
}

namespace {

// A signed 128-bit sum of products of 64-bit integers, in two's complement: dot products of
// grid differences need up to 110 bits and must not lose one.
class TWideSum {
public:
    // Multiplies the magnitudes in 32-bit halves, negates the 128-bit product when the signs
    // differ, and adds it to the total with carry.
    void AddProduct(std::int64_t A, std::int64_t B) noexcept
    {
        const auto magnitude = [](std::int64_t V) {
            // Negating in unsigned arithmetic also holds for the lowest 64-bit integer, which has
            // no positive counterpart.
            return V < 0 ? 0 - static_cast<std::uint64_t>(V) : static_cast<std::uint64_t>(V);
        };
        const std::uint64_t a = magnitude(A);
        const std::uint64_t b = magnitude(B);
        constexpr std::uint64_t low32 = 0xFFFFFFFFu;
        const std::uint64_t p00 = (a & low32) * (b & low32);
        const std::uint64_t p01 = (a & low32) * (b >> 32);
        const std::uint64_t p10 = (a >> 32) * (b & low32);
        const std::uint64_t p11 = (a >> 32) * (b >> 32);
        // Three values below 2^32 cannot overflow 64 bits; the upper half of this sum is the carry
        // into hi.
        const std::uint64_t middle = (p00 >> 32) + (p01 & low32) + (p10 & low32);
        std::uint64_t lo = (p00 & low32) | (middle << 32);
        std::uint64_t hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
        if ((A < 0) != (B < 0)) {
            lo = ~lo + 1;
            // The added one reaches the high word only when the low word wraps to 0. A product of
            // -6 becomes lo = 2^64 - 6 with all bits of hi set.
            hi = ~hi + (lo == 0 ? 1 : 0);
        }
        const std::uint64_t sum = FLo + lo;
        // An unsigned sum smaller than one of its terms has wrapped, and that is the carry.
        FHi += hi + (sum < FLo ? 1 : 0);
        FLo = sum;
    }
    bool IsNegative() const noexcept { return (FHi >> 63) != 0; }

private:
    std::uint64_t FHi = 0;
    std::uint64_t FLo = 0;
};

// The co-ordinates of a point as counts of 0.001, when each is a whole count that a double
// holds exactly (stored co-ordinates are).
bool GridCounts(const TDGeometryPoint& P, std::array<std::int64_t, 3>& Counts)
{
    const double values[] = {P.X(), P.Y(), P.Z()};
    for (std::size_t i = 0; i < 3; ++i) {
        // The quotient can fall just beside a whole number, so it is rounded: 1.234 becomes 1234.
        const double n = std::nearbyint(values[i] / 0.001);
        // Written so that infinity and no number are refused too, before a conversion that would
        // be undefined for them. Counts may then be partly filled.
        if (!(std::fabs(n) <= 0x1p53)) return false;
        Counts[i] = static_cast<std::int64_t>(n);
    }
    return true;
}

// The angle at Corner between the legs to Q and R is at most a right angle; false when either
// leg has no length.
bool NotObtuse(const std::array<std::int64_t, 3>& Corner, const std::array<std::int64_t, 3>& Q,
               const std::array<std::int64_t, 3>& R)
{
    // A leg without length would give a dot product of 0 and pass for a right angle.
    if (Q == Corner || R == Corner) return false;
    TWideSum dot;
    // Counts are at most 2^53 in magnitude, so their differences fit in 64 bits, and three
    // products stay far below the sign bit of the sum.
    for (std::size_t i = 0; i < 3; ++i) dot.AddProduct(Q[i] - Corner[i], R[i] - Corner[i]);
    return !dot.IsNegative();
}

bool NotObtuse(const TDGeometryPoint& Corner, const TDGeometryPoint& Q, const TDGeometryPoint& R)
{
    const bool atQ = Q.X() == Corner.X() && Q.Y() == Corner.Y() && Q.Z() == Corner.Z();
    const bool atR = R.X() == Corner.X() && R.Y() == Corner.Y() && R.Z() == Corner.Z();
    if (atQ || atR) return false;
    const double dot = (Q.X() - Corner.X()) * (R.X() - Corner.X()) +
                       (Q.Y() - Corner.Y()) * (R.Y() - Corner.Y()) +
                       (Q.Z() - Corner.Z()) * (R.Z() - Corner.Z());
    return dot >= 0;  // false for no number
}

}  // namespace

bool ProjectsOntoSegment(const TDGeometryPoint& A, const TDGeometryPoint& B, const TDGeometryPoint& P)
{
    // On the grid the sign of a dot product is exact, so a right angle is one, at every
    // magnitude; beyond it (or for no number) the co-ordinates themselves decide.
    std::array<std::int64_t, 3> a{}, b{}, p{};
    // All three points must have counts, otherwise the co-ordinates decide for all of them. For A
    // (0, 0), B (4, 0) and P (5, 1), the dot product at B is -4000 * 1000, so P does not project.
    if (GridCounts(A, a) && GridCounts(B, b) && GridCounts(P, p))
        return NotObtuse(a, b, p) && NotObtuse(b, a, p);
    return NotObtuse(A, B, P) && NotObtuse(B, A, P);
}

bool OnSameSideInY(const TDGeometryPoint& P, const TDGeometryPoint& A, const TDGeometryPoint& B)
{
    // Strict on both sides: a P level with A or with B is on neither side, which also rules out a
    // curve without height in Overlaps.
    return (P.Y() < A.Y() && P.Y() < B.Y()) || (P.Y() > A.Y() && P.Y() > B.Y());
}

}  // namespace vlk
