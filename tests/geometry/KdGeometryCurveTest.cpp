/*
 * Exercises a curve of at most two points that it refers to but does not own, together with the
 * free geometry functions beneath it. Most tests build a TSegment, or a bare curve with separate
 * points, from plain co-ordinates, call one query or edit, and compare the result with a table
 * row. SCOPED_TRACE names the row when a check fails. Two ideas recur: positions are counted from
 * 1, and distances are judged on a grid of 0.001. The later tests repeat the geometry at many
 * magnitudes, because a tolerance that holds near zero can fail where doubles are coarser.
 */
#include "KdGeometryCurve.h"
#include "TestSupport.h"

#include "KdStrings.h"
#include "RecordingGraphSurface.h"
#include "RunTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::ElementsAre;

// Two points and the curve between them; the points outlive the curve.
struct TSegment {
    // P1 goes in first and so becomes Point1(). The curve keeps the addresses of the members,
    // which is why tests can compare Point1() with &s.P1. Members are destroyed in reverse order
    // of declaration, so P1 and P2 must stay declared before Curve.
    TSegment(double X1, double Y1, double X2, double Y2) : P1(X1, Y1, 0), P2(X2, Y2, 0)
    {
        Curve.AddPoint(&P1);
        Curve.AddPoint(&P2);
    }
    TDGeometryPoint P1, P2;
    TDGeometryCurve Curve;
};

// Follows one curve through a chain of edits, so every block depends on the state left by the one
// before: empty, then a and b, then b alone, then cleared.
TEST(TDGeometryCurve, EditingKeepsThePointsInPlaceAndRefusesNone)
{
    TDGeometryPoint a(0, 0, 0), b(1, 0, 0), c(2, 0, 0);
    TDGeometryCurve curve;
    EXPECT_FALSE(curve.AddPoint(nullptr));
    EXPECT_FALSE(curve.InsertPoint(1, nullptr));
    // Positions start at 1, so 0 is refused even though the point is valid and the curve has room.
    EXPECT_FALSE(curve.InsertPoint(0, &a));
    EXPECT_TRUE(curve.InsertPoint(5, &b));  // beyond the points: appended
    EXPECT_TRUE(curve.InsertPoint(1, &a));  // before the only point
    EXPECT_EQ(curve.Point1(), &a);
    EXPECT_EQ(curve.Point2(), &b);
    // Two points fill the curve. A third is refused by both adding and inserting, and the refused
    // insertion at 1 must not push b out of the second position.
    EXPECT_FALSE(curve.AddPoint(&c));
    EXPECT_FALSE(curve.InsertPoint(1, &c));
    EXPECT_EQ(curve.PointCount(), 2);
    EXPECT_EQ(curve.Point2(), &b);

    // Removing a point the curve does not use changes nothing. Removing a, the first of two, moves
    // b up from position 2 to position 1.
    curve.RemovePoint(&c);
    EXPECT_EQ(curve.PointCount(), 2);
    curve.RemovePoint(&a);
    EXPECT_EQ(curve.PointCount(), 1);
    EXPECT_EQ(curve.Point1(), &b);
    EXPECT_EQ(curve.Point2(), nullptr);
    curve.SwapPoints();  // a single point stays first
    EXPECT_EQ(curve.Point1(), &b);

    // With one point held, both positions are valid indexes, so a null point is refused with false
    // instead of an exception, and b stays where it was.
    EXPECT_FALSE(curve.SetPoint(2, nullptr));
    EXPECT_FALSE(curve.SetPoint(1, nullptr));
    EXPECT_EQ(curve.Point1(), &b);
    // A bad index is refused before a missing point.
    EXPECT_THROW(curve.SetPoint(0, nullptr), EListError);
    EXPECT_THROW(curve.SetPoint(0, &a), EListError);
    // GetPoint raises on a bad index, while Point2() above returned null for an absent second
    // point. Callers that may meet an incomplete curve need the latter.
    EXPECT_THROW(curve.GetPoint(0), EListError);
    EXPECT_THROW(curve.GetPoint(3), EListError);
    EXPECT_THROW(curve.SetPoint(3, &a), EListError);
    EXPECT_THROW(curve.Length(), EListError);  // needs a second point
    EXPECT_FALSE(curve.UsesPoint(nullptr));
    EXPECT_TRUE(curve.UsesPoint(&b));

    // The copy refers to the same b, not to a duplicate, so both curves depend on the lifetime of
    // that one point.
    const TDGeometryCurve copy(&curve);
    EXPECT_EQ(copy.PointCount(), 1);
    EXPECT_EQ(copy.Point1(), &b);
    curve.Clear();
    EXPECT_EQ(curve.PointCount(), 0);
    EXPECT_EQ(b.X(), 1.0);  // still there: curves never free points
}

