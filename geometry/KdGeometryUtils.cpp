#include "KdGeometryUtils.h"

#include "KdGeometryUtilsStrings.h"
#include "KdLayerFinder.h"
#include "KdNumUtils.h"
#include "KdPositionFile.h"
#include "KdStoredChain.h"
#include "KdStrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vlk {

namespace {

// Cross products of two curve directions at or below this are parallel.
constexpr double ParallelLimit = 1e-10;
// The end of a curve's parameter range for a crossing: a hair beyond its last point.
constexpr double CrossingParameterEnd = 1.0000000001;
// A flat bottom lies this fraction of the geometry's height below its lowest point.
constexpr double FlatBottomFraction = 0.02;
// The inner point of a layer lies this far below (and beside) a point of its top boundary.
constexpr double InnerPointOffset = 0.01;
// The slope of a vertical curve, upwards; downwards it is the negative.
constexpr double VerticalSlope = 1.7e308;
// Dividing overlaps and crossings gives up with the split failure after this many divisions: the
// rounded crossing of two nearly parallel curves could otherwise cross again and again.
constexpr std::int64_t MaxDivisions = 20LL * MaxGeometryCurves;

bool IsComplete(const TDGeometryCurve& Curve)
{
    return Curve.PointCount() >= 2 && Curve.Point1() && Curve.Point2();
}

// P.SamePoint(Q) for an end Q of a curve: points apart by the accuracy in X or in Y never are
// the same point, which is told at once.
inline bool IsSameEnd(const TDGeometryPoint& P, const TDGeometryPoint* Q)
{
    if (Q && !(std::fabs(P.X() - Q->X()) < GeometryAccuracy && std::fabs(P.Y() - Q->Y()) < GeometryAccuracy))
        return false;
    return P.SamePoint(Q);
}

// Two complete curves between the same two points, in either direction.
inline bool SameEnds(const TDGeometryCurve& A, const TDGeometryCurve& B)
{
    const TDGeometryPoint& a1 = *A.Point1();
    const TDGeometryPoint& a2 = *A.Point2();
    const TDGeometryPoint* b1 = B.Point1();
    const TDGeometryPoint* b2 = B.Point2();
    return (IsSameEnd(a1, b1) && IsSameEnd(a2, b2)) || (IsSameEnd(a1, b2) && IsSameEnd(a2, b1));
}

// The co-ordinates of the ends of a complete curve, in X and Y.
struct TCurveEnds {
    double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
};

TCurveEnds EndsOf(const TDGeometryCurve& Curve)
{
    const TDGeometryPoint& a = *Curve.Point1();
    const TDGeometryPoint& b = *Curve.Point2();
    return {a.X(), a.Y(), b.X(), b.Y()};
}

// CrossesWithin on copies of the ends of the two curves, in the same arithmetic.
inline bool EndsCrossWithin(const TCurveEnds& A, const TCurveEnds& B, double& T)
{
    const double dAX = A.X2 - A.X1;
    const double dAY = A.Y2 - A.Y1;
    const double dBX = B.X2 - B.X1;
    const double dBY = B.Y2 - B.Y1;
    const double d = dAX * dBY - dAY * dBX;
    if (!(std::fabs(d) > ParallelLimit)) return false;
    T = ((A.Y1 - B.Y1) * dBX - (A.X1 - B.X1) * dBY) / d;
    const double u = ((A.Y1 - B.Y1) * dAX - (A.X1 - B.X1) * dAY) / d;
    const auto within = [](double V) { return V >= 0.0 && V <= CrossingParameterEnd; };
    return within(T) && within(u);
}

// Two complete curves are not parallel and their lines cross within both (a hair beyond their
// ends), with the parameter along A in T: the arithmetic refusals of IntersectCurves.
bool CrossesWithin(const TDGeometryCurve& A, const TDGeometryCurve& B, double& T)
{
    const TDGeometryPoint& a1 = *A.Point1();
    const TDGeometryPoint& a2 = *A.Point2();
    const TDGeometryPoint& b1 = *B.Point1();
    const TDGeometryPoint& b2 = *B.Point2();
    const double dAX = a2.X() - a1.X();
    const double dAY = a2.Y() - a1.Y();
    const double dBX = b2.X() - b1.X();
    const double dBY = b2.Y() - b1.Y();
    const double d = dAX * dBY - dAY * dBX;
    if (!(std::fabs(d) > ParallelLimit)) return false;
    T = ((a1.Y() - b1.Y()) * dBX - (a1.X() - b1.X()) * dBY) / d;
    const double u = ((a1.Y() - b1.Y()) * dAX - (a1.X() - b1.X()) * dAY) / d;
    const auto within = [](double V) { return V >= 0.0 && V <= CrossingParameterEnd; };
    return within(T) && within(u);
}

// Two level curves, neither vertical, whose heights lie the accuracy apart or more, as the
// ends of two complete curves tell: Overlaps finds no end of one on the other (both slopes are
// zero, so its test of the line compares the heights alone) and no end that they share.
bool LevelsApart(const TCurveEnds& A, const TCurveEnds& B)
{
    const auto level = [](const TCurveEnds& E) {
        return E.Y1 == E.Y2 && std::isfinite(E.Y1) && std::isfinite(E.X1) && std::isfinite(E.X2) &&
               !(std::fabs(E.X1 - E.X2) < GeometrySameMargin);
    };
    return level(A) && level(B) && std::fabs(A.Y1 - B.Y1) >= GeometryAccuracy;
}

bool IsEndOf(const TDGeometryCurve& Curve, const TDGeometryPoint& Point)
{
    return IsSameEnd(Point, Curve.Point1()) || IsSameEnd(Point, Curve.Point2());
}

// The rest of IntersectCurves for two complete curves that CrossesWithin accepted with T. Out of
// line: most curves of the cut fail CrossesWithin.
[[gnu::noinline]] bool CrossesAt(const TDGeometryCurve& A, const TDGeometryCurve& B, double T,
                                 TDGeometryPoint& Crossing)
{
    const TDGeometryPoint& a1 = *A.Point1();
    const TDGeometryPoint& a2 = *A.Point2();
    if (SameEnds(A, B)) return false;
    Crossing.SetX(a1.X() + T * (a2.X() - a1.X()));
    Crossing.SetY(a1.Y() + T * (a2.Y() - a1.Y()));
    // Most crossings are made in one point object, whose Z stays as SetZ(0.0) left it.
    if (Crossing.Z() != 0.0 || std::signbit(Crossing.Z())) Crossing.SetZ(0.0);
    // Curves that only touch at an end of both do not cross. An end that B shares with A, as
    // most touching curves do, is told from A's.
    const bool atA1 = IsSameEnd(Crossing, &a1);
    const bool atA2 = !atA1 && IsSameEnd(Crossing, &a2);
    if (!atA1 && !atA2) return true;
    const auto atEnd = [&](const TDGeometryPoint* P) {
        if (P == &a1) return atA1;
        if (P == &a2 && atA2) return true;
        return IsSameEnd(Crossing, P);
    };
    return !(atEnd(B.Point1()) || atEnd(B.Point2()));
}

// Whether two curves that share an end point object only touch there, as CrossingWithin would
// tell at T for a crossing of use Kind, where that is certain without its arithmetic; false
// otherwise. With the shared end S first on A, T of exactly 0 puts the crossing at a1 + 0 × a
// finite difference: S's own stored co-ordinates, which rounding keeps. With S last, T of exactly
// 1 puts it at a1 + (a2 - a1), within 2e-7 of a2 for co-ordinates up to 1e9, which rounds back to
// a2 (a multiple n × 0.001, n below 2^40). The crossing then lies at S; with S's Z of zero and its
// use alike where PL-lines are concerned, it is S's end of A, and not taken for a1 first when a2
// is the accuracy away from it; S being an end of B, the curves do not cross.
inline bool TouchOnlyAtSharedEnd(const TDGeometryCurve& A, const TDGeometryCurve& B, double T,
                                 std::uint8_t Kind)
{
    const TDGeometryPoint* a1 = A.Point1();
    const TDGeometryPoint* a2 = A.Point2();
    const TDGeometryPoint* b1 = B.Point1();
    const TDGeometryPoint* b2 = B.Point2();
    const TDGeometryPoint* shared = nullptr;
    if (T == 0.0 && (a1 == b1 || a1 == b2)) shared = a1;
    if (T == 1.0 && (a2 == b1 || a2 == b2)) shared = a2;
    if (!shared) return false;
    constexpr double plain = 1e9;
    if (!(std::fabs(a1->X()) <= plain && std::fabs(a1->Y()) <= plain && std::fabs(a2->X()) <= plain &&
          std::fabs(a2->Y()) <= plain))
        return false;
    if (shared->Z() != 0.0) return false;
    if ((Kind == PointUsePLLine || shared->UseKind == PointUsePLLine) && Kind != shared->UseKind)
        return false;
    return shared == a1 || !(std::fabs(a2->X() - a1->X()) < GeometryAccuracy &&
                             std::fabs(a2->Y() - a1->Y()) < GeometryAccuracy);
}

// CrossesAt where the crossing is wanted only when the curves cross: it is told in co-ordinates,
// as Crossing would store them, and put in Crossing only then. Crossing is a point of this class.
bool CrossingWithin(const TDGeometryCurve& A, const TDGeometryCurve& B, double T, TDGeometryPoint& Crossing)
{
    // Most near pairs that reach this far are curves of one chain.
    if (TouchOnlyAtSharedEnd(A, B, T, Crossing.UseKind)) return false;
    const TDGeometryPoint& a1 = *A.Point1();
    const TDGeometryPoint& a2 = *A.Point2();
    if (SameEnds(A, B)) return false;
    const double rawX = a1.X() + T * (a2.X() - a1.X());
    const double rawY = a1.Y() + T * (a2.Y() - a1.Y());
    const double x = TDGeometryPoint::StoredCoordinate(rawX);
    const double y = TDGeometryPoint::StoredCoordinate(rawY);
    const std::uint8_t kind = Crossing.UseKind;
    // IsSameEnd(Crossing, P) with Crossing at x, y and a Z of zero.
    const auto isEnd = [&](const TDGeometryPoint* P) {
        if (P && !(std::fabs(x - P->X()) < GeometryAccuracy && std::fabs(y - P->Y()) < GeometryAccuracy))
            return false;
        return TDGeometryPoint::SamePointAt(x, y, 0.0, kind, P);
    };
    const bool atA1 = isEnd(&a1);
    const bool atA2 = !atA1 && isEnd(&a2);
    bool crosses = !atA1 && !atA2;
    if (!crosses) {
        const auto atEnd = [&](const TDGeometryPoint* P) {
            if (P == &a1) return atA1;
            if (P == &a2 && atA2) return true;
            return isEnd(P);
        };
        crosses = !(atEnd(B.Point1()) || atEnd(B.Point2()));
    }
    if (!crosses) return false;
    Crossing.SetX(rawX);
    Crossing.SetY(rawY);
    if (Crossing.Z() != 0.0 || std::signbit(Crossing.Z())) Crossing.SetZ(0.0);
    return true;
}

// Point->SamePoint(&Other). One point object is the same point as itself wherever it lies,
// which spares the distance where curves share their points.
bool IsSamePoint(const TDGeometryPoint* Point, const TDGeometryPoint& Other)
{
    if (Point == &Other)
        return std::isfinite(Other.X()) && std::isfinite(Other.Y()) && std::isfinite(Other.Z());
    return Point->SamePoint(&Other);
}

bool AtLimit(double X, double Limit) { return std::fabs(X - Limit) <= GeometryAccuracy; }

bool IsStraightAboveOrBelow(const TDGeometryPoint& A, const TDGeometryPoint& B)
{
    return std::fabs(A.X() - B.X()) < GeometryAccuracy;
}

// The points of a chain: the first point of its first curve and the last point of every curve.
std::vector<TDGeometryPoint*> ChainPoints(const TDGeometryBoundary& Chain)
{
    std::vector<TDGeometryPoint*> points;
    const auto curves = Chain.Curves();
    if (curves.empty()) return points;
    if (curves.front()->Point1()) points.push_back(curves.front()->Point1());
    for (const TDGeometryCurve* curve : curves)
        if (curve->Point2()) points.push_back(curve->Point2());
    return points;
}

std::unordered_set<const TDGeometryCurve*> PLLineCurves(const TDGeometry& Geometry)
{
    std::unordered_set<const TDGeometryCurve*> curves;
    for (std::int32_t i = 1; i <= Geometry.PLLineCount(); ++i) {
        const auto chain = Geometry.GetPLLine(i)->Curves();
        curves.insert(chain.begin(), chain.end());
    }
    return curves;
}

// How a procedure went. A failure is a state of its own: no text, whatever the interface
// language makes of it, passes for success.
class TOutcome {
public:
    bool Failed() const noexcept { return FFailed; }
    bool Succeeded() const noexcept { return !FFailed; }
    // The first failure stands; nothing after it runs.
    void Fail(const TMultiLanguageText& Text)
    {
        if (FFailed) return;
        FFailed = true;
        FText = InterfaceText(Text);
    }
    // The text into Error (empty after a success); true for success.
    bool Report(std::string& Error) const
    {
        Error = FFailed ? FText : std::string();
        return !FFailed;
    }

private:
    bool FFailed = false;
    std::string FText;
};

// The box of a curve widened by a margin that grows with the curve's length and magnitude,
// beyond what the rounding of a crossing's parameters can reach, so that every curve that a test
// of crossing or overlap could accept has a box that meets it.
struct TCurveBox {
    double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
    // Co-ordinates beyond the reach of the grid: near every curve.
    bool Everywhere = false;

    bool Meets(const TCurveBox& Other) const noexcept
    {
        return X1 <= Other.X2 && Other.X1 <= X2 && Y1 <= Other.Y2 && Other.Y1 <= Y2;
    }
};

// Co-ordinates beyond this are not filed by cell.
constexpr double GridReach = 1e12;

bool IsGridOrdinary(double V) { return std::fabs(V) <= GridReach; }

// For a complete curve.
TCurveBox CurveBoxOf(const TDGeometryCurve& Curve)
{
    const TDGeometryPoint& a = *Curve.Point1();
    const TDGeometryPoint& b = *Curve.Point2();
    TCurveBox box;
    if (!IsGridOrdinary(a.X()) || !IsGridOrdinary(a.Y()) || !IsGridOrdinary(b.X()) ||
        !IsGridOrdinary(b.Y())) {
        box.Everywhere = true;
        return box;
    }
    // Within the grid's reach the squares neither overflow nor, where they would matter beside the
    // accuracy, underflow; the root of their sum strays from the exact length by a rounding, which
    // the margin dwarfs.
    const double dx = b.X() - a.X();
    const double dy = b.Y() - a.Y();
    const double length = std::sqrt(dx * dx + dy * dy);
    const double magnitude =
        std::max({std::fabs(a.X()), std::fabs(a.Y()), std::fabs(b.X()), std::fabs(b.Y())});
    const double margin = 2 * GeometryAccuracy + length * (0.02 + 1e-9 * magnitude);
    box.X1 = std::min(a.X(), b.X()) - margin;
    box.X2 = std::max(a.X(), b.X()) + margin;
    box.Y1 = std::min(a.Y(), b.Y()) - margin;
    box.Y2 = std::max(a.Y(), b.Y()) + margin;
    return box;
}

// Boxes filed under numbers of the caller's by the cells of a grid that they cover, so that the
// boxes that meet a box are found without testing every box. The cells hold chains of entries in
// one array. A removed number leaves its entries behind until the chains are laid anew; a number
// filed again may be found through an old entry as well, but each is found once, and only while
// its box as filed now meets the box sought.
class TBoxGrid {
public:
    // Lays the cells over the boxes that are about to be filed, so that a box of the mean size
    // covers few cells.
    void Lay(std::span<const TCurveBox> Boxes)
    {
        Shape([&](auto&& Take) {
            for (const TCurveBox& box : Boxes) Take(box);
        });
        FHeads.assign(static_cast<std::size_t>(FCountX) * static_cast<std::size_t>(FCountY), -1);
        FEntries.clear();
        std::size_t entries = 0;
        for (const TCurveBox& box : Boxes)
            if (!box.Everywhere) entries += CellsOf(RangeOf(box));
        FEntries.reserve(entries);
        FLiveEntries = 0;
        FSlots.reserve(Boxes.size());
        FPristine = false;
        FChained = true;
    }

    // Lays the cells over the boxes (as Lay) and files each box under its index where Filed holds
    // a nonzero (as Add would, in the order of the indices), in place of whatever was filed.
    void Fill(std::span<const TCurveBox> Boxes, std::span<const char> Filed)
    {
        Shape([&](auto&& Take) {
            for (std::size_t n = 0; n < Boxes.size(); ++n)
                if (Filed[n]) Take(Boxes[n]);
        });
        FHeads.resize(static_cast<std::size_t>(FCountX) * static_cast<std::size_t>(FCountY));
        FSlots.assign(Boxes.size(), TSlot());
        FStamp = 0;
        FLiveEntries = 0;
        // The counts of Relay, as the boxes are filed.
        FEverywhere.clear();
        FStarts.assign(GroupCount * FHeads.size() + 1, 0);
        std::int32_t* const counts = FStarts.data() + 1;
        for (std::size_t n = 0; n < Boxes.size(); ++n) {
            if (!Filed[n]) continue;
            TSlot& slot = FSlots[n];
            slot.Box = Boxes[n];
            slot.Filed = true;
            if (slot.Box.Everywhere) {
                slot.Listed = true;
                FEverywhere.push_back(static_cast<std::int32_t>(n));
                continue;
            }
            slot.Range = RangeOf(slot.Box);
            FLiveEntries += CellsOf(slot.Range);
            ForEachGroup(slot.Range, [counts](std::size_t Group) { ++counts[Group]; });
        }
        Place();
    }

    void Add(std::int32_t Number, const TCurveBox& Box)
    {
        Chain();
        if (static_cast<std::size_t>(Number) >= FSlots.size())
            FSlots.resize(static_cast<std::size_t>(Number) + 1);
        TSlot& slot = FSlots[static_cast<std::size_t>(Number)];
        if (slot.Filed) Remove(Number);
        FPristine = false;
        slot.Box = Box;
        slot.Filed = true;
        if (Box.Everywhere) {
            if (!slot.Listed) FEverywhere.push_back(Number);
            slot.Listed = true;
            return;
        }
        slot.Range = RangeOf(Box);
        FLiveEntries += CellsOf(slot.Range);
        if (FEntries.size() + CellsOf(slot.Range) > 2 * FLiveEntries + 64)
            Relay();
        else
            File(Number, slot.Range);
    }

    void Remove(std::int32_t Number)
    {
        if (static_cast<std::size_t>(Number) >= FSlots.size()) return;
        TSlot& slot = FSlots[static_cast<std::size_t>(Number)];
        if (!slot.Filed) return;
        slot.Filed = false;
        FPristine = false;
        if (!slot.Box.Everywhere) FLiveEntries -= CellsOf(slot.Range);
    }

    // The box under which Number is filed.
    const TCurveBox& BoxOf(std::int32_t Number) const { return FSlots[static_cast<std::size_t>(Number)].Box; }

    bool IsFiled(std::int32_t Number) const
    {
        return static_cast<std::size_t>(Number) < FSlots.size() &&
               FSlots[static_cast<std::size_t>(Number)].Filed;
    }

    // Visits every filed number whose box meets Box, each once, in no particular order.
    template <class F>
    void ForEachNear(const TCurveBox& Box, F&& Visit) const
    {
        if (Box.Everywhere) {
            for (std::size_t n = 0; n < FSlots.size(); ++n)
                if (FSlots[n].Filed) Visit(static_cast<std::int32_t>(n));
            return;
        }
        Chain();
        const std::uint32_t stamp = NextStamp();
        for (const std::int32_t number : FEverywhere) {
            TSlot& slot = FSlots[static_cast<std::size_t>(number)];
            if (!slot.Filed || !slot.Box.Everywhere || slot.Stamp == stamp) continue;
            slot.Stamp = stamp;
            Visit(number);
        }
        const TRange range = RangeOf(Box);
        for (std::int32_t x = range.X1; x <= range.X2; ++x) {
            for (std::int32_t y = range.Y1; y <= range.Y2; ++y) {
                for (std::int32_t e = FHeads[CellAt(x, y)]; e >= 0;
                     e = FEntries[static_cast<std::size_t>(e)].Next) {
                    const std::int32_t number = FEntries[static_cast<std::size_t>(e)].Number;
                    TSlot& slot = FSlots[static_cast<std::size_t>(number)];
                    if (slot.Stamp == stamp) continue;
                    slot.Stamp = stamp;
                    if (slot.Filed && !slot.Box.Everywhere && slot.Box.Meets(Box)) Visit(number);
                }
            }
        }
    }

    // Visits every two filed numbers whose boxes meet, each pair once, in no particular order:
    // the pairs that ForEachNear would find for each number.
    template <class F>
    void ForEachMeetingPair(F&& Visit)
    {
        // The residents of the cells, each number once in each cell of its range.
        if (!FPristine) Relay();
        for (const std::int32_t everywhere : FEverywhere) {
            const TSlot& slot = FSlots[static_cast<std::size_t>(everywhere)];
            if (!slot.Filed || !slot.Box.Everywhere) continue;
            for (std::size_t n = 0; n < FSlots.size(); ++n) {
                const TSlot& other = FSlots[n];
                const auto number = static_cast<std::int32_t>(n);
                // Two boxes near every box meet once, from the lower number.
                if (other.Filed && number != everywhere && (!other.Box.Everywhere || number > everywhere))
                    Visit(everywhere, number);
            }
        }
        // A pair is taken in the first cell that both ranges share, and only there: where one of
        // them starts in X and one in Y. So a number that starts in both goes with every other,
        // one that starts in Y only with those that start in X only, and the rest with none.
        const std::size_t cells = FHeads.size();
        // Across the heights first: the boxes of one cell that miss each other, as of curves
        // that run level one above the other, mostly lie apart in Y.
        const auto meets = [](const TResident* A, const TResident* B) {
            return A->Y1 <= B->Y2 && B->Y1 <= A->Y2 && A->X1 <= B->X2 && B->X1 <= A->X2;
        };
        const auto left = [](const TResident& A, const TResident& B) { return A.X1 < B.X1; };
        TResident* const residents = FResidents.get();
        for (std::size_t cell = 0; cell < cells; ++cell) {
            const std::int32_t* const group = FStarts.data() + GroupCount * cell;
            TResident* const both = residents + group[0];
            const TResident* const alongY = residents + group[1];
            const TResident* const alongX = residents + group[2];
            const TResident* const neither = residents + group[3];
            const TResident* const end = residents + group[GroupCount];
            // Where many start both ways in the cell, as along a line of short curves, they go by
            // their left edges, so that the search among them for those that meet one ends at the
            // first that starts beyond its right edge. No search depends on the order in a group.
            const bool byLeft = group[1] - group[0] > CrowdedStarts;
            if (byLeft && !std::is_sorted(both, residents + group[1], left))
                std::sort(both, residents + group[1], left);
            for (const TResident* a = both; a != alongY; ++a) {
                const TResident* b = a + 1;
                if (byLeft) {
                    for (; b != alongY && b->X1 <= a->X2; ++b)
                        if (meets(a, b)) Visit(a->Number, b->Number);
                    b = alongY;
                }
                for (; b != end; ++b)
                    if (meets(a, b)) Visit(a->Number, b->Number);
            }
            for (const TResident* a = alongY; a != alongX; ++a)
                for (const TResident* b = alongX; b != neither; ++b)
                    if (meets(a, b)) Visit(a->Number, b->Number);
        }
    }

private:
    struct TRange {
        std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    struct TSlot {
        TCurveBox Box;
        TRange Range;
        std::uint32_t Stamp = 0;
        bool Filed = false;
        // In the list of the boxes near every box.
        bool Listed = false;
    };
    struct TEntry {
        std::int32_t Number;
        std::int32_t Next;
    };
    // What the search for pairs needs of a number in a cell: its box.
    struct TResident {
        double X1, Y1, X2, Y2;
        std::int32_t Number;
    };
    // The residents of a cell lie in four groups, by where their ranges start: in the cell's
    // column and row, in its row only, in its column only, in neither.
    static constexpr std::size_t GroupCount = 4;
    // The group of a resident whose range starts in the cell's column (InColumn) and row (InRow).
    static constexpr std::size_t GroupOf(bool InColumn, bool InRow)
    {
        return InColumn ? (InRow ? 0 : 2) : (InRow ? 1 : 3);
    }
    static constexpr std::int32_t MaxCellsPerSide = 1024;
    // Beyond this many residents that start in a cell both ways, the search for pairs among them
    // goes by their left edges.
    static constexpr std::int32_t CrowdedStarts = 16;

