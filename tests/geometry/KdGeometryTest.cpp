/*
 * Exercises TDGeometry as the owner of points, curves, boundaries and PL-lines: adding, inserting,
 * sharing, deleting, checking and drawing them. Points, curves, PL-lines and layers are numbered
 * from 1 and boundaries from 0; layer i belongs to boundary i, so boundary 0 has none. Callers
 * pass loose objects, and the geometry keeps copies or refers to equal elements that it already
 * holds. Tests build a small geometry, change it and compare counts, positions, use marks and
 * layer names. Several operations on many elements are checked by doing the same one by one on a
 * second geometry and comparing the results.
 */
#include "KdGeometry.h"
#include "TestSupport.h"

#include "GeometryBuilders.h"
#include "KdGeometryParameters.h"
#include "RecordingGraphSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Sets up the geometry parameters around each test. The Geometry member is constructed before
// SetUp and destroyed after TearDown, so its constructor and destructor run outside the span in
// which these parameters exist.
class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeKdGeometryParameters(); }
    void TearDown() override { FinalizeKdGeometryParameters(); }

    // What the capacity and refusal tests compare before and after.
    struct TCounts {
        // Boundaries holds the raw count, so a change from -1 (no boundaries yet) to 0 counts as a
        // difference. Phreatic is included because storing the first PL-line changes that number
        // too.
        std::int32_t Points, Curves, Boundaries, PLLines, Phreatic;
        bool operator==(const TCounts&) const = default;
    };
    static TCounts CountsOf(const TDGeometry& G)
    {
        return {G.PointCount(), G.CurveCount(), G.BoundaryCount(), G.PLLineCount(), G.PhreaticLine};
    }

    TDGeometry Geometry;
};

// Walks over the layers that exist now, one fewer than there are boundaries. Names stored beyond
// the last layer do not show up here.
std::vector<std::string> LayerNames(const TDGeometry& G)
{
    std::vector<std::string> names;
    for (std::int32_t i = 1; i <= G.GetLayerCount(); ++i) names.push_back(G.GetLayerMaterialName(i));
    return names;
}

// Gives one mark more than the chain has curves: the start of the first curve, then the end of
// each curve. This presumes that each curve starts where the previous one ends. A chain without
// curves gives an empty list.
std::vector<std::uint8_t> UseKinds(const TDGeometryBoundary& Chain)
{
    std::vector<std::uint8_t> kinds;
    for (const TDGeometryCurve* curve : Chain.Curves()) {
        if (kinds.empty()) kinds.push_back(curve->Point1()->UseKind);
        kinds.push_back(curve->Point2()->UseKind);
    }
    return kinds;
}

// --- Creation and clearing ------------------------------------------------------------------

TEST_F(GeometryTest, StartsEmptyWithNoBoundaryCountAndTheDefaultLimits)
{
    // A new geometry reports -1 and not 0. Zero is what remains once boundaries were tried or
    // deleted, so code that tests for "none" has to accept both.
    EXPECT_EQ(Geometry.BoundaryCount(), -1);
    EXPECT_EQ(Geometry.GetLayerCount(), 0);
    EXPECT_DOUBLE_EQ(Geometry.XMin, 0.0);
    EXPECT_DOUBLE_EQ(Geometry.XMax, 100.0);
    EXPECT_EQ(Geometry.GetBoundary(0), nullptr);
    EXPECT_EQ(Geometry.PhreaticLine, 0);
    EXPECT_TRUE(Geometry.IsTwoDimensional);
    EXPECT_EQ(Geometry.Geometry1D, nullptr);
    EXPECT_EQ(Geometry.PointCount() + Geometry.CurveCount() + Geometry.PLLineCount(), 0);
    // Section numbers run from 1 to 31; the numbers just outside, 0 and 32, give an empty text
    // instead of failing.
    EXPECT_EQ(TDGeometry::SectionName(1), "File Header");
    EXPECT_EQ(TDGeometry::SectionName(29), "[END OF GEOMETRY DATA]");
    EXPECT_EQ(TDGeometry::SectionName(31), "[END OF LAYERLOADS]");
    EXPECT_EQ(TDGeometry::SectionName(0), "");
    EXPECT_EQ(TDGeometry::SectionName(32), "");
}

TEST_F(GeometryTest, AccessorsAnswerNoneOutsideTheirRanges)
{
    BuildLayers(Geometry);
    const std::int32_t points = Geometry.PointCount();
    EXPECT_NE(Geometry.GetPoint(1), nullptr);
    EXPECT_NE(Geometry.GetPoint(points), nullptr);
    // Covers both sides of each edge: below the first index, just past the last point, and at and
    // past the capacity of 15000. An index within the capacity but past the count is still
    // answered with null.
    for (std::int32_t i : {0, -1, points + 1, 15000, 15001}) EXPECT_EQ(Geometry.GetPoint(i), nullptr) << i;
    for (std::int32_t i : {0, Geometry.CurveCount() + 1, 15001})
        EXPECT_EQ(Geometry.GetCurve(i), nullptr) << i;
    EXPECT_NE(Geometry.GetBoundary(0), nullptr);
    // BuildLayers makes boundaries 0 to 3, so 4 is the first index without one. Index 0 is valid
    // here, unlike for points, curves and PL-lines.
    for (std::int32_t i : {-1, 4, 500, 501}) EXPECT_EQ(Geometry.GetBoundary(i), nullptr) << i;
    for (std::int32_t i : {0, 1, 500, 501}) EXPECT_EQ(Geometry.GetPLLine(i), nullptr) << i;
}

TEST_F(GeometryTest, DeletingAllObjectsKeepsLimitsWhileClearingResetsThem)
{
    BuildLayers(Geometry);
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    Geometry.SetLayerMaterialName(2, "Clay");
    // Limits that differ from the defaults of 0 and 100 show which of the clearing calls puts them
    // back.
    Geometry.XMin = -5.0;
    Geometry.XMax = 120.0;
    // A one-dimensional part with three layers and the cleared flag serve as markers. They must
    // outlive DeleteAllObjects and Clear, and change in ClearAll.
    Geometry.Geometry1D = std::make_unique<TDGeometry1D>();
    Geometry.Geometry1D->SetLayerCount(3);
    Geometry.IsTwoDimensional = false;

    Geometry.DeleteAllObjects();
    EXPECT_EQ(Geometry.BoundaryCount(), -1);
    EXPECT_EQ(Geometry.PointCount() + Geometry.CurveCount() + Geometry.PLLineCount(), 0);
    EXPECT_DOUBLE_EQ(Geometry.XMin, -5.0);
    EXPECT_DOUBLE_EQ(Geometry.XMax, 120.0);
    // Adding the PL-line had set this number to 1. DeleteAllObjects removes the line but leaves
    // the number, so for a while it names a line that is gone.
    EXPECT_EQ(Geometry.PhreaticLine, 1);
    ASSERT_NE(Geometry.Geometry1D, nullptr);
    // The names of layers 1 .. boundary count went with the boundaries.
    BuildLayers(Geometry);
    EXPECT_EQ(Geometry.GetLayerMaterialName(2), "");

    // Goes further than DeleteAllObjects: the limits and the phreatic line number return to their
    // defaults, while the one-dimensional part is left alone.
    Geometry.Clear();
    EXPECT_DOUBLE_EQ(Geometry.XMin, 0.0);
    EXPECT_DOUBLE_EQ(Geometry.XMax, 100.0);
    EXPECT_EQ(Geometry.PhreaticLine, 0);
    EXPECT_EQ(Geometry.Geometry1D->GetLayerCount(), 3);
    EXPECT_FALSE(Geometry.IsTwoDimensional);

    // The widest of the three: it also resets the one-dimensional part, which still exists
    // afterwards, and the flag for two dimensions.
    Geometry.ClearAll();
    EXPECT_NE(Geometry.Geometry1D->GetLayerCount(), 3);
    EXPECT_TRUE(Geometry.IsTwoDimensional);
}

// --- Capacities -----------------------------------------------------------------------------