// This constructor takes the point count and Selected from the source but the references from its
// arguments. Line width and colour come out as 1 and 0 instead of the source's 3 and 0x123456.
TEST(TDGeometryCurve, ACopyWithOtherPointsKeepsTheCountAndSelectionOnly)
{
    TSegment s(0, 0, 10, 5);
    s.Curve.Selected = true;
    s.Curve.LineWidth = 3;
    s.Curve.Color = 0x123456;
    TDGeometryPoint q1(1, 1, 0), q2(2, 2, 0);
    // The points are passed as q2, q1 to show that the argument order decides the positions, with
    // no sorting by X.
    const TDGeometryCurve copy(s.Curve, &q2, &q1);
    EXPECT_EQ(copy.PointCount(), 2);
    EXPECT_EQ(copy.Point1(), &q2);
    EXPECT_EQ(copy.Point2(), &q1);
    EXPECT_TRUE(copy.Selected);
    EXPECT_EQ(copy.LineWidth, 1);
    EXPECT_EQ(copy.Color, 0u);
    // The source keeps its own points.
    EXPECT_EQ(s.Curve.Point1(), &s.P1);
    EXPECT_EQ(s.Curve.Point2(), &s.P2);

    TDGeometryCurve single;
    single.AddPoint(&s.P1);
    // The count of one comes from the source, so the null second argument leaves an ordinary
    // one-point curve. With a source of two points the same null would leave a gap inside the
    // count.
    const TDGeometryCurve copyOfSingle(single, &q1, nullptr);
    EXPECT_EQ(copyOfSingle.PointCount(), 1);
    EXPECT_EQ(copyOfSingle.Point1(), &q1);
    EXPECT_EQ(copyOfSingle.Point2(), nullptr);
    EXPECT_FALSE(copyOfSingle.Selected);
}

// The line rises 0.5 per unit of X. It is still extended 0.001 past an end, so X 10.001 gives
// 5.0005, but at 0.002 past an end the answer is -GeometryBigValue. Callers must test for that
// value before using the result as a height.
TEST(TDGeometryCurve, YAtXInsideAtTheEndsAndOutsideInEitherOrder)
{
    const std::pair<double, double> cases[] = {
        {5, 2.5},
        {0, 0},
        {10, 5},
        {-0.001, -0.0005},
        {10.001, 5.0005},
        {-0.002, -GeometryBigValue},
        {10.002, -GeometryBigValue},
    };
    TSegment forward(0, 0, 10, 5);
    // The same points in the opposite order must give the same heights, so a caller need not
    // orient the curve first.
    TSegment backward(10, 5, 0, 0);
    for (const auto& [x, y] : cases) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(forward.Curve.YAtX(x), y, 1e-12);
        EXPECT_NEAR(backward.Curve.YAtX(x), y, 1e-12);
    }
    TSegment vertical(3, 1, 3, 5);
    EXPECT_NEAR(vertical.Curve.YAtX(3), 3.0, 1e-12);  // the mean of the two
}