    // The origin, counts and sizes of the cells over the boxes that Each hands to its argument.
    template <class Each>
    void Shape(Each&& ForEachBox)
    {
        double minX = std::numeric_limits<double>::max(), minY = minX;
        double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
        double sumX = 0.0, sumY = 0.0;
        std::size_t counted = 0;
        ForEachBox([&](const TCurveBox& box) {
            if (box.Everywhere) return;
            minX = std::min(minX, box.X1);
            maxX = std::max(maxX, box.X2);
            minY = std::min(minY, box.Y1);
            maxY = std::max(maxY, box.Y2);
            sumX += box.X2 - box.X1;
            sumY += box.Y2 - box.Y1;
            ++counted;
        });
        if (counted == 0) minX = maxX = minY = maxY = 0.0;
        FOriginX = minX;
        FOriginY = minY;
        const double meanX = counted > 0 ? sumX / static_cast<double>(counted) : 0.0;
        const double meanY = counted > 0 ? sumY / static_cast<double>(counted) : 0.0;
        // Cells of about twice the mean size: a box lies in fewer of them, which spares more in
        // filing it than the few more boxes of each cell cost a search.
        FCountX = CellCount(maxX - minX, 2 * meanX);
        FCountY = CellCount(maxY - minY, 2 * meanY);
        // No more cells than a few per box.
        const double limit = 4.0 * static_cast<double>(counted) + 64.0;
        const double cells = static_cast<double>(FCountX) * static_cast<double>(FCountY);
        if (cells > limit) {
            const double shrink = std::sqrt(limit / cells);
            FCountX = std::max(1, static_cast<std::int32_t>(static_cast<double>(FCountX) * shrink));
            FCountY = std::max(1, static_cast<std::int32_t>(static_cast<double>(FCountY) * shrink));
        }
        FCellX = maxX > minX ? (maxX - minX) / FCountX : 1.0;
        FCellY = maxY > minY ? (maxY - minY) / FCountY : 1.0;
    }

    static std::int32_t CellCount(double Extent, double MeanSize)
    {
        if (!(Extent > 0.0) || !(MeanSize > 0.0)) return 1;
        return static_cast<std::int32_t>(
            std::clamp(std::ceil(Extent / MeanSize), 1.0, double{MaxCellsPerSide}));
    }

    static std::size_t CellsOf(const TRange& Range)
    {
        return static_cast<std::size_t>(Range.X2 - Range.X1 + 1) *
               static_cast<std::size_t>(Range.Y2 - Range.Y1 + 1);
    }

    // Clamped to the grid: a position beyond it files in the cell at its edge, for Add and
    // ForEachNear alike, so that two boxes that meet still share a cell.
    static std::int32_t Index(double V, double Origin, double Size, std::int32_t Count)
    {
        // The whole part of a quotient from 1 up to Count - 1 is its truncation.
        const double cell = (V - Origin) / Size;
        if (!(cell >= 1.0)) return 0;
        if (cell >= Count - 1) return Count - 1;
        return static_cast<std::int32_t>(cell);
    }

    TRange RangeOf(const TCurveBox& Box) const
    {
        return {Index(Box.X1, FOriginX, FCellX, FCountX), Index(Box.Y1, FOriginY, FCellY, FCountY),
                Index(Box.X2, FOriginX, FCellX, FCountX), Index(Box.Y2, FOriginY, FCellY, FCountY)};
    }

    std::size_t CellAt(std::int32_t X, std::int32_t Y) const
    {
        return static_cast<std::size_t>(X) * static_cast<std::size_t>(FCountY) + static_cast<std::size_t>(Y);
    }

    void File(std::int32_t Number, const TRange& Range)
    {
        auto entry = static_cast<std::int32_t>(FEntries.size());
        FEntries.resize(FEntries.size() + CellsOf(Range));
        for (std::int32_t x = Range.X1; x <= Range.X2; ++x) {
            std::int32_t* head = FHeads.data() + CellAt(x, Range.Y1);
            for (std::int32_t y = Range.Y1; y <= Range.Y2; ++y, ++head, ++entry) {
                FEntries[static_cast<std::size_t>(entry)] = {Number, *head};
                *head = entry;
            }
        }
    }

    // Calls Each with the place in FStarts of the count of every group that Range puts a resident
    // in, column by column and row by row: the first cell's group starts both ways, the rest of
    // the first column's in the column only, the first row's in the row only, the others neither.
    template <class F>
    void ForEachGroup(const TRange& Range, F&& Each) const
    {
        const auto rows = static_cast<std::size_t>(Range.Y2 - Range.Y1);
        const std::size_t column = GroupCount * static_cast<std::size_t>(FCountY);
        std::size_t first = GroupCount * CellAt(Range.X1, Range.Y1);
        Each(first + GroupOf(true, true));
        for (std::size_t k = 1; k <= rows; ++k) Each(first + GroupCount * k + GroupOf(true, false));
        for (std::int32_t x = Range.X1 + 1; x <= Range.X2; ++x) {
            first += column;
            Each(first + GroupOf(false, true));
            for (std::size_t k = 1; k <= rows; ++k) Each(first + GroupCount * k + GroupOf(false, false));
        }
    }

    // The chains anew, with the entries of the numbers filed now only, and the residents: by one
    // counting pass the entries of each group of each cell lie next to each other, those of a
    // cell chained from the last.
    void Relay()
    {
        const std::size_t groups = GroupCount * FHeads.size();
        FEverywhere.clear();
        FStarts.assign(groups + 1, 0);
        std::int32_t* const counts = FStarts.data() + 1;
        for (std::size_t n = 0; n < FSlots.size(); ++n) {
            TSlot& slot = FSlots[n];
            slot.Listed = slot.Filed && slot.Box.Everywhere;
            if (!slot.Filed) continue;
            if (slot.Listed) {
                FEverywhere.push_back(static_cast<std::int32_t>(n));
                continue;
            }
            ForEachGroup(slot.Range, [counts](std::size_t Group) { ++counts[Group]; });
        }
        Place();
    }

    // The rest of Relay once FStarts holds the count of each group after its start and
    // FEverywhere and the slots' Listed what Relay makes of them.
    void Place()
    {
        const std::size_t groups = GroupCount * FHeads.size();
        for (std::size_t g = 1; g <= groups; ++g) FStarts[g] += FStarts[g - 1];
        const auto total = static_cast<std::size_t>(FStarts[groups]);
        if (total > FResidentRoom) {
            FResidents.reset(new TResident[total]);
            FResidentRoom = total;
        }
        FFill.assign(FStarts.begin(), FStarts.end() - 1);
        std::int32_t* const fill = FFill.data();
        TResident* const residents = FResidents.get();
        for (std::size_t n = 0; n < FSlots.size(); ++n) {
            const TSlot& slot = FSlots[n];
            if (!slot.Filed || slot.Listed) continue;
            const TResident resident{slot.Box.X1, slot.Box.Y1, slot.Box.X2, slot.Box.Y2,
                                     static_cast<std::int32_t>(n)};
            ForEachGroup(slot.Range, [&](std::size_t Group) { residents[fill[Group]++] = resident; });
        }
        FPristine = true;
        FChained = false;
    }

    // The chains of the residents, the last of each cell first, made when a search or a change
    // first needs them after Relay.
    void Chain() const
    {
        if (FChained) return;
        const std::size_t cells = FHeads.size();
        FEntries.resize(static_cast<std::size_t>(FStarts[GroupCount * cells]));
        for (std::size_t c = 0; c < cells; ++c) {
            const std::int32_t first = FStarts[GroupCount * c];
            const std::int32_t last = FStarts[GroupCount * (c + 1)] - 1;
            for (std::int32_t e = first; e <= last; ++e)
                FEntries[static_cast<std::size_t>(e)] = {FResidents[static_cast<std::size_t>(e)].Number,
                                                         e > first ? e - 1 : -1};
            FHeads[c] = last >= first ? last : -1;
        }
        FChained = true;
    }

    std::uint32_t NextStamp() const
    {
        if (++FStamp == 0) {
            for (TSlot& slot : FSlots) slot.Stamp = 0;
            FStamp = 1;
        }
        return FStamp;
    }

    double FOriginX = 0.0, FOriginY = 0.0, FCellX = 1.0, FCellY = 1.0;
    std::int32_t FCountX = 1, FCountY = 1;
    mutable std::vector<std::int32_t> FHeads = std::vector<std::int32_t>(1, -1);
    mutable std::vector<TEntry> FEntries;
    // Whether FHeads and FEntries hold the chains; while not, the residents stand for them.
    mutable bool FChained = true;
    std::size_t FLiveEntries = 0;
    std::vector<std::int32_t> FEverywhere;
    // While FPristine (nothing added or removed since the last Relay) the residents of group g of
    // cell c lie in FResidents from FStarts[4c + g] to FStarts[4c + g + 1], and FEntries in the
    // same order.
    bool FPristine = false;
    std::vector<std::int32_t> FStarts;
    std::vector<std::int32_t> FFill;
    std::unique_ptr<TResident[]> FResidents;
    std::size_t FResidentRoom = 0;
    // The stamps mark what a search has visited.
    mutable std::vector<TSlot> FSlots;
    mutable std::uint32_t FStamp = 0;
};

// Curves filed by where they lie, so that the curves that may cross or overlap a curve are found
// without testing every curve. Each curve is filed once.
class TCurveGrid {
public:
    explicit TCurveGrid(const TDGeometry& Geometry)
    {
        std::vector<TCurveBox> boxes;
        boxes.reserve(static_cast<std::size_t>(std::max(Geometry.CurveCount(), 0)));
        for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
            const TDGeometryCurve& curve = *Geometry.GetCurve(i);
            if (IsComplete(curve)) boxes.push_back(CurveBoxOf(curve));
        }
        FGrid.Lay(boxes);
        FCurves.reserve(boxes.size());
    }

    // Laid over Curves alone, which are filed in their order, as Add would file them.
    explicit TCurveGrid(std::span<TDGeometryCurve* const> Curves)
    {
        std::vector<TCurveBox> boxes;
        boxes.reserve(Curves.size());
        FCurves.reserve(Curves.size());
        for (TDGeometryCurve* curve : Curves) {
            if (!curve || !IsComplete(*curve)) continue;
            boxes.push_back(CurveBoxOf(*curve));
            FCurves.push_back(curve);
        }
        FGrid.Lay(boxes);
        for (std::size_t k = 0; k < boxes.size(); ++k) FGrid.Add(static_cast<std::int32_t>(k), boxes[k]);
    }

    void Add(TDGeometryCurve* Curve)
    {
        if (!Curve || !IsComplete(*Curve)) return;
        FGrid.Add(static_cast<std::int32_t>(FCurves.size()), CurveBoxOf(*Curve));
        FCurves.push_back(Curve);
    }

    // The filed curves whose widened boxes meet the widened box of Curve as it is now, each once,
    // in the order of their addresses.
    void Near(const TDGeometryCurve& Curve, std::vector<TDGeometryCurve*>& Result) const
    {
        Result.clear();
        if (!IsComplete(Curve)) return;
        FGrid.ForEachNear(CurveBoxOf(Curve), [&](std::int32_t Number) {
            Result.push_back(FCurves[static_cast<std::size_t>(Number)]);
        });
        std::sort(Result.begin(), Result.end());
    }

    // The same curves, each once, in no particular order.
    template <class F>
    void ForEachNear(const TDGeometryCurve& Curve, F&& Visit) const
    {
        if (!IsComplete(Curve)) return;
        FGrid.ForEachNear(CurveBoxOf(Curve),
                          [&](std::int32_t Number) { Visit(FCurves[static_cast<std::size_t>(Number)]); });
    }

private:
    TBoxGrid FGrid;
    std::vector<TDGeometryCurve*> FCurves;
};

// --- Preparing the curves -------------------------------------------------------------------

// Divides the curves where they overlap or cross, as the candidates of the walk need them: no two
// curves share a stretch, and curves meet only at their end points. PL-line curves take no part.
//
// Each curve has a number of its own for as long as it is held, under which it is filed in the
// grid; the numbers by position and the positions by number follow every curve that a division
// inserts or deletes.
class TCurveDivision {
    struct TPlace {
        TDGeometryCurve* Curve;
        // Its slope and its ends as they are now, when filed.
        double Slope;
        TCurveEnds Ends;
        std::int32_t Position;
        bool OnLine;
    };

public:
    // A curve equal to an earlier one goes first, the last first, as a search for an equal
    // curve from the last curve down would find them.
    TCurveDivision(TDGeometry& Geometry, TOutcome& Outcome) : FGeometry(Geometry), FOutcome(Outcome)
    {
        do FileCurves();
        while (DeleteEqualCurves());
    }

    // What the tests of DivideOverlaps and DivideCrossings find over the near pairs of the
    // curves as they are now, taken in any order. Where no pair passes a test, the division that
    // tests it would find nothing and change nothing, and need not run.
    struct TSurvey {
        bool Overlap = false;
        bool Crossing = false;
    };

    TSurvey Survey()
    {
        TSurvey found;
        TDGeometryPoint crossing;
        for (const auto& [i, j] : FPairs) {
            const TPlace& a = Of(i);
            const TPlace& b = Of(j);
            if ((b.Slope == a.Slope || b.Slope == -a.Slope) && !LevelsApart(a.Ends, b.Ends) &&
                a.Curve->Overlaps(*b.Curve) && OnOneLine(*a.Curve, *b.Curve)) {
                // Both divisions run.
                found.Overlap = true;
                return found;
            }
            double t = 0.0;
            if (!found.Crossing && EndsCrossWithin(a.Ends, b.Ends, t) &&
                CrossingWithin(*a.Curve, *b.Curve, t, crossing))
                found.Crossing = true;
        }
        return found;
    }

    // Every pair on one line that shares a stretch becomes the common stretch and the parts
    // before and after it, sharing their end points.
    void DivideOverlaps()
    {
        ListLaterNear();
        for (std::int32_t i = 1; i <= FGeometry.CurveCount() && FOutcome.Succeeded(); ++i) {
            TDGeometryCurve* a = FGeometry.GetCurve(i);
            if (OnPLLine(i) || !IsComplete(*a)) continue;
            // Curve i changes with each division and is examined again.
            bool divided = true;
            while (divided && FOutcome.Succeeded()) {
                divided = false;
                for (const std::int32_t j : LaterNear(i)) {
                    // What Overlaps asks first: the same or the opposite slope.
                    const double slope = Of(i).Slope;
                    const double other = Of(j).Slope;
                    if (other != slope && other != -slope) continue;
                    if (LevelsApart(Of(i).Ends, Of(j).Ends)) continue;
                    const TDGeometryCurve& b = *Of(j).Curve;
                    if (!a->Overlaps(b) || !OnOneLine(*a, b)) continue;
                    FActed = true;
                    if (FGeometry.CurveCount() >= MaxGeometryCurves) {
                        FOutcome.Fail(TextMaxCurvesReached);
                        return;
                    }
                    if (DivideOverlap(i, j)) {
                        divided = true;
                        break;
                    }
                }
            }
        }
    }

    // Where curve i crosses a later curve j at P, the curves are divided at P: at the point that
    // is there already, or at a new one.
    void DivideCrossings()
    {
        TDGeometryPoint crossing;
        ListLaterNear();
        std::int32_t i = 1;
        while (i <= FGeometry.CurveCount() && FOutcome.Succeeded()) {
            if (!OnPLLine(i)) {
                const std::int32_t j = FirstLaterCrossing(i, crossing);
                if (j > 0) FActed = true;
                // After a division curve i, whatever stands there now, is examined again.
                if (j > 0 && DivideCrossing(i, j, crossing)) continue;
            }
            ++i;
        }
    }

    // Whether a test of overlap or crossing found a pair to divide.
    bool Acted() const noexcept { return FActed; }

private:
    friend class TQuietDivision;

    std::int32_t NumberAt(std::int32_t Position) const
    {
        return FNumberAt[static_cast<std::size_t>(Position)];
    }

    TPlace& Of(std::int32_t Position) { return FPlaces[static_cast<std::size_t>(NumberAt(Position))]; }

    bool OnPLLine(std::int32_t Position) const
    {
        return FPlaces[static_cast<std::size_t>(NumberAt(Position))].OnLine;
    }

    // Numbers every curve and files the complete ones, PL-line curves as well (for the search
    // for equal curves), with the pairs of them that lie near each other.
    void FileCurves()
    {
        const std::int32_t count = FGeometry.CurveCount();
        const auto size = static_cast<std::size_t>(std::max(count, 0));
        FNumberAt.assign(1, -1);
        FNumberAt.reserve(size + 1);
        FPlaces.clear();
        FPlaces.reserve(size);
        FFree.clear();
        for (std::int32_t i = 1; i <= count; ++i) {
            FNumberAt.push_back(static_cast<std::int32_t>(FPlaces.size()));
            FPlaces.push_back({FGeometry.GetCurve(i), 0.0, {}, i, false});
        }
        for (std::int32_t k = 1; k <= FGeometry.PLLineCount(); ++k) {
            for (const TDGeometryCurve* curve : FGeometry.GetPLLine(k)->Curves()) {
                const std::int32_t index = FGeometry.IndexOfCurve(curve);
                if (index > 0) Of(index).OnLine = true;
            }
        }
        FBoxes.resize(size);
        FComplete.assign(size, 0);
        for (std::size_t n = 0; n < size; ++n) {
            TPlace& place = FPlaces[n];
            if (!IsComplete(*place.Curve)) continue;
            FComplete[n] = 1;
            FBoxes[n] = CurveBoxOf(*place.Curve);
            place.Slope = place.Curve->Slope();
            place.Ends = EndsOf(*place.Curve);
        }
        FGrid.Fill(FBoxes, FComplete);
        ++FChanges;
        FPatchable = false;
        CollectPairs(true);
    }

    // The pairs of filed curves off the PL-lines whose boxes meet, by position, the lower first;
    // with Alike also the pairs of any filed curves that may be the same curve, for
    // DeleteEqualCurves.
    void CollectPairs(bool Alike = false)
    {
        FPairs.clear();
        FAlike.clear();
        FPaired = FChanges;
        // About five pairs a curve where the curves run in chains.
        FPairs.reserve(6 * FPlaces.size());
        FGrid.ForEachMeetingPair([&](std::int32_t A, std::int32_t B) {
            const TPlace& a = FPlaces[static_cast<std::size_t>(A)];
            const TPlace& b = FPlaces[static_cast<std::size_t>(B)];
            const std::pair<std::int32_t, std::int32_t> pair(std::min(a.Position, b.Position),
                                                             std::max(a.Position, b.Position));
            if (!a.OnLine && !b.OnLine) FPairs.push_back(pair);
            if (Alike && MayBeSameCurve(a.Ends, b.Ends)) FAlike.push_back(pair);
        });
    }

    // Deletes every curve equal to an earlier one, from the last; whether there were any.
    bool DeleteEqualCurves()
    {
        FDoomed.clear();
        for (const auto& pair : FAlike)
            if (Of(pair.first).Curve->SameCurve(*Of(pair.second).Curve)) FDoomed.push_back(pair.second);
        if (FDoomed.empty()) return false;
        std::sort(FDoomed.begin(), FDoomed.end(), std::greater<>());
        FDoomed.erase(std::unique(FDoomed.begin(), FDoomed.end()), FDoomed.end());
        for (const std::int32_t i : FDoomed) FGeometry.DeleteCurve(i);
        return true;
    }

    // Each end of one complete curve lies within the accuracy of an end of the other, in X and
    // in Y: what two curves need to be the same curve, and cheaper to tell.
    static bool MayBeSameCurve(const TCurveEnds& A, const TCurveEnds& B)
    {
        const auto close = [](double PX, double PY, double QX, double QY) {
            return std::fabs(PX - QX) < GeometryAccuracy && std::fabs(PY - QY) < GeometryAccuracy;
        };
        return (close(A.X1, A.Y1, B.X1, B.Y1) && close(A.X2, A.Y2, B.X2, B.Y2)) ||
               (close(A.X1, A.Y1, B.X2, B.Y2) && close(A.X2, A.Y2, B.X1, B.Y1));
    }

    static bool MayBeSameCurve(const TDGeometryCurve& A, const TDGeometryCurve& B)
    {
        return MayBeSameCurve(EndsOf(A), EndsOf(B));
    }

    // Files the curve at Position as it is now.
    void File(std::int32_t Position)
    {
        ++FChanges;
        Touch(NumberAt(Position));
        TPlace& place = Of(Position);
        place.Slope = place.Curve->Slope();
        place.Ends = EndsOf(*place.Curve);
        FGrid.Add(NumberAt(Position), CurveBoxOf(*place.Curve));
    }

    void Unfile(std::int32_t Position)
    {
        ++FChanges;
        Touch(NumberAt(Position));
        FGrid.Remove(NumberAt(Position));
    }

    // The geometry has just put a new curve at Position.
    void Inserted(std::int32_t Position)
    {
        std::int32_t number = 0;
        const TPlace place{FGeometry.GetCurve(Position), 0.0, {}, Position, false};
        if (FFree.empty()) {
            number = static_cast<std::int32_t>(FPlaces.size());
            FPlaces.push_back(place);
        } else {
            number = FFree.back();
            FFree.pop_back();
            FPlaces[static_cast<std::size_t>(number)] = place;
        }
        ++FChanges;
        Touch(number);
        FNumberAt.insert(FNumberAt.begin() + Position, number);
        Renumber(Position);
    }

    // The geometry has just deleted the curve at Position, which is no longer filed.
    void Deleted(std::int32_t Position)
    {
        ++FChanges;
        Touch(NumberAt(Position));
        FFree.push_back(NumberAt(Position));
        FNumberAt.erase(FNumberAt.begin() + Position);
        Renumber(Position);
    }

