/*
 * Checks the questions a geometry answers about its points, curves, boundaries and PL-lines: what
 * lies nearest, which layer holds a position, which chains hold an object, and how far points and
 * limits may move. Most tests start from the layered geometry that the fixture builds anew, and
 * change it where a case needs more. The last group covers the look-ups for equal points, equal
 * curves and points in use, which must answer as a plain scan in index order does. It changes
 * geometries in many ways and compares both answers after the changes, since the look-ups must
 * follow edits made directly on held points and curves.
 */
#include "KdGeometry.h"
#include "TestSupport.h"

#include "GeometryBuilders.h"
#include "KdGeometryParameters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The parameter table is set up before the layers are built and released in TearDown.
class GeometryQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitializeKdGeometryParameters();
        BuildLayers(Layers);
    }
    void TearDown() override { FinalizeKdGeometryParameters(); }

    std::int32_t IndexOf(const TDGeometryBoundary* Boundary) const
    {
        return Layers.IndexOfBoundary(Boundary);
    }

    // The expectations rest on four boundaries, numbered from 0 at the bottom: one at -10, one at
    // -6, one rising from -3 to 0, and the surface, which passes through (20, 2). The upper two
    // share the curve from (60, 0) to (100, 0).
    TDGeometry Layers;
};

// --- The edge cases -------------------------------------------------------------------------