// A crossing is reported at most once, and a shared end point does not count as one. An end that
// touches the inside of the other curve does count, as the T-junction at (5, 0) shows. The two
// count methods must agree with whether CreateIntersection returns a point.
TEST(TDGeometryCurve, Intersections)
{
    struct Case {
        const char* What;
        double A[4];
        double C[4];
        bool Found;
        double X, Y;
    };
    // The last two rows bracket the tolerance past an end of a curve 10 long: 0.005 beyond is
    // still found, and at the unclamped X of 10.005, while 0.02 beyond is not.
    const Case cases[] = {
        {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, true, 5, 5},
        {"sharing only an end", {0, 0, 10, 10}, {10, 10, 20, 0}, false, 0, 0},
        {"parallel", {0, 0, 10, 10}, {0, 1, 10, 11}, false, 0, 0},
        {"the same curve reversed", {0, 0, 10, 10}, {10, 10, 0, 0}, false, 0, 0},
        {"T-junction", {0, 0, 10, 0}, {5, 0, 5, 5}, true, 5, 0},
        {"beyond the end within the accuracy of its length",
         {0, 0, 10, 0},
         {10.005, -1, 10.005, 1},
         true,
         10.005,
         0},
        {"beyond the end", {0, 0, 10, 0}, {10.02, -1, 10.02, 1}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSegment a(c.A[0], c.A[1], c.A[2], c.A[3]);
        TSegment other(c.C[0], c.C[1], c.C[2], c.C[3]);
        // The caller owns the new point. Null is the normal answer for no intersection, not an
        // error.
        const std::unique_ptr<TDGeometryPoint> q = a.Curve.CreateIntersection(other.Curve);
        ASSERT_EQ(q != nullptr, c.Found);
        EXPECT_EQ(a.Curve.IntersectionCount(other.Curve), c.Found ? 1 : 0);
        EXPECT_EQ(a.Curve.CurveIntersectionCount(other.Curve), c.Found ? 1 : 0);
        if (!q) continue;
        EXPECT_NEAR(q->X(), c.X, 1e-12);
        EXPECT_NEAR(q->Y(), c.Y, 1e-12);
    }
    // A curve with one point has no line to intersect. Both counts answer 0 in either role, where
    // Length() would raise.
    TSegment a(0, 0, 10, 10);
    TDGeometryPoint lone(5, 0, 0);
    TDGeometryCurve incomplete;
    incomplete.AddPoint(&lone);
    EXPECT_EQ(a.Curve.CurveIntersectionCount(incomplete), 0);
    EXPECT_EQ(incomplete.IntersectionCount(a.Curve), 0);
    EXPECT_EQ(a.Curve.IntersectionCount(incomplete), 0);
    EXPECT_EQ(incomplete.CurveIntersectionCount(a.Curve), 0);
}

// When the point projects onto the segment, the distance is measured to a point that divides the
// segment in the ratio of the distances to its ends, not to the foot of the perpendicular. For (2,
// 3) those distances are 3.6056 and 8.5440, so the ratio point lies at 10 * 3.6056 / 12.1496, or
// 2.968. The two measures agree at the middle, as for (5, 3).
TEST(TDGeometryCurve, DistanceToPointUsesTheRatioPoint)
{
    struct Case {
        double X, Y, Distance;
    };
    const Case cases[] = {
        {5, 3, 3.0},
        {-4, 3, 5.0},  // does not project: the nearer end
        {14, -3, 5.0},
        {2, 3, std::sqrt(0.968 * 0.968 + 9)},  // 3.1523: to the ratio point at X 2.968 (rounded), not 3.0
        {0, 0, 0.0},
    };
    TSegment s(0, 0, 10, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        // The tolerance is tight enough to notice the rounding of the ratio point: 2.96764 in
        // place of 2.968 would change the distance by about 0.0001.
        EXPECT_NEAR(s.Curve.DistanceToPoint(TDGeometryPoint(c.X, c.Y, 0)), c.Distance, 1e-8);
    }
    // With both ends in one place there is nothing to divide, and the result is the plain distance
    // to that place: 3 across and 4 up give 5.
    TSegment dot(1, 1, 1, 1);
    EXPECT_NEAR(dot.Curve.DistanceToPoint(TDGeometryPoint(4, 5, 0)), 5.0, 1e-12);
}

// Each row goes through the whole check with a report, the whole check without one, and the quick
// pass. A fault adds three lines to the report: the heading with the line number, the message and
// an empty line.
TEST(TDGeometryCurve, CheckPointsReports)
{
    struct Case {
        const char* What;
        double A[4];
        std::vector<std::string> Report;
        // Told by the quick pass, without the whole check.
        bool Quick = false;
    };
    const std::vector<Case> cases = {
        {"second point left of the first",
         {1, 0, 0.998, 5},
         {"Error in Line 7", "Points are not ascending in X-direction.", ""}},
        {"coincident points",
         {1, 2, 1.0004, 2},
         {"Error in Line 7", "Point 1 and Point 2 coincide which is not allowed.", ""}},
        {"vertical is allowed", {1, 0, 1, 5}, {}, true},
        {"left within the accuracy is allowed", {1, 0, 0.9995, 5}, {}, true},
        {"plainly apart and ascending", {0, 0, 10, -3}, {}, true},
        // Ends whose differences both round below the accuracy, yet one grid step apart.
        {"one step right at one height", {1234.567, 2, 1234.568, 2}, {}},
        {"one step up at one X", {1234.567, 2, 1234.567, 2.001}, {}},
        {"one step left at one height",
         {1234.568, 2, 1234.567, 2},
         {"Error in Line 7", "Points are not ascending in X-direction.", ""}},
        {"one step left and up",
         {1234.568, 2, 1234.567, 2.001},
         {"Error in Line 7", "Points are not ascending in X-direction.", ""}},
        {"a first point without X",
         {std::nan(""), 0, 1, 5},
         {"Error in Line 7", "Points are not ascending in X-direction.", ""}},
        {"a second point without X",
         {1, 0, std::nan(""), 5},
         {"Error in Line 7", "Points are not ascending in X-direction.", ""}},
    };
    // The expected texts are English, so the language is set before any check runs. The French
    // guard further down is declared later and therefore ends first, which keeps the two nested.
    TLanguageGuard english(LanguageEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSegment s(c.A[0], c.A[1], c.A[2], c.A[3]);
        // The line already present must survive, since the check appends to the caller's report
        // and does not start a new one.
        std::vector<std::string> report = {"kept"};
        EXPECT_EQ(s.Curve.CheckPoints(&report, 7), c.Report.empty());
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.Report.begin(), c.Report.end());
        EXPECT_EQ(report, expected);
        EXPECT_EQ(s.Curve.CheckPoints(nullptr, 7), c.Report.empty());
        // A false result here does not mean a faulty curve. Points one step apart at one height
        // pass the whole check although the quick pass declines them, so a caller has to follow a
        // false with CheckPoints.
        EXPECT_EQ(s.Curve.PassesQuickCheck(), c.Quick);
    }
    // An empty curve fails both checks but writes no report line, so an empty report alone does
    // not prove that a curve passed.
    TDGeometryCurve empty;
    EXPECT_FALSE(empty.PassesQuickCheck());
    std::vector<std::string> report;
    EXPECT_FALSE(empty.CheckPoints(&report, 1));
    EXPECT_TRUE(report.empty());

    TLanguageGuard french(LanguageFrench);
    TSegment s(1, 0, 0, 0);
    // The report is still empty at this point, so the three French lines must be its whole
    // content.
    s.Curve.CheckPoints(&report, 3);
    EXPECT_THAT(report,
                ElementsAre("Erreur à la Ligne 3", "Les points n'augmentent pas dans la direction X.", ""));
}