    void Renumber(std::int32_t From)
    {
        for (std::size_t p = static_cast<std::size_t>(From); p < FNumberAt.size(); ++p)
            FPlaces[static_cast<std::size_t>(FNumberAt[p])].Position = static_cast<std::int32_t>(p);
    }

    // Exactly equal slopes, or both vertical: Overlaps also admits curves of opposite slope that
    // only touch, which no division along a line can part.
    static bool OnOneLine(const TDGeometryCurve& A, const TDGeometryCurve& B)
    {
        if (A.IsVertical() || B.IsVertical()) return A.IsVertical() && B.IsVertical();
        return A.Slope() == B.Slope();
    }

    // The positions above I of the curves near curve I (which is filed), ascending; valid until
    // the next change or call.
    std::span<const std::int32_t> LaterNear(std::int32_t I)
    {
        if (FListed == FChanges) {
            const auto from = static_cast<std::size_t>(FListStart[static_cast<std::size_t>(I)]);
            const auto to = static_cast<std::size_t>(FListStart[static_cast<std::size_t>(I) + 1]);
            return std::span<const std::int32_t>(FLists).subspan(from, to - from);
        }
        FLater.clear();
        if (Patch(I)) return FLater;
        FGrid.ForEachNear(FGrid.BoxOf(NumberAt(I)), [&](std::int32_t Number) {
            const TPlace& place = FPlaces[static_cast<std::size_t>(Number)];
            if (place.Position > I && !place.OnLine) FLater.push_back(place.Position);
        });
        std::sort(FLater.begin(), FLater.end());
        return FLater;
    }

    // Notes that the curve of Number changes (in place, filed, unfiled, inserted or deleted) after
    // the lists were made; beyond a few such curves the lists are no longer patched.
    void Touch(std::int32_t Number)
    {
        if (!FPatchable) return;
        // The first change since the lists were made: what they mean by position, as it still is.
        if (FTouchedNumbers.empty()) {
            FTouched.resize(std::max(FTouched.size(), FPlaces.size()), 0);
            FListedNumberAt.assign(FNumberAt.begin(), FNumberAt.end());
            FListedPosition.resize(FPlaces.size());
            for (std::size_t p = 0; p < FPlaces.size(); ++p) FListedPosition[p] = FPlaces[p].Position;
        }
        const auto n = static_cast<std::size_t>(Number);
        if (n >= FTouched.size()) FTouched.resize(n + 1, 0);
        if (FTouched[n]) return;
        FTouched[n] = 1;
        FTouchedNumbers.push_back(Number);
        if (FTouchedNumbers.size() > MaxPatched) FPatchable = false;
    }

    // LaterNear(I) into FLater from the lists as they were made, where the curve at I has not
    // changed since: the curves that have not changed either are near it as they were, and in
    // the same order (a division moves the curves after a place but keeps their order); the few
    // that changed are tested against it as ForEachNear would. False where it has changed.
    bool Patch(std::int32_t I)
    {
        if (!FPatchable || FTouchedNumbers.empty()) return false;
        const std::int32_t number = NumberAt(I);
        if (FTouched[static_cast<std::size_t>(number)]) return false;
        const auto listed = static_cast<std::size_t>(FListedPosition[static_cast<std::size_t>(number)]);
        const auto from = static_cast<std::size_t>(FListStart[listed]);
        const auto to = static_cast<std::size_t>(FListStart[listed + 1]);
        for (std::size_t k = from; k < to; ++k) {
            const std::int32_t other = FListedNumberAt[static_cast<std::size_t>(FLists[k])];
            if (!FTouched[static_cast<std::size_t>(other)])
                FLater.push_back(FPlaces[static_cast<std::size_t>(other)].Position);
        }
        const std::size_t kept = FLater.size();
        const TCurveBox& box = FGrid.BoxOf(number);
        for (const std::int32_t other : FTouchedNumbers) {
            const TPlace& place = FPlaces[static_cast<std::size_t>(other)];
            if (!FGrid.IsFiled(other) || place.Position <= I || place.OnLine) continue;
            const TCurveBox& near = FGrid.BoxOf(other);
            if (box.Everywhere || near.Everywhere || near.Meets(box)) FLater.push_back(place.Position);
        }
        if (FLater.size() > kept) {
            const auto middle = FLater.begin() + static_cast<std::ptrdiff_t>(kept);
            std::sort(middle, FLater.end());
            std::inplace_merge(FLater.begin(), middle, FLater.end());
        }
        return true;
    }

    // The later near curves of every curve at once, from the pairs of the grid, for as long as
    // nothing changes: most passes divide nothing.
    void ListLaterNear()
    {
        if (FListed == FChanges) return;
        if (FPaired != FChanges) CollectPairs();
        ListPairs();
    }

    // The lists from the pairs off the PL-lines.
    void ListPairs()
    {
        const std::size_t positions = FNumberAt.size();
        FListStart.assign(positions + 1, 0);
        for (const auto& pair : FPairs) ++FListStart[static_cast<std::size_t>(pair.first) + 1];
        for (std::size_t p = 1; p <= positions; ++p) FListStart[p] += FListStart[p - 1];
        FLists.resize(static_cast<std::size_t>(FListStart[positions]));
        FFill.assign(FListStart.begin(), FListStart.end() - 1);
        for (const auto& pair : FPairs)
            FLists[static_cast<std::size_t>(FFill[static_cast<std::size_t>(pair.first)]++)] = pair.second;
        // Most lists are short.
        for (std::size_t p = 0; p < positions; ++p) {
            std::int32_t* const begin = FLists.data() + FListStart[p];
            std::int32_t* const end = FLists.data() + FListStart[p + 1];
            if (end - begin > 16) {
                std::sort(begin, end);
                continue;
            }
            for (std::int32_t* i = begin + (begin != end ? 1 : 0); i < end; ++i) {
                const std::int32_t value = *i;
                std::int32_t* j = i;
                for (; j != begin && *(j - 1) > value; --j) *j = *(j - 1);
                *j = value;
            }
        }
        FListed = FChanges;
        for (const std::int32_t number : FTouchedNumbers) FTouched[static_cast<std::size_t>(number)] = 0;
        FTouchedNumbers.clear();
        FPatchable = true;
    }

    bool CountDivision()
    {
        if (++FDivisions <= MaxDivisions) return true;
        FOutcome.Fail(TextSplitError);
        return false;
    }

    // Whether anything changed.
    bool DivideOverlap(std::int32_t I, std::int32_t J)
    {
        TDGeometryCurve& a = *FGeometry.GetCurve(I);
        TDGeometryCurve& b = *FGeometry.GetCurve(J);
        const bool vertical = a.IsVertical();
        // Along a vertical line the pieces run upwards.
        if (vertical) {
            for (TDGeometryCurve* curve : {&a, &b})
                if (curve->Point2()->Y() < curve->Point1()->Y()) curve->SwapPoints();
            Of(I).Slope = a.Slope();
            Of(J).Slope = b.Slope();
            Of(I).Ends = EndsOf(a);
            Of(J).Ends = EndsOf(b);
        }
        const auto along = [vertical](const TDGeometryPoint* P) { return vertical ? P->Y() : P->X(); };
        std::array<TDGeometryPoint*, 4> ends{a.Point1(), a.Point2(), b.Point1(), b.Point2()};
        std::stable_sort(ends.begin(), ends.end(), [&](const TDGeometryPoint* P, const TDGeometryPoint* Q) {
            return along(P) < along(Q);
        });
        // The places along the line, each the first point object found there.
        std::vector<TDGeometryPoint*> places;
        const auto placeOf = [&places](const TDGeometryPoint* P) {
            for (std::size_t k = 0; k < places.size(); ++k)
                if (places[k] == P || places[k]->SamePoint(P)) return static_cast<std::int32_t>(k);
            return -1;
        };
        for (TDGeometryPoint* end : ends)
            if (placeOf(end) < 0) places.push_back(end);
        const std::int32_t a1 = placeOf(a.Point1()), a2 = placeOf(a.Point2());
        const std::int32_t b1 = placeOf(b.Point1()), b2 = placeOf(b.Point2());
        const std::int32_t start = std::max(a1, b1);
        const std::int32_t end = std::min(a2, b2);
        if (a1 >= a2 || b1 >= b2 || start >= end) return false;
        std::vector<std::pair<std::int32_t, std::int32_t>> outer;
        if (std::min(a1, b1) < start) outer.emplace_back(std::min(a1, b1), start);
        if (std::max(a2, b2) > end) outer.emplace_back(end, std::max(a2, b2));
        if (!CountDivision()) return false;

        // Curve I keeps the common stretch, curve J the first other part, a new curve the second.
        Unfile(I);
        a.SetPoint(1, places[static_cast<std::size_t>(start)]);
        a.SetPoint(2, places[static_cast<std::size_t>(end)]);
        File(I);
        Unfile(J);
        if (outer.empty()) {
            FGeometry.DeleteCurve(J);
            Deleted(J);
            return true;
        }
        b.SetPoint(1, places[static_cast<std::size_t>(outer[0].first)]);
        b.SetPoint(2, places[static_cast<std::size_t>(outer[0].second)]);
        File(J);
        if (outer.size() == 2) {
            TDGeometryCurve piece;
            piece.AddPoint(places[static_cast<std::size_t>(outer[1].first)]);
            piece.AddPoint(places[static_cast<std::size_t>(outer[1].second)]);
            if (!FGeometry.AddCurve(piece)) {
                FOutcome.Fail(TextMaxCurvesReached);
                return false;
            }
            Inserted(FGeometry.CurveCount());
            File(FGeometry.CurveCount());
        }
        return true;
    }

    // The first curve above I that curve I crosses, and where; 0 for none.
    std::int32_t FirstLaterCrossing(std::int32_t I, TDGeometryPoint& Crossing)
    {
        const TDGeometryCurve& a = *FGeometry.GetCurve(I);
        if (!IsComplete(a)) return 0;
        const TCurveEnds ends = Of(I).Ends;
        for (const std::int32_t j : LaterNear(I)) {
            // Most pairs fail the arithmetic at once.
            const TPlace& b = Of(j);
            double t = 0.0;
            if (EndsCrossWithin(ends, b.Ends, t) && CrossingWithin(a, *b.Curve, t, Crossing)) return j;
        }
        return 0;
    }

    // Whether anything changed.
    bool DivideCrossing(std::int32_t I, std::int32_t J, const TDGeometryPoint& Crossing)
    {
        const std::int32_t same = FGeometry.FindSamePoint(Crossing);
        if (same > 0) {
            TDGeometryPoint* point = FGeometry.GetPoint(same);
            if (!IsEndOf(*FGeometry.GetCurve(I), Crossing)) return DivideAt(I, point);
            if (!IsEndOf(*FGeometry.GetCurve(J), Crossing)) return DivideAt(J, point);
            return false;
        }
        if (!FGeometry.AddPoint(Crossing)) {
            FOutcome.Fail(TextMaxPointsReached);
            return false;
        }
        TDGeometryPoint* point = FGeometry.GetPoint(FGeometry.PointCount());
        // Curve J first: dividing curve I first would move curve J up.
        const bool dividedJ = DivideAt(J, point);
        if (FOutcome.Failed()) return false;
        const bool dividedI = DivideAt(I, point);
        return (dividedJ || dividedI) && FOutcome.Succeeded();
    }

    // Curve Index gives way, at its place, to its halves from its start to Point and from Point to
    // its end, each only where no equal curve is held yet. Whether anything changed.
    bool DivideAt(std::int32_t Index, TDGeometryPoint* Point)
    {
        TDGeometryCurve& curve = *FGeometry.GetCurve(Index);
        if (IsEndOf(curve, *Point)) return false;
        if (!CountDivision()) return false;
        TDGeometryCurve first, second;
        first.AddPoint(curve.Point1());
        first.AddPoint(Point);
        second.AddPoint(Point);
        second.AddPoint(curve.Point2());
        const bool keepFirst = FGeometry.FindEqualCurve(first) == 0;
        const bool keepSecond = FGeometry.FindEqualCurve(second) == 0;
        if (keepFirst && keepSecond && FGeometry.CurveCount() >= MaxGeometryCurves) {
            FOutcome.Fail(TextSplitError);
            return false;
        }
        Unfile(Index);
        if (!keepFirst && !keepSecond) {
            FGeometry.DeleteCurve(Index);
            Deleted(Index);
            return true;
        }
        if (keepFirst) {
            curve.SetPoint(2, Point);
        } else {
            curve.SetPoint(1, Point);
        }
        File(Index);
        if (keepFirst && keepSecond) {
            if (!FGeometry.InsertCurve(Index + 1, second)) {
                FOutcome.Fail(TextSplitError);
                return false;
            }
            Inserted(Index + 1);
            File(Index + 1);
        }
        return true;
    }

    TDGeometry& FGeometry;
    TOutcome& FOutcome;
    // By position (from 1) the number of the curve there, and by number what the division
    // keeps of it.
    std::vector<std::int32_t> FNumberAt;
    std::vector<TPlace> FPlaces;
    // Numbers of deleted curves, for the curves that divisions add.
    std::vector<std::int32_t> FFree;
    TBoxGrid FGrid;
    // The boxes by number as FileCurves files them, where FComplete holds a nonzero.
    std::vector<TCurveBox> FBoxes;
    std::vector<char> FComplete;
    std::vector<std::int32_t> FLater;
    // The later near curves of every position, as they stood at change FListed: those of
    // position p in FLists from FListStart[p] on.
    std::uint64_t FChanges = 0;
    std::uint64_t FListed = std::numeric_limits<std::uint64_t>::max();
    // The change at which FPairs were collected.
    std::uint64_t FPaired = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::int32_t> FListStart;
    std::vector<std::int32_t> FLists;
    std::vector<std::int32_t> FFill;
    // The pairs of FListed by position, the lower first, off the PL-lines.
    std::vector<std::pair<std::int32_t, std::int32_t>> FPairs;
    // The pairs of the last collection with Alike, on the PL-lines or off them, whose ends lie
    // close enough for the same curve.
    std::vector<std::pair<std::int32_t, std::int32_t>> FAlike;
    std::vector<std::int32_t> FDoomed;
    // Since the lists were made, while FPatchable: the numbers of the curves that changed (flagged
    // in FTouched); of the lists, the number at each position and the position of each number.
    static constexpr std::size_t MaxPatched = 32;
    bool FPatchable = false;
    std::vector<char> FTouched;
    std::vector<std::int32_t> FTouchedNumbers;
    std::vector<std::int32_t> FListedNumberAt;
    std::vector<std::int32_t> FListedPosition;
    std::int64_t FDivisions = 0;
    bool FActed = false;
};

// Tells, without dividing, whether a division of the curves would change nothing, from the record
// of the last division that changed nothing.
//
// Every test of the division reads of two curves only the co-ordinates of their ends, whether
// the ends are PL-line points, whether the curves lie on a PL-line, and which of them comes
// first; whether two curves are near (their widened boxes meet) is read from the same. Of one
// curve its orientation and its check of points read its ends alone. A division that changed
// nothing tested every curve and every near pair of the curves as they were at its end: all
// passed. A curve that reads now as a curve of that record did, and in the record's order
// relative to the other such curves, passes as it did, and so does every near pair of two such
// curves. What is left to test are the other curves, and the near pairs with at least one of
// them; when all of those pass as well, the division would test and pass every curve and every
// near pair, and change nothing. Where any test fails, the division itself runs.
class TQuietDivision {
    using TEntry = TDCurveDivisionRecord::TEntry;

public:
    // What the division, having changed nothing, leaves for the next one; none for a curve
    // that is not complete.
    static std::unique_ptr<TDCurveDivisionRecord> RecordOf(const TCurveDivision& Division)
    {
        auto record = std::make_unique<TDCurveDivisionRecord>();
        const std::int32_t count = Division.FGeometry.CurveCount();
        record->Entries.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (std::int32_t p = 1; p <= count; ++p) {
            const std::int32_t number = Division.NumberAt(p);
            const TCurveDivision::TPlace& place = Division.FPlaces[static_cast<std::size_t>(number)];
            if (!IsComplete(*place.Curve)) return nullptr;
            TEntry entry = EntryOf(*place.Curve, place.OnLine);
            PutBox(entry, Division.FGrid.BoxOf(number));
            record->Entries.push_back(entry);
        }
        return record;
    }

    // Whether a division of Geometry's curves (its boundaries gone) would change nothing; the
    // geometry's record then holds its curves as they are.
    static bool Verify(TDGeometry& Geometry)
    {
        const std::vector<TEntry>& old = Geometry.DivisionRecord->Entries;
        const std::int32_t count = Geometry.CurveCount();
        // At least the curves beyond the record's count have changed.
        if (2 * (static_cast<std::int64_t>(count) - static_cast<std::int64_t>(old.size())) > count)
            return false;
        std::vector<char> onLine(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
        for (std::int32_t k = 1; k <= Geometry.PLLineCount(); ++k) {
            for (const TDGeometryCurve* curve : Geometry.GetPLLine(k)->Curves()) {
                const std::int32_t index = Geometry.IndexOfCurve(curve);
                if (index > 0) onLine[static_cast<std::size_t>(index)] = 1;
            }
        }
        const auto oldCount = static_cast<std::int32_t>(old.size());
        // The curves that read as the entries at their own places: the search below would find
        // each in the next entry and keep what the record holds.
        std::int32_t same = 0;
        for (const std::int32_t prefix = std::min(count, oldCount); same < prefix; ++same) {
            const TDGeometryCurve& curve = *Geometry.GetCurve(same + 1);
            if (!IsComplete(curve)) break;
            const TEntry& kept = old[static_cast<std::size_t>(same)];
            if (!IsEntryOf(kept, curve, onLine[static_cast<std::size_t>(same) + 1] != 0)) break;
        }
        if (same == count && same == oldCount) return true;
        auto fresh = std::make_unique<TDCurveDivisionRecord>();
        fresh->Entries.reserve(static_cast<std::size_t>(std::max(count, 0)));
        fresh->Entries.assign(old.begin(), old.begin() + same);
        // The positions of the curves that do not read as in the record.
        std::vector<std::int32_t> changed;
        // The record's entries by address, made when the searches onwards have cost about as much.
        std::vector<std::pair<std::uintptr_t, std::int32_t>> byCurve;
        const auto find = [&](std::uintptr_t Curve) {
            if (byCurve.empty()) {
                byCurve.reserve(old.size());
                for (std::size_t k = 0; k < old.size(); ++k)
                    byCurve.emplace_back(old[k].Curve, static_cast<std::int32_t>(k));
                std::sort(byCurve.begin(), byCurve.end());
            }
            const auto at = std::lower_bound(byCurve.begin(), byCurve.end(),
                                             std::pair<std::uintptr_t, std::int32_t>(Curve, -1));
            return at != byCurve.end() && at->first == Curve ? at->second : -1;
        };
        // The entry of the last curve that reads as in the record, and the curves since that
        // did not.
        std::int32_t last = same - 1;
        std::int32_t misses = 0;
        std::int64_t scans = 2 * static_cast<std::int64_t>(oldCount);
        for (std::int32_t p = same + 1; p <= count; ++p) {
            const TDGeometryCurve& curve = *Geometry.GetCurve(p);
            if (!IsComplete(curve)) return false;
            TEntry entry = EntryOf(curve, onLine[static_cast<std::size_t>(p)] != 0);
            // Mostly the next entry; a curve not found counts as changed, which only costs tests.
            std::int32_t k = -1;
            for (std::int32_t d = last + 1; d < std::min(oldCount, last + 1 + NearbyEntries); ++d) {
                if (old[static_cast<std::size_t>(d)].Curve == entry.Curve) {
                    k = d;
                    break;
                }
            }
            // After more than one curve not found, the curves may have lost a run of entries.
            for (std::int32_t d = last + 1 + NearbyEntries; k < 0 && misses >= 2 && d < oldCount && scans > 0;
                 ++d, --scans)
                if (old[static_cast<std::size_t>(d)].Curve == entry.Curve) k = d;
            if (k < 0 && misses >= 2 && scans <= 0) k = find(entry.Curve);
            if (k > last && ReadsAs(old[static_cast<std::size_t>(k)], entry)) {
                entry.Box = old[static_cast<std::size_t>(k)].Box;
                entry.BoxEverywhere = old[static_cast<std::size_t>(k)].BoxEverywhere;
                last = k;
                misses = 0;
            } else {
                ++misses;
                // What the orientation and the check of the points would do to it.
                if (curve.Point2()->X() < curve.Point1()->X() || !curve.CheckPoints(nullptr, p)) return false;
                PutBox(entry, CurveBoxOf(curve));
                changed.push_back(p);
                // Then the division itself costs little more.
                if (2 * changed.size() > static_cast<std::size_t>(count)) return false;
            }
            fresh->Entries.push_back(entry);
        }
        if (!changed.empty() && !ChangedPairsPass(Geometry, *fresh, onLine, changed)) return false;
        Geometry.DivisionRecord = std::move(fresh);
        return true;
    }

private:
    // How far past the last entry found a curve is looked for before the search by address.
    static constexpr std::int32_t NearbyEntries = 8;

    static TEntry EntryOf(const TDGeometryCurve& Curve, bool OnLine)
    {
        const TDGeometryPoint& a = *Curve.Point1();
        const TDGeometryPoint& b = *Curve.Point2();
        TEntry entry;
        entry.Curve = reinterpret_cast<std::uintptr_t>(&Curve);
        entry.Ends = {a.X(), a.Y(), a.Z(), b.X(), b.Y(), b.Z()};
        entry.FirstOnPLLine = a.UseKind == PointUsePLLine;
        entry.LastOnPLLine = b.UseKind == PointUsePLLine;
        entry.OnPLLine = OnLine;
        return entry;
    }

    // What the tests read of both alike; a co-ordinate that is not a number never is.
    static bool ReadsAs(const TEntry& A, const TEntry& B)
    {
        const std::array<double, 6>& a = A.Ends;
        const std::array<double, 6>& b = B.Ends;
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3] && a[4] == b[4] && a[5] == b[5] &&
               A.FirstOnPLLine == B.FirstOnPLLine && A.LastOnPLLine == B.LastOnPLLine &&
               A.OnPLLine == B.OnPLLine;
    }

    // Whether Entry is of Curve (complete), on a PL-line or not, and reads as EntryOf makes it now.
    static bool IsEntryOf(const TEntry& Entry, const TDGeometryCurve& Curve, bool OnLine)
    {
        const TEntry now = EntryOf(Curve, OnLine);
        return Entry.Curve == now.Curve && ReadsAs(Entry, now);
    }

    static void PutBox(TEntry& Entry, const TCurveBox& Box)
    {
        Entry.Box = {Box.X1, Box.Y1, Box.X2, Box.Y2};
        Entry.BoxEverywhere = Box.Everywhere;
    }

    static TCurveBox BoxOf(const TEntry& Entry)
    {
        TCurveBox box;
        box.X1 = Entry.Box[0];
        box.Y1 = Entry.Box[1];
        box.X2 = Entry.Box[2];
        box.Y2 = Entry.Box[3];
        box.Everywhere = Entry.BoxEverywhere;
        return box;
    }