TEST_F(GeometryTest, RefusesWhatExceedsACapacityAndChangesNothing)
{
    // Fill brings a new geometry right up to a limit and Add tries one element more. Add has to
    // answer false and leave the counts as Fill left them.
    struct Case {
        const char* What;
        std::function<void(TDGeometry&)> Fill;
        std::function<bool(TDGeometry&)> Add;
    };
    // Points go in without a search for equal ones, so N calls give N points. They lie at a height
    // of 1000, away from the places that the Add steps use. The lambda returns nothing because
    // ASSERT_TRUE needs that.
    const auto fillPoints = [](TDGeometry& G, std::int32_t N) {
        for (std::int32_t i = 0; i < N; ++i) ASSERT_TRUE(G.AddPointXYZ(i * 0.01, 1000, 0));
    };
    const Case cases[] = {
        {"the 15001st point", [&](TDGeometry& G) { fillPoints(G, 15000); },
         [](TDGeometry& G) { return G.AddPointXYZ(-1, -1, 0); }},
        {"the 15001st point inserted", [&](TDGeometry& G) { fillPoints(G, 15000); },
         [](TDGeometry& G) { return G.InsertPoint(1, TDGeometryPoint(-1, -1, 0)); }},
        {"the 15001st curve",
         [](TDGeometry& G) {
             // 200 points joined pairwise give enough curves.
             for (std::int32_t i = 0; i < 200; ++i) G.AddPointXYZ(i, 0, 0);
             // 200 points give 200 * 199 / 2 = 19900 pairs, more than the 15000 needed. Both loops
             // test the count so that they stop exactly at the limit.
             for (std::int32_t i = 1; i <= 200 && G.CurveCount() < 15000; ++i) {
                 for (std::int32_t j = i + 1; j <= 200 && G.CurveCount() < 15000; ++j) {
                     TDGeometryCurve curve;
                     // These are the geometry's own points, so the curve refers to them and the
                     // number of points stays at 200.
                     curve.AddPoint(G.GetPoint(i));
                     curve.AddPoint(G.GetPoint(j));
                     ASSERT_TRUE(G.AddCurve(curve));
                 }
             }
             ASSERT_EQ(G.CurveCount(), 15000);
         },
         [](TDGeometry& G) {
             // Both ends would be new points. Since the point count is compared as well, a refused
             // curve may not leave them behind.
             return AddCurveBetween(G, {0, 5}, {1, 5});
         }},
        {"a curve whose new point does not fit", [&](TDGeometry& G) { fillPoints(G, 15000); },
         [](TDGeometry& G) {
             // The first end is the filler point at x = 0 and is found again. The second is new
             // and would be number 15001, so the curve is refused for its point although there is
             // ample room for curves.
             return AddCurveBetween(G, {0, 1000}, {-1, -1});
         }},
        {"the 501st boundary",
         [](TDGeometry& G) {
             for (std::int32_t i = 0; i < 500; ++i) ASSERT_TRUE(AddBoundaryThrough(G, {{0, i}, {100, i}}));
         },
         [](TDGeometry& G) {
             return AddBoundaryThrough(G, {{0, 600}, {100, 600}});
         }},
        {"the 501st boundary inserted",
         [](TDGeometry& G) {
             for (std::int32_t i = 0; i < 500; ++i) ASSERT_TRUE(AddBoundaryThrough(G, {{0, i}, {100, i}}));
         },
         [](TDGeometry& G) {
             // Index 0 is a valid place for a boundary, so only the capacity can be the reason for
             // this refusal.
             return G.InsertBoundary(0, *MakeChain({{0, -1}, {100, -1}}));
         }},
        {"a boundary whose points do not fit",
         [&](TDGeometry& G) {
             // This boundary's two points and the 14997 fillers make 14999, which leaves room for
             // one more. The chain added next needs three, so storing just the first of them would
             // show in the counts.
             ASSERT_TRUE(AddBoundaryThrough(G, {{0, -1}, {100, -1}}));
             fillPoints(G, 14997);
         },
         [](TDGeometry& G) {
             return AddBoundaryThrough(G, {{0, 0}, {50, 0}, {100, 0}});
         }},
        {"the 501st PL-line",
         [](TDGeometry& G) {
             for (std::int32_t i = 0; i < 500; ++i) ASSERT_TRUE(AddPLLineThrough(G, {{0, i}, {100, i}}));
         },
         [](TDGeometry& G) {
             return AddPLLineThrough(G, {{0, 600}, {100, 600}});
         }},
        {"the 501st PL-line inserted",
         [](TDGeometry& G) {
             for (std::int32_t i = 0; i < 500; ++i) ASSERT_TRUE(AddPLLineThrough(G, {{0, i}, {100, i}}));
         },
         [](TDGeometry& G) {
             return G.InsertPLLine(1, *MakeChain({{0, -1}, {100, -1}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        // The counts are taken after filling, so the comparison covers the refused step alone.
        c.Fill(g);
        const TCounts before = CountsOf(g);
        EXPECT_FALSE(c.Add(g));
        EXPECT_EQ(CountsOf(g), before);
    }
}

TEST_F(GeometryTest, AChainFitsWhenItsPointsFitEachCountedOnce)
{
    // Three points, which the two curves count four times.
    for (std::int32_t i = 0; i < 14997; ++i) Geometry.AddPointXYZ(i, 1000, 0);
    // 14997 + 3 is exactly 15000 and fits. Counting both ends of the two curves would give 14997 +
    // 4 = 15001 and refuse a chain that has room.
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}}));
    EXPECT_EQ(Geometry.PointCount(), 15000);
    TDGeometry g;
    for (std::int32_t i = 0; i < 14999; ++i) g.AddPointXYZ(i, 1000, 0);
    TDGeometryPoint loop(5, 5, 0);
    TDGeometryCurve curve;
    // Both ends are the same point object. With 14999 points present there is one place left,
    // which is enough only if that point is counted and stored once.
    curve.AddPoint(&loop);
    curve.AddPoint(&loop);
    ASSERT_TRUE(g.AddCurve(curve));
    EXPECT_EQ(g.PointCount(), 15000);
    EXPECT_EQ(g.GetCurve(1)->Point1(), g.GetCurve(1)->Point2());
}

TEST_F(GeometryTest, APLLineWhoseOwnCurvesAndPointsDoNotFitIsRefusedWithNothingChanged)
{
    // Along the boundary the line needs a curve and two points of its own.
    for (const bool inserted : {false, true}) {
        SCOPED_TRACE(inserted ? "inserted" : "added");
        TDGeometry g;
        ASSERT_TRUE(AddBoundaryThrough(g, {{0, 0}, {100, 0}}));
        if (inserted) {
            // Gives InsertPLLine a line at index 1 to go before, so that the second round really
            // inserts and does not append.
            ASSERT_TRUE(AddPLLineThrough(g, {{0, 7}, {100, 7}}));
        }
        while (g.PointCount() < 14999) g.AddPointXYZ(g.PointCount(), 50, 0);
        // The chain consists of the boundary's own curve. A PL-line may not share it, so the
        // geometry has to make a copy with two points: 14999 + 2 = 15001, one too many.
        const auto line = ChainOf({g.GetBoundary(0)->GetCurve(1)});
        const auto add = [&] { return inserted ? g.InsertPLLine(1, *line) : g.AddPLLine(*line); };

        const TCounts before = CountsOf(g);
        EXPECT_FALSE(add());
        EXPECT_EQ(CountsOf(g), before);
        // The refused line must not have marked the shared places as PL-line points on its way
        // out.
        EXPECT_THAT(UseKinds(*g.GetBoundary(0)), ElementsAre(PointUseBoundary, PointUseBoundary));

        // Takes the last filler away. Now 14998 + 2 = 15000 fits, and the very same chain is
        // accepted.
        g.DeletePoint(g.PointCount());
        ASSERT_TRUE(add());
        EXPECT_EQ(g.PointCount(), 15000);
        EXPECT_EQ(g.CurveCount(), before.Curves + 1);
        // The new line is number 1 in both rounds: as the first one added, or as the one inserted
        // before the line at height 7.
        EXPECT_THAT(UseKinds(*g.GetPLLine(1)), ElementsAre(PointUsePLLine, PointUsePLLine));
        EXPECT_THAT(UseKinds(*g.GetBoundary(0)), ElementsAre(PointUseBoundary, PointUseBoundary));
    }
}

TEST_F(GeometryTest, APLLineRefusedAfterItsCurvesWereResolvedTakesThemBackAgain)
{
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {100, 0}}));
    while (Geometry.PointCount() < 14999) Geometry.AddPointXYZ(Geometry.PointCount(), 50, 0);
    // Taken with 14999 points present, so there is room for one more.
    const TCounts before = CountsOf(Geometry);
    // The boundary's curve, then a new one up to a new point: that point fits, the two copies
    // of boundary points that the line then needs do not.
    TDGeometryPoint top(100, 5, 0);
    TDGeometryCurve up;
    up.AddPoint(Geometry.GetBoundary(0)->LastPoint());
    up.AddPoint(&top);
    const auto line = ChainOf({Geometry.GetBoundary(0)->GetCurve(1), &up});
    // The new top point takes the last place, after which copies for (0, 0) and (100, 0) would
    // make 15002. By then a point and a curve have already been stored, and the refusal has to
    // remove both again.
    EXPECT_FALSE(Geometry.AddPLLine(*line));
    EXPECT_EQ(CountsOf(Geometry), before);
    // An answer of 0 means that no held point lies at this position.
    EXPECT_EQ(Geometry.FindSamePoint(TDGeometryPoint(100, 5, 0)), 0);
    // What was taken back is gone from the look-ups too.
    TDGeometryCurve again;
    // Uses the same place once more. Had the point search kept an entry for the removed point,
    // this curve would refer to an object that no longer exists instead of bringing in a new one.
    again.AddPoint(&top);
    again.AddPoint(Geometry.GetPoint(1));
    EXPECT_TRUE(Geometry.AddCurve(again));
    EXPECT_EQ(Geometry.PointCount(), 15000);
    EXPECT_EQ(Geometry.GetCurve(Geometry.CurveCount())->Point2(), Geometry.GetPoint(1));
}

TEST_F(GeometryTest, InsertingBelowTheFirstIndexIsRefused)
{
    BuildLayers(Geometry);
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    const TCounts before = CountsOf(Geometry);
    const TDGeometryPoint point(5, 5, 0);
    // A curve that comes with end points of its own, neither of them held by the geometry.
    const TLooseCurve curve({5, 5}, {6, 6});
    const auto chain = MakeChain({{0, 8}, {100, 8}});
    struct Case {
        const char* What;
        std::function<bool()> Insert;
    };
    // A negative number or zero is refused, in contrast to an index beyond the end, which
    // InsertPoint treats as adding. For boundaries the first refused index is -1, because 0 is
    // valid.
    const Case cases[] = {
        {"point 0", [&] { return Geometry.InsertPoint(0, point); }},
        {"point -3", [&] { return Geometry.InsertPoint(-3, point); }},
        {"curve 0", [&] { return Geometry.InsertCurve(0, curve.Curve); }},
        {"curve -1", [&] { return Geometry.InsertCurve(-1, curve.Curve); }},
        {"boundary -1", [&] { return Geometry.InsertBoundary(-1, *chain); }},
        {"PL-line 0", [&] { return Geometry.InsertPLLine(0, *chain); }},
        {"PL-line -2", [&] { return Geometry.InsertPLLine(-2, *chain); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(c.Insert());
        EXPECT_EQ(CountsOf(Geometry), before);
    }
    TDGeometry empty;
    // The refusal comes before anything is prepared: the count stays at -1. A valid first
    // insertion then takes it straight from -1 to 1.
    EXPECT_FALSE(empty.InsertBoundary(-1, *chain));
    EXPECT_EQ(empty.BoundaryCount(), -1);
    EXPECT_TRUE(empty.InsertBoundary(0, *chain));
    EXPECT_EQ(empty.BoundaryCount(), 1);
}

TEST_F(GeometryTest, AFailedFirstBoundaryStillCountsNoBoundaries)
{
    for (std::int32_t i = 0; i < 15000; ++i) Geometry.AddPointXYZ(i, 1000, 0);
    EXPECT_FALSE(AddBoundaryThrough(Geometry, {{0, 0}, {100, 0}}));
    // The failed attempt moves the count from -1 to 0. That differs from a refused index, which
    // leaves it at -1, but both mean that there are no layers.
    EXPECT_EQ(Geometry.BoundaryCount(), 0);
    EXPECT_EQ(Geometry.GetLayerCount(), 0);
}

// --- Adding and sharing ---------------------------------------------------------------------

TEST_F(GeometryTest, APointIsCopiedWithoutLookingForAnEqualOne)
{
    TDGeometryPoint point(1.23456, 2, 3);
    point.Selected = true;
    point.UseKind = PointUsePLLine;
    point.Number = 9;
    ASSERT_TRUE(Geometry.AddPoint(point));
    // The same object is added twice and gives two points at one place. Adding a point does not
    // merge; adding curves and chains does look for equal places.
    ASSERT_TRUE(Geometry.AddPoint(point));
    ASSERT_EQ(Geometry.PointCount(), 2);
    // A reference to the stored point, kept across the insertion below. The object stays where it
    // is in memory while its number goes from 2 to 3.
    const TDGeometryPoint& copy = *Geometry.GetPoint(2);
    EXPECT_NE(&copy, &point);
    EXPECT_DOUBLE_EQ(copy.X(), point.X());
    EXPECT_TRUE(copy.Selected);
    EXPECT_EQ(copy.UseKind, PointUsePLLine);
    EXPECT_EQ(copy.Number, 9);
    ASSERT_TRUE(Geometry.InsertPoint(1, TDGeometryPoint(7, 7, 7)));
    EXPECT_DOUBLE_EQ(Geometry.GetPoint(1)->X(), 7.0);
    EXPECT_EQ(Geometry.IndexOfPoint(&copy), 3);
    ASSERT_TRUE(Geometry.InsertPoint(9, TDGeometryPoint(8, 8, 8)));  // beyond the end: added
    EXPECT_DOUBLE_EQ(Geometry.GetPoint(4)->X(), 8.0);
}

TEST_F(GeometryTest, SharesPointsAndCurvesByPosition)
{
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}}));
    ASSERT_EQ(Geometry.PointCount(), 3);
    ASSERT_EQ(Geometry.CurveCount(), 2);
    // Remembers the objects and not the numbers, so the checks below prove that elements are
    // shared and not merely equal.
    TDGeometryPoint* middle = Geometry.GetPoint(2);
    TDGeometryCurve* right = Geometry.GetCurve(2);

    // A curve at existing points refers to them.
    ASSERT_TRUE(AddCurveBetween(Geometry, {50, 0}, {100.0004, 0}));
    // The end at 100.0004 is taken as the held point at 100, so a difference of 0.0004 counts as
    // the same place. No point is added.
    EXPECT_EQ(Geometry.PointCount(), 3);
    // A third curve now lies at the same place as the second: a separately added curve shares
    // points but is not merged with an equal curve.
    EXPECT_EQ(Geometry.GetCurve(3)->Point1(), middle);
    EXPECT_EQ(Geometry.GetCurve(3)->Point2(), Geometry.GetPoint(3));

    // A boundary whose curves equal held ones, one of them reversed, refers to those.
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{100, 0}, {50, 0}, {50, 5}}));
    // Only (50, 5) is new, and only the curve that leads to it. The first part of the chain runs
    // from 100 to 50, against the direction of the held curve, and still counts as equal to it.
    EXPECT_EQ(Geometry.PointCount(), 4);
    EXPECT_EQ(Geometry.CurveCount(), 4);
    EXPECT_EQ(Geometry.GetBoundary(1)->GetCurve(1), right);  // the first equal curve in index order
    EXPECT_EQ(Geometry.GetBoundary(1)->GetCurve(2)->Point1(), middle);

    // A caller's chain of the geometry's own curves is stored as it is.
    ASSERT_TRUE(Geometry.AddBoundary(*ChainOf({Geometry.GetCurve(1), right})));
    EXPECT_EQ(Geometry.CurveCount(), 4);
    EXPECT_EQ(Geometry.GetBoundary(2)->GetCurve(2), right);
    // The curves are shared, but each boundary is a chain object of its own.
    EXPECT_NE(Geometry.GetBoundary(2), Geometry.GetBoundary(0));
}

