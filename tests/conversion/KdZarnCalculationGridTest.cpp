/*
 * Checks how a grid and a set of tangent lines are placed on a ground surface, first through the
 * static steps alone and then through whole placements on point lists and on a geometry. Most
 * checks are tables: a case struct, an empty parameterised fixture, one test body and a list of
 * cases whose Name becomes part of the test name, so a name may occur once per list. Surfaces are
 * written as point pairs, split into separate X and Y lists for the call and joined again for
 * comparison. Whole placements go through ExpectPlacement, which works out the seven expected data
 * points from six coordinates and the two outer limits.
 */
#include "KdZarnCalculationGrid.h"

#include "../geometry/GeometryBuilders.h"
#include "KdGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// Fills the two parallel lists together, so index i in X and in Y is the same point. PointsOf
// depends on that, as it takes its count from X alone.
TDZarnSurfacePoints Surface(std::initializer_list<TXY> Points)
{
    TDZarnSurfacePoints surface;
    for (const TXY& p : Points) {
        surface.X.push_back(p.first);
        surface.Y.push_back(p.second);
    }
    return surface;
}

std::vector<TXY> PointsOf(const TDZarnSurfacePoints& Surface)
{
    std::vector<TXY> points;
    for (std::size_t i = 0; i < Surface.X.size(); ++i) points.emplace_back(Surface.X[i], Surface.Y[i]);
    return points;
}

// The example dike: a crest from X 20 to 24 at height 5 between two flat stretches at 0.
TDZarnSurfacePoints DikeSurface() { return Surface({{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}}); }

// --- Filter ---------------------------------------------------------------------------------

struct TFilterCase {
    const char* Name;
    std::vector<TXY> In;
    std::vector<TXY> Out;
};

class FilterSurfacePoints : public ::testing::TestWithParam<TFilterCase> {};

// The comparison is exact. A merged pair keeps the X of its later point and the higher Y of both:
// (4.9996, 3) and (5, 1) become (5, 3). This way the last X of the surface survives a merge, as
// with 10.0005. Only a distance below 0.001 merges; at exactly 0.001 both points stay.
TEST_P(FilterSurfacePoints, MergesPointsCloserThanTheAccuracyKeepingTheHigherY)
{
    TDZarnSurfacePoints in;
    for (const TXY& p : GetParam().In) {
        in.X.push_back(p.first);
        in.Y.push_back(p.second);
    }
    EXPECT_EQ(PointsOf(TDZarnCalculationGrid::FilterSurfacePoints(in)), GetParam().Out);
}