    // Every near pair with a changed curve passes the tests of the division.
    static bool ChangedPairsPass(const TDGeometry& Geometry, const TDCurveDivisionRecord& Record,
                                 const std::vector<char>& OnLine, const std::vector<std::int32_t>& Changed)
    {
        std::vector<TCurveBox> boxes;
        boxes.reserve(Changed.size());
        TCurveBox reach;
        reach.X1 = reach.Y1 = std::numeric_limits<double>::max();
        reach.X2 = reach.Y2 = std::numeric_limits<double>::lowest();
        for (const std::int32_t p : Changed) {
            boxes.push_back(BoxOf(Record.Entries[static_cast<std::size_t>(p - 1)]));
            const TCurveBox& box = boxes.back();
            reach.Everywhere = reach.Everywhere || box.Everywhere;
            if (box.Everywhere) continue;
            reach.X1 = std::min(reach.X1, box.X1);
            reach.Y1 = std::min(reach.Y1, box.Y1);
            reach.X2 = std::max(reach.X2, box.X2);
            reach.Y2 = std::max(reach.Y2, box.Y2);
        }
        TBoxGrid grid;
        grid.Fill(boxes, std::vector<char>(boxes.size(), 1));
        bool pass = true;
        const auto test = [&](std::int32_t P, std::int32_t Q) {
            if (!pass) return;
            const std::int32_t first = std::min(P, Q);
            const std::int32_t second = std::max(P, Q);
            pass = PairPasses(*Geometry.GetCurve(first), *Geometry.GetCurve(second),
                              OnLine[static_cast<std::size_t>(first)] != 0 ||
                                  OnLine[static_cast<std::size_t>(second)] != 0);
        };
        grid.ForEachMeetingPair([&](std::int32_t A, std::int32_t B) {
            test(Changed[static_cast<std::size_t>(A)], Changed[static_cast<std::size_t>(B)]);
        });
        std::size_t next = 0;
        const auto count = static_cast<std::int32_t>(Record.Entries.size());
        for (std::int32_t p = 1; p <= count && pass; ++p) {
            if (next < Changed.size() && Changed[next] == p) {
                ++next;
                continue;
            }
            const TCurveBox box = BoxOf(Record.Entries[static_cast<std::size_t>(p - 1)]);
            if (!box.Everywhere && !reach.Everywhere && !box.Meets(reach)) continue;
            grid.ForEachNear(box, [&](std::int32_t N) { test(p, Changed[static_cast<std::size_t>(N)]); });
        }
        return pass;
    }

    // The tests of the division on two near curves, A the earlier: not equal, and, unless one
    // lies on a PL-line, neither overlapping nor crossing.
    static bool PairPasses(const TDGeometryCurve& A, const TDGeometryCurve& B, bool OnALine)
    {
        if (TCurveDivision::MayBeSameCurve(A, B) && A.SameCurve(B)) return false;
        if (OnALine) return true;
        const double slope = A.Slope();
        const double other = B.Slope();
        if ((other == slope || other == -slope) && !LevelsApart(EndsOf(A), EndsOf(B)) && A.Overlaps(B) &&
            TCurveDivision::OnOneLine(A, B))
            return false;
        double t = 0.0;
        TDGeometryPoint crossing;
        return !(CrossesWithin(A, B, t) && CrossingWithin(A, B, t, crossing));
    }
};

// Steps 1 to 5 of preparing the curves: boundaries gone, curves oriented, checked, without
// duplicates, overlaps and crossings.
void DivideCurves(TDGeometry& Geometry, TOutcome& Outcome)
{
    Geometry.DeleteAllBoundaries();
    // Most divisions follow one that changed nothing, on curves of which few have changed since;
    // what such a division can be spared, and why it then changes nothing, see TQuietDivision.
    if (Geometry.DivisionRecord && TQuietDivision::Verify(Geometry)) return;
    Geometry.DivisionRecord.reset();
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        TDGeometryCurve& curve = *Geometry.GetCurve(i);
        if (IsComplete(curve)) curve.OrientLeftToRight();
    }
    for (std::int32_t i = Geometry.CurveCount(); i >= 1; --i)
        if (!Geometry.GetCurve(i)->CheckPoints(nullptr, i)) Geometry.DeleteCurve(i);
    // The division deletes the curves equal to an earlier one first.
    TCurveDivision division(Geometry, Outcome);
    const auto survey = division.Survey();
    if (survey.Overlap) division.DivideOverlaps();
    if (Outcome.Succeeded() && (survey.Overlap || survey.Crossing)) division.DivideCrossings();
    if (Outcome.Succeeded() && !division.Acted())
        Geometry.DivisionRecord = TQuietDivision::RecordOf(division);
}

// --- The candidates and the walk ------------------------------------------------------------

struct TCandidate {
    TDGeometryCurve* Curve = nullptr;
    // Of a candidate that is not vertical, whose ends stay as they are once collected: what its
    // curve tells of its slope and of being vertical, kept at hand for the walk's searches.
    double Slope = 0.0;
    bool Upright = false;
    bool Vertical = false;
    bool Active = true;
    // On the boundary being walked.
    bool InWork = false;
};

// The curves that may still become part of a boundary, in curve order, and the walk that forms
// the boundaries from them bottom-up. Each search of the walk looks at the candidates filed at a
// position; where several qualify, the first in candidate order wins, as in a scan.
class TLayerWalk {
public:
    // Collects the candidates: every curve on no PL-line that passes its check, less those that
    // cannot lie on a path from the left limit to the right limit; then merges the points of the
    // candidates that are the same point.
    TLayerWalk(TDGeometry& Geometry, TOutcome& Outcome) : TLayerWalk(Geometry, Outcome, false) {}

    // What collecting the candidates does to the geometry, without a walk after it: the verticals
    // it turns and the points it merges.
    static void Collect(TDGeometry& Geometry, TOutcome& Outcome)
    {
        const TLayerWalk collected(Geometry, Outcome, true);
    }

private:
    // EffectsOnly: only what the collecting does to the geometry counts.
    TLayerWalk(TDGeometry& Geometry, TOutcome& Outcome, bool EffectsOnly)
        : FGeometry(Geometry), FOutcome(Outcome), FLeft(Geometry.XMin), FRight(Geometry.XMax)
    {
        const auto lineCurves = PLLineCurves(Geometry);
        const std::int32_t curveCount = Geometry.CurveCount();
        const auto curves = static_cast<std::size_t>(std::max(curveCount, 0));
        FCandidates.reserve(curves);
        // The geometry's numbers of the candidates' ends, two by candidate (see FEndNumbers), and
        // the ends for EndsApart, gathered while the curves are at hand.
        FEndNumbers.reserve(2 * curves);
        TApartSurvey survey(Geometry.PointCount(), 2 * curves);
        FEndNumbers.resize(2 * curves);
        std::size_t taken = 0;
        for (std::int32_t i = 1; i <= curveCount; ++i) {
            TDGeometryCurve* curve = Geometry.GetCurve(i);
            TCandidate candidate;
            if ((!lineCurves.empty() && lineCurves.count(curve)) ||
                !PassesCheck(*curve, i, candidate.Vertical))
                continue;
            candidate.Curve = curve;
            FAnyVertical = FAnyVertical || candidate.Vertical;
            FCandidates.push_back(candidate);
            const TDGeometryPoint* first = curve->Point1();
            const TDGeometryPoint* second = curve->Point2();
            const std::int32_t firstNumber = Geometry.IndexOfPoint(first);
            const std::int32_t secondNumber = Geometry.IndexOfPoint(second);
            FEndNumbers[taken++] = firstNumber;
            FEndNumbers[taken++] = secondNumber;
            survey.Note(firstNumber, first);
            survey.Note(secondNumber, second);
        }
        FEndNumbers.resize(taken);
        FActive = static_cast<std::int32_t>(FCandidates.size());
        FByObject = EndsApart(survey);
        FEndsFinite = FByObject && survey.Finite();
        // Without verticals nothing turns, and ends that lie apart merge nothing.
        if (EffectsOnly && FByObject && !FAnyVertical) return;
        FFiledFirstIsPoint1.assign(FCandidates.size(), true);
        // Only verticals turn.
        if (FAnyVertical) FTurnedAt.assign(FCandidates.size(), 0);
        if (!FByObject) FilePositions();
        LinkByPointObject(FEndNumbers);
        Filter();
        if (!FByObject) {
            FByPoint.Clear();
            MergePoints();
            // Merging renumbers the points; nothing asks for the numbers after it.
            FEndNumbers.clear();
        }
        for (std::int32_t id = 0, count = Count(); id < count; ++id) {
            TCandidate& c = FCandidates[static_cast<std::size_t>(id)];
            if (c.Vertical) continue;
            const TDGeometryPoint& p1 = *c.Curve->Point1();
            const TDGeometryPoint& p2 = *c.Curve->Point2();
            // As the curve's own queries answer them, now that the ends are final.
            c.Upright = std::fabs(p1.X() - p2.X()) < GeometrySameMargin;
            c.Slope = c.Upright ? (p1.Y() < p2.Y() ? VerticalSlope : -VerticalSlope)
                                : (p2.Y() - p1.Y()) / (p2.X() - p1.X());
            if (!c.Active) continue;
            if (AtLimit(p1.X(), FLeft)) FLeftIds.push_back(id);
            if (AtLimit(p2.X(), FRight)) FRightIds.push_back(id);
        }
    }

    // Curve.CheckPoints(nullptr, Number), and then whether the curve is vertical.
    static bool PassesCheck(const TDGeometryCurve& Curve, std::int32_t Number, bool& Vertical)
    {
        if (!Curve.PassesQuickCheck() && !Curve.CheckPoints(nullptr, Number)) return false;
        // As IsVertical answers it: a curve that passes has both ends.
        Vertical = std::fabs(Curve.Point1()->X() - Curve.Point2()->X()) < GeometrySameMargin;
        return true;
    }

public:
    double Left() const noexcept { return FLeft; }
    double Right() const noexcept { return FRight; }