TEST_F(GeometryQueriesTest, EdgeCases)
{
    // Gives the index as a double so that it fits the common result type of the cases; -1 means
    // that no boundary was found.
    const auto boundaryAt = [this](double X, double Y) {
        double distance = 0;
        return static_cast<double>(IndexOf(Layers.FindBoundaryAt(TDGeometryPoint(X, Y, 0), distance)));
    };
    const auto distanceAt = [this](double X, double Y) {
        double distance = 0;
        Layers.FindBoundaryAt(TDGeometryPoint(X, Y, 0), distance);
        return distance;
    };
    // Each question is kept as a function and asked only inside the loop, on a geometry built for
    // it. Indices and truth values are turned into doubles, so true is expected as 1.
    struct Case {
        const char* What;
        std::function<double()> Actual;
        double Expected;
    };
    const Case cases[] = {
        {"IndexOfBoundary of none", [this] { return Layers.IndexOfBoundary(nullptr); }, -1},
        {"IndexOfPoint of none", [this] { return Layers.IndexOfPoint(nullptr); }, 0},
        {"IndexOfPoint of a point not held",
         [this] {
             TDGeometryPoint p(0, 0, 0);
             return Layers.IndexOfPoint(&p);
         },
         0},
        {"IndexOfPointNumber of a number no point has", [this] { return Layers.IndexOfPointNumber(7); }, 7},
        {"IndexOfPointNumber of a numbered point",
         [] {
             // The first point was added before the number was set and keeps its own. Points 2 and
             // 3 both have number 7, and the lower index is the answer. The case above shows that
             // an unknown number comes back unchanged.
             TDGeometry g;
             TDGeometryPoint p(1, 1, 0);
             g.AddPoint(p);
             p.Number = 7;
             g.AddPoint(p);
             g.AddPoint(p);
             return g.IndexOfPointNumber(7);
         },
         2},
        {"FindNearestPoint keeps the first of 2.0 and 1.9995",
         [] {
             // The second point is about 1.9995 away, nearer than 2.0 by only 0.0005, which is not
             // enough to replace the first.
             TDGeometry g;
             g.AddPointXYZ(2, 0, 0);
             g.AddPointXYZ(1.999, 0.045, 0);
             return g.IndexOfPoint(g.FindNearestPoint(TDGeometryPoint(0, 0, 0)));
         },
         1},
        {"FindBoundaryAt on the shared curve", [&] { return boundaryAt(80, 0); }, 2},
        {"FindBoundaryAt 0.001 above the shared curve", [&] { return boundaryAt(80, 0.001); }, 3},
        {"FindBoundaryAt 0.001 below the shared curve", [&] { return boundaryAt(80, -0.001); }, 2},
        {"FindBoundaryAt distance 0.001 above", [&] { return distanceAt(80, 0.001); }, 0.001},
        {"FindBoundaryAt distance 0.001 below", [&] { return distanceAt(80, -0.001); }, 0.001},
        {"GetLayerAt below the bottom boundary", [this] { return Layers.GetLayerAt(10, -12); }, 1},
        {"GetLayerAt 0.0005 above the surface", [this] { return Layers.GetLayerAt(10, 1.0005); }, 3},
        {"GetLayerAt 0.002 above the surface", [this] { return Layers.GetLayerAt(10, 1.002); }, 0},
        {"GetLayerAt with one boundary",
         [] {
             // A layer lies between two boundaries, so a single one encloses nothing and the
             // answer is 0.
             TDGeometry g;
             AddBoundaryThrough(g, {{0, 0}, {100, 0}});
             return g.GetLayerAt(10, -1);
         },
         0},
        {"GetXMax with every boundary ending at 50",
         [] {
             TDGeometry g;
             AddBoundaryThrough(g, {{0, 0}, {50, 0}});
             AddBoundaryThrough(g, {{0, 1}, {50, 1}});
             const double x = g.GetXMax();
             // The result must also have been stored in XMax; -1 reports that it was not.
             return x == g.XMax ? x : -1;
         },
         50},
        {"GetXMax without a boundary", [] { return TDGeometry().GetXMax(); }, 100},
        {"SetXMax not beyond the start of a last curve",
         [this] {
             // The last curves of the upper boundaries start at 60, so the limit must be at least
             // 60.001 and the call changes nothing. The limit and the last point both stay at 100,
             // which makes 200.
             Layers.SetXMax(60.0005);
             return Layers.XMax + Layers.GetBoundary(3)->LastPoint()->X();
         },
         200},
        {"IsXMinLeftOf XMin + 0.0005", [this] { return Layers.IsXMinLeftOf(Layers.XMin + 0.0005); }, 0},
        {"IsXMinLeftOf XMin + 0.002", [this] { return Layers.IsXMinLeftOf(Layers.XMin + 0.002); }, 1},
        {"GetPointMinX of a boundary's first point",
         [this] { return Layers.GetPointMinX(Layers.IndexOfPoint(Layers.GetBoundary(3)->FirstPoint())); }, 0},
        {"GetPointMaxX of a boundary's last point",
         [this] {
             // Writing the field moves no point. The answer 100.5 therefore comes from the limit
             // and not from the point's own X of 100.
             Layers.XMax = 100.5;
             return Layers.GetPointMaxX(Layers.IndexOfPoint(Layers.GetBoundary(3)->LastPoint()));
         },
         100.5},
        {"GetPointMinX of a point on no chain",
         [this] {
             // With no chain there are no neighbours, so only the limit holds the point back.
             Layers.AddPointXYZ(50, 50, 0);
             Layers.XMin = -4;
             return Layers.GetPointMinX(Layers.PointCount());
         },
         -4},
        {"GetPointMaxX of a point on no chain",
         [this] {
             Layers.AddPointXYZ(50, 50, 0);
             Layers.XMax = 104;
             return Layers.GetPointMaxX(Layers.PointCount());
         },
         104},
        {"GetMaxPointY of an empty geometry", [] { return TDGeometry().GetMaxPointY(); }, 10},
        {"GetMinPointY of an empty geometry", [] { return TDGeometry().GetMinPointY(); }, -25},
        {"GetMaxPointX of an empty geometry",
         [] {
             // Without points the X extremes fall back on the limits, while the Y extremes fall
             // back on the fixed values 10 and -25.
             TDGeometry g;
             g.XMax = 70;
             return g.GetMaxPointX();
         },
         70},
        {"GetMinPointX of an empty geometry",
         [] {
             TDGeometry g;
             g.XMin = -7;
             return g.GetMinPointX();
         },
         -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Cases add points and change limits, so each one needs the layers built again. They fetch
        // their pointers inside the function, after this rebuild.
        Layers.Clear();
        BuildLayers(Layers);
        EXPECT_NEAR(c.Actual(), c.Expected, 1e-9);
    }
}

// --- Nearest elements -----------------------------------------------------------------------

TEST_F(GeometryQueriesTest, ALaterCandidateWinsOnlyWhenNearerByMoreThanTheAccuracy)
{
    // Indices count from 1, so Nearest is 1 for the first point and 2 for the second.
    struct Case {
        TXY Second;
        std::int32_t Nearest;
    };
    // The probe lies at the origin, the first point at (2, 0).
    const Case cases[] = {
        {{1.999, 0.045}, 1},  // 0.0005 nearer
        {{1.999, 0}, 1},      // 0.001 nearer
        {{1.998, 0}, 2},      // 0.002 nearer
        {{2.5, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Second.first);
        TDGeometry g;
        g.AddPointXYZ(2, 0, 0);
        g.AddPointXYZ(c.Second.first, c.Second.second, 0);
        EXPECT_EQ(g.IndexOfPoint(g.FindNearestPoint(TDGeometryPoint(0, 0, 0))), c.Nearest);
        // A held point is never its own nearest.
        EXPECT_EQ(g.IndexOfPoint(g.FindNearestPoint(*g.GetPoint(1))), 2);
    }
    EXPECT_EQ(TDGeometry().FindNearestPoint(TDGeometryPoint(0, 0, 0)), nullptr);
}

TEST_F(GeometryQueriesTest, NearestCurvesAreSoughtAmongTheirKind)
{
    // The free curve at 5 and the PL-line at 4 are both 0.5 from the probe. The tie goes to the
    // lower index: the layers have 8 curves, the free curve is the 9th and the PL-line's curve
    // follows.
    AddCurveBetween(Layers, {50, 5}, {60, 5});
    AddPLLineThrough(Layers, {{0, 4}, {100, 4}});
    const TDGeometryPoint probe(55, 4.5, 0);
    EXPECT_EQ(Layers.FindNearestCurve(probe), Layers.GetCurve(9));  // the free curve comes first
    EXPECT_EQ(Layers.FindNearestFreeCurve(probe), Layers.GetCurve(9));
    // Used means part of a chain, so the free curve drops out and the PL-line wins. Asking for
    // boundary curves leaves out the PL-line as well.
    EXPECT_EQ(Layers.FindNearestUsedCurve(probe), Layers.GetPLLine(1)->GetCurve(1));
    EXPECT_EQ(Layers.FindNearestBoundaryCurve(probe), Layers.GetBoundary(3)->GetCurve(3));
    EXPECT_EQ(TDGeometry().FindNearestCurve(probe), nullptr);

    // A curve without both ends takes no part.
    Layers.GetCurve(9)->DeletePoint(2);
    EXPECT_EQ(Layers.FindNearestCurve(probe), Layers.GetPLLine(1)->GetCurve(1));
}

TEST_F(GeometryQueriesTest, NearestLayersAndPLLinesGoByTheirRepresentativePoints)
{
    AddPLLineThrough(Layers, {{0, 5}, {100, 5}});
    AddPLLineThrough(Layers, {{0, -20}, {100, -20}});
    EXPECT_EQ(Layers.FindNearestLayer(TDGeometryPoint(50, -10, 0)), Layers.GetBoundary(0));
    // At -8 the probe is 2 from both the boundary at -10 and the one at -6. Boundary 1 still wins,
    // because its layer is represented by a point inside it and not by the line.
    EXPECT_EQ(Layers.FindNearestLayer(TDGeometryPoint(50, -8, 0)), Layers.GetBoundary(1));
    EXPECT_EQ(Layers.FindNearestLayer(TDGeometryPoint(20, 1, 0)), Layers.GetBoundary(3));
    // PL-lines are numbered from 1, boundaries from 0.
    EXPECT_EQ(Layers.FindNearestPLLine(TDGeometryPoint(50, 0, 0)), Layers.GetPLLine(1));
    EXPECT_EQ(Layers.FindNearestPLLine(TDGeometryPoint(50, -15, 0)), Layers.GetPLLine(2));
    EXPECT_EQ(TDGeometry().FindNearestLayer(TDGeometryPoint(0, 0, 0)), nullptr);

    double distance = 0;
    EXPECT_EQ(Layers.FindPLLineAt(TDGeometryPoint(50, 4.5, 0), distance), Layers.GetPLLine(1));
    EXPECT_NEAR(distance, 0.5, 1e-9);
    EXPECT_EQ(TDGeometry().FindBoundaryAt(TDGeometryPoint(0, 0, 0), distance), nullptr);
    // With nothing to find, the distance is set to 1e9, so it does not keep the 0.5 of the earlier
    // call.
    EXPECT_DOUBLE_EQ(distance, 1e9);
}

TEST_F(GeometryQueriesTest, FindsTheLayerByItsInnerPoint)
{
    // Layer 2 lies between -6 and the boundary from (0, -3) over (30, -3) and (60, 0).
    const std::unique_ptr<TDGeometryPoint> inner = Layers.GetLayerInnerPoint(2);
    ASSERT_NE(inner, nullptr);
    // An inner point has to lie in its own layer, so the look-up by position must lead back to
    // layer 2.
    EXPECT_EQ(Layers.GetLayerAt(inner->X(), inner->Y()), 2);
    const std::unique_ptr<TDGeometryPoint> bottom = Layers.GetLayerInnerPoint(1);
    // Midway between the boundaries at -10 and -6.
    EXPECT_NEAR(bottom->Y(), -8, 1e-9);
    // Layer numbers run from 1 to the index of the top boundary, here 3. On both sides of that
    // range there is no inner point and the result is null.
    EXPECT_EQ(Layers.GetLayerInnerPoint(0), nullptr);
    EXPECT_EQ(Layers.GetLayerInnerPoint(4), nullptr);

    double distance = 0;
    // The probe has the X of the inner point, so the distance is purely vertical.
    EXPECT_EQ(Layers.FindLayerAt(TDGeometryPoint(inner->X(), -4.5, 0), distance, 0.01),
              Layers.GetBoundary(2));
    EXPECT_NEAR(distance, std::fabs(inner->Y() + 4.5), 1e-9);
    // Beyond the tolerance in X the distance runs to the inner point moved by the tolerance.
    EXPECT_EQ(Layers.FindLayerAt(TDGeometryPoint(bottom->X() + 3, -8, 0), distance, 1),
              Layers.GetBoundary(1));
    // The probe is 3 to the right of the inner point and the tolerance is 1, which leaves 2.
    EXPECT_NEAR(distance, 2, 1e-9);
    EXPECT_EQ(TDGeometry().FindLayerAt(TDGeometryPoint(0, 0, 0), distance, 1), nullptr);
    EXPECT_DOUBLE_EQ(distance, 1e9);
}

TEST_F(GeometryQueriesTest, TheCornerPointsAreTheNearestToProbesBeyondTheExtremes)
{
    // Gives the geometry a point that has both the largest X and the largest Y, so that the upper
    // right corner is beyond doubt.
    Layers.AddPointXYZ(100, 2, 0);
    EXPECT_EQ(Layers.GetUpperRightPoint(), PointAt(Layers, 100, 2));
    EXPECT_EQ(Layers.GetLowerLeftPoint(), PointAt(Layers, 0, -10));
    EXPECT_DOUBLE_EQ(Layers.GetMaxPointX(), 100);
    EXPECT_DOUBLE_EQ(Layers.GetMaxPointY(), 2);
    EXPECT_DOUBLE_EQ(Layers.GetMinPointX(), 0);
    EXPECT_DOUBLE_EQ(Layers.GetMinPointY(), -10);
    EXPECT_EQ(TDGeometry().GetUpperRightPoint(), nullptr);
}

// --- Layers by position ---------------------------------------------------------------------

TEST_F(GeometryQueriesTest, ALayerHoldsThePointsBelowItsTopBoundary)
{
    // A position exactly on a boundary belongs to the layer above it: -6 gives 2 and -3 gives 3.
    // The surface has no layer above it, so 1 and even 1.0005 still count as layer 3, and 1.002 is
    // outside. On the shared curve at X = 80 layer 3 wins over layer 2. Beyond the ends in X there
    // is no layer.
    struct Case {
        double X, Y;
        std::int32_t Layer;
    };
    const Case cases[] = {
        {10, -12, 1}, {10, -10, 1},    {10, -8, 1},  {10, -6, 2},     {10, -4, 2},
        {10, -3, 3},  {10, 0.5, 3},    {10, 1, 3},   {10, 1.0005, 3}, {10, 1.002, 0},
        {80, 0, 3},   {80, -0.001, 2}, {150, -5, 0}, {-1, -5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Layers.GetLayerAt(c.X, c.Y), c.Layer) << c.X << ", " << c.Y;
}

// --- Membership -----------------------------------------------------------------------------

TEST_F(GeometryQueriesTest, TellsWhichChainsHoldAPointOrACurve)
{
    AddPLLineThrough(Layers, {{0, 1}, {100, 1}});
    // One point object serves boundaries 2 and 3, so the direction of the search decides which is
    // reported.
    TDGeometryPoint* shared = PointAt(Layers, 60, 0);
    TDGeometryCurve* sharedCurve = Layers.GetBoundary(3)->LastCurve();
    // With true the boundaries are searched from the top down, with false from the bottom up. Both
    // give -1 when no boundary holds the point.
    EXPECT_EQ(Layers.IndexOfBoundaryWithPoint(shared, true), 3);
    EXPECT_EQ(Layers.IndexOfBoundaryWithPoint(shared, false), 2);
    EXPECT_EQ(Layers.IndexOfBoundaryWithPoint(nullptr, false), -1);
    EXPECT_EQ(Layers.IndexOfPLLineWithPoint(shared, true), -1);
    EXPECT_EQ(Layers.IndexOfPLLineWithPoint(PointAt(Layers, 0, 1), false), 1);
    EXPECT_TRUE(Layers.IsPointOnBoundary(shared));
    EXPECT_FALSE(Layers.IsPointOnPLLine(shared));
    EXPECT_TRUE(Layers.IsPointOnChain(shared, Layers.GetBoundary(2)));
    EXPECT_FALSE(Layers.IsPointOnChain(shared, Layers.GetBoundary(1)));
    EXPECT_FALSE(Layers.IsPointOnChain(shared, nullptr));
    EXPECT_TRUE(Layers.IsCurveOnChain(sharedCurve, Layers.GetBoundary(2)));
    EXPECT_TRUE(Layers.IsCurveOnPLLineChain(Layers.GetPLLine(1)->GetCurve(1), Layers.GetPLLine(1)));
    // The surface is the top boundary only. The shared curve is on it, but the first curve of
    // boundary 2 is not.
    EXPECT_TRUE(Layers.IsCurveOnSurface(sharedCurve));
    EXPECT_FALSE(Layers.IsCurveOnSurface(Layers.GetBoundary(2)->GetCurve(1)));
    EXPECT_TRUE(Layers.SharesCurveWithSurface(Layers.GetBoundary(2)));
    EXPECT_FALSE(Layers.SharesCurveWithSurface(Layers.GetBoundary(1)));
    EXPECT_FALSE(Layers.SharesCurveWithSurface(nullptr));
    EXPECT_FALSE(TDGeometry().IsCurveOnSurface(sharedCurve));

    // A stand-alone chain holding the geometry's point and curve: they are not on it as far as
    // the geometry can tell only when they are not its own.
    const auto chain = ChainOf({sharedCurve});
    EXPECT_TRUE(Layers.IsCurveOnChain(sharedCurve, chain.get()));
    TLooseCurve loose({60, 0}, {100, 0});
    const auto looseChain = ChainOf({&loose.Curve});
    EXPECT_FALSE(Layers.IsCurveOnChain(&loose.Curve, looseChain.get()));
    EXPECT_FALSE(Layers.IsPointOnChain(loose.A.get(), looseChain.get()));

    AddCurveBetween(Layers, {20, 2}, {20, 9});
    // Added curves go to the end, so the last index is the new curve.
    const TDGeometryCurve* free = Layers.GetCurve(Layers.CurveCount());
    EXPECT_TRUE(Layers.IsCurveFree(free));
    EXPECT_FALSE(Layers.IsCurveFree(sharedCurve));
    // The start coincides with the surface point (20, 2) and uses that point, so it is not free.
    // The end at (20, 9) belongs to a free curve alone: it is free, but not unused.
    EXPECT_FALSE(Layers.IsPointFree(free->Point1()));
    EXPECT_TRUE(Layers.IsPointFree(free->Point2()));
    EXPECT_FALSE(Layers.IsPointUnused(free->Point2()));
    // A point that no curve refers to is unused, which is stricter than free.
    Layers.AddPointXYZ(1, 1, 1);
    EXPECT_TRUE(Layers.IsPointUnused(Layers.GetPoint(Layers.PointCount())));
    EXPECT_FALSE(Layers.IsPointOnCurve(nullptr));
}

TEST_F(GeometryQueriesTest, FindsEqualPointsAndCurvesByTheSameRulesAsTheirClasses)
{
    // The PL-line gets a point of its own at (60, 0), so two held points share that position and
    // only their use kind tells them apart.
    AddPLLineThrough(Layers, {{0, 1}, {60, 0}, {100, 1}});
    const TDGeometryPoint* boundaryPoint = PointAt(Layers, 60, 0);
    // The constructor rounds to (60, 0), so the probe lies exactly on the held point. As a free
    // point it matches the boundary's point.
    TDGeometryPoint probe(60.0004, -0.0004, 0);
    EXPECT_EQ(Layers.GetPoint(Layers.FindSamePoint(probe)), boundaryPoint);
    // The same position with the PL-line kind now has to lead to the other point.
    probe.UseKind = PointUsePLLine;
    const std::int32_t linePoint = Layers.FindSamePoint(probe);
    ASSERT_GT(linePoint, 0);
    EXPECT_TRUE(Layers.IsPointOnPLLine(Layers.GetPoint(linePoint)));
    EXPECT_EQ(Layers.FindSamePoint(*Layers.GetPoint(linePoint)), 0);  // not itself
    EXPECT_EQ(Layers.FindSamePoint(TDGeometryPoint(60.002, 0, 0)), 0);
    // Height counts too: a Z that differs by 0.001 is a different point.
    EXPECT_EQ(Layers.FindSamePoint(TDGeometryPoint(60, 0, 0.001)), 0);

    // Direction does not matter: the curve from 100 to 60 equals the held one from 60 to 100.
    const TLooseCurve reversed({100, 0}, {60, 0});
    EXPECT_EQ(Layers.GetCurve(Layers.FindEqualCurve(reversed.Curve)), Layers.GetBoundary(2)->LastCurve());
    EXPECT_EQ(Layers.FindEqualCurve(*Layers.GetBoundary(2)->LastCurve()), 0);  // not itself
    TDGeometryCurve incomplete;
    // A curve with one end cannot equal any, even though that end is a held point.
    incomplete.AddPoint(PointAt(Layers, 60, 0));
    EXPECT_EQ(Layers.FindEqualCurve(incomplete), 0);
    EXPECT_EQ(Layers.FindEqualCurve(TDGeometryCurve()), 0);
}

TEST_F(GeometryQueriesTest, ChainsAreUniqueUnlessAnotherHasTheSameCurves)
{
    EXPECT_TRUE(Layers.IsBoundaryUnique(*Layers.GetBoundary(2)));
    EXPECT_FALSE(Layers.IsBoundaryUnique(*MakeChain({{0, -6}, {100, -6}})));
    EXPECT_TRUE(Layers.IsBoundaryUnique(*MakeChain({{0, -7}, {100, -7}})));
    // Boundary 1 was no obstacle to itself, but the new boundary has the same curve and ends its
    // uniqueness.
    AddBoundaryThrough(Layers, {{0, -6}, {100, -6}});
    EXPECT_FALSE(Layers.IsBoundaryUnique(*Layers.GetBoundary(1)));

    AddPLLineThrough(Layers, {{0, 1}, {100, 1}});
    auto line = MakeChain({{0, 1}, {100, 1}});
    // The ends must have the PL-line kind, because points of other kinds never equal those of a
    // PL-line and the chain would pass for unique.
    line->GetCurve(1)->Point1()->UseKind = PointUsePLLine;
    line->GetCurve(1)->Point2()->UseKind = PointUsePLLine;
    EXPECT_FALSE(Layers.IsPLLineUnique(*line));
    line->PLLineAtTop = 3;  // the numbers count for PL-lines
    EXPECT_TRUE(Layers.IsPLLineUnique(*line));
    EXPECT_TRUE(Layers.IsPLLineUnique(*Layers.GetPLLine(1)));
}

TEST_F(GeometryQueriesTest, AConnectedCurveIsSoughtDownToTheSecondCurve)
{
    // Another curve connects when it starts at an end of the given one; merely ending there is not
    // enough. The search goes from the last index down to 2, so curve 1 has no say even though it
    // starts at the same point as curve 2.
    TDGeometry g;
    AddCurveBetween(g, {10, 0}, {30, 0});  // curve 1: never examined
    AddCurveBetween(g, {10, 0}, {20, 0});
    // The reference is used while more curves are added, so the test relies on held curves staying
    // where they are.
    const TDGeometryCurve& c = *g.GetCurve(2);
    EXPECT_FALSE(g.HasConnectedCurve(c));
    AddCurveBetween(g, {20, 0}, {20, 5});  // starts where c ends
    EXPECT_TRUE(g.HasConnectedCurve(c));
    EXPECT_FALSE(g.HasConnectedCurve(*g.GetCurve(3)));  // only c meets it, and it ends at c's end
    AddCurveBetween(g, {20, 0}, {10, 0});               // c reversed
    EXPECT_TRUE(g.HasConnectedCurve(*g.GetCurve(4)));   // curve 3 starts where it starts
    EXPECT_FALSE(g.HasConnectedCurve(TDGeometryCurve()));
}

TEST_F(GeometryQueriesTest, CrossingsWithPLLinesDoNotCount)
{
    AddPLLineThrough(Layers, {{0, 5}, {100, 5}});
    // Runs across the PL-line at 5, above all the boundaries, so the PL-line is the only thing it
    // could cross.
    const TLooseCurve high({50, 4}, {50, 6});
    EXPECT_FALSE(Layers.IntersectsAnyCurve(high.Curve));
    // Runs from -5 to -7 across the boundary at -6.
    const TLooseCurve deep({50, -5}, {50, -7});
    EXPECT_TRUE(Layers.IntersectsAnyCurve(deep.Curve));
    // Touching at a shared end is no crossing.
    const TLooseCurve touching({100, -6}, {110, -2});
    EXPECT_FALSE(Layers.IntersectsAnyCurve(touching.Curve));
}

// --- How far points may move ----------------------------------------------------------------

TEST_F(GeometryQueriesTest, APointMovesNoFurtherThanItsNeighboursOnEveryChain)
{
    AddPLLineThrough(Layers, {{0, 1}, {50, 0.5}, {100, 1}});
    // The limits are put 1 beyond the chain ends at 0 and 100. An answer of -1 or 101 then comes
    // from a limit and an answer of 0 or 100 from a neighbouring point.
    Layers.XMin = -1;
    Layers.XMax = 101;
    struct Case {
        TXY At;
        bool OnLine;
        double MinX, MaxX;
    };
    const Case cases[] = {
        {{20, 2}, false, 0, 40},      // inner point of boundary 3
        {{60, 0}, false, 40, 100},    // boundary 3 from 40, boundary 2 from 30: the nearer wins
        {{30, -3}, false, 0, 60},     // boundary 2 only
        {{0, -3}, false, -1, -1},     // a first point stays on the left limit
        {{100, 0}, false, 101, 101},  // a last point stays on the right limit
        {{50, 0.5}, true, 0, 100},    // a PL-line's own point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.At.first);
        const TDGeometryPoint probe(c.At.first, c.At.second, 0);
        std::int32_t index = 0;
        // Position alone is not enough to pick the point, so the search also asks whether it is on
        // a PL-line. Index 0 means not found yet and ends the loop once it changes.
        for (std::int32_t i = 1; i <= Layers.PointCount() && index == 0; ++i) {
            const TDGeometryPoint* p = Layers.GetPoint(i);
            if (p->SamePosition(&probe) && Layers.IsPointOnPLLine(p) == c.OnLine) index = i;
        }
        ASSERT_GT(index, 0);
        EXPECT_DOUBLE_EQ(Layers.GetPointMinX(index), c.MinX);
        EXPECT_DOUBLE_EQ(Layers.GetPointMaxX(index), c.MaxX);
    }
    // An index just outside the range, 0 or one past the last, is accepted and answered with the
    // limit.
    EXPECT_DOUBLE_EQ(Layers.GetPointMinX(0), -1);
    EXPECT_DOUBLE_EQ(Layers.GetPointMaxX(Layers.PointCount() + 1), 101);
}

// --- Limits ---------------------------------------------------------------------------------

TEST_F(GeometryQueriesTest, TheLimitsComeFromTheChainsAndAreStored)
{
    TDGeometry g;
    g.XMin = -3;
    g.XMax = 70;
    AddPLLineThrough(g, {{-10, 1}, {120, 1}});
    EXPECT_DOUBLE_EQ(g.GetXMax(), 70);  // no boundary: the PL-lines count only with one
    EXPECT_DOUBLE_EQ(g.GetXMin(), -3);
    AddBoundaryThrough(g, {{5, 0}, {50, 0}});
    // With a boundary present the widest extent of both kinds counts: 120 from the PL-line beats
    // 50, and -10 beats 5. Both getters write the result into the fields.
    EXPECT_DOUBLE_EQ(g.GetXMax(), 120);
    EXPECT_DOUBLE_EQ(g.XMax, 120);
    EXPECT_DOUBLE_EQ(g.GetXMin(), -10);
    EXPECT_DOUBLE_EQ(g.XMin, -10);

    // Chains without curves: the fall-backs.
    TDGeometry empty;
    // A boundary that has no curves has no extent, so the limits become 100 and 0.
    empty.AddBoundary(TDGeometryBoundary());
    EXPECT_EQ(empty.BoundaryCount(), 1);
    EXPECT_DOUBLE_EQ(empty.GetXMax(), 100);
    EXPECT_DOUBLE_EQ(empty.GetXMin(), 0);
    empty.XMin = 2;
    empty.XMax = 9;
    // With no curves in the way, the limits only have to stay 0.001 apart: 2 + 0.001 and 9 -
    // 0.001.
    EXPECT_DOUBLE_EQ(empty.GetMinimalXMax(), 2.001);
    EXPECT_DOUBLE_EQ(empty.GetMaximalXMin(), 8.999);
}

TEST_F(GeometryQueriesTest, MovingTheRightLimitMovesChainEndsAndFreePointsOnTheOldLimit)
{
    AddCurveBetween(Layers, {100, 5}, {100, 8});    // on the old limit: both ends move
    AddCurveBetween(Layers, {99.999, 6}, {90, 6});  // not exactly on it: stays
    auto invalid = MakeChain({{10, 9}, {0, 9}});    // runs from right to left
    Layers.AddPLLine(*invalid);
    // The last curve of each upper boundary starts at 60, and its end has to stay at least 0.001
    // to the right of that.
    EXPECT_NEAR(Layers.GetMinimalXMax(), 60.001, 1e-9);

    Layers.SetXMax(60.0005);  // not beyond
    EXPECT_DOUBLE_EQ(Layers.XMax, 100);
    // The limit keeps its fourth decimal, while the points that move with it are stored rounded,
    // at 120.000.
    Layers.SetXMax(120.0004);
    EXPECT_DOUBLE_EQ(Layers.XMax, 120.0004);  // stored as given
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Layers.GetBoundary(i)->LastPoint()->X(), 120) << i;
    EXPECT_EQ(PointAt(Layers, 100, 0), nullptr);
    EXPECT_NE(PointAt(Layers, 120, 5), nullptr);
    EXPECT_NE(PointAt(Layers, 120, 8), nullptr);
    EXPECT_NE(PointAt(Layers, 99.999, 6), nullptr);
    EXPECT_NE(PointAt(Layers, 0, 9), nullptr);  // an invalid chain does not move

    // The stored limit has a fourth decimal that no point has: the free points stay now.
    Layers.SetXMax(130);
    // The ends of chains are found through their chains, so the mismatch with the stored limit
    // does not hold them back.
    EXPECT_DOUBLE_EQ(Layers.GetBoundary(0)->LastPoint()->X(), 130);
    EXPECT_NE(PointAt(Layers, 120, 5), nullptr);
}

TEST_F(GeometryQueriesTest, MovingTheLeftLimitMovesChainStartsAndFreePointsOnTheOldLimit)
{
    AddCurveBetween(Layers, {0, 5}, {10, 5});
    // The surface has its second point at 20, the nearest to the left limit, so the limit must
    // stay below it: 20 - 0.001.
    EXPECT_NEAR(Layers.GetMaximalXMin(), 19.999, 1e-9);
    // Larger than 19.999, so the call changes nothing.
    Layers.SetXMin(19.9995);
    EXPECT_DOUBLE_EQ(Layers.XMin, 0);
    Layers.SetXMin(-20);
    EXPECT_DOUBLE_EQ(Layers.XMin, -20);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Layers.GetBoundary(i)->FirstPoint()->X(), -20) << i;
    EXPECT_NE(PointAt(Layers, -20, 5), nullptr);
    // Only the end on the old limit moves, so the free curve gets longer instead of shifting.
    EXPECT_NE(PointAt(Layers, 10, 5), nullptr);
    // The look-ups by position follow the moved points.
    EXPECT_GT(Layers.FindSamePoint(TDGeometryPoint(-20, 5, 0)), 0);
    EXPECT_EQ(Layers.FindSamePoint(TDGeometryPoint(0, 5, 0)), 0);
}

TEST_F(GeometryQueriesTest, LimitsCompareWithinTheAccuracy)
{
    struct Case {
        double X;
        bool LeftOfIt, RightOfIt;
    };
    const Case cases[] = {
        {-0.002, false, true}, {-0.0005, false, true}, {0.0005, false, true},   {0.002, true, true},
        {99.998, true, true},  {99.9995, true, false}, {100.0005, true, false}, {100.002, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Layers.IsXMinLeftOf(c.X), c.LeftOfIt) << c.X;
        EXPECT_EQ(Layers.IsXMaxRightOf(c.X), c.RightOfIt) << c.X;
    }
}

// --- The index against the scan ---------------------------------------------------------------

// The answers of a scan in index order, as the look-ups are defined.
std::int32_t ScanSamePoint(const TDGeometry& G, const TDGeometryPoint& P)
{
    // The lowest index wins, and the point itself is left out by address, so a held point finds
    // only its doubles.
    for (std::int32_t i = 1; i <= G.PointCount(); ++i)
        if (G.GetPoint(i) != &P && G.GetPoint(i)->SamePoint(&P)) return i;
    return 0;
}

std::int32_t ScanEqualCurve(const TDGeometry& G, const TDGeometryCurve& C)
{
    // A curve without two ends equals nothing, whether it is the one asked about or one of those
    // held.
    if (C.PointCount() < 2) return 0;
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i) {
        const TDGeometryCurve* curve = G.GetCurve(i);
        if (curve != &C && curve->PointCount() == 2 && curve->SameCurve(C)) return i;
    }
    return 0;
}