// A curve of two positions with an end missing cannot be checked: the first missing end is
// named, whichever path the check takes.
TEST(TDGeometryCurve, CheckPointsRaisesForTheFirstMissingEnd)
{
    // The constructor that replaces the references keeps the source's count of two.
    TDGeometryPoint a(0, 0, 0);
    TDGeometryPoint b(1, 0, 0);
    TDGeometryCurve source;
    source.AddPoint(&a);
    source.AddPoint(&b);
    // With both ends missing, the message must name position 1, which fixes the order in which the
    // ends are looked at.
    const TDGeometryCurve missingBoth(source, nullptr, nullptr);
    const TDGeometryCurve missingFirst(source, nullptr, &b);
    const TDGeometryCurve missingSecond(source, &a, nullptr);
    // The inner lambda holds a reference to the curve, not a copy. That works because the three
    // curves live until the end of the test.
    const auto check = [](const TDGeometryCurve& Curve) {
        return [&Curve] { Curve.CheckPoints(nullptr, 1); };
    };
    EXPECT_EQ(MessageOf<EListError>(check(missingBoth)), "List index out of bounds (1)");
    EXPECT_EQ(MessageOf<EListError>(check(missingFirst)), "List index out of bounds (1)");
    EXPECT_EQ(MessageOf<EListError>(check(missingSecond)), "List index out of bounds (2)");
    // The quick pass leaves them to the whole check.
    for (const TDGeometryCurve* curve : {&missingBoth, &missingFirst, &missingSecond})
        EXPECT_FALSE(curve->PassesQuickCheck());
}

// Equal X counts as left to right and is not turned; an end that is missing raises, also
// where the other end decides nothing.
TEST(TDGeometryCurve, LeftToRightAtEqualXAndWithAMissingEnd)
{
    // This curve runs straight down, yet it counts as left to right and its points stay in place.
    // Only X decides the orientation.
    TSegment vertical(3, 0, 3, -5);
    EXPECT_TRUE(vertical.Curve.IsLeftToRight());
    vertical.Curve.OrientLeftToRight();
    EXPECT_EQ(vertical.Curve.Point1(), &vertical.P1);
    // One grid step of 0.001 to the left is already enough to count as right to left, and
    // orienting then exchanges the two references.
    TSegment back(3.001, 0, 3, 0);
    EXPECT_FALSE(back.Curve.IsLeftToRight());
    back.Curve.OrientLeftToRight();
    EXPECT_EQ(back.Curve.Point1(), &back.P2);
    EXPECT_TRUE(back.Curve.IsLeftToRight());

    TDGeometryPoint a(0, 0, 0);
    TDGeometryPoint b(1, 0, 0);
    TDGeometryCurve single;
    single.AddPoint(&a);
    // back.Curve supplies only the count of two. The first position stays null, so the missing
    // index is 1 here and 2 for the one-point curve.
    TDGeometryCurve missingFirst(back.Curve, nullptr, &b);
    EXPECT_EQ(MessageOf<EListError>([&] { single.IsLeftToRight(); }), "List index out of bounds (2)");
    EXPECT_EQ(MessageOf<EListError>([&] { single.OrientLeftToRight(); }), "List index out of bounds (2)");
    EXPECT_EQ(MessageOf<EListError>([&] { missingFirst.IsLeftToRight(); }), "List index out of bounds (1)");
    EXPECT_EQ(MessageOf<EListError>([&] { missingFirst.OrientLeftToRight(); }),
              "List index out of bounds (1)");
    // A failed orientation must leave the references as they were, not half exchanged.
    EXPECT_EQ(single.Point1(), &a);
    EXPECT_EQ(missingFirst.Point2(), &b);
}