// A geometry made of points at positions, curves between point numbers and chains of curve
// numbers, each held as given: nothing merged. The points named last become PL-line points.
struct TSourceLayout {
    const char* Name;
    std::vector<TXY> Points;
    // Pairs of point numbers counted from 1, as in GetPoint: {1, 2} joins the first two entries of
    // Points. Chains names curves by number in the same way.
    std::vector<std::pair<std::int32_t, std::int32_t>> Curves;
    std::vector<std::vector<std::int32_t>> Chains;
    std::vector<std::int32_t> PLLinePoints;
    // Held by the geometry the chains go into before them.
    std::vector<TXY> Held;
    bool HeldCurve = false;
    // Room announced first, so that the look-ups are built at the first search.
    bool Room = false;
};

void BuildSource(TDGeometry& G, const TSourceLayout& Layout)
{
    // Adding points one at a time merges nothing, so a layout can hold several points at one
    // place. The curves below then refer to precisely the point that their number names.
    for (const TXY& p : Layout.Points) G.AddPointXYZ(p.first, p.second, 0);
    for (const auto& [from, to] : Layout.Curves) {
        TDGeometryCurve curve;
        curve.AddPoint(G.GetPoint(from));
        curve.AddPoint(G.GetPoint(to));
        ASSERT_TRUE(G.AddCurve(curve));
    }
    for (const auto& numbers : Layout.Chains) {
        TDGeometryBoundary chain;
        for (const std::int32_t k : numbers) chain.AddCurve(G.GetCurve(k));
        ASSERT_TRUE(G.AddBoundary(chain));
    }
    // Done last, because storing a boundary marks its points as boundary points and would
    // overwrite this mark.
    for (const std::int32_t k : Layout.PLLinePoints) G.GetPoint(k)->UseKind = PointUsePLLine;
    // Confirms that the source holds the layout unchanged. If curves or points had been merged,
    // the numbers in the layout would no longer name the intended elements.
    ASSERT_EQ(G.PointCount(), static_cast<std::int32_t>(Layout.Points.size()));
    ASSERT_EQ(G.CurveCount(), static_cast<std::int32_t>(Layout.Curves.size()));
}

void BuildTarget(TDGeometry& G, const TSourceLayout& Layout)
{
    // Has to come before the first point, since the case is about look-ups that are built late.
    if (Layout.Room) G.ReserveRoom(1000, 1000);
    for (const TXY& p : Layout.Held) G.AddPointXYZ(p.first, p.second, 0);
    if (Layout.HeldCurve) {
        // Adds a curve away from the places in the layouts, so the new curves no longer start at
        // number 1.
        ASSERT_TRUE(AddCurveBetween(G, {-5, -5}, {-4, -5}));
    }
}

// Everything that the order and sharing of points, curves and chains decide.
std::vector<std::string> Described(const TDGeometry& G)
{
    // Turns a geometry into lines of numbers and positions. Objects of two geometries have
    // different addresses, so they can be compared only by their place in the order.
    std::vector<std::string> lines;
    for (std::int32_t i = 1; i <= G.PointCount(); ++i) {
        const TDGeometryPoint& p = *G.GetPoint(i);
        lines.push_back("P " + std::to_string(p.X()) + " " + std::to_string(p.Y()) + " " +
                        std::to_string(p.UseKind));
    }
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i) {
        const TDGeometryCurve& c = *G.GetCurve(i);
        // End points appear as numbers. Two curves at equal places that refer to different point
        // objects therefore give different lines.
        lines.push_back("C " + std::to_string(G.IndexOfPoint(c.Point1())) + " " +
                        std::to_string(G.IndexOfPoint(c.Point2())));
    }
    // The raw count shows whether an empty source leaves the target at -1, as it must when no
    // boundary is added.
    lines.push_back("B " + std::to_string(G.BoundaryCount()));
    for (std::int32_t i = 0; i < G.BoundaryCount(); ++i) {
        std::string line = "B";
        for (const TDGeometryCurve* c : G.GetBoundary(i)->Curves())
            line += " " + std::to_string(G.IndexOfCurve(c));
        // The PL-line numbers depend on the boundary below at the moment of adding, so they reveal
        // a chain that was linked in the wrong order.
        lines.push_back(line + " / " + std::to_string(G.GetBoundary(i)->PLLineAtTop) + " " +
                        std::to_string(G.GetBoundary(i)->PLLineAtBottom));
    }
    return lines;
}

// All of a geometry's boundaries at once come out as each added in turn: shared and reversed
// curves, a curve twice on one chain, distinct points at one place, points at the place of a
// held one, a PL-line point on a later chain, a held curve, and no boundary at all.
TEST_F(GeometryTest, AddingAllBoundariesOfAGeometryAddsThemAsOneByOne)
{
    // In the first case curve 5 runs from point 3 to 2, the reverse of curve 2, so six source
    // curves become five in the target; its last chain uses curve 6 twice. In the second, three
    // source points lie at (50, 0) while the target already holds one there. The third marks point
    // 7 as a PL-line point, at the place of point 5.
    const std::vector<TSourceLayout> cases = {
        {"shared",
         {{0, 0}, {50, 0}, {100, 0}, {0, 5}, {50, 5}, {100, 5}},
         {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {3, 2}, {5, 2}},
         {{1, 2}, {1, 6, 4}, {3, 6, 5, 6, 4}},
         {},
         {}},
        {"same places",
         {{0, 0}, {50, 0}, {100, 0}, {0, 0}, {50, 0}, {100, 4}, {50, 0}},
         {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {4, 7}, {7, 6}},
         {{1, 2}, {3, 4}, {5, 6}},
         {},
         {{50, 0}, {7, 7}, {100, 4}}},
        {"PL-line point later",
         {{0, 0}, {50, 0}, {100, 0}, {0, 5}, {50, 5}, {100, 5}, {50, 5}},
         {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {4, 7}, {7, 6}},
         {{1, 2}, {3, 4}, {5, 6}},
         {7},
         {{0, 0}}},
        {"held curve", {{0, 0}, {100, 0}}, {{1, 2}}, {{1}}, {}, {{0, 0}}, true},
        {"no boundary", {{0, 0}, {100, 0}}, {{1, 2}}, {}, {}, {{0, 0}}},
        {"new curves only", {{0, 0}, {100, 0}, {0, 5}, {100, 5}}, {{1, 2}, {3, 4}}, {{1}, {2}}, {}, {}},
        {"look-ups built at the first search",
         {{0, 0}, {50, 0}, {100, 0}, {0, 5}, {50, 5}, {100, 5}},
         {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {3, 2}},
         {{1, 2}, {3, 4}, {1, 5}},
         {},
         {},
         false,
         true},
    };
    for (const TSourceLayout& layout : cases) {
        SCOPED_TRACE(layout.Name);
        TDGeometry source;
        BuildSource(source, layout);
        TDGeometry oneByOne;
        BuildTarget(oneByOne, layout);
        // The reference result: each boundary goes through AddBoundary in order. For a source
        // without boundaries the count is -1 and the loop does not run.
        for (std::int32_t i = 0; i < source.BoundaryCount(); ++i)
            ASSERT_TRUE(oneByOne.AddBoundary(*source.GetBoundary(i)));
        TDGeometry atOnce;
        BuildTarget(atOnce, layout);
        // The same source and an equal target, now in one call.
        ASSERT_TRUE(atOnce.AddBoundariesOf(source));
        EXPECT_EQ(Described(atOnce), Described(oneByOne));
        // The geometry's own searches find what it holds.
        for (std::int32_t i = 1; i <= atOnce.PointCount(); ++i)
            EXPECT_EQ(atOnce.FindSamePoint(*atOnce.GetPoint(i)),
                      oneByOne.FindSamePoint(*oneByOne.GetPoint(i)));
        // Every curve is filed: a loose copy of it finds it, or an equal one before it.
        for (std::int32_t i = 1; i <= atOnce.CurveCount(); ++i) {
            // A loose copy has no place in the geometry, so it can be found only by position.
            // Where several held curves are equal, the number returned may be lower than i.
            const std::int32_t equal = atOnce.FindEqualCurve(TDGeometryCurve(*atOnce.GetCurve(i)));
            EXPECT_EQ(equal, oneByOne.FindEqualCurve(TDGeometryCurve(*oneByOne.GetCurve(i)))) << i;
            EXPECT_GT(equal, 0) << i;
        }
    }
}

// A boundary that does not fit stops the adding there, as added one by one.
TEST_F(GeometryTest, AddingAllBoundariesOfAGeometryStopsAtTheFirstThatDoesNotFit)
{
    TDGeometry source;
    ASSERT_TRUE(AddBoundaryThrough(source, {{0, 0}, {100, 0}}));
    ASSERT_TRUE(AddBoundaryThrough(source, {{0, 5}, {100, 5}}));
    // Leaves room for three points. The first boundary takes two of them, and the second then
    // needs two where one is left.
    for (std::int32_t i = 0; i < MaxGeometryPoints - 3; ++i) Geometry.AddPointXYZ(i, 50, 0);
    EXPECT_FALSE(Geometry.AddBoundariesOf(source));
    // What was added before the failure stays: false means that the adding stopped, not that
    // nothing changed. The points give the same answer, -3 + 2 = -1 from the maximum.
    EXPECT_EQ(Geometry.BoundaryCount(), 1);
    EXPECT_EQ(Geometry.PointCount(), MaxGeometryPoints - 1);
    EXPECT_EQ(Geometry.CurveCount(), 1);
}

TEST_F(GeometryTest, APLLineAlongABoundaryGetsCurvesAndPointsOfItsOwn)
{
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}}));
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 5}, {100, 5}}));
    // Along boundary 0 for its first half, then away from it.
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 0}, {50, 0}, {100, 2}}));
    // Lies along boundary 0 over its whole length, and along the first line for half of it.
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}}));

    for (std::int32_t l = 1; l <= 2; ++l) {
        SCOPED_TRACE(l);
        const TDGeometryBoundary& line = *Geometry.GetPLLine(l);
        for (const TDGeometryCurve* curve : line.Curves()) {
            // Neither the curves nor their ends may be objects that a boundary uses, although they
            // lie at the same places. A shared point could carry just one use mark and would be
            // wrong for one of the two chains.
            EXPECT_FALSE(Geometry.IsCurveOnBoundary(curve));
            EXPECT_FALSE(Geometry.IsPointOnBoundary(curve->Point1()));
            EXPECT_FALSE(Geometry.IsPointOnBoundary(curve->Point2()));
        }
        EXPECT_THAT(UseKinds(line), ElementsAre(PointUsePLLine, PointUsePLLine, PointUsePLLine));
        EXPECT_TRUE(line.IsValid());
    }
    EXPECT_THAT(PositionsOf(*Geometry.GetPLLine(2)), ElementsAreArray(PositionsOf(*Geometry.GetBoundary(0))));
    // The marks of the boundaries are checked as well, since making points for a line could have
    // changed the originals.
    EXPECT_THAT(UseKinds(*Geometry.GetBoundary(0)),
                ElementsAre(PointUseBoundary, PointUseBoundary, PointUseBoundary));
    EXPECT_THAT(UseKinds(*Geometry.GetBoundary(1)), ElementsAre(PointUseBoundary, PointUseBoundary));
    // A later boundary along the same places still takes the boundary's points and curves.
    const std::int32_t curves = Geometry.CurveCount();
    // Points and curves of both kinds now lie at these places. The search has to pick those of the
    // boundary and pass over the PL-line's.
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}}));
    EXPECT_EQ(Geometry.CurveCount(), curves);
    EXPECT_EQ(Geometry.GetBoundary(2)->GetCurve(1), Geometry.GetBoundary(0)->GetCurve(1));
}