bool ScanPointOnCurve(const TDGeometry& G, const TDGeometryPoint* P)
{
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i)
        if (G.GetCurve(i)->UsesPoint(P)) return true;
    return false;
}

TEST(GeometryIndex, AnswersAsTheScanInIndexOrderAfterEveryKindOfChange)
{
    // Points that the caller keeps and some held curves come to refer to; they outlive the
    // geometry.
    std::deque<TDGeometryPoint> outside;
    TDGeometry g;
    // A fixed seed makes a failing step repeatable. The numbers are reduced with % because the
    // standard fixes the output of the engine but not that of its distributions.
    std::mt19937 engine(20240611);
    // Neighbours on the grid near 0 and 0.01, sizes at which doubles are too coarse for three
    // decimals, and a NaN that can equal nothing.
    const double values[] = {
        0.0, 0.001, 0.002, 0.0099,       0.01, 0.011, -0.001,
        1.0, 5.005, 1e12,  1e12 + 0.001, 2e12, 1e13,  std::numeric_limits<double>::quiet_NaN()};
    const auto pick = [&](std::size_t N) { return static_cast<std::size_t>(engine() % N); };
    // Mostly a few positions, so that points and curves often coincide.
    const auto value = [&] { return values[pick(pick(5) == 0 ? std::size(values) : 3)]; };
    const auto randomPoint = [&] {
        TDGeometryPoint p(value(), value(), pick(4) == 0 ? 0.001 : 0.0);
        p.UseKind = static_cast<std::uint8_t>(pick(3));
        return p;
    };
    // The count is tested first because pick(0) would divide by zero. Null means that nothing is
    // held yet.
    const auto heldPoint = [&]() -> TDGeometryPoint* {
        return g.PointCount() > 0
                   ? g.GetPoint(1 + static_cast<std::int32_t>(pick(static_cast<std::size_t>(g.PointCount()))))
                   : nullptr;
    };
    const auto heldCurve = [&]() -> TDGeometryCurve* {
        return g.CurveCount() > 0
                   ? g.GetCurve(1 + static_cast<std::int32_t>(pick(static_cast<std::size_t>(g.CurveCount()))))
                   : nullptr;
    };
    const auto someEnd = [&]() -> TDGeometryPoint* {
        if (pick(5) == 0 || g.PointCount() == 0) {
            // A deque that grows at its end leaves its elements in place, so pointers handed out
            // earlier stay valid. A vector would move them.
            outside.push_back(randomPoint());
            return &outside.back();
        }
        return heldPoint();
    };

    // How often the look-ups found something: the test means little unless they do.
    std::int32_t samePoints = 0;
    std::int32_t equalCurves = 0;
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        // Either may be null, which the cases check. The deletions below can also leave these
        // pointers dangling, so the checks after the switch pick new objects.
        TDGeometryPoint* point = heldPoint();
        TDGeometryCurve* curve = heldCurve();
        switch (pick(14)) {
            case 0:
            case 1:
                if (g.PointCount() < 250) g.AddPoint(randomPoint());
                break;
            case 2:
                // Positions run from 1 to one past the last, so inserting at the very end is
                // covered too.
                g.InsertPoint(
                    1 + static_cast<std::int32_t>(pick(static_cast<std::size_t>(g.PointCount() + 1))),
                    randomPoint());
                break;
            case 3:
                // Changes the point itself without telling the geometry, and the look-ups must
                // still find it at its new place and not at the old one.
                if (point) pick(2) ? point->SetX(value()) : point->SetY(value());
                break;
            case 4:
                // Assignment and Reset replace the whole point in place while curves keep
                // referring to it.
                if (point) pick(3) ? static_cast<void>(*point = randomPoint()) : point->Reset();
                break;
            case 5:
                if (point && pick(4) == 0) g.DeletePointObject(point);
                // Deletes only one time in four, so that the geometry grows over the run.
                break;
            case 6:
            case 7: {
                TDGeometryCurve c;
                c.AddPoint(someEnd());
                c.AddPoint(someEnd());
                pick(2)
                    ? g.AddCurve(c)
                    : g.InsertCurve(
                          1 + static_cast<std::int32_t>(pick(static_cast<std::size_t>(g.CurveCount() + 1))),
                          c);
                break;
            }
            case 8:
                // Only for a complete curve, so that both positions 1 and 2 exist.
                if (curve && curve->PointCount() == 2)
                    curve->SetPoint(1 + static_cast<std::int32_t>(pick(2)), someEnd());
                break;
            case 9:
                if (curve)
                    pick(2) ? curve->DeletePoint(1 + static_cast<std::int32_t>(pick(2)))
                            : curve->RemovePoint(curve->Point2());
                break;
            case 10:
                if (curve) pick(3) ? static_cast<void>(curve->AddPoint(someEnd())) : curve->Reset();
                break;
            case 11:
                if (curve) curve->SwapPoints();
                break;
            case 12:
                if (curve && pick(3) == 0) g.DeleteCurveObject(curve);
                break;
            case 13:
                // The use kind is a plain field that takes part in the comparison of points, so a
                // look-up has to see its current value.
                if (point) point->UseKind = static_cast<std::uint8_t>(pick(3));
                break;
        }

        for (int probe = 0; probe < 3; ++probe) {
            // A probe that the geometry does not hold, so no point is left out for being the probe
            // itself.
            const TDGeometryPoint p = randomPoint();
            ASSERT_EQ(g.FindSamePoint(p), ScanSamePoint(g, p));
        }
        if (TDGeometryPoint* held = heldPoint()) {
            ASSERT_EQ(g.FindSamePoint(*held), ScanSamePoint(g, *held));
            if (ScanSamePoint(g, *held) > 0) ++samePoints;
            ASSERT_EQ(g.IsPointOnCurve(held), ScanPointOnCurve(g, held));
        }
        if (!outside.empty()) {
            // An outside point may have become the end of a held curve, through SetPoint for
            // instance, and then counts as being on a curve.
            ASSERT_EQ(g.IsPointOnCurve(&outside.back()), ScanPointOnCurve(g, &outside.back()));
        }
        if (const TDGeometryCurve* held = heldCurve()) {
            ASSERT_EQ(g.FindEqualCurve(*held), ScanEqualCurve(g, *held));
            if (ScanEqualCurve(g, *held) > 0) ++equalCurves;
        }
        TDGeometryCurve loose;
        loose.AddPoint(someEnd());
        loose.AddPoint(someEnd());
        ASSERT_EQ(g.FindEqualCurve(loose), ScanEqualCurve(g, loose));
        // Checking all the indices takes time in proportion to everything held, so it is done at
        // every hundredth step only.
        if (step % 100 == 0) {
            for (std::int32_t i = 1; i <= g.PointCount(); ++i) ASSERT_EQ(g.IndexOfPoint(g.GetPoint(i)), i);
            for (std::int32_t i = 1; i <= g.CurveCount(); ++i) ASSERT_EQ(g.IndexOfCurve(g.GetCurve(i)), i);
        }
    }
    // These guard the test itself: with few objects or few matches, both sides would agree on 0
    // most of the time.
    EXPECT_GT(g.PointCount(), 20);
    EXPECT_GT(g.CurveCount(), 20);
    EXPECT_GT(samePoints, 1000);
    EXPECT_GT(equalCurves, 200);
}