    // Walks the candidates into boundaries, bottom-up, naming each new layer Name; then tidies
    // every boundary of the geometry.
    void GenerateBoundaries(const std::string& Name, bool LevelLines)
    {
        OrderLimitIds();
        std::int32_t current = -1;
        // The boundaries added here, from the first: the turns made before each and its candidates.
        const std::int32_t firstAdded = FGeometry.BoundaryCount();
        std::vector<std::int64_t> addedAfter;
        std::vector<std::size_t> addedFrom{0};
        std::vector<std::int32_t> addedIds;
        while (FOutcome.Succeeded() && FActive > 0) {
            const TStop stop = Walk(current);
            if (stop == TStop::Failed || stop == TStop::Finished) break;
            const std::int32_t activeBefore = FActive;
            const std::int32_t boundariesBefore = FGeometry.BoundaryCount();
            bool restart = true;
            const TDGeometryBoundary* last = FGeometry.GetBoundary(FGeometry.BoundaryCount() - 1);
            if (stop == TStop::DeadEnd) {
                DropDeadEnd();
            } else if (last && FWork.SameChain(*last)) {
                DropUnbranched();
            } else if (!FGeometry.AddBoundary(FWork)) {
                FOutcome.Fail(TextMaxBoundariesReached);
                break;
            } else {
                addedAfter.push_back(FTurns);
                addedIds.insert(addedIds.end(), FWorkIds.begin(), FWorkIds.end());
                addedFrom.push_back(addedIds.size());
                FGeometry.SetLayerMaterialName(FGeometry.BoundaryCount() - 1, Name);
                if (LevelLines) {
                    current = DropLevelLine();
                    restart = false;
                } else {
                    DropBelowNextBoundary();
                }
            }
            // Every round takes a candidate away or adds a boundary; one that did neither (its
            // curves were taken away before) takes the whole walk away. Only a round that adds a
            // boundary may cut the work boundary.
            if (FActive == activeBefore && FGeometry.BoundaryCount() == boundariesBefore) {
                for (const std::int32_t id : FWorkIds) Drop(id);
                restart = true;
            }
            if (restart) {
                ClearWork();
                current = -1;
            }
        }
        ClearWork();
        for (std::int32_t i = 0; i < FGeometry.BoundaryCount(); ++i) {
            // A boundary walked where the ends lie apart runs through shared point objects, of
            // candidates that pass the curve check either way round: it stays as the repair
            // leaves it until one of its verticals turns.
            const auto k = static_cast<std::size_t>(i - firstAdded);
            if (FByObject && i >= firstAdded && k < addedAfter.size() &&
                std::all_of(addedIds.begin() + static_cast<std::ptrdiff_t>(addedFrom[k]),
                            addedIds.begin() + static_cast<std::ptrdiff_t>(addedFrom[k + 1]),
                            [&](std::int32_t Id) { return TurnedAt(Id) <= addedAfter[k]; }))
                continue;
            FGeometry.GetBoundary(i)->Repair();
        }
    }

private:
    enum class TStop { Finished, Complete, DeadEnd, Failed };

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(FCandidates.size()); }
    TCandidate& At(std::int32_t Id) { return FCandidates[static_cast<std::size_t>(Id)]; }
    const TCandidate& At(std::int32_t Id) const { return FCandidates[static_cast<std::size_t>(Id)]; }

    // A vertical's number with the end it was filed by.
    static std::int32_t Tag(std::int32_t Id, std::int32_t End) { return Id * 2 + (End - 1); }

    // --- Searches (active candidates only) -------------------------------------------------------

    // Where a search looks: by the point's number when the candidates' ends lie apart, otherwise
    // in the cells that the point reaches. By number every candidate linked at the point has that
    // very point object at its end, the same point as the point exactly when the point is the
    // same point as itself (Meets).
    struct TSpot {
        const TDGeometryPoint& Point;
        std::int32_t Number = 0;
        bool Meets = false;
        TPositionFile::TReach Reach;
    };

    // IsSamePoint(&Point, Point) for an end of a candidate, where the searches go by number.
    bool IsItself(const TDGeometryPoint& Point) const
    {
        return FEndsFinite ||
               (std::isfinite(Point.X()) && std::isfinite(Point.Y()) && std::isfinite(Point.Z()));
    }

    TSpot SpotOf(const TDGeometryPoint& Point) const
    {
        if (FByObject)
            return TSpot{Point, FGeometry.IndexOfPoint(&Point), IsItself(Point), TPositionFile::TReach()};
        return TSpot{Point, 0, false, TPositionFile::TReach(Point)};
    }

    // The geometry's number of candidate Id's end End (1 or 2), as IndexOfPoint answers it.
    std::int32_t EndNumber(std::int32_t Id, std::int32_t End) const
    {
        return FEndNumbers[2 * static_cast<std::size_t>(Id) + static_cast<std::size_t>(End - 1)];
    }

    // SpotOf candidate Id's end End, its number known.
    TSpot SpotAt(std::int32_t Id, std::int32_t End) const
    {
        const TDGeometryCurve& curve = *At(Id).Curve;
        const TDGeometryPoint& point = End == 1 ? *curve.Point1() : *curve.Point2();
        if (FByObject) return TSpot{point, EndNumber(Id, End), IsItself(point), TPositionFile::TReach()};
        return TSpot{point, 0, false, TPositionFile::TReach(point)};
    }

    template <class F>
    void ForEachStartingAt(const TSpot& Spot, F&& Visit) const
    {
        ForEachWithEndAt(Spot, true, Visit);
    }

    template <class F>
    void ForEachEndingAt(const TSpot& Spot, F&& Visit) const
    {
        ForEachWithEndAt(Spot, false, Visit);
    }

    // The active non-vertical candidates whose first (or second) end is the point of Spot.
    template <class F>
    void ForEachWithEndAt(const TSpot& Spot, bool First, F&& Visit) const
    {
        const auto test = [&](std::int32_t Id) {
            const TCandidate& c = At(Id);
            if (c.Active && IsSamePoint(First ? c.Curve->Point1() : c.Curve->Point2(), Spot.Point)) Visit(Id);
        };
        if (!FByObject)
            (First ? FStarts : FEnds).ForEachNear(Spot.Reach, test);
        else if (Spot.Meets)
            FByPoint.ForEach(Spot.Number, First, [&](std::int32_t Id) {
                if (At(Id).Active) Visit(Id);
            });
    }

    // Visit (Id, the vertical's other end) for every vertical with an end at Point.
    template <class F>
    void ForEachVerticalAt(const TSpot& Spot, F&& Visit) const
    {
        const auto test = [&](std::int32_t Id, bool FiledFirst) {
            const TCandidate& c = At(Id);
            if (!c.Active) return;
            // Its ends may have been exchanged since it was filed: test the end filed.
            const TDGeometryPoint* a = c.Curve->Point1();
            const TDGeometryPoint* b = c.Curve->Point2();
            const TDGeometryPoint* filed =
                FiledFirst == FFiledFirstIsPoint1[static_cast<std::size_t>(Id)] ? a : b;
            const TDGeometryPoint* other = filed == a ? b : a;
            if (FByObject ? Spot.Meets : IsSamePoint(filed, Spot.Point)) Visit(Id, *other);
        };
        if (FByObject) {
            if (!Spot.Meets) return;
            FVerticalsByPoint.ForEach(Spot.Number, true, [&](std::int32_t Id) { test(Id, true); });
            FVerticalsByPoint.ForEach(Spot.Number, false, [&](std::int32_t Id) { test(Id, false); });
        } else {
            FVerticals.ForEachNear(Spot.Reach,
                                   [&](std::int32_t Tagged) { test(Tagged / 2, Tagged % 2 == 0); });
        }
    }

    // Another candidate continues from candidate Id's end End: one starts there, or a vertical
    // has an end there.
    bool HasContinuation(std::int32_t Id, std::int32_t End) const
    {
        if (!FCounts.empty()) return CountedAt(Id, End, &TEndCount::Starts, 1);
        const TDGeometryPoint& Point = End == 1 ? *At(Id).Curve->Point1() : *At(Id).Curve->Point2();
        if (FByPoint.Any(EndNumber(Id, End), true, [&](std::int32_t Other) {
                const TCandidate& c = At(Other);
                return Other != Id && c.Active && IsSamePoint(c.Curve->Point1(), Point);
            }))
            return true;
        bool found = false;
        const TSpot spot = SpotAt(Id, End);
        // By number the quick answer was the whole search.
        if (!FByObject) ForEachStartingAt(spot, [&](std::int32_t Other) { found = found || Other != Id; });
        if (!found)
            ForEachVerticalAt(
                spot, [&](std::int32_t Other, const TDGeometryPoint&) { found = found || Other != Id; });
        return found;
    }

    // Another candidate leads to candidate Id's end End: one ends there, or a vertical has an end
    // there.
    bool HasPredecessor(std::int32_t Id, std::int32_t End) const
    {
        if (!FCounts.empty()) return CountedAt(Id, End, &TEndCount::Ends, 2);
        const TDGeometryPoint& Point = End == 1 ? *At(Id).Curve->Point1() : *At(Id).Curve->Point2();
        if (FByPoint.Any(EndNumber(Id, End), false, [&](std::int32_t Other) {
                const TCandidate& c = At(Other);
                return Other != Id && c.Active && IsSamePoint(c.Curve->Point2(), Point);
            }))
            return true;
        bool found = false;
        const TSpot spot = SpotAt(Id, End);
        // By number the quick answer was the whole search.
        if (!FByObject) ForEachEndingAt(spot, [&](std::int32_t Other) { found = found || Other != Id; });
        if (!found)
            ForEachVerticalAt(
                spot, [&](std::int32_t Other, const TDGeometryPoint&) { found = found || Other != Id; });
        return found;
    }

    // From Point, through verticals that go on upwards (Up) or downwards, some candidate off the
    // work boundary runs on to the right (Right) or comes in from the left.
    bool PathGoesOn(const TDGeometryPoint& Point, bool Up, std::int32_t From, bool Right) const
    {
        const TDGeometryPoint* at = &Point;
        std::int32_t from = From;
        for (std::int32_t steps = 0; steps <= Count(); ++steps) {
            bool found = false;
            const auto offWork = [&](std::int32_t Id) { found = found || !At(Id).InWork; };
            const TSpot spot = SpotOf(*at);
            if (Right)
                ForEachStartingAt(spot, offWork);
            else
                ForEachEndingAt(spot, offWork);
            if (found) return true;
            std::int32_t next = -1;
            const TDGeometryPoint* nextAt = nullptr;
            ForEachVerticalAt(spot, [&](std::int32_t Id, const TDGeometryPoint& Other) {
                if (Id == from || At(Id).InWork || (next >= 0 && next < Id)) return;
                if (Up ? Other.Y() > at->Y() : Other.Y() < at->Y()) {
                    next = Id;
                    nextAt = &Other;
                }
            });
            if (next < 0) return false;
            at = nextAt;
            from = next;
        }
        return false;
    }

    // --- Collecting ----------------------------------------------------------------------------

    // Whether candidate Id can lie on a path from the left limit to the right limit. A vertical
    // may be passed in either direction; it stays when it connects in one of them.
    bool Connects(std::int32_t Id) const
    {
        const TCandidate& c = At(Id);
        const TDGeometryPoint& p1 = *c.Curve->Point1();
        const TDGeometryPoint& p2 = *c.Curve->Point2();
        if (c.Vertical) {
            if (AtLimit(p1.X(), FLeft) || AtLimit(p1.X(), FRight)) return false;
            return (HasPredecessor(Id, 1) && HasContinuation(Id, 2)) ||
                   (HasPredecessor(Id, 2) && HasContinuation(Id, 1));
        }
        if (!FCounts.empty()) {
            // What HasContinuation(Id, 2) and HasPredecessor(Id, 1) answer from the counts.
            const std::int32_t first = EndNumber(Id, 1);
            const std::int32_t second = EndNumber(Id, 2);
            const TEndCount& atFirst = FCounts[static_cast<std::size_t>(first)];
            const TEndCount& atSecond = FCounts[static_cast<std::size_t>(second)];
            const std::int32_t ownAtSecond = c.Active && first == second ? 1 : 0;
            const std::int32_t ownAtFirst = c.Active && second == first ? 1 : 0;
            return (AtLimit(p2.X(), FRight) ||
                    (IsItself(p2) && (atSecond.Starts - ownAtSecond > 0 || atSecond.Verticals > 0))) &&
                   (AtLimit(p1.X(), FLeft) ||
                    (IsItself(p1) && (atFirst.Ends - ownAtFirst > 0 || atFirst.Verticals > 0)));
        }
        return (AtLimit(p2.X(), FRight) || HasContinuation(Id, 2)) &&
               (AtLimit(p1.X(), FLeft) || HasPredecessor(Id, 1));
    }

    // Where the searches go by number, the active candidates by the numbers of their ends: the
    // ones not vertical that start there and that end there, and the ends of verticals there.
    struct TEndCount {
        std::int32_t Starts = 0;
        std::int32_t Ends = 0;
        std::int32_t Verticals = 0;
    };

    // Counts the active candidates at their ends' numbers into FCounts, by Step (1 or -1).
    void CountEnds(std::int32_t Id, std::int32_t Step)
    {
        const TCandidate& c = At(Id);
        TEndCount& first = FCounts[static_cast<std::size_t>(EndNumber(Id, 1))];
        TEndCount& second = FCounts[static_cast<std::size_t>(EndNumber(Id, 2))];
        if (c.Vertical) {
            first.Verticals += Step;
            second.Verticals += Step;
        } else {
            first.Starts += Step;
            second.Ends += Step;
        }
    }

    // The answer of the searches by number to HasContinuation (Side Starts, Own 1) or to
    // HasPredecessor (Side Ends, Own 2) from the counts: some active candidate other than Id is
    // linked there, and the point is the same point as itself, as every linked end then is.
    bool CountedAt(std::int32_t Id, std::int32_t End, std::int32_t TEndCount::*Side, std::int32_t Own) const
    {
        const TCandidate& c = At(Id);
        const TDGeometryPoint& point = End == 1 ? *c.Curve->Point1() : *c.Curve->Point2();
        if (!IsItself(point)) return false;
        const std::int32_t number = EndNumber(Id, End);
        const TEndCount& count = FCounts[static_cast<std::size_t>(number)];
        std::int32_t side = count.*Side;
        std::int32_t verticals = count.Verticals;
        if (c.Active && c.Vertical) {
            verticals -= (EndNumber(Id, 1) == number ? 1 : 0) + (EndNumber(Id, 2) == number ? 1 : 0);
        } else if (c.Active && EndNumber(Id, Own) == number) {
            --side;
        }
        return side > 0 || verticals > 0;
    }

    // Removes, until none is left, every candidate that does not connect. Whether a candidate
    // connects depends only on which others are left (a vertical counts at either end whichever
    // way it runs), so removing them one by one as their neighbours go gives what repeated whole
    // passes give.
    void Filter()
    {
        // By number the links answer what the counts do, each at a cost that grows with them.
        if (FByObject) {
            FCounts.assign(static_cast<std::size_t>(FGeometry.PointCount()) + 1, TEndCount());
            for (std::int32_t id = 0, count = Count(); id < count; ++id)
                if (At(id).Active) CountEnds(id, 1);
            // Before any candidate goes, every one is counted where it is linked.
            FLinkedAt.resize(FCounts.size());
            for (std::size_t n = 0, numbers = FCounts.size(); n < numbers; ++n) {
                const TEndCount& count = FCounts[n];
                FLinkedAt[n] = static_cast<std::uint8_t>(LinkedStart * std::min(count.Starts, 2) +
                                                         LinkedEnd * std::min(count.Ends, 2) +
                                                         (count.Verticals > 0 ? LinkedVertical : 0));
            }
        }
        // The candidates in order, each followed by the ones its going asks again, the last asked
        // first. Queued: not yet reached in order, or waiting to be asked again.
        std::vector<std::int32_t> pending;
        std::vector<char> queued(FCandidates.size(), 1);
        const auto ask = [&](std::int32_t Id) {
            queued[static_cast<std::size_t>(Id)] = 0;
            if (!At(Id).Active || Connects(Id)) return;
            if (!FCounts.empty()) CountEnds(Id, -1);
            Drop(Id);
            const auto requeue = [&](std::int32_t Other) {
                if (!queued[static_cast<std::size_t>(Other)]) {
                    queued[static_cast<std::size_t>(Other)] = 1;
                    pending.push_back(Other);
                }
            };
            for (const std::int32_t end : {1, 2}) {
                const TSpot spot = SpotAt(Id, end);
                ForEachStartingAt(spot, requeue);
                ForEachEndingAt(spot, requeue);
                ForEachVerticalAt(spot, [&](std::int32_t Other, const TDGeometryPoint&) { requeue(Other); });
            }
        };
        for (std::int32_t next = 0, count = Count(); next < count; ++next) {
            ask(next);
            while (!pending.empty()) {
                const std::int32_t id = pending.back();
                pending.pop_back();
                ask(id);
            }
        }
        // A vertical that connects only the other way round is turned.
        for (std::int32_t id = 0; id < Count() && FAnyVertical; ++id) {
            TCandidate& c = At(id);
            if (!c.Active || !c.Vertical) continue;
            if (HasPredecessor(id, 1) && HasContinuation(id, 2)) continue;
            TurnVertical(id);
        }
        FCounts.clear();
        FCounts.shrink_to_fit();
    }

    // The candidates that are not vertical by the geometry's number of their first and last point
    // objects (Numbers, two by candidate), for the searches while the points stay as they are; the
    // verticals too when the searches go by number.
    void LinkByPointObject(const std::vector<std::int32_t>& Numbers)
    {
        FByPoint.Reset(FGeometry.PointCount(), Count());
        // Without verticals their links stay empty, which links nothing at any point.
        if (FByObject && FAnyVertical) FVerticalsByPoint.Reset(FGeometry.PointCount(), Count());
        for (std::int32_t id = Count() - 1; id >= 0; --id) {
            const TCandidate& c = At(id);
            TPointLinks& links = c.Vertical ? FVerticalsByPoint : FByPoint;
            if (c.Vertical && !FByObject) continue;
            const auto k = 2 * static_cast<std::size_t>(id);
            links.Link(Numbers[k], true, id);
            links.Link(Numbers[k + 1], false, id);
        }
    }

    // What FLinkedAt holds by number: the candidates not vertical linked to start there and to end
    // there, each counted up to two (two for more), and whether a vertical is linked there.
    static constexpr std::uint8_t LinkedStart = 1;
    static constexpr std::uint8_t LinkedEnd = 4;
    static constexpr std::uint8_t LinkedVertical = 16;

    // Where the searches go by number: nothing but the work boundary's own curves is linked at
    // its point K, the curve before it ending there and the curve after it starting there (none
    // at either end of the boundary). Each search there finds none but curves of the work
    // boundary: a curve after that is not vertical starts at that very number, as one found
    // from there does, and one before ends at it.
    bool OnlyWorkAt(std::int32_t K) const
    {
        if (FLinkedAt.empty() || FWorkIds.empty()) return false;
        const std::int32_t m = FWork.CurveCount();
        const std::int32_t number =
            K == 0 ? EndNumber(FWorkIds.front(), 1) : EndNumber(FWorkIds[static_cast<std::size_t>(K - 1)], 2);
        if (number < 1 || static_cast<std::size_t>(number) >= FLinkedAt.size()) return false;
        const auto expected = static_cast<std::uint8_t>((K < m ? LinkedStart : 0) + (K > 0 ? LinkedEnd : 0));
        return FLinkedAt[static_cast<std::size_t>(number)] == expected;
    }

    // An end for the test that no two lie at the same position: the column and the row of its
    // square, and the point. Small, since the sort moves it twice; the few ends in neighbouring
    // squares are compared through their points.
    struct TApartEnd {
        std::uint32_t Column;
        std::uint32_t Row;
        const TDGeometryPoint* Point;
    };

    // The co-ordinates that the squares cover.
    static constexpr double ApartLimit = 1e12;

    // The candidates' ends for EndsApart, noted in the order of the candidates and their ends:
    // each point once, those of covered positions with the lowest and highest of their
    // co-ordinates.
    class TApartSurvey {
    public:
        // Room for Ends ends, of at most PointCount points.
        TApartSurvey(std::int32_t PointCount, std::size_t Ends)
            : FSeen(static_cast<std::size_t>(std::max(PointCount, 0)) + 1, 0),
              FEnds(std::make_unique_for_overwrite<TApartEnd[]>(std::min(Ends, FSeen.size())))
        {}

        void Note(std::int32_t Number, const TDGeometryPoint* End)
        {
            if (FUnheld) return;
            if (Number <= 0) {
                FUnheld = true;
                return;
            }
            char& known = FSeen[static_cast<std::size_t>(Number)];
            if (known) return;
            known = 1;
            Add(End);
        }

        // Some end is no point that the geometry holds.
        bool Unheld() const noexcept { return FUnheld; }
        // Of ends that the geometry holds: every co-ordinate of each is a number.
        bool Finite() const noexcept { return FFinite; }

        std::span<TApartEnd> Ends() noexcept { return {FEnds.get(), FCount}; }

    private:
        friend class TLayerWalk;

        // A point noted for the first time.
        void Add(const TDGeometryPoint* End)
        {
            const double x = End->X();
            const double y = End->Y();
            FFinite = FFinite && std::isfinite(End->Z());
            if (!(std::fabs(x) <= ApartLimit && std::fabs(y) <= ApartLimit)) {
                // A position with no number is the same position as none.
                if (std::isfinite(x) && std::isfinite(y))
                    FFar.push_back(End);
                else
                    FFinite = false;
                return;
            }
            FLowX = std::min(FLowX, x);
            FHighX = std::max(FHighX, x);
            FLowY = std::min(FLowY, y);
            FHighY = std::max(FHighY, y);
            // Each point once: no more than the room made.
            FEnds[FCount++] = {0, 0, End};
        }

        std::vector<char> FSeen;
        std::unique_ptr<TApartEnd[]> FEnds;
        std::size_t FCount = 0;
        std::vector<const TDGeometryPoint*> FFar;
        // Until the first end: no bounds, which its co-ordinates replace.
        double FLowX = std::numeric_limits<double>::infinity();
        double FHighX = -std::numeric_limits<double>::infinity();
        double FLowY = std::numeric_limits<double>::infinity();
        double FHighY = -std::numeric_limits<double>::infinity();
        bool FUnheld = false;
        bool FFinite = true;
    };

    // Whether the ends of the candidates (noted in Survey) are points that the geometry holds, no
    // two of them at the same position (whatever they are used for). Then the only point that is
    // the same point as a candidate's end is that point object itself, now and while the walk
    // marks the boundaries' points: the searches go by the points' numbers, and no points merge.
    static bool EndsApart(TApartSurvey& Survey)
    {
        if (Survey.Unheld()) return false;
        return NoneAtOnePosition(Survey);
    }

    // The scale that numbers the squares along one axis, from 0 at the lowest co-ordinate Low: at
    // least a hundredth wide, far wider than twice the same-point margin, and wider where the
    // ends (Count of them) spread so far that they would not number four for every end.
    static double SquareScale(double Low, double High, std::size_t Count)
    {
        const double most = 4.0 * static_cast<double>(Count);
        return High - Low > 0 ? std::min(100.0, most / (High - Low)) : 100.0;
    }

    // The square of a co-ordinate: rising with it (a difference and a product, both rounded, then
    // the floor), so that the highest co-ordinate has the highest square.
    static std::uint32_t SquareOf(double Coordinate, double Low, double Scale)
    {
        return static_cast<std::uint32_t>((Coordinate - Low) * Scale);
    }

    // The ends of Survey numbered by square, by column, and by row within a column: counted out
    // by row and then by column, the order of equal keys kept; no comparisons to mispredict.
    // ColumnEnds[c] becomes the first end past column c (one more column than there are, with
    // no ends).
    static void SortBySquare(TApartSurvey& Survey, std::vector<std::uint32_t>& ColumnEnds)
    {
        const std::span<TApartEnd> ends = Survey.Ends();
        if (ends.empty()) return;
        const double scaleX = SquareScale(Survey.FLowX, Survey.FHighX, ends.size());
        const double scaleY = SquareScale(Survey.FLowY, Survey.FHighY, ends.size());
        const std::uint32_t columns = SquareOf(Survey.FHighX, Survey.FLowX, scaleX);
        const std::uint32_t rows = SquareOf(Survey.FHighY, Survey.FLowY, scaleY);
        std::vector<std::uint32_t> columnStarts(static_cast<std::size_t>(columns) + 2, 0);
        std::vector<std::uint32_t> rowStarts(static_cast<std::size_t>(rows) + 2, 0);
        for (TApartEnd& end : ends) {
            end.Column = SquareOf(end.Point->X(), Survey.FLowX, scaleX);
            end.Row = SquareOf(end.Point->Y(), Survey.FLowY, scaleY);
            ++columnStarts[static_cast<std::size_t>(end.Column) + 1];
            ++rowStarts[static_cast<std::size_t>(end.Row) + 1];
        }
        for (std::size_t c = 1; c < columnStarts.size(); ++c) columnStarts[c] += columnStarts[c - 1];
        for (std::size_t r = 1; r < rowStarts.size(); ++r) rowStarts[r] += rowStarts[r - 1];
        const auto spare = std::make_unique_for_overwrite<TApartEnd[]>(ends.size());
        for (const TApartEnd& end : ends) spare[rowStarts[end.Row]++] = end;
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const TApartEnd& end = spare[k];
            ends[columnStarts[end.Column]++] = end;
        }
        // Each start has moved on to the next column's; the total past the last stays.
        ColumnEnds = std::move(columnStarts);
    }

    // Whether no two of the distinct points of Survey, its ends (of covered positions) and its far
    // ones (beyond them), are at the same position. Two at the same position lie less than twice
    // the same-point margin apart along both axes, so in the same square or in neighbouring ones:
    // by column and row, each end needs testing only against those that follow it in its column
    // up to the next row, and against those of the next column from the row below to the row
    // above.
    static bool NoneAtOnePosition(TApartSurvey& Survey)
    {
        const std::span<const TApartEnd> Ends = Survey.Ends();
        const std::vector<const TDGeometryPoint*>& Far = Survey.FFar;
        const auto same = [](const TDGeometryPoint* A, const TDGeometryPoint* B) {
            return A->TDGeometryPoint::SamePosition(B);
        };
        for (std::size_t i = 0; i < Far.size(); ++i) {
            for (std::size_t j = i + 1; j < Far.size(); ++j)
                if (same(Far[i], Far[j])) return false;
            for (const TApartEnd& end : Ends)
                if (same(Far[i], end.Point)) return false;
        }
        std::vector<std::uint32_t> columnEnds;
        SortBySquare(Survey, columnEnds);
        const std::size_t count = Ends.size();
        // The first end past the column of end i, the first past the next column, and where the
        // search in the next column starts.
        std::size_t next = 0;
        std::size_t nextEnd = 0;
        std::size_t from = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const TApartEnd& a = Ends[i];
            if (i == next) {
                next = columnEnds[a.Column];
                nextEnd = columnEnds[static_cast<std::size_t>(a.Column) + 1];
                from = next;
            }
            for (std::size_t j = i + 1; j < next && Ends[j].Row <= a.Row + 1; ++j)
                if (same(a.Point, Ends[j].Point)) return false;
            // The rows rise along the column: what lies too low for this end does for the later.
            while (from < nextEnd && Ends[from].Row + 1 < a.Row) ++from;
            for (std::size_t j = from; j < nextEnd && Ends[j].Row <= a.Row + 1; ++j)
                if (same(a.Point, Ends[j].Point)) return false;
        }
        return true;
    }

    // The candidates by the positions of their ends, for the searches where ends may lie at the
    // same position.
    void FilePositions()
    {
        const auto verticals = static_cast<std::size_t>(std::count_if(
            FCandidates.begin(), FCandidates.end(), [](const TCandidate& C) { return C.Vertical; }));
        FVerticals.Reserve(2 * verticals);
        FStarts.Reserve(FCandidates.size() - verticals);
        FEnds.Reserve(FCandidates.size() - verticals);
        for (std::int32_t id = 0; id < Count(); ++id) {
            const TCandidate& c = FCandidates[static_cast<std::size_t>(id)];
            if (c.Vertical) {
                FVerticals.Add(*c.Curve->Point1(), Tag(id, 1));
                FVerticals.Add(*c.Curve->Point2(), Tag(id, 2));
            } else {
                FStarts.Add(*c.Curve->Point1(), id);
                FEnds.Add(*c.Curve->Point2(), id);
            }
        }
    }

    // The count of the turn that last turned candidate Id (0: none).
    std::int64_t TurnedAt(std::int32_t Id) const
    {
        return FTurnedAt.empty() ? 0 : FTurnedAt[static_cast<std::size_t>(Id)];
    }

    void TurnVertical(std::int32_t Id)
    {
        FTurnedAt[static_cast<std::size_t>(Id)] = ++FTurns;
        At(Id).Curve->SwapPoints();
        if (!FEndNumbers.empty())
            std::swap(FEndNumbers[2 * static_cast<std::size_t>(Id)],
                      FEndNumbers[2 * static_cast<std::size_t>(Id) + 1]);
        FFiledFirstIsPoint1[static_cast<std::size_t>(Id)] =
            !FFiledFirstIsPoint1[static_cast<std::size_t>(Id)];
    }

    // Every later candidate's point that is the same point as an earlier candidate's becomes that
    // earlier point object; every curve of the geometry that used the replaced point is turned to
    // the kept one first, so that deleting the replaced point takes no curve with it.
    void MergePoints()
    {
        // Filed when the first point is replaced: until then no curve has changed.
        std::unordered_map<const TDGeometryPoint*, std::vector<TDGeometryCurve*>> users;
        bool usersFiled = false;
        const auto fileUsers = [&] {
            usersFiled = true;
            for (std::int32_t i = 1; i <= FGeometry.CurveCount(); ++i) {
                TDGeometryCurve* curve = FGeometry.GetCurve(i);
                for (std::int32_t k = 1; k <= curve->PointCount(); ++k)
                    if (const TDGeometryPoint* point = curve->GetPoint(k)) users[point].push_back(curve);
            }
        };
        TPositionFile keptFile;
        keptFile.Reserve(2 * static_cast<std::size_t>(FActive));
        std::vector<TDGeometryPoint*> kept;
        std::vector<TDGeometryPoint*> replaced;
        for (const TCandidate& c : FCandidates) {
            if (!c.Active) continue;
            for (std::int32_t end = 1; end <= 2; ++end) {
                TDGeometryPoint* point = c.Curve->GetPoint(end);
                std::int32_t first = -1;
                keptFile.ForEachNear(*point, [&](std::int32_t K) {
                    if ((first < 0 || K < first) && IsSamePoint(kept[static_cast<std::size_t>(K)], *point))
                        first = K;
                });
                if (first < 0) {
                    keptFile.Add(*point, static_cast<std::int32_t>(kept.size()));
                    kept.push_back(point);
                    continue;
                }
                TDGeometryPoint* keep = kept[static_cast<std::size_t>(first)];
                if (keep == point) continue;
                if (!usersFiled) fileUsers();
                auto& moving = users[point];
                auto& staying = users[keep];
                for (TDGeometryCurve* user : moving) {
                    for (std::int32_t k = 1; k <= user->PointCount(); ++k)
                        if (user->GetPoint(k) == point) user->SetPoint(k, keep);
                    staying.push_back(user);
                }
                users.erase(point);
                replaced.push_back(point);
            }
        }
        std::vector<std::int32_t> indices;
        for (const TDGeometryPoint* point : replaced)
            if (const std::int32_t index = FGeometry.IndexOfPoint(point);
                index > 0 && FGeometry.IsPointUnused(point))
                indices.push_back(index);
        std::sort(indices.begin(), indices.end(), std::greater<>());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        for (const std::int32_t index : indices) FGeometry.DeletePoint(index);
    }

    void Drop(std::int32_t Id)
    {
        TCandidate& c = At(Id);
        if (!c.Active) return;
        c.Active = false;
        --FActive;
    }

    // --- The walk ------------------------------------------------------------------------------

    // Walks on from Current (none: from the left limit) until nothing follows.
    TStop Walk(std::int32_t& Current)
    {
        for (;;) {
            bool turned = false;
            const std::int32_t next = FindNext(Current, turned);
            if (next < 0) {
                if (Current < 0) return TStop::Finished;
                return AtLimit(FWork.LastPoint()->X(), FRight) ? TStop::Complete : TStop::DeadEnd;
            }
            // Coming back to a curve of the walk would go round for ever.
            if (At(next).InWork) {
                FOutcome.Fail(TextConversionError);
                return TStop::Failed;
            }
            if (!FWork.AddCurve(At(next).Curve)) {
                FOutcome.Fail(TextMaxBoundaryCurvesReached);
                return TStop::Failed;
            }
            if (turned) TurnVertical(next);
            At(next).InWork = true;
            FWorkIds.push_back(next);
            Current = next;
        }
    }

    // The next curve: from the left limit the one that starts lowest (the lower slope on equal
    // height); from the end of the current curve the one of lowest slope, where a vertical that
    // ends there is turned round and counts only when a path goes on to the right from its far
    // end. Ties go to the first candidate. Turned tells that the found vertical must be turned.
    std::int32_t FindNext(std::int32_t Current, bool& Turned)
    {
        Turned = false;
        std::int32_t best = -1;
        double bestSlope = 0.0;
        if (Current < 0) {
            // The first active one in the order of their starts: candidates only ever go.
            while (FLowestLeftAt < FLowestLeft.size() && !At(FLowestLeft[FLowestLeftAt]).Active)
                ++FLowestLeftAt;
            return FLowestLeftAt < FLowestLeft.size() ? FLowestLeft[FLowestLeftAt] : -1;
        }
        const TSpot spot = SpotAt(Current, 2);
        // By number without a vertical there: the candidates that start there, linked in their
        // order.
        if (FByObject && NoVerticalLinkedAt(spot.Number)) {
            ForEachStartingAt(spot, [&](std::int32_t Id) {
                const double slope = SlopeOf(Id);
                if (best < 0 || slope < bestSlope) {
                    best = Id;
                    bestSlope = slope;
                }
            });
            return best;
        }
        return FindNextAmongAll(spot, Turned);
    }

    // No vertical is linked at Number, where the searches go by number.
    bool NoVerticalLinkedAt(std::int32_t Number) const
    {
        if (Number >= 1 && static_cast<std::size_t>(Number) < FLinkedAt.size())
            return (FLinkedAt[static_cast<std::size_t>(Number)] & LinkedVertical) == 0;
        const auto any = [](std::int32_t) { return true; };
        return !FVerticalsByPoint.Any(Number, true, any) && !FVerticalsByPoint.Any(Number, false, any);
    }

    // FindNext from the end of a curve, among the candidates that start at Spot and the verticals
    // with an end there.
    [[gnu::noinline]] std::int32_t FindNextAmongAll(const TSpot& Spot, bool& Turned)
    {
        std::int32_t best = -1;
        double bestSlope = 0.0;
        const TSpot& spot = Spot;
        const TDGeometryPoint& end = spot.Point;
        FFound.clear();
        ForEachStartingAt(spot, [&](std::int32_t Id) { FFound.push_back(Id); });
        ForEachVerticalAt(spot, [&](std::int32_t Id, const TDGeometryPoint&) { FFound.push_back(Id); });
        std::sort(FFound.begin(), FFound.end());
        FFound.erase(std::unique(FFound.begin(), FFound.end()), FFound.end());
        for (const std::int32_t id : FFound) {
            const TCandidate& c = At(id);
            double slope = 0.0;
            bool turned = false;
            if (c.Vertical) {
                turned = !IsSamePoint(c.Curve->Point1(), end);
                const TDGeometryPoint& far = turned ? *c.Curve->Point1() : *c.Curve->Point2();
                const bool up = far.Y() > end.Y();
                if (!PathGoesOn(far, up, id, true)) continue;
                slope = up ? VerticalSlope : -VerticalSlope;
            } else {
                slope = SlopeOf(id);
            }
            if (best < 0 || slope < bestSlope) {
                best = id;
                bestSlope = slope;
                Turned = turned;
            }
        }
        return best;
    }

    void ClearWork()
    {
        for (const std::int32_t id : FWorkIds) At(id).InWork = false;
        FWorkIds.clear();
        FWork.Clear();
    }

    // Keeps the first Count curves of the work boundary.
    void CutWork(std::int32_t Keep)
    {
        while (static_cast<std::int32_t>(FWorkIds.size()) > Keep) {
            At(FWorkIds.back()).InWork = false;
            FWorkIds.pop_back();
            FWork.DeleteCurve(FWork.CurveCount());
        }
    }

    // The point of the work boundary before its curve K + 1 (K = 0: its first point).
    const TDGeometryPoint& WorkPoint(std::int32_t K) const
    {
        return K == 0 ? *WorkCurve(1).Point1() : *WorkCurve(K).Point2();
    }

    // SpotOf WorkPoint(K).
    TSpot WorkSpot(std::int32_t K) const
    {
        return K == 0 ? SpotAt(FWorkIds.front(), 1) : SpotAt(FWorkIds[static_cast<std::size_t>(K - 1)], 2);
    }

    // Curve K of the work boundary.
    const TDGeometryCurve& WorkCurve(std::int32_t K) const
    {
        return *At(FWorkIds[static_cast<std::size_t>(K - 1)]).Curve;
    }

    // What candidate Id's curve tells of its slope and of being vertical.
    double SlopeOf(std::int32_t Id) const
    {
        const TCandidate& c = At(Id);
        return c.Vertical ? c.Curve->Slope() : c.Slope;
    }
    bool IsUpright(std::int32_t Id) const
    {
        const TCandidate& c = At(Id);
        return c.Vertical ? c.Curve->IsVertical() : c.Upright;
    }

    void DropWork(std::int32_t From, std::int32_t To)
    {
        for (std::int32_t k = From; k <= To; ++k) Drop(FWorkIds[static_cast<std::size_t>(k - 1)]);
    }

    // The candidates at the limits in the orders that the walk asks for them: at the left from the
    // lowest start (the lower slope on equal height, then the first candidate), and at either
    // limit from the highest end there. Their curves keep their ends from here on: only
    // verticals are turned.
    void OrderLimitIds()
    {
        struct TStart {
            double Y;
            double Slope;
            std::int32_t Id;
        };
        std::vector<TStart> starts;
        starts.reserve(FLeftIds.size());
        for (const std::int32_t id : FLeftIds)
            starts.push_back({At(id).Curve->Point1()->Y(), SlopeOf(id), id});
        std::stable_sort(starts.begin(), starts.end(), [](const TStart& A, const TStart& B) {
            return A.Y < B.Y || (A.Y == B.Y && A.Slope < B.Slope);
        });
        FLowestLeft.clear();
        for (const TStart& start : starts) FLowestLeft.push_back(start.Id);
        FLowestLeftAt = 0;
        struct TEnd {
            double Y;
            std::int32_t Id;
        };
        std::vector<TEnd> ends;
        const auto highestFirst = [&](const std::vector<std::int32_t>& Ids, std::int32_t End) {
            ends.clear();
            for (const std::int32_t id : Ids) {
                const TDGeometryCurve& curve = *At(id).Curve;
                ends.push_back({(End == 1 ? curve.Point1() : curve.Point2())->Y(), id});
            }
            std::stable_sort(ends.begin(), ends.end(),
                             [](const TEnd& A, const TEnd& B) { return A.Y > B.Y; });
            std::vector<std::int32_t> sorted;
            sorted.reserve(ends.size());
            for (const TEnd& end : ends) sorted.push_back(end.Id);
            return sorted;
        };
        FHighestLeft = highestFirst(FLeftIds, 1);
        FHighestRight = highestFirst(FRightIds, 2);
        FHighestLeftAt = FHighestRightAt = 0;
    }

    // Some active candidate off the work boundary in Ids (highest end first) has its end End
    // above Y. The candidates at the front that are gone are passed for good.
    bool AnyHigher(const std::vector<std::int32_t>& Ids, std::size_t& From, std::int32_t End, double Y)
    {
        while (From < Ids.size() && !At(Ids[From]).Active) ++From;
        for (std::size_t k = From; k < Ids.size(); ++k) {
            const TCandidate& c = At(Ids[k]);
            if (!(c.Curve->GetPoint(End)->Y() > Y)) return false;
            if (c.Active && !c.InWork) return true;
        }
        return false;
    }

    // Some candidate off the work boundary touches the work boundary's point K (see WorkPoint).
    bool IsBranching(std::int32_t K) const
    {
        if (OnlyWorkAt(K)) return false;
        bool found = false;
        const auto offWork = [&](std::int32_t Id) { found = found || !At(Id).InWork; };
        const TSpot spot = WorkSpot(K);
        ForEachStartingAt(spot, offWork);
        ForEachEndingAt(spot, offWork);
        ForEachVerticalAt(spot, [&](std::int32_t Id, const TDGeometryPoint&) { offWork(Id); });
        return found;
    }

    static bool GoesUp(const TDGeometryCurve& Curve) { return Curve.Point2()->Y() > Curve.Point1()->Y(); }

    // Where another path above the work boundary leaves it (Leaves) or comes back to it (Arrives)
    // at the boundary's point K.
    void Events(std::int32_t K, bool& Leaves, bool& Arrives) const
    {
        const std::int32_t m = FWork.CurveCount();
        const TSpot spot = WorkSpot(K);
        const TDGeometryPoint& point = spot.Point;
        const std::int32_t before = K > 0 ? FWorkIds[static_cast<std::size_t>(K - 1)] : -1;
        const std::int32_t after = K < m ? FWorkIds[static_cast<std::size_t>(K)] : -1;
        ForEachStartingAt(spot, [&](std::int32_t Id) {
            if (At(Id).InWork) return;
            const double slope = SlopeOf(Id);
            if (after < 0 || (IsUpright(after) ? !GoesUp(*At(after).Curve) : slope > SlopeOf(after)))
                Leaves = true;
        });
        ForEachEndingAt(spot, [&](std::int32_t Id) {
            if (At(Id).InWork) return;
            const double slope = SlopeOf(Id);
            if (before < 0 || (IsUpright(before) ? GoesUp(*At(before).Curve) : slope < SlopeOf(before)))
                Arrives = true;
        });
        ForEachVerticalAt(spot, [&](std::int32_t Id, const TDGeometryPoint& Other) {
            if (At(Id).InWork || Other.Y() <= point.Y()) return;
            if (PathGoesOn(Other, true, Id, true)) Leaves = true;
            if (PathGoesOn(Other, true, Id, false)) Arrives = true;
        });
    }

    // After a new boundary: drops the curves that lie under a layer that the next boundary
    // closes, so that the next walk runs over it. Such a stretch lies between a point where a path
    // above leaves the boundary (or the left limit, where another candidate starts higher) and
    // the next point where a path comes back (or the right limit, where another ends higher),
    // with no path touching the boundary in between. Walking back from the last curve, the first such stretch
    // goes; a stretch where paths only come in and go on along the boundary is shared with the
    // next boundary and stays. Without a path above, the boundary is the top and goes whole.
    void DropBelowNextBoundary()
    {
        const std::int32_t m = FWork.CurveCount();
        // Both tests only look: neither changes what the other finds.
        const bool higherLeft = AnyHigher(FHighestLeft, FHighestLeftAt, 1, WorkPoint(0).Y());
        const bool higherRight = AnyHigher(FHighestRight, FHighestRightAt, 2, WorkPoint(m).Y());
        std::vector<TTouch>& touched = FTouched;
        touched.clear();
        for (std::int32_t k = 0; k <= m; ++k) {
            bool l = false, a = false;
            if (!OnlyWorkAt(k)) Events(k, l, a);
            l = l || (k == 0 && higherLeft);
            a = a || (k == m && higherRight);
            if (l || a) touched.push_back({k, l, a});
        }
        for (std::size_t n = touched.size(); n >= 2; --n) {
            const TTouch& from = touched[n - 2];
            const TTouch& to = touched[n - 1];
            if (from.Leaves && to.Arrives) {
                DropWork(from.K + 1, to.K);
                return;
            }
        }
        // A path leaves and does not come back: the part after it goes.
        for (std::size_t n = touched.size(); n >= 1; --n) {
            if (!touched[n - 1].Leaves) continue;
            DropWork(std::min(touched[n - 1].K + 1, m), m);
            return;
        }
        DropWork(1, m);
    }

    // A work boundary that equals the last boundary added: its curves that end where nothing
    // branches go; all of them when that is none.
    void DropUnbranched()
    {
        const std::int32_t m = FWork.CurveCount();
        bool dropped = false;
        for (std::int32_t k = 1; k <= m; ++k) {
            if (IsBranching(k)) continue;
            Drop(FWorkIds[static_cast<std::size_t>(k - 1)]);
            dropped = true;
        }
        if (!dropped) DropWork(1, m);
    }

    // A walk that stopped short of the right limit: the part after its last branching goes (all
    // of it without one).
    void DropDeadEnd()
    {
        const std::int32_t m = FWork.CurveCount();
        std::int32_t from = 1;
        for (std::int32_t k = m - 1; k >= 1; --k) {
            if (IsBranching(k)) {
                from = k + 1;
                break;
            }
        }
        DropWork(from, m);
    }

    // After a new boundary of level lines: back to its last horizontal curve that does not start
    // above every other candidate starting at its X; that curve goes (with the one before when
    // that descends), the work boundary is cut before it and the walk goes on from the curve
    // before. Without such a curve the whole boundary goes. The curve to go on from; -1 for the
    // left limit.
    std::int32_t DropLevelLine()
    {
        const std::int32_t m = FWork.CurveCount();
        const auto isHorizontal = [this](std::int32_t K) {
            const TDGeometryCurve& c = *FWork.GetCurve(K);
            return c.Point1()->Y() == c.Point2()->Y();
        };
        std::int32_t k = m;
        while (k >= 1 && !isHorizontal(k)) --k;
        while (k >= 1) {
            const std::int32_t self = FWorkIds[static_cast<std::size_t>(k - 1)];
            const TDGeometryPoint& start = *FWork.GetCurve(k)->Point1();
            bool highest = true;
            for (std::int32_t id = 0; id < Count() && highest; ++id) {
                const TCandidate& c = At(id);
                if (id == self || !c.Active || c.Vertical || !AtLimit(c.Curve->Point1()->X(), start.X()))
                    continue;
                if (!(start.Y() > c.Curve->Point1()->Y())) highest = false;
            }
            if (!highest) break;
            --k;
            while (k >= 1 && !isHorizontal(k)) --k;
        }
        if (k < 1) {
            DropWork(1, m);
            ClearWork();
            return -1;
        }
        Drop(FWorkIds[static_cast<std::size_t>(k - 1)]);
        if (k > 1) {
            const TDGeometryCurve& before = *FWork.GetCurve(k - 1);
            if (before.Point1()->Y() - before.Point2()->Y() > GeometryAccuracy)
                Drop(FWorkIds[static_cast<std::size_t>(k - 2)]);
        }
        CutWork(k - 1);
        return FWorkIds.empty() ? -1 : FWorkIds.back();
    }

    TDGeometry& FGeometry;
    TOutcome& FOutcome;
    const double FLeft;
    const double FRight;
    std::vector<TCandidate> FCandidates;
    // By candidate the geometry's numbers of its first and its second end, kept with the ends as
    // verticals turn. From the candidates' collecting until the points merge, points are only
    // added to the geometry (adding a boundary of held curves adds none), so the numbers stay
    // what IndexOfPoint answers; once they merge it is empty.
    std::vector<std::int32_t> FEndNumbers;
    std::int32_t FActive = 0;
    // Whether a vertical's filed first end is still its first point.
    std::vector<bool> FFiledFirstIsPoint1;
    // The turns so far, and by candidate the count of the turn that last turned it (0: none;
    // empty without verticals).
    std::int64_t FTurns = 0;
    std::vector<std::int64_t> FTurnedAt;
    TPositionFile FStarts;
    TPositionFile FEnds;
    TPositionFile FVerticals;
    // The ends of the candidates lie apart (EndsApart): FByPoint and FVerticalsByPoint answer
    // every search, and the position files stay empty.
    bool FByObject = false;
    // Where the searches go by number: every end of every candidate is the same point as itself,
    // as its co-ordinates stay while the walk lasts.
    bool FEndsFinite = false;
    // Some candidate is vertical.
    bool FAnyVertical = false;
    // Where a candidate found this way is the same point, a search by position would find it too
    // (its position is where it was filed): a quick yes before the search.
    TPointLinks FByPoint;
    TPointLinks FVerticalsByPoint;
    std::vector<std::int32_t> FLeftIds;
    std::vector<std::int32_t> FRightIds;
    std::vector<std::int32_t> FLowestLeft;
    std::size_t FLowestLeftAt = 0;
    std::vector<std::int32_t> FHighestLeft;
    std::size_t FHighestLeftAt = 0;
    std::vector<std::int32_t> FHighestRight;
    std::size_t FHighestRightAt = 0;
    TDGeometryBoundary FWork;
    std::vector<std::int32_t> FWorkIds;
    std::vector<std::int32_t> FFound;
    // By number where the searches go by number, what is linked there (see LinkedStart).
    std::vector<std::uint8_t> FLinkedAt;
    // By number while the candidates are filtered (see TEndCount); empty otherwise.
    std::vector<TEndCount> FCounts;
    // For DropBelowNextBoundary, kept for the next: the work boundary's points (K as for
    // WorkPoint) where another path above leaves it or comes back to it, in order.
    struct TTouch {
        std::int32_t K;
        bool Leaves;
        bool Arrives;
    };
    std::vector<TTouch> FTouched;
};