TEST_F(GeometryTest, APLLineThatMeetsABoundaryOnlyAtItsEndGetsCurvesAndPointsOfItsOwnThere)
{
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}}));
    // A new curve first, then the boundary's second one.
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 3}, {50, 0}, {100, 0}}));

    const TDGeometryBoundary& line = *Geometry.GetPLLine(1);
    for (const TDGeometryCurve* curve : line.Curves()) {
        EXPECT_FALSE(Geometry.IsCurveOnBoundary(curve));
        // The second ends are (50, 0) and (100, 0), the two places where the line and the boundary
        // coincide.
        EXPECT_FALSE(Geometry.IsPointOnBoundary(curve->Point2()));
    }
    // Two curves of the boundary, the new one that leads to it, and a separate copy of the
    // boundary's second curve.
    EXPECT_EQ(Geometry.CurveCount(), 4);
    EXPECT_THAT(UseKinds(line), ElementsAre(PointUsePLLine, PointUsePLLine, PointUsePLLine));
    EXPECT_THAT(UseKinds(*Geometry.GetBoundary(0)),
                ElementsAre(PointUseBoundary, PointUseBoundary, PointUseBoundary));
    EXPECT_TRUE(line.IsValid());
}

TEST_F(GeometryTest, APLLineOfNewCurvesThroughBoundaryPointsGetsPointsOfItsOwnThere)
{
    ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}}));
    const std::int32_t curves = Geometry.CurveCount();
    // None of its curves is the boundary's; it starts and turns at the boundary's points.
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 0}, {25, 3}, {50, 0}, {100, 3}}));

    const TDGeometryBoundary& line = *Geometry.GetPLLine(1);
    // The three curves are new anyway. What has to be replaced is their points at (0, 0) and (50,
    // 0), which the search by position would take from the boundary.
    EXPECT_EQ(Geometry.CurveCount(), curves + 3);
    for (const TDGeometryCurve* curve : line.Curves()) {
        EXPECT_FALSE(Geometry.IsPointOnBoundary(curve->Point1()));
        EXPECT_FALSE(Geometry.IsPointOnBoundary(curve->Point2()));
    }
    // The curves on either side of a joint must refer to one and the same point. If (50, 0) were
    // copied once per curve, the line would look connected but fall apart when a point is moved or
    // deleted.
    for (std::int32_t i = 1; i < line.CurveCount(); ++i)
        EXPECT_EQ(line.GetCurve(i)->Point2(), line.GetCurve(i + 1)->Point1()) << i;
    EXPECT_THAT(UseKinds(line), ElementsAre(PointUsePLLine, PointUsePLLine, PointUsePLLine, PointUsePLLine));
    EXPECT_THAT(UseKinds(*Geometry.GetBoundary(0)),
                ElementsAre(PointUseBoundary, PointUseBoundary, PointUseBoundary));
    EXPECT_TRUE(line.IsValid());
}

TEST_F(GeometryTest, TheFirstPLLineBecomesThePhreaticLineOfEveryLayer)
{
    BuildLayers(Geometry);
    for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i) {
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtTop, 0);
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtBottom, 0);
    }
    // The first line becomes number 1 for the geometry and is filled in at the top and bottom of
    // layers 1 to 3.
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, -1}, {100, -1}}));
    EXPECT_EQ(Geometry.PhreaticLine, 1);
    for (std::int32_t i = 1; i <= Geometry.GetLayerCount(); ++i) {
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtTop, 1) << i;
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtBottom, 1) << i;
    }
    EXPECT_EQ(Geometry.GetBoundary(0)->PLLineAtTop, 0);  // boundary 0 carries no layer

    // These numbers name no line that exists. They are markers that a second PL-line must leave
    // alone, because only the first one is filled in for the layers.
    Geometry.GetBoundary(2)->PLLineAtTop = 7;
    Geometry.PhreaticLine = 3;
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, -2}, {100, -2}}));
    EXPECT_EQ(Geometry.PhreaticLine, 3);
    EXPECT_EQ(Geometry.GetBoundary(2)->PLLineAtTop, 7);

    // A new top boundary takes the phreatic line at its top and the top of the layer below as
    // its bottom, whatever the caller's chain said.
    auto top = MakeChain({{0, 5}, {100, 5}});
    top->PLLineAtTop = 42;
    top->PLLineAtBottom = 43;
    ASSERT_TRUE(Geometry.AddBoundary(*top));
    // The top comes from PhreaticLine, which is 3. The bottom comes from the top of boundary 3,
    // which has been 1 since the first line was added. The caller's 42 and 43 are dropped.
    EXPECT_EQ(Geometry.GetBoundary(4)->PLLineAtTop, 3);
    EXPECT_EQ(Geometry.GetBoundary(4)->PLLineAtBottom, 1);
}

// A chain of held curves is stored itself, linked and marked as AddBoundary stores a copy of it;
// the first boundary of a geometry that had none counts from 0, and a full geometry takes none.
TEST_F(GeometryTest, ABoundaryOfHeldCurvesIsStoredAsAddBoundaryStoresIt)
{
    TDGeometry copied;
    BuildLayers(Geometry);
    BuildLayers(copied);
    for (TDGeometry* g : {&Geometry, &copied}) {
        // Differs from the 42 in the chain below, which makes it visible that the stored boundary
        // is linked again.
        g->PhreaticLine = 3;
        ASSERT_TRUE(AddCurveBetween(*g, {0, 5}, {50, 6}));
        ASSERT_TRUE(AddCurveBetween(*g, {50, 6}, {100, 5}));
    }
    // Builds a chain of the two curves added last. The 42 has to be overwritten when the chain is
    // stored, while the standard deviation has to survive.
    const auto chainIn = [](const TDGeometry& G) {
        auto chain = ChainOf({G.GetCurve(G.CurveCount() - 1), G.GetCurve(G.CurveCount())});
        chain->PLLineAtTop = 42;
        chain->LayerStandardDeviation = 0.25;
        return chain;
    };
    ASSERT_TRUE(copied.AddBoundary(*chainIn(copied)));
    const TCounts before = CountsOf(Geometry);
    auto chain = chainIn(Geometry);
    // Kept as a plain pointer because the owner is moved away in the next step. It serves to prove
    // that the chain itself is stored and not a copy.
    const TDGeometryBoundary* given = chain.get();
    ASSERT_TRUE(Geometry.AddBoundaryOfHeldCurves(std::move(chain)));
    // One boundary more and nothing else: the curves and points were there already. The 0 is the
    // number of PL-lines, of which there are none.
    EXPECT_EQ(CountsOf(Geometry),
              (TCounts{before.Points, before.Curves, before.Boundaries + 1, 0, before.Phreatic}));
    ASSERT_EQ(Geometry.BoundaryCount(), copied.BoundaryCount());
    const TDGeometryBoundary& stored = *Geometry.GetBoundary(Geometry.BoundaryCount() - 1);
    const TDGeometryBoundary& want = *copied.GetBoundary(copied.BoundaryCount() - 1);
    EXPECT_EQ(&stored, given);
    EXPECT_EQ(stored.GetCurve(1), Geometry.GetCurve(Geometry.CurveCount() - 1));
    EXPECT_EQ(stored.GetCurve(2), Geometry.GetCurve(Geometry.CurveCount()));
    EXPECT_EQ(PositionsOf(stored), PositionsOf(want));
    EXPECT_EQ(stored.PLLineAtTop, want.PLLineAtTop);
    EXPECT_EQ(stored.PLLineAtBottom, want.PLLineAtBottom);
    EXPECT_DOUBLE_EQ(stored.LayerStandardDeviation, 0.25);
    EXPECT_EQ(UseKinds(stored), UseKinds(want));
    EXPECT_THAT(UseKinds(stored), ElementsAre(PointUseBoundary, PointUseBoundary, PointUseBoundary));

    TDGeometry fresh;
    ASSERT_TRUE(AddCurveBetween(fresh, {0, 0}, {100, 0}));
    EXPECT_EQ(fresh.BoundaryCount(), -1);
    ASSERT_TRUE(fresh.AddBoundaryOfHeldCurves(ChainOf({fresh.GetCurve(1)})));
    // The count goes from -1 straight to 1, just as it does for a first boundary added in the
    // usual way.
    EXPECT_EQ(fresh.BoundaryCount(), 1);
    // One curve may lie on any number of chains, so a single one is enough to fill the geometry
    // with boundaries.
    while (fresh.BoundaryCount() < MaxGeometryBoundaries)
        ASSERT_TRUE(fresh.AddBoundaryOfHeldCurves(ChainOf({fresh.GetCurve(1)})));
    EXPECT_FALSE(fresh.AddBoundaryOfHeldCurves(ChainOf({fresh.GetCurve(1)})));
    EXPECT_EQ(fresh.BoundaryCount(), MaxGeometryBoundaries);
}

TEST_F(GeometryTest, AnInsertedBoundaryLinksItsLayerToItsNeighboursAndShiftsNoName)
{
    BuildLayers(Geometry);
    Geometry.SetLayerMaterialName(1, "Sand");
    Geometry.SetLayerMaterialName(2, "Clay");
    // Two different numbers on the boundaries on either side of the gap show which neighbour
    // supplies which end of the new layer.
    Geometry.GetBoundary(0)->PLLineAtTop = 4;
    Geometry.GetBoundary(1)->PLLineAtBottom = 5;
    auto chain = MakeChain({{0, -8}, {100, -8}});
    chain->LayerStandardDeviation = 0.25;
    ASSERT_TRUE(Geometry.InsertBoundary(1, *chain));
    ASSERT_EQ(Geometry.BoundaryCount(), 5);
    const TDGeometryBoundary& inserted = *Geometry.GetBoundary(1);
    EXPECT_EQ(PositionsOf(inserted), (std::vector<TXY>{{0, -8}, {100, -8}}));
    // The former boundary 1 is now number 2 and keeps its bottom of 5. The new layer lies under
    // it, so its top takes that 5, and its bottom takes the 4 from the top of boundary 0.
    EXPECT_EQ(inserted.PLLineAtTop, 5);  // the bottom of the layer above, kept on boundary 2
    EXPECT_EQ(inserted.PLLineAtBottom, 4);
    EXPECT_DOUBLE_EQ(inserted.LayerStandardDeviation, 0.25);
    EXPECT_THAT(UseKinds(inserted), ElementsAre(PointUseBoundary, PointUseBoundary));
    // "Sand" stays with layer 1, which is now the inserted one. Inserting a boundary does not move
    // names; InsertLayerName does that.
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("Sand", "Clay", "", ""));
}