// Every look-up of every held object, and of an outside point, against the scan.
void ExpectAnswersOfTheScan(const TDGeometry& G, const TDGeometryPoint& Outside)
{
    // A failed ASSERT leaves only this function, and the calling test goes on.
    for (std::int32_t i = 1; i <= G.PointCount(); ++i) {
        const TDGeometryPoint* p = G.GetPoint(i);
        ASSERT_EQ(G.FindSamePoint(*p), ScanSamePoint(G, *p)) << i;
        ASSERT_EQ(G.IsPointOnCurve(p), ScanPointOnCurve(G, p)) << i;
    }
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i)
        ASSERT_EQ(G.FindEqualCurve(*G.GetCurve(i)), ScanEqualCurve(G, *G.GetCurve(i))) << i;
    ASSERT_EQ(G.IsPointOnCurve(&Outside), ScanPointOnCurve(G, &Outside));
    ASSERT_EQ(G.FindSamePoint(Outside), ScanSamePoint(G, Outside));
}

TEST(GeometryIndex, ObjectsFiledAtOnceAnswerAsTheScanAndTheIndexKeepsUpAfterwards)
{
    // Many objects announced for an empty geometry are indexed at the first look-up, with
    // whatever changed before it; later changes are filed one by one again.
    TDGeometryPoint outside(3.0, 0.0, 0.0);
    TDGeometry g;
    g.ReserveRoom(600, 600);
    // 97 and 7 have no common factor, so the pair of remainders repeats only after 679 points and
    // no two of these 500 coincide.
    for (int i = 0; i < 500; ++i) g.AddPointXYZ(i % 97, (i % 7) * 0.005, 0.0);
    for (std::int32_t i = 1; i < 450; ++i) {
        TDGeometryCurve c;
        c.AddPoint(g.GetPoint(i));
        // The second end is one to three points further on, 452 at most, so it exists and is never
        // the start. Every fiftieth curve ends at the outside point instead.
        c.AddPoint(i % 50 == 0 ? &outside : g.GetPoint(i + 1 + i % 3));
        g.AddCurve(c);
    }
    // Changes before the first look-up.
    g.GetPoint(10)->SetX(42.0);
    // The index has to see the curve at its new end and no longer at the old one.
    g.GetCurve(20)->SetPoint(2, g.GetPoint(300));
    g.DeleteCurveObject(g.GetCurve(30));
    // Deleting a curve leaves its points in the geometry.
    ASSERT_EQ(g.PointCount(), 500);
    ExpectAnswersOfTheScan(g, outside);
    EXPECT_GT(g.FindSamePoint(TDGeometryPoint(5.0, 0.01, 0.0)), 0);
    EXPECT_EQ(g.FindSamePoint(TDGeometryPoint(5.5, 0.01, 0.0)), 0);
    // A curve added with an outside end refers to the held point at its place instead.
    EXPECT_FALSE(g.IsPointOnCurve(&outside));
    // The held point at (3, 0) is number 295: it was made with i = 294, which leaves 3 on division
    // by 97 and 0 by 7.
    EXPECT_TRUE(g.IsPointOnCurve(g.GetPoint(g.FindSamePoint(outside))));

    // And after it.
    g.GetPoint(11)->SetY(7.0);
    TDGeometryCurve late;
    // No earlier curve reaches point 499, so this one keeps it from being deleted as unused below.
    late.AddPoint(g.GetPoint(499));
    late.AddPoint(g.GetPoint(11));
    g.AddCurve(late);
    g.AddPointXYZ(1.0, 0.0, 0.0);
    g.DeleteUnusedPoints();
    // Points such as 460 were never the end of a curve, so some must have gone. The indices of
    // those left may have changed, and everything is checked again.
    EXPECT_LT(g.PointCount(), 500);
    ExpectAnswersOfTheScan(g, outside);

    // Emptied, the geometry files its objects one by one until many are announced again.
    g.ClearObjects();
    g.AddPointXYZ(2.0, 2.0, 0.0);
    g.AddPointXYZ(2.0, 2.0, 0.0);
    // The two points coincide and neither finds itself, so the second leads to the first.
    EXPECT_EQ(g.FindSamePoint(*g.GetPoint(2)), 1);
}