// --- Layer names and the flat bottom --------------------------------------------------------

// A flat bottom under a bottom boundary whose first curve is level but that has more curves, and
// Name for every layer without a material; the no-boundary failure for points without any.
void ApplyDefaultMaterial(TDGeometry& Geometry, const std::string& Name, double Left, double Right,
                          TOutcome& Outcome)
{
    if (Geometry.BoundaryCount() < 1) {
        if (Geometry.PointCount() > 0) Outcome.Fail(TextNoBoundaryCreated);
        return;
    }
    const TDGeometryBoundary& bottom = *Geometry.GetBoundary(0);
    const TDGeometryCurve* first = bottom.FirstCurve();
    if (bottom.CurveCount() > 1 && first && IsComplete(*first) &&
        first->Point1()->Y() == first->Point2()->Y()) {
        // The extremes of all points, exactly.
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i) {
            low = std::min(low, Geometry.GetPoint(i)->Y());
            high = std::max(high, Geometry.GetPoint(i)->Y());
        }
        const double y = low - FlatBottomFraction * (high - low);
        if (!Geometry.AddPointXYZ(Left, y, 0.0)) return Outcome.Fail(TextMaxPointsReached);
        TDGeometryPoint* from = Geometry.GetPoint(Geometry.PointCount());
        if (!Geometry.AddPointXYZ(Right, y, 0.0)) return Outcome.Fail(TextMaxPointsReached);
        TDGeometryPoint* to = Geometry.GetPoint(Geometry.PointCount());
        TDGeometryCurve curve;
        curve.AddPoint(from);
        curve.AddPoint(to);
        if (!Geometry.AddCurve(curve)) return Outcome.Fail(TextMaxCurvesReached);
        TDGeometryBoundary flat;
        flat.AddCurve(Geometry.GetCurve(Geometry.CurveCount()));
        const std::string oldName = Geometry.GetLayerMaterialName(1);
        if (!Geometry.InsertBoundary(0, flat)) return Outcome.Fail(TextMaxBoundariesReached);
        // Inserting a boundary moves no layer name.
        Geometry.InsertLayerName(1, oldName);
    }
    for (std::int32_t i = 1; i < Geometry.BoundaryCount(); ++i)
        if (Geometry.GetLayerMaterialName(i).empty()) Geometry.SetLayerMaterialName(i, Name);
}

// --- Regeneration ---------------------------------------------------------------------------

// The boundaries that the regeneration keeps: no free curve crosses a curve of them, none of
// their points is a point of a free curve, and they are valid. They go into Kept (with the names
// of their layers in Names, bottom-up) and out of the geometry, with the curves and points that
// only they used.
void ExtractKeptBoundaries(TDGeometry& Geometry, TDGeometry& Kept, std::vector<std::string>& Names)
{
    if (Geometry.BoundaryCount() < 1) return;
    std::unordered_set<const TDGeometryCurve*> chainCurves = PLLineCurves(Geometry);
    for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i) {
        const auto curves = Geometry.GetBoundary(i)->Curves();
        chainCurves.insert(curves.begin(), curves.end());
    }
    const auto lineCurves = PLLineCurves(Geometry);
    std::unordered_set<const TDGeometryPoint*> freePoints;
    TCurveGrid freeCurves(Geometry);
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        TDGeometryCurve* curve = Geometry.GetCurve(i);
        if (chainCurves.count(curve)) continue;
        if (curve->Point1()) freePoints.insert(curve->Point1());
        if (curve->Point2()) freePoints.insert(curve->Point2());
        // A free curve crosses as any curve off the PL-lines does.
        if (!lineCurves.count(curve)) freeCurves.Add(curve);
    }
    std::vector<std::int32_t> keep;
    std::vector<TDGeometryCurve*> near;
    for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i) {
        const TDGeometryBoundary& boundary = *Geometry.GetBoundary(i);
        if (!boundary.IsValid()) continue;
        const auto points = ChainPoints(boundary);
        if (std::any_of(points.begin(), points.end(),
                        [&](const TDGeometryPoint* P) { return freePoints.count(P) > 0; }))
            continue;
        bool crossed = false;
        for (const TDGeometryCurve* curve : boundary.Curves()) {
            freeCurves.Near(*curve, near);
            crossed = std::any_of(near.begin(), near.end(), [curve](const TDGeometryCurve* F) {
                return F->CurveIntersectionCount(*curve) > 0;
            });
            if (crossed) break;
        }
        if (!crossed) keep.push_back(i);
    }
    for (const std::int32_t i : keep) {
        Names.push_back(Geometry.GetLayerMaterialName(i));
        Kept.AddBoundary(*Geometry.GetBoundary(i));
    }
    for (auto it = keep.rbegin(); it != keep.rend(); ++it) {
        TDGeometryBoundary chain(*Geometry.GetBoundary(*it));
        Geometry.DeleteBoundary(*it);
        Geometry.DeleteChainCurves(&chain, true);
    }
}

// Puts the kept boundaries back below the new ones, in their old order, each with the name of
// the layer above it moving up with the layers.
void PutBackKeptBoundaries(TDGeometry& Geometry, const TDGeometry& Kept,
                           const std::vector<std::string>& Names, TOutcome& Outcome)
{
    const bool madeNew = Geometry.BoundaryCount() > 0;
    const std::int32_t count = std::max(Kept.BoundaryCount(), 0);
    for (std::int32_t m = count - 1; m >= 0; --m) {
        if (!Geometry.InsertBoundary(0, *Kept.GetBoundary(m))) return Outcome.Fail(TextMaxBoundariesReached);
        // The layer now above boundary 0 is that of the next kept boundary, or a new one.
        if (Geometry.BoundaryCount() >= 2)
            Geometry.InsertLayerName(1,
                                     m + 1 < count ? Names[static_cast<std::size_t>(m + 1)] : std::string());
    }
    if (!madeNew) return;
    const std::string undetermined = InterfaceText(TextUndetermined);
    for (std::int32_t i = 1; i < Geometry.BoundaryCount(); ++i)
        if (Geometry.GetLayerMaterialName(i).empty()) Geometry.SetLayerMaterialName(i, undetermined);
}

// The points of the geometry's boundaries below the one at hand, marked boundary by boundary from
// the bottom up: by the point's number, or for a point that the geometry does not hold, by its
// address. A point of the boundary at hand is unmarked when that boundary is the lowest to hold it.
class TPointsBelow {
public:
    explicit TPointsBelow(const TDGeometry& Geometry)
        : FGeometry(Geometry), FByNumber(static_cast<std::size_t>(std::max(Geometry.PointCount(), 0)) + 1, 0)
    {}

    bool Holds(const TDGeometryPoint& Point) const
    {
        if (const std::int32_t number = FGeometry.IndexOfPoint(&Point); number > 0)
            return FByNumber[static_cast<std::size_t>(number)] != 0;
        return FStrays.count(&Point) != 0;
    }

    // The points of boundary Index.
    void Add(std::int32_t Index);

private:
    const TDGeometry& FGeometry;
    std::vector<char> FByNumber;
    std::unordered_set<const TDGeometryPoint*> FStrays;
};

// The points of ChainPoints for a chain, one after another, read from its curves as they come.
class TChainPointWalk {
public:
    explicit TChainPointWalk(const TDGeometryBoundary& Chain) noexcept : FCurves(Chain.Curves()) {}

    // The next point; nullptr past the last.
    TDGeometryPoint* Next() noexcept
    {
        if (!FStarted) {
            FStarted = true;
            if (!FCurves.empty() && FCurves.front()->Point1()) return FCurves.front()->Point1();
        }
        while (FAt < FCurves.size())
            if (TDGeometryPoint* point = FCurves[FAt++]->Point2()) return point;
        return nullptr;
    }

private:
    std::span<TDGeometryCurve* const> FCurves;
    std::size_t FAt = 0;
    bool FStarted = false;
};

void TPointsBelow::Add(std::int32_t Index)
{
    TChainPointWalk walk(*FGeometry.GetBoundary(Index));
    while (const TDGeometryPoint* point = walk.Next()) {
        if (const std::int32_t number = FGeometry.IndexOfPoint(point); number > 0)
            FByNumber[static_cast<std::size_t>(number)] = 1;
        else
            FStrays.insert(point);
    }
}

// Where the layer carried by boundary Index has a point just inside it, as Inner, with Below
// marking the points of the boundaries below it.
bool LayerInnerPoint(const TDGeometry& Geometry, std::int32_t Index, const TPointsBelow& Below,
                     TDGeometryPoint& Inner)
{
    TChainPointWalk walk(*Geometry.GetBoundary(Index));
    const TDGeometryPoint* before = nullptr;
    for (const TDGeometryPoint* point = walk.Next(); point;) {
        const TDGeometryPoint* after = walk.Next();
        if (!Below.Holds(*point) && !(after && IsStraightAboveOrBelow(*point, *after))) {
            const bool besideVertical = before && IsStraightAboveOrBelow(*point, *before);
            Inner.SetX(point->X() + (besideVertical ? InnerPointOffset : 0.0));
            Inner.SetY(point->Y() - InnerPointOffset);
            return true;
        }
        before = point;
        point = after;
    }
    const std::unique_ptr<TDGeometryPoint> centre = Geometry.GetLayerCentre(Index);
    if (!centre) return false;
    Inner.SetX(centre->X());
    Inner.SetY(centre->Y());
    return true;
}

// Curve runs along Chain: both its ends lie on the chain (within a vertical stretch of it, if
// any) and so does every point of the chain within its span.
bool LiesAlong(const TDGeometryBoundary& Chain, const TDGeometryCurve& Curve)
{
    if (!IsComplete(Curve)) return false;
    const bool rightwards = Curve.IsLeftToRight();
    const TDGeometryPoint& from = rightwards ? *Curve.Point1() : *Curve.Point2();
    const TDGeometryPoint& to = rightwards ? *Curve.Point2() : *Curve.Point1();
    const auto onChain = [&Chain](const TDGeometryPoint& Point) {
        const double top = Chain.YAtXMax(Point.X());
        if (top <= -GeometryBigValue) return false;
        return Point.Y() <= top + GeometryAccuracy &&
               Point.Y() >= Chain.YAtXMin(Point.X()) - GeometryAccuracy;
    };
    if (!onChain(from) || !onChain(to)) return false;
    for (const TDGeometryPoint* point : ChainPoints(Chain)) {
        if (point->X() <= from.X() + GeometryAccuracy || point->X() >= to.X() - GeometryAccuracy) continue;
        if (std::fabs(Curve.YAtX(point->X()) - point->Y()) > GeometryAccuracy) return false;
    }
    return true;
}