TEST_F(GeometryTest, AddObjectAddsByKindAndPassesOverAnythingElse)
{
    const TDGeometryPoint point(1, 1, 0);
    const TLooseCurve curve({2, 2}, {3, 3});
    const auto chain = MakeChain({{0, 0}, {100, 0}});
    EXPECT_TRUE(Geometry.AddObject(&point));
    EXPECT_TRUE(Geometry.AddObject(&curve.Curve));
    EXPECT_TRUE(Geometry.AddObject(chain.get()));
    // A null pointer is passed over and still answered with true, so the result does not tell
    // whether something was added.
    EXPECT_TRUE(Geometry.AddObject(nullptr));
    // One point, two of the curve and two of the chain make 5; the curve and the chain's single
    // curve make 2.
    EXPECT_EQ(CountsOf(Geometry), (TCounts{5, 2, 1, 0, 0}));
}

TEST_F(GeometryTest, WhatTheCallerAddedMayBeFreedAtOnce)
{
    for (std::int32_t i = 0; i < 3; ++i) {
        auto boundary = MakeChain({{0, i}, {40, i + 0.5}, {100, i}});
        ASSERT_TRUE(Geometry.AddBoundary(*boundary));
        // Frees the source right after each call. Anything in the geometry that still pointed into
        // it would now refer to released memory.
        boundary.reset();
        // Runs along the boundary's first curve and then leaves it. This covers the path on which
        // the geometry makes points and curves of its own for a PL-line.
        auto line = MakeChain({{0, i}, {40, i + 0.5}, {100, i + 0.25}});
        ASSERT_TRUE(Geometry.AddPLLine(*line));
        line.reset();
        auto curve = std::make_unique<TLooseCurve>(TXY{10, 10 + i}, TXY{20, 10 + i});
        // Inserting at 1 moves the numbers of all curves stored earlier, while the chains must go
        // on referring to the same objects.
        ASSERT_TRUE(Geometry.InsertCurve(1, curve->Curve));
        curve.reset();
        auto point = std::make_unique<TDGeometryPoint>(1, 2, 3);
        ASSERT_TRUE(Geometry.AddPoint(*point));
        point.reset();
    }
    // Everything the geometry refers to is its own and still there.
    double sum = 0;
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        const TDGeometryCurve& curve = *Geometry.GetCurve(i);
        EXPECT_GT(Geometry.IndexOfPoint(curve.Point1()), 0);
        EXPECT_GT(Geometry.IndexOfPoint(curve.Point2()), 0);
        // Reads the coordinates of both end points, so each one is really used and not just
        // compared by address.
        sum += curve.Length();
    }
    for (std::int32_t i = 0; i < 3; ++i) {
        for (const TDGeometryCurve* curve : Geometry.GetBoundary(i)->Curves())
            EXPECT_GT(Geometry.IndexOfCurve(curve), 0);
        for (const TDGeometryCurve* curve : Geometry.GetPLLine(i + 1)->Curves())
            EXPECT_GT(Geometry.IndexOfCurve(curve), 0);
    }
    EXPECT_GT(sum, 0);
}

// --- Layer names ----------------------------------------------------------------------------

TEST_F(GeometryTest, LayerNamesAreCutToTwentyFiveBytesAndStoredOnlyForLayers)
{
    BuildLayers(Geometry);
    // Names are limited to 25 bytes, not characters, which is why the next two cases put a
    // two-byte character on that edge.
    Geometry.SetLayerMaterialName(1, std::string(30, 'a'));
    EXPECT_EQ(Geometry.GetLayerMaterialName(1), std::string(25, 'a'));
    // "é" takes bytes 25 and 26: it goes whole.
    Geometry.SetLayerMaterialName(2, std::string(24, 'b') + "\xC3\xA9" + "c");
    EXPECT_EQ(Geometry.GetLayerMaterialName(2), std::string(24, 'b'));
    // A character that ends on byte 25 stays.
    Geometry.SetLayerMaterialName(3, std::string(23, 'c') + "\xC3\xA9" + "d");
    EXPECT_EQ(Geometry.GetLayerMaterialName(3), std::string(23, 'c') + "\xC3\xA9");

    // Layers are 1 .. boundary count - 1; the name of boundary count is read but not set.
    Geometry.SetLayerMaterialName(4, "Top");
    // Four boundaries make three layers. Setting a name for 4 or 0 is passed over without an
    // error.
    Geometry.SetLayerMaterialName(0, "None");
    EXPECT_EQ(Geometry.GetLayerMaterialName(4), "");
    EXPECT_EQ(Geometry.GetLayerMaterialName(0), "");
    // Inserting goes one place further than setting: it accepts 4, the number of boundaries, and
    // that name can then be read.
    ASSERT_TRUE(Geometry.InsertLayerName(4, "Upper"));
    EXPECT_EQ(Geometry.GetLayerMaterialName(4), "Upper");
    EXPECT_EQ(Geometry.GetLayerMaterialName(5), "");
    Geometry.SetLayerIsLoad(3, true);
    // The load flag follows the rule for setting names and is not stored for 4, which is no layer
    // yet.
    Geometry.SetLayerIsLoad(4, true);
    EXPECT_TRUE(Geometry.GetLayerIsLoad(3));
    EXPECT_FALSE(Geometry.GetLayerIsLoad(4));
}

TEST_F(GeometryTest, LayerNamesShiftWithTheirLoadFlags)
{
    // Tries one boundary more than the limit of 500 and ignores the result, so the geometry is
    // full whichever way the loop ends.
    for (std::int32_t i = 0; i <= MaxGeometryLayers; ++i) AddBoundaryThrough(Geometry, {{0, i}, {100, i}});
    ASSERT_EQ(Geometry.BoundaryCount(), 500);  // the last one did not fit
    ASSERT_TRUE(Geometry.InsertLayerName(1, "A"));
    // Goes in before "A" and moves it to place 2.
    ASSERT_TRUE(Geometry.InsertLayerName(1, "B"));
    // Marks "B" as a load. The flag has to go when "B" is deleted and may not stay behind on
    // whatever moves into place 1.
    Geometry.SetLayerIsLoad(1, true);
    EXPECT_FALSE(Geometry.InsertLayerName(0, "X"));
    EXPECT_FALSE(Geometry.InsertLayerName(501, "X"));
    EXPECT_EQ(Geometry.GetLayerMaterialName(1), "B");
    EXPECT_EQ(Geometry.GetLayerMaterialName(2), "A");

    ASSERT_TRUE(Geometry.InsertLayerName(500, "Last"));
    EXPECT_EQ(Geometry.GetLayerMaterialName(500), "Last");
    Geometry.DeleteLayerName(1);
    EXPECT_EQ(Geometry.GetLayerMaterialName(1), "A");
    EXPECT_FALSE(Geometry.GetLayerIsLoad(1));
    // All later names move down one place, from 500 to 499. There is nothing behind 500 to move
    // into it, so it keeps a copy.
    EXPECT_EQ(Geometry.GetLayerMaterialName(499), "Last");
    EXPECT_EQ(Geometry.GetLayerMaterialName(500), "Last");  // entry 500 keeps its values
    // Deleting the last place empties it, because here there is no later name to take over.
    Geometry.DeleteLayerName(500);
    EXPECT_EQ(Geometry.GetLayerMaterialName(500), "");
    Geometry.DeleteLayerName(0);
    Geometry.DeleteLayerName(501);
    EXPECT_EQ(Geometry.GetLayerMaterialName(1), "A");
}

// --- Deleting -------------------------------------------------------------------------------

TEST_F(GeometryTest, DeletingABoundaryRemovesTheNameOfTheLayerItClosed)
{
    // Deleted is the number of the boundary taken away, and Names is what the two remaining layers
    // must be called.
    struct Case {
        std::int32_t Deleted;
        std::vector<std::string> Names;
    };
    // Boundaries 0 and 1 both cost the name "A". Without boundary 0 the former boundary 1 becomes
    // the lowest one, and the layer that lay between them no longer exists.
    const Case cases[] = {
        {0, {"B", "C"}},
        {1, {"B", "C"}},
        {2, {"A", "C"}},
        {3, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Deleted);
        TDGeometry g;
        BuildLayers(g);
        g.SetLayerMaterialName(1, "A");
        g.SetLayerMaterialName(2, "B");
        g.SetLayerMaterialName(3, "C");
        // The flag sits on "B" so that its movement can be followed along with the name.
        g.SetLayerIsLoad(2, true);
        g.DeleteBoundary(c.Deleted);
        EXPECT_EQ(g.BoundaryCount(), 3);
        EXPECT_EQ(LayerNames(g), c.Names);
        // Finds where "B" went. Its position plus one is the layer that must have the flag; when
        // "B" itself was deleted, neither layer may have it.
        const auto loaded = std::find(c.Names.begin(), c.Names.end(), "B");
        for (std::int32_t i = 1; i <= 2; ++i)
            EXPECT_EQ(g.GetLayerIsLoad(i), loaded != c.Names.end() && loaded - c.Names.begin() == i - 1) << i;
        EXPECT_EQ(g.CurveCount(), 8);  // the curves stay
    }
}

TEST_F(GeometryTest, ABoundaryDeletedFreesOnlyThePointsThatNoOtherChainHolds)
{
    BuildLayers(Geometry);
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    Geometry.DeleteBoundary(3);
    // (20, 2) and (0, 0) lay on boundary 3 alone and become free. The points stay in the geometry;
    // only their marks change.
    EXPECT_EQ(PointAt(Geometry, 20, 2)->UseKind, PointUseFree);
    EXPECT_EQ(PointAt(Geometry, 0, 0)->UseKind, PointUseFree);
    EXPECT_EQ(PointAt(Geometry, 60, 0)->UseKind, PointUseBoundary);  // on boundary 2 too
    EXPECT_EQ(PointAt(Geometry, 100, 0)->UseKind, PointUseBoundary);
    // A null object and the numbers 3 and -1 have no effect. Three boundaries are left at this
    // point, so 2 is the highest valid number.
    Geometry.DeleteBoundaryObject(nullptr);
    Geometry.DeleteBoundary(3);
    Geometry.DeleteBoundary(-1);
    EXPECT_EQ(Geometry.BoundaryCount(), 3);
}

TEST_F(GeometryTest, DeletingAPointTakesItsCurvesAndTheirChainsAlong)
{
    BuildLayers(Geometry);
    // Passes close to (60, 0) without touching it, so this line has to survive.
    AddPLLineThrough(Geometry, {{0, 1}, {60, 0.5}, {100, 1}});
    AddCurveBetween(Geometry, {60, 0}, {60, -3});
    Geometry.SetLayerMaterialName(3, "Top");
    const std::int32_t points = Geometry.PointCount();
    const std::int32_t curves = Geometry.CurveCount();
    // (60, 0): two curves of boundary 2, two of boundary 3 (one shared) and the free curve.
    Geometry.DeletePointObject(PointAt(Geometry, 60, 0));
    EXPECT_EQ(Geometry.PointCount(), points - 1);
    // The shared curve is counted once: two curves that arrive at the point, the one that leaves
    // it, and the free one.
    EXPECT_EQ(Geometry.CurveCount(), curves - 4);
    EXPECT_EQ(Geometry.BoundaryCount(), 2);
    EXPECT_EQ(Geometry.PLLineCount(), 1);
    EXPECT_EQ(PositionsOf(*Geometry.GetBoundary(1)), (std::vector<TXY>{{0, -6}, {100, -6}}));
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        // No remaining curve may still refer to the deleted point.
        EXPECT_GT(Geometry.IndexOfPoint(Geometry.GetCurve(i)->Point1()), 0);
        EXPECT_GT(Geometry.IndexOfPoint(Geometry.GetCurve(i)->Point2()), 0);
    }
    // Its boundaries are gone and so is its use mark, although the point itself was not the one
    // deleted.
    EXPECT_EQ(PointAt(Geometry, 100, 0)->UseKind, PointUseFree);
    Geometry.DeletePoint(0);
    Geometry.DeletePoint(Geometry.PointCount() + 1);
    EXPECT_EQ(Geometry.PointCount(), points - 1);
}