// 0.002 - 0.001 and 0.001 - 0 are exactly the double 0.001.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterSurfacePoints,
    ::testing::Values(
        TFilterCase{
            "HalfAccuracyMerges", {{0, 0}, {5, 1}, {5.0005, 3}, {10, 0}}, {{0, 0}, {5.0005, 3}, {10, 0}}},
        TFilterCase{"HigherYComesFromTheDroppedPoint",
                    {{0, 0}, {4.9996, 3}, {5, 1}, {10, 0}},
                    {{0, 0}, {5, 3}, {10, 0}}},
        TFilterCase{"TwiceTheAccuracyStays",
                    {{0, 0}, {5, 1}, {5.002, 3}, {10, 0}},
                    {{0, 0}, {5, 1}, {5.002, 3}, {10, 0}}},
        TFilterCase{"ExactlyTheAccuracyKeepsTheLastPoint",
                    {{0, 0}, {0.001, 1}, {0.002, 2}},
                    {{0, 0}, {0.001, 1}, {0.002, 2}}},
        TFilterCase{"AVerticalStepKeepsItsTop", {{0, 0}, {5, 0}, {5, 2}, {10, 2}}, {{0, 0}, {5, 2}, {10, 2}}},
        TFilterCase{"TheLastPointTakesAMergeWithIt", {{0, 0}, {10, 1}, {10.0005, 0}}, {{0, 0}, {10.0005, 1}}},
        TFilterCase{"AllWithinTheAccuracyLeaveTheLast", {{5, 0}, {5.0005, 1}}, {{5.0005, 1}}},
        TFilterCase{"OnePoint", {{3, 4}}, {{3, 4}}}, TFilterCase{"NoPoint", {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Top X ----------------------------------------------------------------------------------

struct TTopXCase {
    // Index and Surface both describe the state after the call: where a point is inserted, Index
    // counts it too.
    const char* Name;
    double TopX;
    std::int32_t Index;
    std::vector<TXY> Surface;
};

class IndexOfTopX : public ::testing::TestWithParam<TTopXCase> {};

// The function may insert into the surface it is given, so each case works on a new copy. X 15
// lies halfway between (10, 0) and (20, 5), which inserts (15, 2.5) at index 2 and moves the later
// points up by one.
TEST_P(IndexOfTopX, SnapsToAPointWithinTheAccuracyAndInsertsOneOtherwise)
{
    TDZarnSurfacePoints surface = DikeSurface();
    EXPECT_EQ(TDZarnCalculationGrid::IndexOfTopX(GetParam().TopX, surface), GetParam().Index);
    EXPECT_EQ(PointsOf(surface), GetParam().Surface);
}

// The same coordinates as in DikeSurface, as pairs. Cases that insert nothing expect exactly
// these, so the two lists must be changed together.
const std::vector<TXY> DikePoints = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}};

// Outside the surface the nearer end is taken and nothing is inserted: -5 gives index 0 and 60
// gives index 5. Near a point the distance decides: 20.0009 is within 0.001 of X 20 and gives
// index 2, while 20.00125 is not and becomes a new point at index 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndexOfTopX,
    ::testing::Values(
        TTopXCase{"LeftOfTheSurface", -5, 0, DikePoints}, TTopXCase{"AtTheFirstPoint", 0, 0, DikePoints},
        TTopXCase{"AtTheLastPoint", 50, 5, DikePoints}, TTopXCase{"RightOfTheSurface", 60, 5, DikePoints},
        TTopXCase{"OnAPoint", 24, 3, DikePoints}, TTopXCase{"JustRightOfAPoint", 20.0009, 2, DikePoints},
        TTopXCase{"JustLeftOfAPoint", 19.9991, 2, DikePoints},
        TTopXCase{
            "BetweenPointsOnTheCrest", 22, 3, {{0, 0}, {10, 0}, {20, 5}, {22, 5}, {24, 5}, {34, 0}, {50, 0}}},
        TTopXCase{"BetweenPointsOnTheSlope",
                  15,
                  2,
                  {{0, 0}, {10, 0}, {15, 2.5}, {20, 5}, {24, 5}, {34, 0}, {50, 0}}},
        TTopXCase{"BeyondTheAccuracy",
                  20.00125,
                  3,
                  {{0, 0}, {10, 0}, {20, 5}, {20.00125, 5}, {24, 5}, {34, 0}, {50, 0}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Steepness ------------------------------------------------------------------------------

TEST(IsSteepSegment, SteeperThanOneInTwentyStrictly)
{
    // The arguments are X and Y of one end, then of the other. A fall of 1 over 20 is exactly the
    // limit and does not count, while 1 over 19 does.
    EXPECT_FALSE(TDZarnCalculationGrid::IsSteepSegment(0, 1, 20, 0));
    EXPECT_TRUE(TDZarnCalculationGrid::IsSteepSegment(0, 1, 19, 0));
    // The ends may come in either order and the slope may rise or fall: 1.25 over 20 is steep here
    // too.
    EXPECT_TRUE(TDZarnCalculationGrid::IsSteepSegment(20, 0, 0, 1.25));
    // A vertical step has no width to divide by and still counts as steep, whereas two equal
    // points, tested last, do not.
    EXPECT_TRUE(TDZarnCalculationGrid::IsSteepSegment(5, 0, 5, 1));
    EXPECT_FALSE(TDZarnCalculationGrid::IsSteepSegment(0, 3, 10, 3));
    EXPECT_FALSE(TDZarnCalculationGrid::IsSteepSegment(5, 3, 5, 3));
}

// --- Validity -------------------------------------------------------------------------------

struct TValidityCase {
    // XA and XB are the left and right side of the grid, YGB and YGT its bottom and top, YTB and
    // YTT the bottom and top of the tangent lines. NumInc is the number of tangent lines.
    const char* Name;
    std::int32_t NumInc;
    double XA, XB, YGB, YGT, YTB, YTT;
    bool Valid;
};

class IsValidPlacement : public ::testing::TestWithParam<TValidityCase> {};

// The outer limits are 0 and 50 for all cases. The cases around the tolerance use 0.00005, which
// must pass, and 0.0002, which must fail.
TEST_P(IsValidPlacement, TestsEachConditionWithItsTolerance)
{
    const TValidityCase& c = GetParam();
    EXPECT_EQ(
        TDZarnCalculationGrid::IsValidPlacement(c.NumInc, c.XA, c.XB, c.YGB, c.YGT, c.YTB, c.YTT, 0, 50),
        c.Valid);
}

// The tangent lines are judged by their number. With several, the bottom may not lie above the
// top, and the top may reach the grid's bottom at 5.5 but not 5.6. A single line allows no height,
// so -5 to 0 fails and -5 to -5 passes. With none their heights are not tested at all, so even 6
// to 7, inside the grid, is valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidPlacement,
    ::testing::Values(TValidityCase{"Sound", 11, 24, 34, 5.5, 15.5, -5, 0, true},
                      TValidityCase{"GridReversedWithinTolerance", 11, 24.00005, 24, 5.5, 15.5, -5, 0, true},
                      TValidityCase{"GridReversed", 11, 24.0002, 24, 5.5, 15.5, -5, 0, false},
                      TValidityCase{"GridUpsideDown", 11, 24, 34, 5.5, 5.4, -5, 0, false},
                      TValidityCase{"LeftOfTheGeometry", 11, -0.0002, 34, 5.5, 15.5, -5, 0, false},
                      TValidityCase{"RightOfTheGeometry", 11, 24, 50.0002, 5.5, 15.5, -5, 0, false},
                      TValidityCase{"OnTheLimitsWithinTolerance", 11, -0.00005, 50.00005, 5.5, 15.5, -5, 0,
                                    true},
                      TValidityCase{"OneTangentLineOfHeight", 1, 24, 34, 5.5, 15.5, -5, 0, false},
                      TValidityCase{"OneTangentLine", 1, 24, 34, 5.5, 15.5, -5, -5, true},
                      TValidityCase{"TangentLinesUpsideDown", 11, 24, 34, 5.5, 15.5, 0, -5, false},
                      TValidityCase{"TangentLinesUpToTheGrid", 11, 24, 34, 5.5, 15.5, -5, 5.5, true},
                      TValidityCase{"TangentLinesIntoTheGrid", 11, 24, 34, 5.5, 15.5, -5, 5.6, false},
                      TValidityCase{"TangentRectangleAboveTheGrid", 1, 24, 34, 5.5, 15.5, 5.6, 5.6, false},
                      TValidityCase{"NoTangentLinesAnywhere", 0, 24, 34, 5.5, 15.5, 6, 7, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Placement ------------------------------------------------------------------------------

struct TPlacement {
    // The counts are numbers of lines, not of intervals: a grid 10 wide at a spacing of 1 has 11.
    std::int32_t NumXInc, NumYInc, NumInc;
    double XA, XB, YGB, YGT, YTB, YTT;
};

// Points 1 to 3 are the grid's upper left, lower left and lower right corners, which fix the
// rectangle without a fourth. Points 4 to 7 go round the tangent rectangle from its upper left by
// way of the upper and lower right, which is why the lower right is 6 and the lower left 7. XMin
// and XMax are the sides of the tangent rectangle only.
void ExpectPlacement(const TDZarnCalculationGrid& Grid, const TPlacement& P, double XMin, double XMax)
{
    // The loop below dereferences the points, so a wrong count has to stop here. The assertion
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(Grid.GetDataPointCount(), 7);
    const double expected[7][2] = {{P.XA, P.YGT}, {P.XA, P.YGB}, {P.XB, P.YGB}, {XMin, P.YTT},
                                   {XMax, P.YTT}, {XMax, P.YTB}, {XMin, P.YTB}};
    for (std::int32_t i = 0; i < 7; ++i) {
        const TDZarnDataPoint& point = *Grid.GetDataPoint(i);
        // Points are fetched by an index from 0 but carry numbers from 1, and it is these numbers
        // that Grid and Radius refer to.
        EXPECT_EQ(point.GetNumber(), i + 1);
        // The small tolerance is for coordinates such as 19.99, which have no exact double.
        EXPECT_NEAR(point.X, expected[i][0], 1e-9) << "data point " << i + 1;
        EXPECT_NEAR(point.Y, expected[i][1], 1e-9) << "data point " << i + 1;
    }
    // An index outside the list gives a null pointer at either end instead of failing.
    EXPECT_EQ(Grid.GetDataPoint(7), nullptr);
    EXPECT_EQ(Grid.GetDataPoint(-1), nullptr);
    EXPECT_EQ(Grid.Grid.PointUL, 1);
    EXPECT_EQ(Grid.Grid.PointLL, 2);
    EXPECT_EQ(Grid.Grid.PointLR, 3);
    EXPECT_EQ(Grid.Grid.NumXInc, P.NumXInc);
    EXPECT_EQ(Grid.Grid.NumYInc, P.NumYInc);
    EXPECT_EQ(Grid.Radius.PointUL, 4);
    EXPECT_EQ(Grid.Radius.PointUR, 5);
    EXPECT_EQ(Grid.Radius.PointLL, 7);
    EXPECT_EQ(Grid.Radius.PointLR, 6);
    EXPECT_EQ(Grid.Radius.NumInc, P.NumInc);
    // The left and right corner refer to the same points as the upper left and upper right.
    EXPECT_EQ(Grid.Radius.PointLeftCorner, 4);
    EXPECT_EQ(Grid.Radius.PointRightCorner, 5);
}

// A TopX of -1 stands for none given, and so does a value very close to it, such as -1.00005. The
// placement then starts from the highest part of the surface.
struct TPlaceCase {
    const char* Name;
    std::vector<TXY> Surface;
    bool RightSide;
    double TopX;
    TPlacement Expected;
};

class PlaceGrid : public ::testing::TestWithParam<TPlaceCase> {};

// Every value is a sum of halves and quarters, so the arithmetic is exact and the ties in the
// counts are real ties.
TEST_P(PlaceGrid, PutsTheGridAboveTheTopAndTheTangentLinesBelowTheLowestPoint)
{
    const TPlaceCase& c = GetParam();
    TDZarnSurfacePoints surface;
    for (const TXY& p : c.Surface) {
        surface.X.push_back(p.first);
        surface.Y.push_back(p.second);
    }
    // These cases use the surface's own ends as limits; UsesTheLimitsGivenForTheTangentLines
    // covers limits that differ from them.
    const double xMin = c.Surface.front().first;
    const double xMax = c.Surface.back().first;
    TDZarnCalculationGrid grid;
    grid.RightSide = c.RightSide;
    // A failed placement has no data points, so comparing them would make no sense.
    ASSERT_TRUE(grid.PlaceGridOn(surface, xMin, xMax, true, 20.0, c.TopX));
    ExpectPlacement(grid, c.Expected, xMin, xMax);
}

const std::vector<TXY> Dike = DikePoints;

// In DikeRightOfTheTop the slope runs from 24 to 34 and falls 5. The grid starts 0.5 above the
// top, at 5.5, and is twice the fall high, up to 15.5; the tangent lines reach from the lowest
// level 0 down by the fall, but by at least 3. Width 10 and height 10 give 10 + 1 lines each, and
// depth 5 gives 2 * 5 + 1. A slope ending at the surface's end stops 0.01 short of it, hence
// 19.99. Cutting the width leaves the fall alone: WideSlopeRight ends at 30 but still counts the
// full 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceGrid,
    ::testing::Values(
        // The crest's polder end as top: the slope from 24 to 34, 5 high.
        TPlaceCase{"DikeRightOfTheTop", Dike, true, 24, {11, 11, 11, 24, 34, 5.5, 15.5, -5, 0}},
        TPlaceCase{"DikeRightWithoutTopX", Dike, true, -1, {11, 11, 11, 24, 34, 5.5, 15.5, -5, 0}},
        // Left of the same top X the range spans the whole crest.
        TPlaceCase{"DikeLeftOfThePolderTop", Dike, false, 24, {11, 11, 11, 10, 20, 5.5, 15.5, -5, 0}},
        TPlaceCase{"DikeLeftWithoutTopX", Dike, false, -1, {11, 11, 11, 10, 20, 5.5, 15.5, -5, 0}},
        TPlaceCase{"ANearNoneTopXIsNone", Dike, false, -1.00005, {11, 11, 11, 10, 20, 5.5, 15.5, -5, 0}},
        // A top X on the slope is inserted, at Y 2.5.
        TPlaceCase{"InsertedTop", Dike, true, 15, {20, 6, 7, 15, 34, 3, 8, -3, 0}},
        TPlaceCase{"TopSnapsWithin0.0009", Dike, true, 24.0009, {11, 11, 11, 24, 34, 5.5, 15.5, -5, 0}},
        // Heights whose doubled value lies on a half: 2.5 rounds to 2, 3.5 to 4.
        TPlaceCase{"GridHeightTieDown",
                   {{0, 0}, {10, 1.25}, {20, 0}},
                   true,
                   -1,
                   {11, 3, 7, 10, 19.99, 1.75, 4.25, -3, 0}},
        TPlaceCase{"GridHeightTieUp",
                   {{0, 0}, {10, 1.75}, {20, 0}},
                   true,
                   -1,
                   {11, 5, 7, 10, 19.99, 2.25, 5.75, -3, 0}},
        // Tangent depths 4.5 and 5.5: 4 and 6 after rounding.
        TPlaceCase{"TangentDepthTieDown",
                   {{0, 0}, {10, 4.5}, {20, 0}},
                   true,
                   -1,
                   {11, 10, 9, 10, 19.99, 5, 14, -4.5, 0}},
        TPlaceCase{"TangentDepthTieUp",
                   {{0, 0}, {10, 5.5}, {20, 0}},
                   true,
                   -1,
                   {11, 12, 13, 10, 19.99, 6, 17, -5.5, 0}},
        TPlaceCase{"GridWidthTieDown",
                   {{0, 0}, {10, 5}, {12.5, 0}, {20, 0}},
                   true,
                   -1,
                   {3, 11, 11, 10, 12.5, 5.5, 15.5, -5, 0}},
        TPlaceCase{"GridWidthTieUp",
                   {{0, 0}, {10, 5}, {13.5, 0}, {20, 0}},
                   true,
                   -1,
                   {5, 11, 11, 10, 13.5, 5.5, 15.5, -5, 0}},
        // A low slope: the tangent lines span the minimum depth.
        TPlaceCase{"MinimumTangentDepth",
                   {{0, 0}, {10, 1}, {30, 0}},
                   true,
                   -1,
                   {21, 3, 7, 10, 29.99, 1.5, 3.5, -3, 0}},
        TPlaceCase{"DepthAtTheMinimum",
                   {{0, 0}, {10, 3}, {30, 0}},
                   true,
                   -1,
                   {21, 7, 7, 10, 29.99, 3.5, 9.5, -3, 0}},
        TPlaceCase{"DepthBeyondTheMinimum",
                   {{0, 0}, {10, 4}, {30, 0}},
                   true,
                   -1,
                   {21, 9, 9, 10, 29.99, 4.5, 12.5, -4, 0}},
        // The stretch runs from the first steep segment to the last, flatter ones included.
        TPlaceCase{"FlatterSegmentsBetweenSteepOnes",
                   {{0, 4}, {4, 4}, {6, 3}, {16, 2.75}, {18, 0}, {40, 0}},
                   true,
                   -1,
                   {15, 9, 9, 4, 18, 4.5, 12.5, -4, 0}},
        // 1:20 is not steep: without a steep segment the whole side counts, cut to 20.
        TPlaceCase{"OneInTwentyIsNotSteep",
                   {{0, 1}, {20, 0}, {40, 0}},
                   true,
                   -1,
                   {21, 3, 7, 0.01, 20.01, 1.5, 3.5, -3, 0}},
        TPlaceCase{"OneInNineteenIsSteep",
                   {{0, 1}, {19, 0}, {40, 0}},
                   true,
                   -1,
                   {20, 3, 7, 0.01, 19, 1.5, 3.5, -3, 0}},
        // The width is cut at 20, keeping the end next to the top.
        TPlaceCase{"WideSlopeRight",
                   {{0, 0}, {10, 10}, {40, 0}, {60, 0}},
                   true,
                   -1,
                   {21, 21, 21, 10, 30, 10.5, 30.5, -10, 0}},
        TPlaceCase{"WideSlopeLeft",
                   {{-20, 0}, {0, 0}, {30, 10}, {40, 0}},
                   false,
                   -1,
                   {21, 21, 21, 10, 30, 10.5, 30.5, -10, 0}}),
    [](const auto& info) {
        std::string name = info.param.Name;
        // Test names may hold only letters, digits and underscores, and TopSnapsWithin0.0009 has a
        // dot.
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

TEST(PlaceGrid, WithoutTangentLinesTheirRectangleHasNoHeight)
{
    TDZarnCalculationGrid grid;
    ASSERT_TRUE(grid.PlaceGridOn(DikeSurface(), 0, 50, false, 20.0, 24));
    // The top of the rectangle drops to its bottom at -5, where it otherwise lies at 0. All seven
    // data points are still there, so the point numbers do not change.
    ExpectPlacement(grid, {11, 11, 0, 24, 34, 5.5, 15.5, -5, -5}, 0, 50);
}

TEST(PlaceGrid, UsesTheLimitsGivenForTheTangentLines)
{
    TDZarnCalculationGrid grid;
    // The limits lie 10 beyond the surface on both sides. Only the tangent rectangle follows them;
    // the grid stays on the slope from 24 to 34.
    ASSERT_TRUE(grid.PlaceGridOn(DikeSurface(), -10, 60, true, 20.0, 24));
    ExpectPlacement(grid, {11, 11, 11, 24, 34, 5.5, 15.5, -5, 0}, -10, 60);
}

TEST(PlaceGrid, KeepsTheGivenTopX)
{
    TDZarnCalculationGrid grid;
    ASSERT_TRUE(grid.PlaceGridOn(DikeSurface(), 0, 50, true, 20.0, 22));
    EXPECT_TRUE(grid.TopXGiven);
    // The top X is kept as it was passed in, although the grid itself starts further right, at the
    // first steep segment.
    EXPECT_EQ(grid.TopX, 22);
    // The same object is used again, to show that a placement without a top X resets the flag set
    // by the one before.
    ASSERT_TRUE(grid.PlaceGridOn(DikeSurface(), 0, 50, true, 20.0, -1.0));
    EXPECT_FALSE(grid.TopXGiven);
}

struct TFailureCase {
    const char* Name;
    std::vector<TXY> Surface;
    bool RightSide;
    double TopX;
};

class PlaceGridFails : public ::testing::TestWithParam<TFailureCase> {};

// A grid object can be used for several placements, so a failed one must clear the points of the
// last. The first placement has to succeed for either side, or the empty list at the end would
// prove nothing.
TEST_P(PlaceGridFails, LeavesNoDataPoints)
{
    const TFailureCase& c = GetParam();
    TDZarnSurfacePoints surface;
    for (const TXY& p : c.Surface) {
        surface.X.push_back(p.first);
        surface.Y.push_back(p.second);
    }
    TDZarnCalculationGrid grid;
    grid.RightSide = c.RightSide;
    // An earlier valid placement is not left behind.
    ASSERT_TRUE(grid.PlaceGridOn(DikeSurface(), 0, 50, true, 20.0, -1));
    // The limits are 0 and 10 whatever the surface, which BeyondTheLimits relies on.
    EXPECT_FALSE(grid.PlaceGridOn(surface, 0, 10, true, 20.0, c.TopX));
    EXPECT_EQ(grid.GetDataPointCount(), 0);
    EXPECT_EQ(grid.GetDataPoint(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceGridFails,
    ::testing::Values(TFailureCase{"RightOfATopAtTheLastPoint", {{0, 0}, {10, 5}}, true, -1},
                      TFailureCase{"LeftOfATopAtTheFirstPoint", {{0, 5}, {10, 0}}, false, -1},
                      TFailureCase{"OneFilteredPoint", {{5, 0}, {5.0005, 1}}, true, -1},
                      TFailureCase{"NoPoint", {}, true, -1},
                      TFailureCase{"BeyondTheLimits", {{-10, 0}, {0, 5}, {20, 0}}, true, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

// A side without height is a valid placement of a grid without height; its user must not
// divide by that height.
TEST(PlaceGrid, AFlatSideGivesAGridWithoutHeight)
{
    TDZarnCalculationGrid grid;
    grid.RightSide = false;
    // Left of X 10 the surface stays at 5, so the fall is 0 and the grid gets 2 * 0 + 1 = 1 line.
    // Its upper left and lower right corners, at index 0 and 2, then share one Y.
    ASSERT_TRUE(grid.PlaceGridOn(Surface({{0, 5}, {10, 5}, {20, 0}}), 0, 20, true, 20.0, 10));
    EXPECT_EQ(grid.GetDataPoint(0)->Y, grid.GetDataPoint(2)->Y);
    EXPECT_EQ(grid.Grid.NumYInc, 1);
}

// --- On a geometry --------------------------------------------------------------------------

TEST(PlaceGrid, ReadsTheTopBoundaryAndTheLimitsOfTheGeometry)
{
    // Boundaries are added from the bottom up, and the surface is read from the upper one.
    TDGeometry geometry;
    AddBoundaryThrough(geometry, {{0, -20}, {50, -20}});
    AddBoundaryThrough(geometry, {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}});
    EXPECT_EQ(PointsOf(TDZarnCalculationGrid::GetSurfacePoints(geometry)), DikePoints);

    // The grid is given a pointer to the geometry, which is declared first and so outlives it.
    TDZarnCalculationGrid grid(&geometry);
    ASSERT_TRUE(grid.PlaceGrid(true, 20.0, 24));
    // The same numbers as for DikeRightOfTheTop, with the limits 0 and 50 now taken from the
    // geometry and not passed in.
    ExpectPlacement(grid, {11, 11, 11, 24, 34, 5.5, 15.5, -5, 0}, 0, 50);
}

TEST(PlaceGrid, FailsWithoutABoundaryOrGeometry)
{
    // A geometry without boundaries gives an empty surface, not an error, and the placement then
    // returns false.
    TDGeometry geometry;
    EXPECT_TRUE(TDZarnCalculationGrid::GetSurfacePoints(geometry).X.empty());
    TDZarnCalculationGrid onEmpty(&geometry);
    EXPECT_FALSE(onEmpty.PlaceGrid(true, 20.0, -1));
    // A grid made without a geometry can still be used with PlaceGridOn, as the tests above do;
    // PlaceGrid, which needs one, returns false and leaves no data points.
    TDZarnCalculationGrid onNone;
    EXPECT_FALSE(onNone.PlaceGrid(true, 20.0, -1));
    EXPECT_EQ(onNone.GetDataPointCount(), 0);
}

}  // namespace