// The boxes of the parts of a line, each widened as TCurveGrid widens a box, filed by X: a curve
// whose widened box meets none of them cannot cross the line, nor a piece of it cut at a crossing,
// which lies within its part. Curves with a co-ordinate that is not ordinary are always taken.
class TLineReach {
public:
    explicit TLineReach(const TDGeometryBoundary& Line)
    {
        for (const TDGeometryCurve* part : Line.Curves()) {
            if (!IsComplete(*part)) continue;
            TBox box;
            if (!BoxOf(*part, box)) {
                FAll = true;
                return;
            }
            FBoxes.push_back(box);
        }
        if (FBoxes.empty()) return;
        FLow = FBoxes.front().X1;
        double high = FBoxes.front().X2;
        for (const TBox& box : FBoxes) {
            FLow = std::min(FLow, box.X1);
            high = std::max(high, box.X2);
        }
        const std::size_t count = std::clamp<std::size_t>(FBoxes.size(), 1, MaxBins);
        FBinWidth = (high - FLow) / static_cast<double>(count);
        if (!(FBinWidth > 0.0)) FBinWidth = 1.0;
        FBins.resize(count);
        for (std::size_t k = 0; k < FBoxes.size(); ++k) {
            const TBox& box = FBoxes[k];
            for (std::size_t b = Bin(box.X1), last = Bin(box.X2); b <= last; ++b) {
                TBin& bin = FBins[b];
                bin.Y1 = std::min(bin.Y1, box.Y1);
                bin.Y2 = std::max(bin.Y2, box.Y2);
                bin.Parts.push_back(static_cast<std::int32_t>(k));
            }
            FLowest = std::min(FLowest, box.Y1);
            FHighest = std::max(FHighest, box.Y2);
        }
    }

    // Curve may cross a part of the line.
    bool Reaches(const TDGeometryCurve& Curve) const
    {
        if (FAll) return true;
        if (!IsComplete(Curve)) return false;
        TBox box;
        if (!BoxOf(Curve, box)) return true;
        // Wholly below or above every bin's heights: no bin would be searched.
        if (FBins.empty() || FLowest > box.Y2 || box.Y1 > FHighest) return false;
        for (std::size_t b = Bin(box.X1), last = Bin(box.X2); b <= last; ++b) {
            const TBin& bin = FBins[b];
            if (bin.Y1 > box.Y2 || box.Y1 > bin.Y2) continue;
            for (const std::int32_t k : bin.Parts) {
                const TBox& part = FBoxes[static_cast<std::size_t>(k)];
                if (part.X1 <= box.X2 && box.X1 <= part.X2 && part.Y1 <= box.Y2 && box.Y1 <= part.Y2)
                    return true;
            }
        }
        return false;
    }

private:
    struct TBox {
        double X1, Y1, X2, Y2;
    };
    // The parts whose boxes reach into a stretch of X, and the heights they span together.
    struct TBin {
        double Y1 = std::numeric_limits<double>::max();
        double Y2 = std::numeric_limits<double>::lowest();
        std::vector<std::int32_t> Parts;
    };
    static constexpr std::size_t MaxBins = 4096;
    static constexpr double Reach = 1e12;

    static bool BoxOf(const TDGeometryCurve& Curve, TBox& Box)
    {
        const TDGeometryPoint& a = *Curve.Point1();
        const TDGeometryPoint& b = *Curve.Point2();
        const double ax = std::fabs(a.X());
        const double ay = std::fabs(a.Y());
        const double bx = std::fabs(b.X());
        const double by = std::fabs(b.Y());
        if (!(ax <= Reach && ay <= Reach && bx <= Reach && by <= Reach)) return false;
        // No shorter than the length, and so no narrower than the grid's margin.
        const double length = std::fabs(b.X() - a.X()) + std::fabs(b.Y() - a.Y());
        const double magnitude = std::max(std::max(ax, ay), std::max(bx, by));
        const double margin = 2 * GeometryAccuracy + length * (0.02 + 1e-9 * magnitude);
        Box = {std::min(a.X(), b.X()) - margin, std::min(a.Y(), b.Y()) - margin,
               std::max(a.X(), b.X()) + margin, std::max(a.Y(), b.Y()) + margin};
        return true;
    }

    // Clamped: the boxes beyond the line's reach share the bins at its ends.
    std::size_t Bin(double X) const
    {
        const double bin = std::floor((X - FLow) / FBinWidth);
        if (!(bin > 0)) return 0;
        if (bin >= static_cast<double>(FBins.size() - 1)) return FBins.size() - 1;
        return static_cast<std::size_t>(bin);
    }

    bool FAll = false;
    std::vector<TBox> FBoxes;
    std::vector<TBin> FBins;
    double FLow = 0.0;
    double FBinWidth = 1.0;
    // The heights that the bins span together.
    double FLowest = std::numeric_limits<double>::max();
    double FHighest = std::numeric_limits<double>::lowest();
};

// The points of a chain (the first point of each curve that does not start where the one before
// it ends, and the last point of every curve) sorted by X, so that the points that the same-point
// rule can take for a point, no further away in X than the accuracy, are found without a walk
// along the chain. Only for a chain whose co-ordinates are all finite.
class TChainPointsByX {
public:
    explicit TChainPointsByX(const TDGeometryBoundary& Chain)
    {
        const TDGeometryPoint* shared = nullptr;
        for (const TDGeometryCurve* curve : Chain.Curves()) {
            if (curve->Point1() != shared) Note(curve->Point1());
            Note(curve->Point2());
            shared = curve->Point2();
        }
        if (!FUsable) return;
        // A line from left to right has them in order already; the order of points at the same X
        // decides nothing.
        const auto byX = [](const TEntry& A, const TEntry& B) { return A.X < B.X; };
        if (!std::is_sorted(FPoints.begin(), FPoints.end(), byX))
            std::sort(FPoints.begin(), FPoints.end(), byX);
    }

    bool Usable() const noexcept { return FUsable; }

    // A point added to the chain.
    void Add(const TDGeometryPoint& Point)
    {
        if (!FUsable) return;
        if (!std::isfinite(Point.X())) {
            FUsable = false;
            return;
        }
        const auto at = std::upper_bound(FPoints.begin(), FPoints.end(), Point.X(),
                                         [](double X, const TEntry& E) { return X < E.X; });
        FPoints.insert(at, {Point.X(), &Point});
    }

    // Some point of the chain within twice the accuracy in X is Same as Point. Same takes none
    // further away than the accuracy, and every other is refused by it too.
    template <class TSame>
    bool Has(const TDGeometryPoint& Point, TSame&& Same) const
    {
        const double x = Point.X();
        if (!std::isfinite(x)) return false;
        const double margin = 2 * GeometryAccuracy;
        auto it = std::lower_bound(FPoints.begin(), FPoints.end(), x - margin,
                                   [](const TEntry& E, double X) { return E.X < X; });
        for (; it != FPoints.end() && it->X <= x + margin; ++it)
            if (Same(Point, it->Point)) return true;
        return false;
    }

private:
    struct TEntry {
        double X;
        const TDGeometryPoint* Point;
    };

    void Note(const TDGeometryPoint* Point)
    {
        if (!Point) return;
        if (!std::isfinite(Point->X())) FUsable = false;
        FPoints.push_back({Point->X(), Point});
    }

    bool FUsable = true;
    std::vector<TEntry> FPoints;
};

// Where a search for the first value not less than V ends in values sorted by X: the values are
// filed in bins by a rule that keeps their order, so that those in an earlier bin than V's are
// all less than V and those in a later bin all greater. A search within V's bin alone finds
// what a search of all values would.
class TSortedBins {
public:
    // XOf(0) .. XOf(Count - 1): finite and in order.
    template <class TGetX>
    void Lay(std::size_t Count, TGetX&& XOf)
    {
        FLow = 0.0;
        FScale = 0.0;
        FLast = 0;
        if (Count > 0) {
            const double width = XOf(Count - 1) - XOf(0);
            const std::size_t bins = std::min(Count, MaxBins);
            const double scale = static_cast<double>(bins) / width;
            if (width > 0.0 && std::isfinite(width) && std::isfinite(scale) && scale > 0.0) {
                FLow = XOf(0);
                FScale = scale;
                FLast = bins - 1;
            }
        }
        // FStarts[b]: the first position in a bin from b on.
        FStarts.assign(FLast + 2, Count);
        std::size_t b = 0;
        for (std::size_t i = 0; i < Count && b <= FLast; ++i)
            for (const std::size_t bin = Bin(XOf(i)); b <= bin; ++b) FStarts[b] = i;
    }

    // The positions [first, second) that hold the first value not less than V, or second for
    // none among them.
    std::pair<std::size_t, std::size_t> Around(double V) const
    {
        const std::size_t b = Bin(V);
        return {FStarts[b], FStarts[b + 1]};
    }

private:
    static constexpr std::size_t MaxBins = 1 << 16;

    // Subtraction, product and the whole part keep the order of their operands, and so does the
    // clamp.
    std::size_t Bin(double V) const
    {
        // The whole part of a quotient from 1 up to FLast is its truncation.
        const double bin = (V - FLow) * FScale;
        if (!(bin >= 1.0)) return 0;
        if (bin >= static_cast<double>(FLast)) return FLast;
        return static_cast<std::size_t>(bin);
    }

    double FLow = 0.0;
    double FScale = 0.0;
    std::size_t FLast = 0;
    std::vector<std::size_t> FStarts;
};

// What TDGeometryBoundary::CurveIsAbove answers for a chain that does not change while it is
// asked about many curves, found in what the chain's points and curves are filed by instead of
// in a walk along the chain for every curve. Every answer is the chain's own: the same tests on
// the same values, only on fewer candidates. A chain with a curve short of two points or with a
// co-ordinate that is not finite, and such a curve, are left to the chain itself.
class TChainAboveTest {
public:
    // Asked about Questions curves, for which a look-up of heights by X is worth its cost where
    // they far outnumber the chain's curves.
    explicit TChainAboveTest(const TDGeometryBoundary& Chain, std::size_t Questions = 0)
        : FChain(Chain), FCurves(Chain.Curves())
    {
        FPointCountRaw = Chain.PointCountRaw();
        FStartX = Chain.StartX();
        FEndX = Chain.EndX();
        FLastPoint = Chain.LastPoint();
        FHeld.assign(FCurves.begin(), FCurves.end());
        if (!std::is_sorted(FHeld.begin(), FHeld.end(), std::less<>()))
            std::sort(FHeld.begin(), FHeld.end(), std::less<>());
        for (std::size_t i = 0; i < FCurves.size(); ++i) {
            const TDGeometryCurve* curve = FCurves[i];
            if (curve->PointCount() < 2 || !IsComplete(*curve) || !IsFinite(*curve)) FClean = false;
        }
        if (!FClean) return;
        FSecondMax.reserve(FCurves.size());
        FFirsts.reserve(FCurves.size());
        FSeconds.reserve(FCurves.size());
        FEnds.reserve(2 * FCurves.size());
        for (std::size_t i = 0; i < FCurves.size(); ++i) {
            const TDGeometryCurve* curve = FCurves[i];
            const auto number = static_cast<std::int32_t>(i);
            for (const TDGeometryPoint* point : {curve->Point1(), curve->Point2()})
                FEnds.push_back({point->X(), point, number});
            FFirsts.push_back({curve->Point1()->X(), curve->Point1()});
            FSeconds.push_back({curve->Point2()->X(), number});
            FSecondMax.push_back(i == 0 ? curve->Point2()->X()
                                        : std::max(FSecondMax.back(), curve->Point2()->X()));
        }
        // A chain from left to right has them in order already.
        const auto byX = [](const auto& A, const auto& B) { return A.X < B.X; };
        const auto sort = [&byX](auto& Values) {
            if (!std::is_sorted(Values.begin(), Values.end(), byX))
                std::stable_sort(Values.begin(), Values.end(), byX);
        };
        sort(FFirsts);
        sort(FSeconds);
        sort(FEnds);
        // The points of ChainPoints.
        FVertices.reserve(FCurves.size() + 1);
        if (!FCurves.empty())
            FVertices.push_back({FCurves.front()->Point1()->X(), FCurves.front()->Point1()});
        for (const TDGeometryCurve* curve : FCurves)
            FVertices.push_back({curve->Point2()->X(), curve->Point2()});
        sort(FVertices);
        FFirstBins.Lay(FFirsts.size(), [this](std::size_t I) { return FFirsts[I].X; });
        FSecondBins.Lay(FSeconds.size(), [this](std::size_t I) { return FSeconds[I].X; });
        FEndBins.Lay(FEnds.size(), [this](std::size_t I) { return FEnds[I].X; });
        FReachBins.Lay(FSecondMax.size(), [this](std::size_t I) { return FSecondMax[I]; });
        if (Questions > 4 * FCurves.size()) LayFloor();
    }

    // The chain holds the curve itself.
    bool Holds(const TDGeometryCurve* Curve) const
    {
        if (FHeld.empty() || std::less<>()(Curve, FHeld.front()) || std::less<>()(FHeld.back(), Curve))
            return false;
        return std::binary_search(FHeld.begin(), FHeld.end(), Curve, std::less<>());
    }

    bool CurveIsAbove(TDGeometryCurve& Curve) const
    {
        if (!FClean || !IsComplete(Curve) || !IsFinite(Curve)) return FChain.CurveIsAbove(Curve);
        if (std::min(FPointCountRaw, Curve.PointCount()) <= 1) return true;
        const bool turned = !Curve.IsLeftToRight();
        // The left end decides first, and alone where it lies far below the chain.
        if (FarBelow(turned ? *Curve.Point2() : *Curve.Point1())) return false;
        if (turned) Curve.SwapPoints();

        const TDGeometryPoint& c1 = *Curve.Point1();
        const TDGeometryPoint& c2 = *Curve.Point2();
        // The chain's walk makes the answer false at a curve the same as this one, and else tests
        // the ends and the first point of every chain curve that the curve spans; every test only
        // refuses, so they go in any order, the one that most curves on the chain fail first.
        bool above = !HoldsSameCurve(Curve);
        for (const TDGeometryPoint* end : {&c1, &c2}) {
            if (!above) break;
            if (Excludes(*end)) above = end->Y() + GeometryAccuracy >= YAtXMax(end->X());
        }
        if (above) {
            const double low = c1.X() + GeometryAccuracy;
            const double high = c2.X() - GeometryAccuracy;
            auto it = LowerBound(FFirsts, FFirstBins, low);
            // A level curve's height is its ends' height exactly at every X that it spans.
            if (c1.Y() == c2.Y()) {
                const double level = c1.Y() + GeometryAccuracy;
                for (; above && it != FFirsts.end() && it->X <= high; ++it) above = level >= it->Point->Y();
            } else {
                for (; above && it != FFirsts.end() && it->X <= high; ++it)
                    above = Curve.YAtX(it->Point->X()) + GeometryAccuracy >= it->Point->Y();
            }
        }
        if (above) {
            if (const TDGeometryPoint* q = FLastPoint;
                q && c1.X() + GeometryAccuracy <= q->X() && q->X() <= c2.X() - GeometryAccuracy)
                above = Curve.YAtX(q->X()) - GeometryAccuracy >= q->Y();
        }

        if (turned) Curve.SwapPoints();
        return above;
    }

    // LiesAlong(Chain, Curve), with the chain's points within the curve's span found by X.
    bool RunsAlong(const TDGeometryCurve& Curve) const
    {
        if (!FClean || !IsComplete(Curve) || !IsFinite(Curve)) return LiesAlong(FChain, Curve);
        const bool rightwards = Curve.IsLeftToRight();
        const TDGeometryPoint& from = rightwards ? *Curve.Point1() : *Curve.Point2();
        const TDGeometryPoint& to = rightwards ? *Curve.Point2() : *Curve.Point1();
        const auto onChain = [this](const TDGeometryPoint& Point) {
            const double top = YAtXMax(Point.X());
            if (top <= -GeometryBigValue) return false;
            return Point.Y() <= top + GeometryAccuracy &&
                   Point.Y() >= FChain.YAtXMin(Point.X()) - GeometryAccuracy;
        };
        if (!onChain(from) || !onChain(to)) return false;
        const double low = from.X() + GeometryAccuracy;
        const double high = to.X() - GeometryAccuracy;
        auto it = std::upper_bound(FVertices.begin(), FVertices.end(), low,
                                   [](double X, const TFirst& E) { return X < E.X; });
        for (; it != FVertices.end() && it->X < high; ++it)
            if (std::fabs(Curve.YAtX(it->X) - it->Point->Y()) > GeometryAccuracy) return false;
        return true;
    }

private:
    struct TFirst {
        double X;
        const TDGeometryPoint* Point;
    };
    struct TSecond {
        double X;
        std::int32_t Curve;
    };
    struct TEnd {
        double X;
        const TDGeometryPoint* Point;
        std::int32_t Curve;
    };

    static bool IsFinite(const TDGeometryCurve& Curve)
    {
        const auto finite = [](const TDGeometryPoint* Point) {
            return Point && std::isfinite(Point->X()) && std::isfinite(Point->Y()) &&
                   std::isfinite(Point->Z());
        };
        return finite(Curve.Point1()) && finite(Curve.Point2());
    }

    // TDGeometryBoundary::ExcludesPoint.
    bool Excludes(const TDGeometryPoint& Point) const
    {
        bool excluded = true;
        ForEachEndNear(Point, [&](const TEnd& End) {
            if (excluded && End.Point->SamePoint(&Point)) excluded = false;
        });
        return excluded;
    }

    // Whether a chain curve is the same as Curve, by reference or by its ends: such a curve has an
    // end at Curve's first point.
    bool HoldsSameCurve(const TDGeometryCurve& Curve) const
    {
        if (Holds(&Curve)) return true;
        bool same = false;
        ForEachEndNear(*Curve.Point1(), [&](const TEnd& End) {
            if (!same) same = Curve.SameCurve(*FCurves[static_cast<std::size_t>(End.Curve)]);
        });
        return same;
    }

    // Every end of a chain curve that can be the same point as Point, and perhaps others: the
    // same-point rule takes none further away in X than its margin.
    template <class F>
    void ForEachEndNear(const TDGeometryPoint& Point, F&& Visit) const
    {
        const double margin = 2 * GeometryAccuracy;
        auto it = LowerBound(FEnds, FEndBins, Point.X() - margin);
        for (; it != FEnds.end() && it->X <= Point.X() + margin; ++it) Visit(*it);
    }

    // Stretch by stretch of X, a height below every point of the chain near the stretch and below
    // every curve that spans some of it; YAtXMax, which takes the vertices near X or else
    // interpolates on a curve that spans X, lies above it too. Only for a chain whose curves each
    // start on the point object where the one before ends, within ordinary co-ordinates.
    void LayFloor()
    {
        if (FCurves.empty()) return;
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        for (std::size_t i = 0; i < FCurves.size(); ++i) {
            const TDGeometryCurve& curve = *FCurves[i];
            if (i > 0 && curve.Point1() != FCurves[i - 1]->Point2()) return;
            for (const TDGeometryPoint* point : {curve.Point1(), curve.Point2()}) {
                if (!(std::fabs(point->X()) <= FloorReach && std::fabs(point->Y()) <= FloorReach)) return;
                low = std::min(low, point->X());
                high = std::max(high, point->X());
            }
        }
        const std::size_t bins = std::clamp<std::size_t>(FCurves.size(), 1, MaxFloorBins);
        FFloorLow = low - FloorWindow;
        FFloorScale = static_cast<double>(bins) / (high + FloorWindow - FFloorLow);
        FFloorLast = bins - 1;
        FFloor.assign(bins, std::numeric_limits<double>::max());
        const auto lower = [this](double From, double To, double Y) {
            for (std::size_t b = FloorBin(From), last = FloorBin(To); b <= last; ++b)
                FFloor[b] = std::min(FFloor[b], Y);
        };
        for (const TDGeometryCurve* curve : FCurves) {
            const TDGeometryPoint& a = *curve->Point1();
            const TDGeometryPoint& b = *curve->Point2();
            // Far more than the rounding of an interpolation between the two.
            const double margin = 1e-9 * (std::max(std::fabs(a.Y()), std::fabs(b.Y())) + 1.0);
            lower(std::min(a.X(), b.X()), std::max(a.X(), b.X()), std::min(a.Y(), b.Y()) - margin);
            // Every curve but the first starts on the point where the one before ends.
            for (const TDGeometryPoint* point : {curve == FCurves.front() ? &a : nullptr, &b})
                if (point) lower(point->X() - FloorWindow, point->X() + FloorWindow, point->Y());
        }
        FHasFloor = true;
    }

    std::size_t FloorBin(double X) const
    {
        // The whole part of a quotient from 1 up to FFloorLast is its truncation; the bins keep
        // the order of X.
        const double bin = (X - FFloorLow) * FFloorScale;
        if (!(bin >= 1.0)) return 0;
        if (bin >= static_cast<double>(FFloorLast)) return FFloorLast;
        return static_cast<std::size_t>(bin);
    }

    // Point is the same point as no point of the chain, for it lies more than twice the same-point
    // margin below every point near it, and lies more than the accuracy below YAtXMax at its X,
    // which is on the chain.
    bool FarBelow(const TDGeometryPoint& Point) const
    {
        if (!FHasFloor) return false;
        const double x = Point.X();
        const double y = Point.Y();
        if (!(std::fabs(x) <= FloorReach && std::fabs(y) <= FloorReach)) return false;
        if (FStartX - GeometryAccuracy >= x || FEndX + GeometryAccuracy <= x) return false;
        return y + FloorWindow < FFloor[FloorBin(x)];
    }

    // std::lower_bound of V in Values (sorted by X), within V's bin only.
    template <class T>
    static typename std::vector<T>::const_iterator LowerBound(const std::vector<T>& Values,
                                                              const TSortedBins& Bins, double V)
    {
        const auto [first, second] = Bins.Around(V);
        const auto begin = Values.begin();
        return std::lower_bound(begin + static_cast<std::ptrdiff_t>(first),
                                begin + static_cast<std::ptrdiff_t>(second), V,
                                [](const T& E, double X) { return E.X < X; });
    }

    // The first curve whose curves so far reach at least the accuracy right of X. None before the
    // first that reaches X itself does; the search goes on from there in growing steps, for the
    // one sought is mostly near.
    std::size_t FirstReaching(double X) const
    {
        const auto short_ = [X](double Reach) { return !(Reach - X >= GeometryAccuracy); };
        const std::size_t count = FSecondMax.size();
        const auto [first, second] = FReachBins.Around(X);
        const auto begin = FSecondMax.begin();
        std::size_t low =
            static_cast<std::size_t>(std::lower_bound(begin + static_cast<std::ptrdiff_t>(first),
                                                      begin + static_cast<std::ptrdiff_t>(second), X) -
                                     begin);
        std::size_t high = low;
        for (std::size_t step = 1; high < count && short_(FSecondMax[high]); step *= 2) {
            low = high + 1;
            high = std::min(count, high + step);
        }
        return static_cast<std::size_t>(std::partition_point(begin + static_cast<std::ptrdiff_t>(low),
                                                             begin + static_cast<std::ptrdiff_t>(high),
                                                             short_) -
                                        begin);
    }