TEST(GeometryIndex, GridNeighboursAtTheEdgesOfTheCellsAnswerAsTheScan)
{
    // Positions one and two grid steps either side of cell edges in X and Y: near zero, at an
    // ordinary size, about the size up to which a point's own cell is all that is searched, and
    // far beyond it. Each position is held twice, so that every look-up has one point to find and
    // neighbours that it must not find; far beyond, neighbours are closer than the margin and
    // the scan finds them too.
    const double edges[] = {0.0, 0.01, -0.01, 5.0, 1e9 - 0.01, 1e9, -1e9, 1e9 + 0.01, 1e12, -1e12};
    const double steps[] = {-0.002, -0.001, 0.0, 0.001, 0.002};
    TDGeometry g;
    // Each edge is used for X and Y together, with 25 combinations of steps held twice: 50 points
    // an edge and 500 in all.
    for (const double edge : edges)
        for (const double dx : steps)
            for (const double dy : steps)
                for (int twin = 0; twin < 2; ++twin) g.AddPointXYZ(edge + dx, edge + dy, 0.0);
    ExpectAnswersOfTheScan(g, TDGeometryPoint(0.0005, 0.0, 0.0));
    for (std::int32_t i = 1; i <= g.PointCount(); ++i) {
        const TDGeometryPoint& point = *g.GetPoint(i);
        const TDGeometryPoint* twin = g.GetPoint(g.FindSamePoint(point));
        ASSERT_NE(twin, nullptr) << i;
        // Beyond this size a neighbour may rightly be found instead of the twin, so agreement with
        // the scan is all that is asked.
        if (std::fabs(point.X()) > 2e9) continue;
        EXPECT_EQ(twin->X(), point.X()) << i;
        EXPECT_EQ(twin->Y(), point.Y()) << i;
    }
}

TEST(GeometryIndex, APointFreedFromTheGeometryIsNoLongerFound)
{
    TDGeometry g;
    g.AddPointXYZ(1, 1, 0);
    g.AddPointXYZ(2, 2, 0);
    TDGeometryCurve c;
    c.AddPoint(g.GetPoint(1));
    c.AddPoint(g.GetPoint(2));
    g.AddCurve(c);
    // The geometry holds its own copy of the curve. Had it held c itself, the look-up would have
    // left it out.
    EXPECT_EQ(g.FindEqualCurve(c), 1);
    g.DeletePoint(1);
    // Deleting a point also deletes the curves that use it. From here on c must not be read, as
    // its first end is gone.
    EXPECT_EQ(g.CurveCount(), 0);
    EXPECT_EQ(g.FindSamePoint(TDGeometryPoint(1, 1, 0)), 0);
    // The second point has moved up to index 1.
    EXPECT_EQ(g.FindSamePoint(TDGeometryPoint(2, 2, 0)), 1);
}

}  // namespace