TEST_F(GeometryTest, DeletingASharedCurveDeletesEveryChainThatHoldsIt)
{
    BuildLayers(Geometry);
    Geometry.SetLayerMaterialName(1, "A");
    Geometry.SetLayerMaterialName(2, "B");
    Geometry.SetLayerMaterialName(3, "C");
    const std::int32_t points = Geometry.PointCount();
    // The last curve of boundary 3 also ends boundary 2. Neither chain can do without it, so both
    // go, together with the names "B" and "C".
    Geometry.DeleteCurveObject(Geometry.GetBoundary(3)->LastCurve());
    EXPECT_EQ(Geometry.BoundaryCount(), 2);
    // Deleting a curve does not take its points along.
    EXPECT_EQ(Geometry.PointCount(), points);
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("A"));
    EXPECT_EQ(PointAt(Geometry, 60, 0)->UseKind, PointUseFree);
}

TEST_F(GeometryTest, DeletingTheOnlyPLLineClearsTheLayersPLLineNumbers)
{
    BuildLayers(Geometry);
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    AddPLLineThrough(Geometry, {{0, -4}, {100, -4}});
    Geometry.DeletePLLine(1);
    // The number 1 now means the line at -4, which moved up from 2. Code that deletes PL-lines has
    // to adjust such references itself.
    EXPECT_EQ(Geometry.GetBoundary(2)->PLLineAtTop, 1);  // nothing is renumbered
    EXPECT_EQ(PositionsOf(*Geometry.GetPLLine(1)), (std::vector<TXY>{{0, -4}, {100, -4}}));
    EXPECT_EQ(PointAt(Geometry, 0, 1)->UseKind, PointUseFree);
    Geometry.DeletePLLineObject(Geometry.GetPLLine(1));
    // With the last line gone, the numbers on the layers return to 0, but PhreaticLine keeps its
    // 1.
    EXPECT_EQ(Geometry.PLLineCount(), 0);
    EXPECT_EQ(Geometry.PhreaticLine, 1);
    for (std::int32_t i = 1; i <= Geometry.GetLayerCount(); ++i) {
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtTop, 0) << i;
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtBottom, 0) << i;
    }
}

TEST_F(GeometryTest, BoundariesDeletedOneByOneLeaveACountOfNought)
{
    struct Case {
        const char* What;
        std::function<void(TDGeometry&)> Delete;
        std::int32_t Count;
    };
    // Calls that empty the geometry as a whole go back to -1, the state of a new one. Deleting
    // boundaries, directly or through their curves, ends at 0.
    const Case cases[] = {
        {"DeleteAllObjects", [](TDGeometry& G) { G.DeleteAllObjects(); }, -1},
        {"ClearObjects", [](TDGeometry& G) { G.ClearObjects(); }, -1},
        {"DeleteAllBoundaries", [](TDGeometry& G) { G.DeleteAllBoundaries(); }, 0},
        {"DeleteAllCurves", [](TDGeometry& G) { G.DeleteAllCurves(); }, 0},
        {"each boundary",
         [](TDGeometry& G) {
             while (G.GetBoundary(0)) G.DeleteBoundary(0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        BuildLayers(g);
        AddPLLineThrough(g, {{0, 1}, {100, 1}});
        c.Delete(g);
        EXPECT_EQ(g.BoundaryCount(), c.Count);
        EXPECT_EQ(g.GetLayerCount(), 0);
    }
}

// DeleteAllBoundaries takes one look at the chains for all boundaries; what it leaves must be
// what deleting each from the top down leaves: the PL-line's points stay held, the points of
// boundaries (also of several) are free, the layer names are shifted.
TEST_F(GeometryTest, DeletingAllBoundariesLeavesWhatDeletingEachFromTheTopLeaves)
{
    const auto build = [](TDGeometry& G) {
        BuildLayers(G);
        // The ends lie on the ends of boundary 1, so points of a line and of a boundary share a
        // place there. Clearing the marks by position instead of by object would free the wrong
        // ones.
        ASSERT_TRUE(AddPLLineThrough(G, {{0, -6}, {50, -5}, {100, -6}}));
        G.SetLayerMaterialName(1, "A");
        G.SetLayerMaterialName(2, "B");
        G.SetLayerMaterialName(3, "C");
        G.SetLayerMaterialName(4, "D");
        // Lies on a middle layer, so a flag that does not move with the names would show.
        G.SetLayerIsLoad(2, true);
    };
    TDGeometry all, each;
    build(all);
    build(each);
    all.DeleteAllBoundaries();
    // Starts at the highest number, so the boundaries still to be deleted keep theirs.
    for (std::int32_t i = each.BoundaryCount() - 1; i >= 0; --i) each.DeleteBoundary(i);
    EXPECT_EQ(all.BoundaryCount(), each.BoundaryCount());
    ASSERT_EQ(all.PointCount(), each.PointCount());
    for (std::int32_t i = 1; i <= all.PointCount(); ++i)
        EXPECT_EQ(all.GetPoint(i)->UseKind, each.GetPoint(i)->UseKind) << i;
    // The PL-line's three points stay held; a point of boundaries 2 and 3 does not.
    std::int32_t held = 0;
    // Adds the result of the comparison, 1 for a point that is still in use and 0 for a free one.
    for (std::int32_t i = 1; i <= all.PointCount(); ++i) held += all.GetPoint(i)->UseKind != PointUseFree;
    EXPECT_EQ(held, 3);
    EXPECT_EQ(PointAt(all, 60, 0)->UseKind, PointUseFree);
    for (std::int32_t i = 1; i <= MaxGeometryLayers; ++i) {
        EXPECT_EQ(all.GetLayerMaterialName(i), each.GetLayerMaterialName(i)) << i;
        EXPECT_EQ(all.GetLayerIsLoad(i), each.GetLayerIsLoad(i)) << i;
    }
    EXPECT_EQ(all.CurveCount(), each.CurveCount());
    EXPECT_EQ(all.PLLineCount(), 1);
}

// The names that DeleteAllBoundaries leaves in every place, also past the layers, seen once as
// many boundaries are added again: as deleting each boundary from the top down leaves them,
// for few boundaries and for as many as the geometry holds.
TEST(GeometryLayerNames, DeletingAllBoundariesShiftsTheNamesAsDeletingEachDoes)
{
    const auto addBoundaries = [](TDGeometry& G, std::int32_t Count) {
        for (std::int32_t k = 0; k < Count; ++k)
            ASSERT_TRUE(AddBoundaryThrough(G, {{0, static_cast<double>(k)}, {100, static_cast<double>(k)}}));
    };
    // A single boundary without layers, a few, and the largest number possible. In the last case
    // the names are moved until the copies from the final place fill the list.
    for (const std::int32_t count : {1, 4, MaxGeometryBoundaries}) {
        TDGeometry all, each;
        for (TDGeometry* g : {&all, &each}) {
            addBoundaries(*g, count);
            // Each insertion goes in at place 1 and pushes the others up. Counting down therefore
            // ends with "N1" at place 1 and each number at its own place.
            for (std::int32_t i = MaxGeometryLayers; i >= 1; --i)
                g->InsertLayerName(1, "N" + std::to_string(i));
            for (std::int32_t i = 1; i < count; i += 2) g->SetLayerIsLoad(i, true);
        }
        all.DeleteAllBoundaries();
        for (std::int32_t i = each.BoundaryCount() - 1; i >= 0; --i) each.DeleteBoundary(i);
        // Names past the number of boundaries cannot be read. Filling the geometry again makes all
        // 500 places visible without changing them.
        addBoundaries(all, MaxGeometryBoundaries);
        addBoundaries(each, MaxGeometryBoundaries);
        // Each deleted boundary takes one name, and boundary 0 takes the one then at place 1. Four
        // boundaries use up "N1" to "N4", so "N5" comes first. With 500 boundaries the names run
        // out and the last one, kept at the final place, fills the rest.
        EXPECT_EQ(all.GetLayerMaterialName(1), count < MaxGeometryLayers
                                                   ? "N" + std::to_string(count + 1)
                                                   : "N" + std::to_string(MaxGeometryLayers));
        for (std::int32_t i = 1; i <= MaxGeometryLayers; ++i) {
            EXPECT_EQ(all.GetLayerMaterialName(i), each.GetLayerMaterialName(i)) << count << " " << i;
            EXPECT_EQ(all.GetLayerIsLoad(i), each.GetLayerIsLoad(i)) << count << " " << i;
        }
    }
}

TEST_F(GeometryTest, DeletingAllCurvesDeletesEveryChainAndKeepsThePoints)
{
    BuildLayers(Geometry);
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    AddCurveBetween(Geometry, {5, 5}, {6, 6});
    const std::int32_t points = Geometry.PointCount();
    Geometry.DeleteAllCurves();
    EXPECT_EQ(Geometry.CurveCount(), 0);
    EXPECT_EQ(Geometry.PLLineCount(), 0);
    EXPECT_EQ(Geometry.PointCount(), points);
    // Every chain went with its curves, so no point may still be marked as used.
    for (std::int32_t i = 1; i <= points; ++i) EXPECT_EQ(Geometry.GetPoint(i)->UseKind, PointUseFree) << i;
}

TEST_F(GeometryTest, DeletingUnusedAndFreeElementsKeepsWhatChainsHold)
{
    BuildLayers(Geometry);
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    // The state to return to. The additions below bring two free curves and four points, since
    // (20, 2) is already there.
    const TCounts built = CountsOf(Geometry);
    // A free curve from a boundary point to a new one, a free curve of two new points and a
    // point that nothing uses.
    AddCurveBetween(Geometry, {20, 2}, {20, 8});
    AddCurveBetween(Geometry, {70, 8}, {80, 8});
    Geometry.AddPointXYZ(90, 9, 0);

    // Built by the same steps and not copied, to try the other way of cleaning up on an equal
    // geometry.
    TDGeometry copy;
    BuildLayers(copy);
    AddPLLineThrough(copy, {{0, 1}, {100, 1}});
    AddCurveBetween(copy, {20, 2}, {20, 8});
    AddCurveBetween(copy, {70, 8}, {80, 8});
    copy.AddPointXYZ(90, 9, 0);

    Geometry.DeleteUnusedCurves();
    // The three new ends of the free curves went with them. The lone point at (90, 9) was not on a
    // curve and remains as the one extra.
    EXPECT_EQ(CountsOf(Geometry), (TCounts{built.Points + 1, built.Curves, 4, 1, 1}));
    EXPECT_NE(PointAt(Geometry, 20, 2), nullptr);
    EXPECT_NE(PointAt(Geometry, 90, 9), nullptr);
    Geometry.DeleteUnusedPoints();
    EXPECT_EQ(CountsOf(Geometry), built);

    // One call does what the two calls above did together. (20, 2) stays, because a boundary holds
    // it.
    copy.DeleteFreePoints();  // takes the free curves with their points
    EXPECT_EQ(CountsOf(copy), built);
    EXPECT_NE(PointAt(copy, 20, 2), nullptr);
    EXPECT_EQ(PointAt(copy, 20, 8), nullptr);
    EXPECT_EQ(PointAt(copy, 70, 8), nullptr);
}

// Free curves below, between and above those on chains go with the points that nothing else
// uses; the others keep their order, and a PL-line's curves count as on a chain.
TEST_F(GeometryTest, DeletingUnusedCurvesKeepsTheChainsCurvesInOrderWhereverTheFreeOnesLie)
{
    AddBoundaryThrough(Geometry, {{0, 0}, {50, 0}, {100, 0}});
    const TLooseCurve first({10, 5}, {20, 5});
    // Goes in before the boundary's curves, so that their numbers have to change when it is
    // removed.
    ASSERT_TRUE(Geometry.InsertCurve(1, first.Curve));
    ASSERT_TRUE(AddCurveBetween(Geometry, {30, 5}, {40, 5}));
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 1}, {100, 1}}));
    // From a boundary point, which stays.
    ASSERT_TRUE(AddCurveBetween(Geometry, {50, 0}, {50, 3}));
    const TLooseCurve middle({60, 5}, {70, 5});
    // Lands between the two curves of the boundary. The order is now free, boundary, free,
    // boundary, free, PL-line, free.
    ASSERT_TRUE(Geometry.InsertCurve(3, middle.Curve));
    std::vector<const TDGeometryCurve*> kept;
    // Collects the objects before the deletion, because their numbers will not be the same
    // afterwards.
    for (const auto* chain : {Geometry.GetBoundary(0), Geometry.GetPLLine(1)})
        for (const TDGeometryCurve* curve : chain->Curves()) kept.push_back(curve);
    // Brings them into the order of their present numbers 2, 4 and 6, which must become 1, 2 and
    // 3.
    std::sort(kept.begin(), kept.end(), [this](const TDGeometryCurve* A, const TDGeometryCurve* B) {
        return Geometry.IndexOfCurve(A) < Geometry.IndexOfCurve(B);
    });
    ASSERT_EQ(Geometry.CurveCount(), 7);

    Geometry.DeleteUnusedCurves();
    ASSERT_EQ(Geometry.CurveCount(), 3);
    for (std::int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(Geometry.GetCurve(i), kept[static_cast<std::size_t>(i - 1)]);
    // Three points of the boundary and two of the PL-line. The free curve that started at (50, 0)
    // gave up only its other end.
    EXPECT_EQ(Geometry.PointCount(), 5);
    EXPECT_NE(PointAt(Geometry, 50, 0), nullptr);
    for (const TXY& gone : {TXY{10, 5}, TXY{40, 5}, TXY{60, 5}, TXY{50, 3}})
        EXPECT_EQ(PointAt(Geometry, gone.first, gone.second), nullptr) << gone.first;
}