    // TDGeometryBoundary::YAtXMax: the walk from the first curve stops at the first curve that
    // ends at least the accuracy right of X, which is the first whose curves so far reach that
    // far; the vertices at X before it are offered in the walk's order.
    double YAtXMax(double X) const
    {
        double result = -GeometryBigValue;
        if (FCurves.empty() || FStartX - GeometryAccuracy >= X || FEndX + GeometryAccuracy <= X)
            return result;
        const double start = -GeometryBigValue;
        double vertex = start;
        const auto offer = [&](double Y) {
            if (Y >= vertex) vertex = Y;
        };
        const auto count = static_cast<std::int32_t>(FCurves.size());
        const std::int32_t stop = static_cast<std::int32_t>(FirstReaching(X));
        const TDGeometryPoint& first = *FCurves.front()->Point1();
        if (first.X() - X <= GeometryAccuracy && std::fabs(X - first.X()) < GeometryAccuracy)
            offer(first.Y());
        std::vector<std::int32_t> vertices;
        auto it = LowerBound(FSeconds, FSecondBins, X - 2 * GeometryAccuracy);
        for (; it != FSeconds.end() && it->X <= X + 2 * GeometryAccuracy; ++it)
            if (it->Curve < stop && std::fabs(X - it->X) < GeometryAccuracy) vertices.push_back(it->Curve);
        std::sort(vertices.begin(), vertices.end());
        for (const std::int32_t k : vertices) offer(FCurves[static_cast<std::size_t>(k)]->Point2()->Y());
        if (stop < count) {
            const TDGeometryCurve& curve = *FCurves[static_cast<std::size_t>(stop)];
            const TDGeometryPoint& p1 = *curve.Point1();
            const TDGeometryPoint& p2 = *curve.Point2();
            result = static_cast<double>(Interpolate(p1.X(), p1.Y(), p2.X(), p2.Y(), X));
        }
        return vertex != start ? vertex : result;
    }

    const TDGeometryBoundary& FChain;
    const std::span<TDGeometryCurve* const> FCurves;
    std::int32_t FPointCountRaw = 0;
    double FStartX = 0.0;
    double FEndX = 0.0;
    const TDGeometryPoint* FLastPoint = nullptr;
    bool FClean = true;
    // The chain's curves by address.
    std::vector<const TDGeometryCurve*> FHeld;
    // Both ends of every curve, with the curve's number, by X.
    std::vector<TEnd> FEnds;
    std::vector<TFirst> FFirsts;
    // The chain's points, by X.
    std::vector<TFirst> FVertices;
    std::vector<TSecond> FSeconds;
    // The largest X that the ends of the curves so far reach, curve by curve.
    std::vector<double> FSecondMax;
    TSortedBins FFirstBins, FSecondBins, FEndBins, FReachBins;
    // Beyond the same-point margin and the accuracy, in X and in height; co-ordinates this small
    // round far finer than it.
    static constexpr double FloorWindow = 3 * GeometryAccuracy;
    static constexpr double FloorReach = 1e9;
    static constexpr std::size_t MaxFloorBins = 1024;
    bool FHasFloor = false;
    double FFloorLow = 0.0;
    double FFloorScale = 0.0;
    std::size_t FFloorLast = 0;
    std::vector<double> FFloor;
};

}  // namespace

// --- The procedures -------------------------------------------------------------------------

bool IntersectCurves(const TDGeometryCurve& A, const TDGeometryCurve& B, TDGeometryPoint& Crossing)
{
    if (!IsComplete(A) || !IsComplete(B)) return false;
    // Each test only refuses, so the cheap arithmetic ones come first: most pairs fail them.
    double t = 0.0;
    return CrossesWithin(A, B, t) && CrossesAt(A, B, t, Crossing);
}

bool AddCurveByCoordinates(TDGeometry& Geometry, std::string& Error, double X1, double X2, double Y1,
                           double Y2)
{
    TOutcome outcome;
    // Room for both points and the curve first, so that a failure adds nothing.
    if (Geometry.PointCount() + 2 > MaxGeometryPoints) {
        outcome.Fail(TextMaxPointsReached);
    } else if (Geometry.CurveCount() >= MaxGeometryCurves) {
        outcome.Fail(TextMaxCurvesReached);
    } else {
        Geometry.AddPointXYZ(X1, Y1, 0.0);
        TDGeometryPoint* first = Geometry.GetPoint(Geometry.PointCount());
        Geometry.AddPointXYZ(X2, Y2, 0.0);
        TDGeometryPoint* second = Geometry.GetPoint(Geometry.PointCount());
        TDGeometryCurve curve;
        curve.AddPoint(first);
        curve.AddPoint(second);
        Geometry.AddCurve(curve);
    }
    return outcome.Report(Error);
}

bool PrepareCurves(TDGeometry& Geometry, std::string& Error)
{
    TOutcome outcome;
    DivideCurves(Geometry, outcome);
    if (outcome.Succeeded()) TLayerWalk::Collect(Geometry, outcome);
    return outcome.Report(Error);
}

bool GenerateLayers(TDGeometry& Geometry, bool LevelLines, std::string& Error)
{
    TOutcome outcome;
    DivideCurves(Geometry, outcome);
    if (outcome.Succeeded()) {
        TLayerWalk walk(Geometry, outcome);
        const std::string name = InterfaceText(TextUndetermined);
        walk.GenerateBoundaries(name, LevelLines);
        if (outcome.Succeeded()) ApplyDefaultMaterial(Geometry, name, walk.Left(), walk.Right(), outcome);
    }
    return outcome.Report(Error);
}

namespace {

// A copy of Line with points of its own; consecutive curves share their point.
std::unique_ptr<TDStoredChain> LineCopy(const TDGeometryBoundary& Line)
{
    auto chain = std::make_unique<TDStoredChain>();
    chain->Reserve(Line.Curves().size() + 1, Line.Curves().size());
    TDGeometryPoint* previous = nullptr;
    for (const TDGeometryCurve* curve : Line.Curves()) {
        if (!IsComplete(*curve)) continue;
        if (!previous || !previous->SamePoint(curve->Point1())) previous = chain->NewPoint(*curve->Point1());
        TDGeometryPoint* last = chain->NewPoint(*curve->Point2());
        if (!chain->AddCurve(chain->NewCurve(previous, last))) return nullptr;
        previous = last;
    }
    return chain;
}

// LineCopy(Line) would be Line over again: every curve is complete and starts on the point
// object where the one before it ends, which is the same point as itself, and a copy keeps
// every co-ordinate as it is.
bool IsOwnLineCopy(const TDGeometryBoundary& Line)
{
    constexpr double kept = 1e9;
    const auto keeps = [](const TDGeometryPoint& P) {
        for (const double v : {P.X(), P.Y(), P.Z()})
            if (!(std::fabs(v) <= kept)) return false;
        return true;
    };
    const TDGeometryPoint* previous = nullptr;
    for (const TDGeometryCurve* curve : Line.Curves()) {
        if (!curve || !IsComplete(*curve)) return false;
        if (previous ? curve->Point1() != previous : !keeps(*curve->Point1())) return false;
        if (!keeps(*curve->Point2())) return false;
        previous = curve->Point2();
    }
    return true;
}

std::unique_ptr<TDGeometryBoundary> DivideLine(std::unique_ptr<TDStoredChain> chain, TDGeometry& Geometry);

}  // namespace

std::unique_ptr<TDGeometryBoundary> IntersectLineWithGeometry(const TDGeometryBoundary& Line,
                                                              TDGeometry& Geometry)
{
    std::unique_ptr<TDStoredChain> chain = LineCopy(Line);
    if (!chain) return nullptr;
    return DivideLine(std::move(chain), Geometry);
}

std::unique_ptr<TDGeometryBoundary> IntersectLineWithGeometry(std::unique_ptr<TDStoredChain> Line,
                                                              TDGeometry& Geometry)
{
    if (!Line) return nullptr;
    if (IsOwnLineCopy(*Line)) return DivideLine(std::move(Line), Geometry);
    return IntersectLineWithGeometry(static_cast<const TDGeometryBoundary&>(*Line), Geometry);
}

namespace {

// Within this reach the products and quotients of CrossesWithin on the co-ordinates neither
// overflow nor underflow, and the rise below is large enough that a fraction of it does not
// underflow either.
constexpr double LevelFilterReach = 1e100;
constexpr double LevelFilterLeastRise = 1e-150;

// What CrossesWithin(Part, Curve) must refuse, for one complete part of a line and any level
// Curve: a height beyond both ends of the part by more than a small fraction of its rise. The
// height's distance from the part's first end over its rise is then the parameter along the
// part: negative beyond the first end, and beyond the second more than the hair past 1 by far
// more than a few roundings.
class TLevelReach {
public:
    explicit TLevelReach(const TDGeometryCurve& Part) : FStart(Part.Point1()), FEnd(Part.Point2())
    {
        const TDGeometryPoint& a1 = *Part.Point1();
        const TDGeometryPoint& a2 = *Part.Point2();
        if (!(Near(a1.Y()) && Near(a2.Y()) && Near(a1.X()) && Near(a2.X()))) return;
        FLow = std::min(a1.Y(), a2.Y());
        FHigh = std::max(a1.Y(), a2.Y());
        const double rise = FHigh - FLow;
        if (!(rise >= LevelFilterLeastRise)) return;
        FMargin = 2e-9 * rise;
        FUsable = true;
    }

    // The part as it was when this was made: the same point objects, which do not move while the
    // line is divided, and a division gives a part a new one.
    bool Of(const TDGeometryCurve& Part) const { return Part.Point1() == FStart && Part.Point2() == FEnd; }

    // For a complete Curve.
    bool Beyond(const TDGeometryCurve& Curve) const
    {
        if (!FUsable) return false;
        const TDGeometryPoint& b1 = *Curve.Point1();
        const TDGeometryPoint& b2 = *Curve.Point2();
        const double level = b1.Y();
        if (b2.Y() != level || !(Near(level) && Near(b1.X()) && Near(b2.X()))) return false;
        return level - FHigh > FMargin || FLow - level > FMargin;
    }

private:
    static bool Near(double V) { return std::fabs(V) <= LevelFilterReach; }

    const TDGeometryPoint* FStart;
    const TDGeometryPoint* FEnd;
    bool FUsable = false;
    double FLow = 0.0;
    double FHigh = 0.0;
    double FMargin = 0.0;
};

// Sorts a few numbers: the curves near a part of the line, which the grid hands over mostly
// from the last filed down.
void SortFew(std::vector<std::int32_t>& Numbers)
{
    if (Numbers.size() > 24) {
        std::sort(Numbers.begin(), Numbers.end());
        return;
    }
    std::reverse(Numbers.begin(), Numbers.end());
    for (std::size_t i = 1; i < Numbers.size(); ++i) {
        const std::int32_t number = Numbers[i];
        std::size_t j = i;
        for (; j > 0 && Numbers[j - 1] > number; --j) Numbers[j] = Numbers[j - 1];
        Numbers[j] = number;
    }
}

std::unique_ptr<TDGeometryBoundary> DivideLine(std::unique_ptr<TDStoredChain> chain, TDGeometry& Geometry)
{
    // The same-point rule takes no point further away in X than the accuracy.
    const auto samePoint = [](const TDGeometryPoint& Point, const TDGeometryPoint* Other) {
        return Other && std::fabs(Point.X() - Other->X()) < GeometryAccuracy && Point.SamePoint(Other);
    };
    // The chain's points by X, for the same-point rule to look only near a crossing; a chain with
    // a co-ordinate that is not finite is walked instead.
    TChainPointsByX chainPoints(*chain);
    const auto chainHasPoint = [&chain, &samePoint, &chainPoints](const TDGeometryPoint& Point) {
        if (chainPoints.Usable()) return chainPoints.Has(Point, samePoint);
        // A point that a curve shares with the one before it has been asked about already.
        const TDGeometryPoint* shared = nullptr;
        for (const TDGeometryCurve* curve : chain->Curves()) {
            if (curve->Point1() != shared && samePoint(Point, curve->Point1())) return true;
            if (samePoint(Point, curve->Point2())) return true;
            shared = curve->Point2();
        }
        return false;
    };
    // Where the line crosses a PL-line no boundaries meet; dividing a PL-line's curve would also
    // leave a curve outside the PL-line that the regeneration takes for a boundary curve.
    const auto lineCurves = PLLineCurves(Geometry);
    // The curves off the PL-lines filed by where they lie: a part of the line is tried only with
    // the curves near it, in the order of their numbers, as a try with every curve would find
    // them. Dividing curve j puts its rest at j + 1, which is tried next.
    // Worth its cost where the curves far outnumber the parts of the line.
    std::optional<TLineReach> reach;
    if (Geometry.CurveCount() > 4 * chain->CurveCount()) reach.emplace(*chain);
    std::vector<TDGeometryCurve*> filed;
    filed.reserve(static_cast<std::size_t>(std::max(Geometry.CurveCount(), 0)));
    for (std::int32_t j = 1; j <= Geometry.CurveCount(); ++j) {
        TDGeometryCurve* curve = Geometry.GetCurve(j);
        if ((lineCurves.empty() || !lineCurves.count(curve)) && (!reach || reach->Reaches(*curve)))
            filed.push_back(curve);
    }
    // Laid over the curves that can cross the line only: the grid's cells decide no answer.
    TCurveGrid grid(filed);
    enum class TStep { Kept, Divided, Failed };
    std::vector<TDGeometryBoundary*> holders;
    TDGeometryPoint crossing;
    std::optional<TLevelReach> levels;
    // Part i of the line, Part, with curve j of the geometry. Inserting a part after it leaves
    // part i where it is.
    const auto step = [&](std::int32_t I, TDGeometryCurve& part, std::int32_t J) {
        TDGeometryCurve& curve = *Geometry.GetCurve(J);
        if (!lineCurves.empty() && lineCurves.count(&curve)) return TStep::Kept;
        // Most curves near a part are levels well above or below it.
        if (IsComplete(part) && IsComplete(curve)) {
            if (!levels || !levels->Of(part)) levels.emplace(part);
            if (levels->Beyond(curve)) return TStep::Kept;
        }
        if (!IntersectCurves(part, curve, crossing)) return TStep::Kept;
        const std::int32_t curves = Geometry.CurveCount();
        if (Geometry.FindSamePoint(crossing) == 0) {
            // Curve j ends at the crossing and a new curve runs on from it to the old end, in
            // the curves and in every boundary that holds curve j. Room for all of it is made
            // sure of first, so that nothing is lost halfway.
            holders.clear();
            for (std::int32_t b = 0; b < Geometry.BoundaryCount(); ++b)
                if (Geometry.GetBoundary(b)->IndexOfCurve(&curve) > 0)
                    holders.push_back(Geometry.GetBoundary(b));
            const bool roomInHolders =
                std::all_of(holders.begin(), holders.end(),
                            [](const TDGeometryBoundary* B) { return B->CurveCount() < MaxBoundaryCurves; });
            if (!roomInHolders || Geometry.CurveCount() >= MaxGeometryCurves || !Geometry.AddPoint(crossing))
                return TStep::Failed;
            TDGeometryPoint* point = Geometry.GetPoint(Geometry.PointCount());
            TDGeometryCurve rest;
            rest.AddPoint(point);
            rest.AddPoint(curve.Point2());
            if (!Geometry.InsertCurve(J + 1, rest)) {
                Geometry.DeletePoint(Geometry.PointCount());
                return TStep::Failed;
            }
            curve.SetPoint(2, point);
            TDGeometryCurve* added = Geometry.GetCurve(J + 1);
            for (TDGeometryBoundary* holder : holders)
                holder->InsertCurve(holder->IndexOfCurve(&curve) + 1, added);
            if (!holders.empty()) point->UseKind = PointUseBoundary;
        }
        if (!chainHasPoint(crossing)) {
            if (chain->CurveCount() >= MaxBoundaryCurves) return TStep::Failed;
            TDGeometryPoint* point = chain->NewPoint(crossing);
            chain->InsertCurve(I + 1, chain->NewCurve(point, part.Point2()));
            part.SetPoint(2, point);
            chainPoints.Add(*point);
        }
        if (Geometry.CurveCount() == curves) return TStep::Kept;
        grid.Add(Geometry.GetCurve(J + 1));
        return TStep::Divided;
    };
    std::vector<std::int32_t> order;
    for (std::int32_t i = 1; i <= chain->CurveCount(); ++i) {
        TDGeometryCurve& part = *chain->GetCurve(i);
        order.clear();
        // Near curves that the step would keep at once for the whole part, as levels beyond it,
        // are passed over until the part is cut short, which changes what it reaches.
        bool passed = false;
        const bool levelled = IsComplete(part);
        if (levelled && (!levels || !levels->Of(part))) levels.emplace(part);
        grid.ForEachNear(part, [&](const TDGeometryCurve* Curve) {
            if (levelled && IsComplete(*Curve) && levels->Beyond(*Curve))
                passed = true;
            else
                order.push_back(Geometry.IndexOfCurve(Curve));
        });
        SortFew(order);
        TDGeometryPoint* const start = part.Point1();
        TDGeometryPoint* const end = part.Point2();
        // The curves that the divisions so far put before the later ones.
        std::int32_t inserted = 0;
        for (std::size_t k = 0; k < order.size();) {
            const std::int32_t number = order[k++];
            for (std::int32_t j = number + inserted;; ++j) {
                const TStep result = step(i, part, j);
                if (result == TStep::Failed) return nullptr;
                if (result == TStep::Kept) break;
                ++inserted;
            }
            if (!passed || part.Point2() == end) continue;
            // The part now ends at a crossing: every curve near the whole part that comes after
            // this one is tried in its turn. Every division so far, and every rest it filed,
            // lies before them.
            TDGeometryCurve whole;
            whole.AddPoint(start);
            whole.AddPoint(end);
            order.clear();
            grid.ForEachNear(whole, [&](const TDGeometryCurve* Curve) {
                if (const std::int32_t later = Geometry.IndexOfCurve(Curve) - inserted; later > number)
                    order.push_back(later);
            });
            std::sort(order.begin(), order.end());
            passed = false;
            k = 0;
        }
    }
    return chain;
}

}  // namespace

bool RemoveCurvesAboveLine(const TDGeometryBoundary& Chain, TDGeometry& Geometry, std::string& Error)
{
    const TChainAboveTest chain(Chain, static_cast<std::size_t>(std::max(Geometry.CurveCount(), 0)));
    Geometry.DeleteCurvesIf([&chain](TDGeometryCurve& Curve) {
        if (chain.Holds(&Curve)) return false;
        // A piece of the line itself (divided where it ran along a curve) is the surface, not
        // above it.
        return chain.CurveIsAbove(Curve) && !chain.RunsAlong(Curve);
    });
    Error.clear();
    return true;
}

namespace {

// CopyLayerProperties with the finder of Source's layers.
void CopyLayerPropertiesBy(TDGeometry& Geometry, TDGeometry& Source, const TDLayerFinder& Layers);

}  // namespace

bool RegenerateGeometry(TDGeometry& Geometry, TDGeometry* Source, std::string_view MaterialName,
                        std::string& Error)
{
    std::unique_ptr<TDLayerFinder> layers;
    return RegenerateGeometry(Geometry, Source, MaterialName, Error, layers);
}

bool RegenerateGeometry(TDGeometry& Geometry, TDGeometry* Source, std::string_view MaterialName,
                        std::string& Error, std::unique_ptr<TDLayerFinder>& SourceLayers)
{
    SourceLayers.reset();
    TOutcome outcome;
    const std::string material(MaterialName);
    // The layers are looked up in Source after the regeneration; only a source that is the
    // geometry itself changes on the way and is copied first.
    std::unique_ptr<TDGeometry> copy;
    TDGeometry* source = Source;
    if (Source == &Geometry) {
        copy = TDGeometry::CreateCopy(Source);
        source = copy.get();
    } else if (Source) {
        // What a copy would bring up to date.
        Source->GetXMax();
        Source->GetXMin();
    }
    TDGeometry kept;
    std::vector<std::string> keptNames;
    ExtractKeptBoundaries(Geometry, kept, keptNames);
    double left = Geometry.XMin;
    double right = Geometry.XMax;
    if (Geometry.PointCount() > 0) {
        DivideCurves(Geometry, outcome);
        if (outcome.Succeeded()) {
            TLayerWalk walk(Geometry, outcome);
            left = walk.Left();
            right = walk.Right();
            walk.GenerateBoundaries(material, false);
        }
    }
    if (outcome.Succeeded()) PutBackKeptBoundaries(Geometry, kept, keptNames, outcome);
    if (outcome.Succeeded() && source && source->BoundaryCount() > 0) {
        auto layers = std::make_unique<TDLayerFinder>(*source);
        CopyLayerPropertiesBy(Geometry, *source, *layers);
        // A copy made here does not outlive the regeneration.
        if (source == Source) SourceLayers = std::move(layers);
    }
    if (outcome.Succeeded()) ApplyDefaultMaterial(Geometry, material, left, right, outcome);
    return outcome.Report(Error);
}

void CopyLayerProperties(TDGeometry& Geometry, TDGeometry& Source)
{
    const TDLayerFinder layers(Source);
    CopyLayerPropertiesBy(Geometry, Source, layers);
}

namespace {

void CopyLayerPropertiesBy(TDGeometry& Geometry, TDGeometry& Source, const TDLayerFinder& Layers)
{
    TPointsBelow below(Geometry);
    TDGeometryPoint inner;
    if (Geometry.BoundaryCount() > 1) below.Add(0);
    for (std::int32_t j = 1; j < Geometry.BoundaryCount(); ++j) {
        const bool found = LayerInnerPoint(Geometry, j, below, inner);
        if (j + 1 < Geometry.BoundaryCount()) below.Add(j);
        if (!found) continue;
        const std::int32_t k = Layers.LayerAt(inner.X(), inner.Y());
        if (k <= 0) continue;
        const TDGeometryBoundary& from = *Source.GetBoundary(k);
        TDGeometryBoundary& to = *Geometry.GetBoundary(j);
        Geometry.SetLayerMaterialName(j, Source.GetLayerMaterialName(k));
        to.PLLineAtTop = from.PLLineAtTop;
        to.PLLineAtBottom = from.PLLineAtBottom;
        to.Selected = from.Selected;
    }
    TDGeometryBoundary* bottom = Geometry.GetBoundary(0);
    const TDGeometryBoundary* sourceBottom = Source.GetBoundary(0);
    if (!bottom || !sourceBottom) return;
    bottom->PLLineAtTop = sourceBottom->PLLineAtTop;
    bottom->PLLineAtBottom = sourceBottom->PLLineAtBottom;
    bottom->Selected = sourceBottom->Selected;
}

}  // namespace

}  // namespace vlk