// The ends are excluded, and a sloping curve must run from left to right to contain anything: (4,
// 2) lies on both the first curve and its reverse, but only the first reports it. A vertical curve
// is accepted in either direction.
TEST(TDGeometryCurve, ContainsPointStrictlyInsideAndOnlyFromLeftToRight)
{
    struct Case {
        const char* What;
        double A[4];
        double X, Y;
        bool Contains;
    };
    const Case cases[] = {
        {"inside", {0, 0, 10, 5}, 4, 2, true},
        {"an end", {0, 0, 10, 5}, 0, 0, false},
        {"off the line", {0, 0, 10, 5}, 4, 2.01, false},
        {"right to left", {10, 5, 0, 0}, 4, 2, false},
        {"vertical inside, downwards", {3, 6, 3, 0}, 3, 2, true},
        {"vertical at its end", {3, 0, 3, 6}, 3, 6, false},
        {"beside a vertical", {3, 0, 3, 6}, 3.002, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSegment s(c.A[0], c.A[1], c.A[2], c.A[3]);
        EXPECT_EQ(s.Curve.ContainsPoint(TDGeometryPoint(c.X, c.Y, 0)), c.Contains);
    }
}

// Touching at an end is not an overlap; a common stretch is needed, such as X 5 to 10 in the first
// row. Direction matters for sloping curves, where the reversed twin gives false, but not for
// vertical ones. Orient sloping curves before relying on the answer.
TEST(TDGeometryCurve, Overlaps)
{
    struct Case {
        const char* What;
        double A[4];
        double C[4];
        bool Overlap;
    };
    const Case cases[] = {
        {"sharing a stretch", {0, 0, 10, 0}, {5, 0, 15, 0}, true},
        {"end to end", {0, 0, 10, 0}, {10, 0, 20, 0}, false},
        {"the same curve", {0, 0, 10, 2}, {0, 0, 10, 2}, true},
        {"the same curve reversed", {0, 0, 10, 2}, {10, 2, 0, 0}, false},
        {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, false},
        {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, false},
        {"vertical, the same", {0, 0, 0, 10}, {0, 0, 0, 10}, true},
        {"vertical, the same reversed", {0, 0, 0, 10}, {0, 10, 0, 0}, true},
        {"vertical, opposite ways from one end", {0, 0, 0, 10}, {0, 0, 0, -10}, false},
        {"vertical, inside", {0, 0, 0, 10}, {0, 2, 0, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSegment a(c.A[0], c.A[1], c.A[2], c.A[3]);
        TSegment other(c.C[0], c.C[1], c.C[2], c.C[3]);
        EXPECT_EQ(a.Curve.Overlaps(other.Curve), c.Overlap);
    }
}

TEST(TDGeometryCurve, EndsSlopeAndComparison)
{
    TSegment level(0, 2, 10, 2);
    EXPECT_EQ(level.Curve.UpperPoint(), &level.P2);  // the last on equal Y
    EXPECT_EQ(level.Curve.LowerPoint(), &level.P2);
    // An X difference of 0.0004 is below the grid, so the curve counts as vertical. Its slope is
    // then the fixed value 1.7e308, signed by whether Y rises or falls from the first point to the
    // second, instead of a quotient with a tiny divisor.
    TSegment up(2, 0, 2.0004, 5);
    TSegment down(2, 5, 2, 0);
    EXPECT_TRUE(up.Curve.IsVertical());
    EXPECT_EQ(up.Curve.Slope(), 1.7e308);
    EXPECT_EQ(down.Curve.Slope(), -1.7e308);
    EXPECT_EQ(down.Curve.UpperPoint(), &down.P1);
    EXPECT_EQ(down.Curve.LowerPoint(), &down.P2);

    TSegment back(10, 0, 0, 5);
    EXPECT_FALSE(back.Curve.IsLeftToRight());
    EXPECT_NEAR(back.Curve.Slope(), -0.5, 1e-15);
    back.Curve.OrientLeftToRight();
    EXPECT_EQ(back.Curve.Point1(), &back.P2);

    // The direction does not matter to SameCurve, but the kind of use of the points does: changing
    // UseKind on one end is enough to make the curves differ.
    TSegment a(0, 0, 10, 5), b(10, 5, 0, 0);
    EXPECT_TRUE(a.Curve.SameCurve(b.Curve));
    b.P1.UseKind = PointUsePLLine;
    EXPECT_FALSE(a.Curve.SameCurve(b.Curve));

    TSegment tiny(0, 0, 0.001, 0.001);
    const std::unique_ptr<TDGeometryPoint> mid = tiny.Curve.CreateMidPoint();
    EXPECT_EQ(FormatFixed(mid->X(), 0, 3), "0.000");  // 0.0005 halves to even
    EXPECT_NEAR(a.Curve.MidPointDistance(TDGeometryPoint(5, 2.5, 0)), 0.0, 1e-12);
    // Without points there is no middle. The distance is then a large 1e9, which loses any search
    // for the nearest curve, and CreateMidPoint returns null, so its result must be tested before
    // use.
    EXPECT_EQ(TDGeometryCurve().MidPointDistance(TDGeometryPoint()), 1e9);
    EXPECT_EQ(TDGeometryCurve().CreateMidPoint(), nullptr);
}

// MoveBack turns its argument round and then adds it, so (1, 2) takes the ends from (0, 0) and
// (10, 5) to (-1, -2) and (9, 3). The caller's vector stays negated afterwards. Its Z of 7 plays
// no part, and P1 keeps its Z of 3.
TEST(TDGeometryCurve, MovingGoesThroughTheRoundingSetters)
{
    TSegment s(0, 0, 10, 5);
    s.P1.SetZ(3);
    TDGeometryPoint vector(1, 2, 7);
    s.Curve.MoveBack(vector);
    EXPECT_EQ(vector.X(), -1.0);  // the argument itself is negated
    EXPECT_EQ(vector.Y(), -2.0);
    EXPECT_EQ(FormatFixed(s.P1.X(), 0, 3) + " " + FormatFixed(s.P1.Y(), 0, 3), "-1.000 -2.000");
    EXPECT_EQ(FormatFixed(s.P2.X(), 0, 3) + " " + FormatFixed(s.P2.Y(), 0, 3), "9.000 3.000");
    EXPECT_EQ(s.P1.Z(), 3.0);

    // -1 + 0.0004 is -0.9996, which the setter rounds back to -1.000. Moves smaller than half a
    // grid step are therefore lost, and repeating them does not add up.
    s.Curve.MoveBy(TDGeometryPoint(0.0004, 1, 0));
    EXPECT_EQ(FormatFixed(s.P1.X(), 0, 4), "-1.0000");

    // This matches P2 only because the move before it was rounded: an X left at 9.0004 would not
    // equal 9. The second call misses P1 by 0.0000001 and must change nothing.
    s.Curve.ReplaceX(9, 12);
    s.Curve.ReplaceX(-1.0000001, 4);  // exact only
    EXPECT_EQ(s.P2.X(), 12.0);
    EXPECT_EQ(FormatFixed(s.P1.X(), 0, 3), "-1.000");
}

// Drawing changes the surface's colour and width, then puts back what it found, colour before
// width. The recorded calls show the exact order and also which writes are skipped.
TEST(TDGeometryCurve, DrawingASelectedCurvePutsColourAndWidthBack)
{
    TRecordingGraphSurface graph;
    // The qualified calls set the starting colour and width in the base class directly, so they do
    // not appear in Calls and the first expected list begins with the curve's own drawing.
    graph.TDNullGraphSurface::SetLineColor(255);
    graph.TDNullGraphSurface::SetLineWidth(3);
    TSegment s(0, 0, 10, 5);
    s.Curve.LineWidth = 2;
    s.Curve.Color = 99;

    s.Curve.Selected = true;
    s.Curve.Draw(graph, false);
    // Red already: the colour is not written.
    EXPECT_THAT(graph.Calls,
                ElementsAre("LineWidth 4", "MoveTo 0.000 0.000", "LineTo 10.000 5.000", "LineWidth 3"));

    graph.Calls.clear();
    // With true as the second argument, the colour differs from the surface's 255 even for a
    // selected curve, so it is written and later restored. The selected width of 4 stays the same.
    s.Curve.Draw(graph, true);
    EXPECT_THAT(graph.Calls, ElementsAre("LineColor 8421504", "LineWidth 4", "MoveTo 0.000 0.000",
                                         "LineTo 10.000 5.000", "LineColor 255", "LineWidth 3"));

    graph.Calls.clear();
    // Once deselected, the curve uses its own colour 99 and width 2.
    s.Curve.Selected = false;
    s.Curve.Draw(graph, false);
    EXPECT_THAT(graph.Calls, ElementsAre("LineColor 99", "LineWidth 2", "MoveTo 0.000 0.000",
                                         "LineTo 10.000 5.000", "LineColor 255", "LineWidth 3"));

    graph.Calls.clear();
    // Without points nothing is recorded, not even a change of colour or width.
    TDGeometryCurve().Draw(graph, false);
    EXPECT_TRUE(graph.Calls.empty());
}

// Points on the 0.001 grid, given in grid steps from a base that stands for the magnitude.
struct TGrid {
    double Base;
    // The sum is a double and only approximates the grid position: near 1e9 neighbouring doubles
    // are about 0.00000012 apart. Code under test therefore has to cope with small errors in its
    // input.
    TDGeometryPoint At(std::int64_t X, std::int64_t Y) const
    {
        return TDGeometryPoint(Base + static_cast<double>(X) * 0.001, Base + static_cast<double>(Y) * 0.001,
                               0);
    }
};

constexpr double Magnitudes[] = {0,    0.001, 2,   -2,   7.5,   123.456, -999.999, 1e4,           12345.678,
                                 -3e4, 1e5,   1e6, -1e6, 4.5e6, 1e7,     1e8,      -99999999.999, 1e9};

// Segment directions in grid steps: along the axes, one step long, tilted, and so long that
// the dot products need more than 64 bits.
struct TDirection {
    std::int64_t U, V;
};
// For the last direction the squared length is about 2.5e19, more than the 1.8e19 that even an
// unsigned 64-bit integer can hold.
constexpr TDirection Directions[] = {{1000, 0}, {0, 1000}, {-2500, 0},
                                     {1, 0},    {0, -1},   {3000, 4000},
                                     {-5, 12},  {7, -3},   {3000000001, -4000000003}};

// Turning (U, V) into (-V, U) gives a direction square to the segment, so a point that far from an
// end has a dot product of exactly zero in grid steps. Such a point must project, and one step
// outwards must not, whatever the base.
TEST(GeometryCurveFunctions, ARightAngleAtAnEndProjectsAtEveryMagnitude)
{
    for (const double m : Magnitudes) {
        const TGrid g{m};
        for (const TDirection& d : Directions) {
            // The largest offset, 4000000003 * 2500, is about 1e13 steps and fits in 64 bits. As a
            // co-ordinate it is about 1e10, where doubles are still some 0.000002 apart, far finer
            // than a grid step.
            for (const std::int64_t t : {1, 1000, -1000, 2500}) {
                SCOPED_TRACE(testing::Message()
                             << "base " << m << ", direction " << d.U << "," << d.V << ", offset " << t);
                const TDGeometryPoint a = g.At(0, 0);
                const TDGeometryPoint b = g.At(d.U, d.V);
                // Straight beside each end, square to the segment.
                EXPECT_TRUE(ProjectsOntoSegment(a, b, g.At(-d.V * t, d.U * t)));
                EXPECT_TRUE(ProjectsOntoSegment(a, b, g.At(d.U - d.V * t, d.V + d.U * t)));
                // One grid step further out, beyond either end.
                const std::int64_t su = d.U > 0 ? 1 : d.U < 0 ? -1 : 0;
                // A step in Y is used only when U is zero, because a step in X would then run
                // square to the segment and leave the projection unchanged.
                const std::int64_t sv = d.U != 0 ? 0 : d.V > 0 ? 1 : -1;
                // For direction (-5, 12) and offset 1 the square point is (-12, -5), with dot
                // product 60 - 60 = 0. The step moves it to (-11, -5), giving 55 - 60 = -5, which
                // lies before the first end.
                EXPECT_FALSE(ProjectsOntoSegment(a, b, g.At(-d.V * t - su, d.U * t - sv)));
                EXPECT_FALSE(ProjectsOntoSegment(a, b, g.At(d.U - d.V * t + su, d.V + d.U * t + sv)));
            }
        }
    }
}

TEST(GeometryCurveFunctions, ProjectionNeedsATriangle)
{
    const TDGeometryPoint a(1, 1, 0), b(4, 5, 0);
    EXPECT_TRUE(ProjectsOntoSegment(a, b, TDGeometryPoint(2.5, 3, 0)));  // on the segment
    // (7, 9) is A plus twice the way to B, so being on the same line is not enough; the point must
    // also lie between the ends.
    EXPECT_FALSE(ProjectsOntoSegment(a, b, TDGeometryPoint(7, 9, 0)));   // on its line, beyond B
    EXPECT_FALSE(ProjectsOntoSegment(a, b, a));                          // at an end: no triangle
    EXPECT_FALSE(ProjectsOntoSegment(a, b, b));
    EXPECT_FALSE(ProjectsOntoSegment(b, b, a));
    // The third co-ordinate counts: square to the segment in space.
    EXPECT_TRUE(
        ProjectsOntoSegment(TDGeometryPoint(0, 0, 0), TDGeometryPoint(2, 0, 2), TDGeometryPoint(-3, 5, 3)));
    // The point before this gave -3 * 2 + 3 * 2 = 0, exactly square. Here the sum is -0.002, so it
    // falls just before the first end.
    EXPECT_FALSE(ProjectsOntoSegment(TDGeometryPoint(0, 0, 0), TDGeometryPoint(2, 0, 2),
                                     TDGeometryPoint(-3.001, 5, 3)));
    const double nan = std::nan("");
    // A co-ordinate that is not a number yields false, not an exception or an accidental true.
    EXPECT_FALSE(ProjectsOntoSegment(a, b, TDGeometryPoint(nan, 3, 0)));
}

// For length 10 and height 3 the distances to the ends are 3 and 10.4403, so the ratio point lies
// 2.232 along and the distance is about 3.739, although the end itself is only 3 away. Treating
// the point as outside because of a rounding error would return 3.
TEST(TDGeometryCurve, DistanceToAPointBesideAnEndIsTheSameAtEveryMagnitude)
{
    struct Case {
        double Length, Height;
    };
    const Case cases[] = {{10, 3},      {1, 1},      {0.001, 0.001}, {2.5, 0.7},
                          {100, 0.001}, {0.003, 40}, {7.777, 1.234}};
    for (const Case& c : cases) {
        // Beside an end the point projects: the distance to the ratio point, not to the end.
        const double d2 = std::hypot(c.Length, c.Height);
        const TDGeometryPoint ratio(c.Length * (c.Height / (c.Height + d2)), 0, 0);
        const double expected = std::hypot(ratio.X(), c.Height);
        for (const double m : Magnitudes) {
            SCOPED_TRACE(testing::Message() << c.Length << " by " << c.Height << " at " << m);
            TSegment s(m, m, m + c.Length, m);
            // The tolerance is wider than in the test near zero because co-ordinates around 1e9
            // already carry errors of about 0.0000001. The second check mirrors the first at the
            // other end and below the segment.
            EXPECT_NEAR(s.Curve.DistanceToPoint(TDGeometryPoint(m, m + c.Height, 0)), expected, 1e-6);
            EXPECT_NEAR(s.Curve.DistanceToPoint(TDGeometryPoint(m + c.Length, m - c.Height, 0)), expected,
                        1e-6);
        }
    }
}

TEST(TDGeometryCurve, OneGridStepIsNeverVerticalNorCoincident)
{
    TLanguageGuard english(LanguageEnglish);
    for (const double m : Magnitudes) {
        SCOPED_TRACE(m);
        const TGrid g{m};
        struct Case {
            const char* What;
            std::int64_t Step;
            bool Vertical;
            bool Ascending;
        };
        const Case cases[] = {
            {"the same X", 0, true, true},
            {"one step right", 1, false, true},
            {"one step left", -1, false, false},
            {"two steps left", -2, false, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.What);
            TDGeometryPoint p1 = g.At(0, 0);
            // The second point is 5000 steps, or 5 units, higher, so the ends never coincide and
            // the X step alone decides the outcome. Because Y rises, a vertical curve must have
            // the positive slope value.
            TDGeometryPoint p2 = g.At(c.Step, 5000);
            TDGeometryCurve curve;
            curve.AddPoint(&p1);
            curve.AddPoint(&p2);
            EXPECT_EQ(curve.IsVertical(), c.Vertical);
            EXPECT_EQ(curve.Slope() == 1.7e308, c.Vertical);
            std::vector<std::string> report;
            EXPECT_EQ(curve.CheckPoints(&report, 4), c.Ascending);
            if (!c.Ascending) {
                EXPECT_THAT(report,
                            ElementsAre("Error in Line 4", "Points are not ascending in X-direction.", ""));
            }
            // The same margin decides a point: one step apart is another position.
            const TDGeometryPoint q = g.At(c.Step, 0);
            // q has the same Y as p1, so a single step in X must be enough to make it another
            // position.
            EXPECT_EQ(p1.SamePosition(&q), c.Step == 0);
        }
    }
}

TEST(GeometryCurveFunctions, ArcCosClampedAndSides)
{
    EXPECT_EQ(ArcCosClamped(1.5), 0.0);
    // The result is exactly 0 although the true angle is about 0.001: values this close to 1 are
    // treated as 1. Arguments outside -1 to 1 are clamped, so -2 gives the angle of -1.
    EXPECT_EQ(ArcCosClamped(0.9999995), 0.0);
    EXPECT_NEAR(ArcCosClamped(-2), 3.14159265358979, 1e-12);
    EXPECT_NEAR(ArcCosClamped(0.5), std::acos(0.5), 1e-12);
    EXPECT_NEAR(ArcCosClamped(0), std::acos(0.0), 1e-15);

    const TDGeometryPoint a(0, 0, 0), b(10, 0, 0);
    EXPECT_TRUE(ProjectsOntoSegment(a, b, TDGeometryPoint(5, 3, 0)));
    EXPECT_FALSE(ProjectsOntoSegment(a, b, TDGeometryPoint(-1, 3, 0)));
    EXPECT_FALSE(ProjectsOntoSegment(a, a, TDGeometryPoint(1, 1, 0)));  // no triangle: no number, no crash

    // Y 0 is below both points and 6 is above both, so each is on one side. 3 lies between them,
    // and 1 equals the lower one, which counts as on neither side.
    const TDGeometryPoint low(0, 1, 0), high(0, 5, 0);
    EXPECT_TRUE(OnSameSideInY(TDGeometryPoint(0, 0, 0), low, high));
    EXPECT_TRUE(OnSameSideInY(TDGeometryPoint(0, 6, 0), low, high));
    EXPECT_FALSE(OnSameSideInY(TDGeometryPoint(0, 3, 0), low, high));
    EXPECT_FALSE(OnSameSideInY(TDGeometryPoint(0, 1, 0), low, high));
}

}  // namespace