// Unused points at the start, between used ones and at the end go; the others keep their order
// and are numbered again, and the searches find them (and none of those gone) at their places.
TEST_F(GeometryTest, DeletingUnusedPointsKeepsTheUsedOnesInOrderAndFindable)
{
    Geometry.AddPointXYZ(1, 1, 0);
    ASSERT_TRUE(AddCurveBetween(Geometry, {10, 0}, {20, 0}));
    Geometry.AddPointXYZ(2, 2, 0);
    Geometry.AddPointXYZ(3, 3, 0);
    ASSERT_TRUE(AddCurveBetween(Geometry, {20, 0}, {30, 5}));
    Geometry.AddPointXYZ(4, 4, 0);
    std::vector<const TDGeometryPoint*> kept;
    // Collects the used points, which are numbers 2, 3 and 6 of the seven.
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i)
        if (Geometry.IsPointOnCurve(Geometry.GetPoint(i))) kept.push_back(Geometry.GetPoint(i));
    ASSERT_EQ(kept.size(), 3u);
    ASSERT_EQ(Geometry.PointCount(), 7);

    Geometry.DeleteUnusedPoints();
    ASSERT_EQ(Geometry.PointCount(), 3);
    for (std::int32_t i = 1; i <= 3; ++i) {
        // The same objects, not copies: the curves refer to them by address.
        EXPECT_EQ(Geometry.GetPoint(i), kept[static_cast<std::size_t>(i - 1)]);
        // The numbering is checked from both directions, by object and by position. A look-up that
        // still had the old numbers would answer 2, 3 and 6.
        EXPECT_EQ(Geometry.IndexOfPoint(kept[static_cast<std::size_t>(i - 1)]), i);
        EXPECT_EQ(Geometry.FindSamePoint(TDGeometryPoint(kept[static_cast<std::size_t>(i - 1)])), i);
    }
    for (const double gone : {1.0, 2.0, 3.0, 4.0})
        EXPECT_EQ(Geometry.FindSamePoint(TDGeometryPoint(gone, gone, 0)), 0) << gone;
    EXPECT_EQ(Geometry.CurveCount(), 2);
    // The second curve starts at (20, 0), which went from number 3 to number 2.
    EXPECT_EQ(Geometry.GetCurve(2)->Point1(), Geometry.GetPoint(2));

    // Nothing unused: nothing changes.
    Geometry.DeleteUnusedPoints();
    EXPECT_EQ(Geometry.PointCount(), 3);
}

// A copy searches nothing until it is asked: its unused points go all the same.
TEST_F(GeometryTest, DeletingUnusedPointsOfACopyThatWasNeverSearched)
{
    ASSERT_TRUE(AddCurveBetween(Geometry, {10, 0}, {20, 0}));
    Geometry.AddPointXYZ(5, 5, 0);
    ASSERT_TRUE(AddCurveBetween(Geometry, {20, 0}, {30, 0}));
    // The copy has not been searched yet, so removal cannot count on look-ups that already exist.
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Geometry);
    copy->DeleteUnusedPoints();
    ASSERT_EQ(copy->PointCount(), 3);
    EXPECT_EQ(copy->FindSamePoint(TDGeometryPoint(5, 5, 0)), 0);
    // This is the first search in the copy and it comes after the removal. It has to find the last
    // point at its new number 3, not at the 4 it had when copied.
    EXPECT_EQ(copy->FindSamePoint(TDGeometryPoint(30, 0, 0)), 3);
    EXPECT_EQ(copy->GetCurve(2)->Point2(), copy->GetPoint(3));
}

// Without a PL-line every point of the boundaries becomes free, as deleting each boundary from
// the top down leaves them; the points and curves themselves stay.
TEST_F(GeometryTest, DeletingAllBoundariesWithoutPLLinesFreesEveryPoint)
{
    TDGeometry each;
    BuildLayers(Geometry);
    BuildLayers(each);
    const std::int32_t points = Geometry.PointCount();
    const std::int32_t curves = Geometry.CurveCount();
    Geometry.DeleteAllBoundaries();
    // Both ways of deleting are checked against the same fixed outcome below, not just against
    // each other.
    for (std::int32_t i = each.BoundaryCount() - 1; i >= 0; --i) each.DeleteBoundary(i);
    EXPECT_EQ(Geometry.BoundaryCount(), 0);
    ASSERT_EQ(Geometry.PointCount(), points);
    EXPECT_EQ(Geometry.CurveCount(), curves);
    for (std::int32_t i = 1; i <= points; ++i) {
        EXPECT_EQ(Geometry.GetPoint(i)->UseKind, PointUseFree) << i;
        EXPECT_EQ(each.GetPoint(i)->UseKind, PointUseFree) << i;
    }
}

TEST_F(GeometryTest, DeletingSelectedObjectsTakesEachKindFromTheTop)
{
    BuildLayers(Geometry);
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    AddPLLineThrough(Geometry, {{0, -8}, {100, -8}});
    AddCurveBetween(Geometry, {5, 5}, {6, 6});
    Geometry.SelectAll();
    EXPECT_NE(Geometry.FirstSelectedPoint(), nullptr);
    Geometry.DeselectAll();
    EXPECT_EQ(Geometry.FirstSelectedPoint(), nullptr);
    EXPECT_EQ(Geometry.FirstSelectedCurve(), nullptr);
    EXPECT_EQ(Geometry.FirstSelectedBoundary(), nullptr);
    EXPECT_EQ(Geometry.FirstSelectedPLLine(), nullptr);

    // The curve added last has the highest number and lies on no chain, so deleting it takes no
    // boundary or PL-line along.
    TDGeometryCurve* freeCurve = Geometry.GetCurve(Geometry.CurveCount());
    freeCurve->Selected = true;
    Geometry.GetBoundary(1)->Selected = true;
    Geometry.GetPLLine(2)->Selected = true;
    // Selecting a layer uses a flag of its own on the boundary that carries it. Since Selected
    // stays off, this boundary is not deleted.
    Geometry.GetBoundary(2)->LayerSelected = true;
    EXPECT_EQ(Geometry.FirstSelectedCurve(), freeCurve);
    EXPECT_EQ(Geometry.FirstSelectedBoundary(), Geometry.GetBoundary(1));
    EXPECT_EQ(Geometry.FirstSelectedPLLine(), Geometry.GetPLLine(2));
    EXPECT_EQ(Geometry.FirstSelectedLayer(), Geometry.GetBoundary(2));
    const std::int32_t curves = Geometry.CurveCount();

    TDGeometryPoint loose(1, 1, 0);
    loose.Selected = true;
    // The point is selected but does not belong to the geometry, so this call and the one with
    // null must change nothing.
    Geometry.DeleteSelectedObject(&loose);  // not held
    Geometry.DeleteSelectedObject(nullptr);
    Geometry.DeleteSelectedObjects();
    // Just the selected curve went. The selected boundary and PL-line were deleted as chains and
    // left their curves behind.
    EXPECT_EQ(Geometry.CurveCount(), curves - 1);
    EXPECT_EQ(Geometry.BoundaryCount(), 3);
    EXPECT_EQ(Geometry.PLLineCount(), 1);
    EXPECT_EQ(PositionsOf(*Geometry.GetPLLine(1)), (std::vector<TXY>{{0, 1}, {100, 1}}));
    Geometry.DeselectAllLayers();
    EXPECT_EQ(Geometry.FirstSelectedLayer(), nullptr);
}

TEST_F(GeometryTest, CurvePointsAndChainCurvesGoOnlyWhenNothingElseUsesThem)
{
    BuildLayers(Geometry);
    AddCurveBetween(Geometry, {20, 2}, {20, 8});
    TDGeometryCurve* free = Geometry.GetCurve(Geometry.CurveCount());
    const std::int32_t points = Geometry.PointCount();
    // Takes both points off the curve and deletes those that nothing else uses. The curve itself
    // stays, now without points.
    Geometry.DeleteCurvePoints(free);
    EXPECT_EQ(free->PointCount(), 0);
    EXPECT_EQ(Geometry.PointCount(), points - 1);  // (20, 2) is on boundary 3
    EXPECT_NE(PointAt(Geometry, 20, 2), nullptr);
    Geometry.DeleteCurvePoints(nullptr);

    // A stand-alone chain of some of the geometry's curves: boundary 2's curves stay on
    // boundary 2 or 3; a free one goes with its points.
    AddCurveBetween(Geometry, {70, 8}, {80, 8});
    TDGeometryCurve* other = Geometry.GetCurve(Geometry.CurveCount());
    // Boundary 2's third curve is also the last one of boundary 3. The chain itself is not stored
    // in the geometry.
    auto chain = ChainOf({Geometry.GetBoundary(2)->GetCurve(3), other});
    const std::int32_t curves = Geometry.CurveCount();
    // With true, the points of the deleted curves go too if nothing else uses them. The curve
    // shared by the boundaries is only taken off this chain.
    Geometry.DeleteChainCurves(chain.get(), true);
    EXPECT_EQ(chain->CurveCount(), 0);
    EXPECT_EQ(Geometry.CurveCount(), curves - 1);
    EXPECT_EQ(PointAt(Geometry, 70, 8), nullptr);
    EXPECT_EQ(Geometry.BoundaryCount(), 4);

    // A held boundary loses its curves; each that no other chain holds is deleted.
    Geometry.DeleteChainCurves(Geometry.GetBoundary(2), false);
    // The boundary keeps its place but is now empty. Two of its three curves were its own and are
    // deleted; the third stays for boundary 3.
    EXPECT_EQ(Geometry.GetBoundary(2)->CurveCount(), 0);
    EXPECT_EQ(Geometry.CurveCount(), curves - 1 - 2);
    EXPECT_EQ(Geometry.BoundaryCount(), 4);
}

// --- Validity -------------------------------------------------------------------------------

TEST_F(GeometryTest, IsValidWhenBoundariesKeepToTheLimitsAndTheirOrderAndEveryLayerHasAMaterial)
{
    // Gives each layer a material, so that a case which expects an invalid geometry fails for its
    // own reason and not for a missing name.
    const auto name = [](TDGeometry& G) {
        for (std::int32_t i = 1; i <= G.GetLayerCount(); ++i) G.SetLayerMaterialName(i, "Clay");
    };
    struct Case {
        const char* What;
        std::function<void(TDGeometry&)> Build;
        bool Valid;
    };
    const Case cases[] = {
        {"no boundary", [](TDGeometry&) {}, true},
        {"the layers",
         [&](TDGeometry& G) {
             BuildLayers(G);
             name(G);
         },
         true},
        {"a layer without material",
         [&](TDGeometry& G) {
             BuildLayers(G);
             name(G);
             G.SetLayerMaterialName(2, "");
         },
         false},
        {"99 at the top of the top layer",
         [&](TDGeometry& G) {
             BuildLayers(G);
             name(G);
             // This value stands for having no PL-line at the top and is accepted, although no
             // line has such a number.
             G.GetBoundary(3)->PLLineAtTop = NoPLLine;
         },
         true},
        {"a dip of 0.002 below the boundary under it",
         [&](TDGeometry& G) {
             AddBoundaryThrough(G, {{0, 0}, {100, 0}});
             // The inner point belongs to the upper chain and the lower one is straight there.
             // Comparing the boundaries at the lower chain's points alone would miss the dip.
             AddBoundaryThrough(G, {{0, 5}, {50, -0.002}, {100, 5}});
             name(G);
         },
         false},
        {"a dip of 0.001",
         [&](TDGeometry& G) {
             AddBoundaryThrough(G, {{0, 0}, {100, 0}});
             // A crossing of 0.001 is still tolerated while 0.002 is not, so these two cases
             // enclose the tolerance.
             AddBoundaryThrough(G, {{0, 5}, {50, -0.001}, {100, 5}});
             name(G);
         },
         true},
        {"a rise of 0.002 above the boundary over it",
         [&](TDGeometry& G) {
             // The opposite of the dip: here the inner point lies on the lower chain, at 5.002
             // against 5.
             AddBoundaryThrough(G, {{0, 0}, {50, 5.002}, {100, 0}});
             AddBoundaryThrough(G, {{0, 5}, {100, 5}});
             name(G);
         },
         false},
        {"a boundary short of the right limit",
         [&](TDGeometry& G) {
             AddBoundaryThrough(G, {{0, 0}, {100, 0}});
             // Ends at 90 while the other boundary reaches the limit at 100.
             AddBoundaryThrough(G, {{0, 5}, {90, 5}});
             name(G);
         },
         false},
        {"curves that do not connect",
         [&](TDGeometry& G) {
             AddBoundaryThrough(G, {{0, 0}, {100, 0}});
             TLooseCurve left({0, 5}, {40, 5});
             TLooseCurve right({60, 5}, {100, 5});
             // Both outer ends are at the limits, but there is a gap from 40 to 60. The positions
             // of the ends alone would not reveal it.
             G.AddBoundary(*ChainOf({&left.Curve, &right.Curve}));
             name(G);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        c.Build(g);
        EXPECT_EQ(g.IsValid(), c.Valid);
    }
    // The limits it checks against are stored.
    BuildLayers(Geometry);
    // IsValid is not a pure question: it writes the limits it works with. The 70 set here is
    // replaced by 100, where the layers end.
    Geometry.XMax = 70;
    Geometry.IsValid();
    EXPECT_DOUBLE_EQ(Geometry.XMax, 100);
}

// --- Drawing --------------------------------------------------------------------------------

TEST_F(GeometryTest, DrawsChainsInOneColourAndUnselectedPLLinesInTheAlternateStyle)
{
    AddBoundaryThrough(Geometry, {{0, 0}, {100, 0}});
    AddPLLineThrough(Geometry, {{0, 1}, {100, 1}});
    AddPLLineThrough(Geometry, {{0, 2}, {100, 2}});
    Geometry.GetPLLine(2)->Selected = true;
    TRecordingGraphSurface surface;
    // A known colour to return to. The record is cleared afterwards so that it starts with the
    // drawing call.
    surface.SetLineColor(7);
    surface.Calls.clear();

    Geometry.DrawBoundaries(surface, false, 5);
    // The colour is also stored in the boundary, so the drawing call changes the geometry. The
    // surface gets its own colour 7 back.
    EXPECT_EQ(Geometry.GetBoundary(0)->Color, 5);
    EXPECT_EQ(surface.LineColor(), 7);
    EXPECT_EQ(surface.Calls.front(), "LineColor 5");
    surface.Calls.clear();

    Geometry.DrawPLLines(surface, false, 9);
    EXPECT_THAT(surface.Calls, ::testing::Contains("AlternateLineStyle 1"));
    // Finds the positions of the first switch to the alternate style and the first switch back;
    // the line at height 1 has to be drawn between them.
    const auto on = std::find(surface.Calls.begin(), surface.Calls.end(), "AlternateLineStyle 1");
    const auto off = std::find(surface.Calls.begin(), surface.Calls.end(), "AlternateLineStyle 0");
    ASSERT_LT(on, off);
    // The search covers the part from on up to off. A result equal to off would mean that the
    // start of the first line was not found there.
    EXPECT_NE(std::find(on, off, "MoveTo 0.000 1.000"), off);
    EXPECT_EQ(std::count(surface.Calls.begin(), surface.Calls.end(), "AlternateLineStyle 1"), 1);
    // The selected line comes after the style was switched back, so it is drawn in the normal
    // style.
    EXPECT_NE(std::find(off, surface.Calls.end(), "MoveTo 0.000 2.000"), surface.Calls.end());
    EXPECT_EQ(surface.LineColor(), 7);
    EXPECT_FALSE(surface.AlternateLineStyle());
    surface.Calls.clear();

    Geometry.DrawPoints(surface, 2, true, 3);
    std::vector<std::string> texts;
    // Keeps the text calls and takes what follows the last space, which is the number drawn at the
    // point. Three chains of two points give 1 to 6.
    for (const std::string& call : surface.Calls)
        if (call.rfind("Text ", 0) == 0) texts.push_back(call.substr(call.rfind(' ') + 1));
    EXPECT_THAT(texts, ElementsAre("1", "2", "3", "4", "5", "6"));
}

}  // namespace

// --- Deleting curves by a test ----------------------------------------------------------------

namespace {

// The ends of a curve as plain values, which makes curves of two different geometries comparable.
// The order of the ends counts, so a reversed curve is not equal.
struct TCurveEnds {
    double X1, Y1, X2, Y2;
    bool operator==(const TCurveEnds&) const = default;
};

TCurveEnds EndsOf(const TDGeometryCurve& Curve)
{
    return {Curve.Point1()->X(), Curve.Point1()->Y(), Curve.Point2()->X(), Curve.Point2()->Y()};
}

// Layers, a PL-line and two free curves, with names on the layers.
void BuildMixed(TDGeometry& G)
{
    // The free curves are added last and get the two highest numbers, which the tests below rely
    // on.
    BuildLayers(G);
    AddPLLineThrough(G, {{0, 1}, {100, 1}});
    AddCurveBetween(G, {10, 5}, {20, 6});
    AddCurveBetween(G, {70, 5}, {80, 7});
    G.SetLayerMaterialName(1, "A");
    G.SetLayerMaterialName(2, "B");
    G.SetLayerMaterialName(3, "C");
}

}  // namespace

TEST_F(GeometryTest, CurvesDeletedByATestLeaveWhatDeletingThemOneByOneLeaves)
{
    // A free curve, a curve that two boundaries share, the PL-line's curve and a boundary's
    // own: every kind of chain goes with its curve.
    const auto doomed = [](const TDGeometryCurve& C) {
        const TCurveEnds e = EndsOf(C);
        // Recognises the curves by position and not by number, so one test works on both
        // geometries and stays right while numbers change.
        return e == TCurveEnds{10, 5, 20, 6} || e == TCurveEnds{60, 0, 100, 0} ||
               e == TCurveEnds{0, 1, 100, 1} || e == TCurveEnds{0, -6, 100, -6};
    };
    TDGeometry oneByOne;
    BuildMixed(oneByOne);
    BuildMixed(Geometry);
    const std::int32_t curves = Geometry.CurveCount();
    // Going down leaves the numbers still to be visited unchanged. A deleted curve takes its
    // chains along, but not the other curves of those chains.
    for (std::int32_t j = oneByOne.CurveCount(); j >= 1; --j)
        if (doomed(*oneByOne.GetCurve(j))) oneByOne.DeleteCurve(j);

    std::vector<TCurveEnds> asked;
    Geometry.DeleteCurvesIf([&](TDGeometryCurve& C) {
        // Records each question, so the number of calls and the first one can be checked
        // afterwards.
        asked.push_back(EndsOf(C));
        return doomed(C);
    });
    // Every curve is asked about once, from the last down.
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(curves));
    // The last curve, from (70, 5) to (80, 7), is not among those deleted. It is therefore still
    // the last one in the other geometry and can stand for the first question.
    EXPECT_EQ(asked.front(), EndsOf(*oneByOne.GetCurve(oneByOne.CurveCount())));

    ASSERT_EQ(Geometry.CurveCount(), oneByOne.CurveCount());
    EXPECT_EQ(Geometry.CurveCount(), curves - 4);
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        EXPECT_EQ(EndsOf(*Geometry.GetCurve(i)), EndsOf(*oneByOne.GetCurve(i))) << i;
        EXPECT_EQ(Geometry.IndexOfCurve(Geometry.GetCurve(i)), i);
    }
    // Of the boundaries only number 0 is left: the shared curve takes 2 and 3 with it, and the
    // curve at -6 takes 1.
    EXPECT_EQ(CountsOf(Geometry), CountsOf(oneByOne));
    EXPECT_EQ(LayerNames(Geometry), LayerNames(oneByOne));
    ASSERT_EQ(Geometry.PointCount(), oneByOne.PointCount());
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i)
        EXPECT_EQ(Geometry.GetPoint(i)->UseKind, oneByOne.GetPoint(i)->UseKind) << i;
    // The index knows the curves that are left, and only those.
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i)
        EXPECT_EQ(Geometry.IsPointUnused(Geometry.GetPoint(i)), oneByOne.IsPointUnused(oneByOne.GetPoint(i)))
            << i;
}

TEST_F(GeometryTest, CurvesDeletedByATestThatFailsHalfwayLeaveTheStoreWhole)
{
    BuildMixed(Geometry);
    const std::int32_t curves = Geometry.CurveCount();
    std::int32_t asked = 0;
    EXPECT_THROW(Geometry.DeleteCurvesIf([&](TDGeometryCurve&) {
        // Fails at the third question, after two curves were approved for deletion. These are the
        // two free ones, so no chain goes with them.
        if (++asked == 3) throw std::runtime_error("test");
        return true;
    }),
                 std::runtime_error);
    // The two last curves went; the others stay, numbered in order.
    ASSERT_EQ(Geometry.CurveCount(), curves - 2);
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        // The numbering may have no gaps where curves were taken out, even though the pass did not
        // reach its end.
        ASSERT_NE(Geometry.GetCurve(i), nullptr);
        EXPECT_EQ(Geometry.IndexOfCurve(Geometry.GetCurve(i)), i);
    }
}
