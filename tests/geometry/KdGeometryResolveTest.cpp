// Adding a caller's chain resolves it against the geometry as if every curve were looked for
// and added on its own: these tests compare the two where they could part.
#include "KdGeometry.h"
#include "TestSupport.h"

#include "GeometryChains.h"
#include "KdGeometryParameters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// What a geometry holds, by position in its stores: points with their use, curves by their
// points, chains by their curves and PL-line numbers.
std::vector<std::string> Contents(const TDGeometry& G)
{
    // Everything is written as positions and numbers, never as addresses, so two geometries that
    // hold different objects compare equal when their stores match entry for entry and in the same
    // order.
    std::vector<std::string> lines;
    char text[160];
    for (std::int32_t i = 1; i <= G.PointCount(); ++i) {
        const TDGeometryPoint& p = *G.GetPoint(i);
        // Seventeen significant digits tell any two different doubles apart, so taking 25.0004
        // where the other geometry took 25 shows up even though the two lie within the accuracy. A
        // NaN becomes text as well, which can compare equal where the doubles would not.
        std::snprintf(text, sizeof text, "point %d %.17g %.17g use %d", i, p.X(), p.Y(), p.UseKind);
        lines.emplace_back(text);
    }
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i) {
        const TDGeometryCurve& c = *G.GetCurve(i);
        std::snprintf(text, sizeof text, "curve %d: %d %d", i, G.IndexOfPoint(c.Point1()),
                      G.IndexOfPoint(c.Point2()));
        lines.emplace_back(text);
    }
    const auto chain = [&](const char* Kind, std::int32_t Index, const TDGeometryBoundary& Chain) {
        std::string line = std::string(Kind) + " " + std::to_string(Index) + ":";
        for (const TDGeometryCurve* curve : Chain.Curves())
            line += " " + std::to_string(G.IndexOfCurve(curve));
        line += " pl " + std::to_string(Chain.PLLineAtTop) + " " + std::to_string(Chain.PLLineAtBottom);
        lines.push_back(line);
    };
    // Boundaries are numbered from 0, while points, curves and PL-lines are numbered from 1.
    for (std::int32_t i = 0; i < G.BoundaryCount(); ++i) chain("boundary", i, *G.GetBoundary(i));
    for (std::int32_t i = 1; i <= G.PLLineCount(); ++i) chain("plline", i, *G.GetPLLine(i));
    return lines;
}

// Chain with every curve the geometry does not hold replaced one search at a time: by the
// first equal held curve, or else by one added through AddCurve.
std::unique_ptr<TDGeometryBoundary> ResolvedOneByOne(TDGeometry& G, const TDGeometryBoundary& Chain)
{
    auto resolved = std::make_unique<TDGeometryBoundary>(Chain);
    for (std::int32_t i = 1; i <= resolved->CurveCount(); ++i) {
        const TDGeometryCurve* curve = resolved->GetCurve(i);
        // A positive index means the geometry holds this very curve object, so it stays in the
        // chain as it is.
        if (G.IndexOfCurve(curve) > 0) continue;
        // The search is repeated for each curve after the earlier ones went in, so a curve that
        // occurs twice in the chain finds the one added for its first occurrence.
        std::int32_t equal = G.FindEqualCurve(*curve);
        if (equal == 0) {
            if (!G.AddCurve(*curve)) return nullptr;
            // The new curve is taken to be the last in the store, so the count has to be read
            // straight after the add, before anything else is added.
            equal = G.CurveCount();
        }
        resolved->SetCurve(i, G.GetCurve(equal));
    }
    return resolved;
}

// A stand-alone chain whose curves join the points of Points at the given places (from 0), so
// that a point can recur anywhere; the chain owns them.
struct TChainOfPoints {
    // Repeating an index shares one point object between curves, while repeating the coordinates
    // in Points makes separate objects at one place. The cases rely on this difference.
    TChainOfPoints(const std::vector<TXY>& Points, const std::vector<std::pair<int, int>>& Curves)
    {
        for (const TXY& p : Points)
            Owned.push_back(Chain.OwnPoint(std::make_unique<TDGeometryPoint>(p.first, p.second, 0)));
        for (const auto& [from, to] : Curves) {
            TDGeometryCurve* curve = Chain.OwnCurve(std::make_unique<TDGeometryCurve>());
            curve->AddPoint(Owned[static_cast<std::size_t>(from)]);
            curve->AddPoint(Owned[static_cast<std::size_t>(to)]);
            Chain.AddCurve(curve);
        }
    }
    TDGeometryBoundary Chain;
    // Kept in the order of Points, so that a test can still change a single point after the chain
    // is built, for example its UseKind.
    std::vector<TDGeometryPoint*> Owned;
};

class GeometryResolveTest : public ::testing::Test {
protected:
    // The parameters are set up before each test body and released after it, when the geometries
    // local to the body are already gone.
    void SetUp() override { InitializeKdGeometryParameters(); }
    void TearDown() override { FinalizeKdGeometryParameters(); }

    // Prepare and Chains are functions because Prepare has to run once for each of the two
    // geometries, and the chains are built only when their case runs.
    struct Case {
        const char* What;
        // Applied to both geometries before the chains are added.
        std::function<void(TDGeometry&)> Prepare;
        // The chains, added in turn; PL-lines where PLLine.
        std::function<std::vector<std::unique_ptr<TChainOfPoints>>()> Chains;
        bool PLLine = false;
    };

    // Adds the same chains to two equally prepared geometries, whole in one and resolved curve by
    // curve in the other, and compares the contents after the last chain. A failed ASSERT leaves
    // only this function, so the caller's loop goes on to the next case.
    static void Compare(const Case& C)
    {
        SCOPED_TRACE(C.What);
        TDGeometry direct;
        TDGeometry stepwise;
        C.Prepare(direct);
        C.Prepare(stepwise);
        const auto chains = C.Chains();
        for (const auto& chain : chains) {
            const bool added = C.PLLine ? direct.AddPLLine(chain->Chain) : direct.AddBoundary(chain->Chain);
            // Every curve of the resolved chain is now held by stepwise, so adding it below leaves
            // no curve to be looked for or created.
            const std::unique_ptr<TDGeometryBoundary> resolved = ResolvedOneByOne(stepwise, chain->Chain);
            ASSERT_TRUE(resolved);
            ASSERT_TRUE(added);
            ASSERT_TRUE(C.PLLine ? stepwise.AddPLLine(*resolved) : stepwise.AddBoundary(*resolved));
        }
        EXPECT_EQ(Contents(direct), Contents(stepwise));
    }
};

using TChains = std::vector<std::unique_ptr<TChainOfPoints>>;

TChains One(const std::vector<TXY>& Points, const std::vector<std::pair<int, int>>& Curves)
{
    // The chain is pushed rather than given in a braced list, because such a list would have to
    // copy the unique_ptr.
    TChains chains;
    chains.push_back(std::make_unique<TChainOfPoints>(Points, Curves));
    return chains;
}

// Surface points, as a conversion adds them before the boundaries: one within the accuracy of
// a chain's point, one at the place of another.
void SurfacePoints(TDGeometry& G)
{
    for (const TXY& p : std::vector<TXY>{{0, 5}, {25.0004, 1}, {50, 0}, {100, 5}})
        G.AddPointXYZ(p.first, p.second, 0);
}

// For cases that start from an empty geometry.
void Nothing(TDGeometry&) {}

TEST_F(GeometryResolveTest, AChainResolvesAsItsCurvesOneByOne)
{
    // NaN equals nothing, not even itself, so comparing coordinates cannot find such a point
    // again. A point shared by two curves is where the two ways could end up with different point
    // counts.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"curves that share their points, over surface points", SurfacePoints,
         [] {
             return One({{0, 0}, {25, 1}, {50, 0}, {75, 1}, {100, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
         }},
        {"curves with points of their own at the same places", SurfacePoints,
         [] {
             // Places 1 and 2 are two objects at (25, 1), and 3 and 4 are two at (50, 0), so the
             // curves meet by position only.
             return One({{0, 0}, {25, 1}, {25, 1}, {50, 0}, {50, 0}, {100, 0}}, {{0, 1}, {2, 3}, {4, 5}});
         }},
        {"a point that comes back after others were added", Nothing,
         [] {
             // The third curve is the second one reversed, and the fourth starts from point 1
             // again after point 2 has come in between.
             return One({{0, 0}, {40, 0}, {40, 6}, {70, 0}, {100, 0}},
                        {{0, 1}, {1, 2}, {2, 1}, {1, 3}, {3, 4}});
         }},
        {"neighbouring points within the accuracy of each other", Nothing,
         [] {
             // Neighbours are 0.0003 apart but the outer two 0.0006, so which point a search meets
             // first can matter. The curve {3, 3} starts and ends at the same point.
             return One({{0, 0}, {50, 0}, {50.0003, 0}, {50.0006, 0}, {100, 0}},
                        {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {3, 4}});
         }},
        {"a first curve shorter than the accuracy", Nothing,
         [] {
             // The geometry is empty, so the second end, 0.0003 from the first, has nothing near
             // it but the point the same curve has just brought in.
             return One({{50, 0}, {50.0003, 0}, {100, 0}}, {{0, 1}, {1, 2}});
         }},
        {"a point that is no number, shared by two curves", Nothing,
         [nan] {
             return One({{0, 0}, {nan, 0}, {100, 0}}, {{0, 1}, {1, 2}});
         }},
        {"curves equal to held ones in either direction, and one curve twice",
         [](TDGeometry& G) {
             ASSERT_TRUE(AddBoundaryThrough(G, {{0, 0}, {50, 0}, {100, 0}}));
         },
         [] {
             // The held curves run 0 to 50 and 50 to 100. {0, 1} is the second of them reversed,
             // {4, 1} is the first, and {1, 5} is the second with its end off by 0.0003. {1, 2}
             // and {2, 1} are one curve in both directions, and {1, 3} ends 0.0002 from where {1,
             // 2} does.
             return One({{100, 0}, {50, 0}, {50.0002, 5}, {50, 5}, {0, 0}, {100.0003, 0}},
                        {{0, 1}, {1, 2}, {2, 1}, {1, 3}, {3, 4}, {4, 1}, {1, 5}});
         }},
        {"boundaries that share curves and points with each other", SurfacePoints,
         [] {
             TChains chains;
             chains.push_back(
                 std::make_unique<TChainOfPoints>(std::vector<TXY>{{0, -5}, {60, -5}, {100, -5}},
                                                  std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
             // Its last curve, (60, -5) to (100, -5), repeats one of the first boundary through
             // point objects of its own.
             chains.push_back(
                 std::make_unique<TChainOfPoints>(std::vector<TXY>{{0, 0}, {30, 0}, {60, -5}, {100, -5}},
                                                  std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
             // Its second point is 0.0002 from (30, 0) of the boundary before, so its first curve
             // nearly coincides with that boundary's first curve.
             chains.push_back(
                 std::make_unique<TChainOfPoints>(std::vector<TXY>{{0, 0}, {30, 0.0002}, {60, 2}, {100, 2}},
                                                  std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
             return chains;
         }},
        {"a chain whose shared points just fit",
         [](TDGeometry& G) {
             // Leaves room for exactly four points, as many as the chain has. Its three curves
             // have six ends, so counting a shared point once per curve would exceed the limit.
             // The filling lies at y = 1000, away from the chain, so none of it can stand in for a
             // chain point.
             for (std::int32_t i = 0; i < MaxGeometryPoints - 4; ++i) G.AddPointXYZ(i * 0.01, 1000, 0);
         },
         [] {
             return One({{0, 0}, {25, 1}, {50, 0}, {100, 0}}, {{0, 1}, {1, 2}, {2, 3}});
         }},
        {"a PL-line along a boundary and across held points", [](TDGeometry& G) { BuildLayers(G); },
         [] {
             return One({{0, -6}, {30, -6}, {60, 0}, {80, 0.0004}, {100, 0}},
                        {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
         },
         true},
        {"a boundary over the points of a PL-line",
         [](TDGeometry& G) {
             // The PL-line goes in first here. Contents lists UseKind, so the case also compares
             // which use the points have once a boundary runs over them.
             ASSERT_TRUE(AddPLLineThrough(G, {{0, 1}, {50, 1}, {100, 1}}));
         },
         [] {
             return One({{0, 1}, {50, 1}, {100, 1}}, {{0, 1}, {1, 2}});
         }},
    };
    for (const Case& c : cases) Compare(c);
}

TEST_F(GeometryResolveTest, TheUseOfTheCallersPointsAndCurvesTheIndexCannotPlaceCount)
{
    // Points the geometry does not hold, at the ends of held curves; they outlive the
    // geometries.
    std::vector<std::unique_ptr<TDGeometryPoint>> strays;
    // Prepare runs once per geometry, so each one gets a stray of its own. The strays are separate
    // heap objects, so their addresses stay valid when the vector grows.
    const auto heldCurveToAStray = [&strays](TDGeometry& G) {
        ASSERT_TRUE(AddCurveBetween(G, {0, 0}, {40, 0}));
        strays.push_back(std::make_unique<TDGeometryPoint>(70, 0, 0));
        // Curve 1 now runs from (0, 0) to the stray at (70, 0), while the point at (40, 0) stays
        // in the store without being its end.
        G.GetCurve(1)->SetPoint(2, strays.back().get());
    };
    const Case cases[] = {
        {"a caller's points that are PL-line points, at boundary points",
         [](TDGeometry& G) {
             ASSERT_TRUE(AddBoundaryThrough(G, {{0, 1}, {50, 1}, {100, 1}}));
         },
         [] {
             // The chain runs 0, 50, 100 and back to 50. The way back ends at place 2, a second
             // object at (50, 1) that keeps its original use, while places 1 and 3 become PL-line
             // points.
             auto chains = One({{0, 1}, {50, 1}, {50, 1}, {100, 1}}, {{0, 1}, {1, 3}, {3, 2}});
             chains.front()->Owned[1]->UseKind = PointUsePLLine;
             chains.front()->Owned[3]->UseKind = PointUsePLLine;
             return chains;
         }},
        {"a held curve to a point the geometry does not hold", heldCurveToAStray,
         [] {
             return One({{0, 0}, {70.0002, 0}, {100, 0}}, {{0, 1}, {1, 2}});
         }},
        {"the same, reversed", heldCurveToAStray,
         [] {
             return One({{100, 0}, {70, 0}, {0, 0}}, {{0, 1}, {1, 2}});
         }},
    };
    for (const Case& c : cases) Compare(c);
    // The curve to the stray point is the one the chains take.
    TDGeometry g;
    // Compare would also pass if both ways missed the held curve in the same manner, so the
    // expected outcome is checked directly here.
    cases[1].Prepare(g);
    const auto chains = cases[1].Chains();
    ASSERT_TRUE(g.AddBoundary(chains.front()->Chain));
    // Compares addresses: the boundary must refer to the held curve itself, not to an equal one
    // added beside it.
    EXPECT_EQ(g.GetBoundary(0)->GetCurve(1), g.GetCurve(1));
}

// A copy builds its search index at its first search; what it answers is what its source
// answers, also after a point of the copy moved before any search.
TEST_F(GeometryResolveTest, ACopySearchesAsItsSource)
{
    TDGeometry source;
    BuildLayers(source);
    ASSERT_TRUE(AddPLLineThrough(source, {{0, -2}, {60, 0}, {100, -1}}));
    ASSERT_TRUE(AddCurveBetween(source, {10, 8}, {20, 8}));
    // The round that moves a point comes last, because it changes the source for good.
    for (const bool moveFirst : {false, true}) {
        SCOPED_TRACE(moveFirst ? "moved first" : "searched first");
        const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&source);
        if (moveFirst) {
            copy->GetPoint(3)->SetX(copy->GetPoint(3)->X() + 1.0);
            // The source gets the same move, so both must still give the same answers, although
            // the source has been searched before and the copy has not.
            source.GetPoint(3)->SetX(source.GetPoint(3)->X() + 1.0);
        }
        for (std::int32_t i = 1; i <= source.PointCount(); ++i) {
            // The probe is off by 0.0003, so this compares searches within the accuracy, while the
            // next check looks up the held points themselves.
            const TDGeometryPoint probe(source.GetPoint(i)->X() + 0.0003, source.GetPoint(i)->Y(), 0);
            EXPECT_EQ(copy->FindSamePoint(probe), source.FindSamePoint(probe)) << "point " << i;
            EXPECT_EQ(copy->FindSamePoint(*copy->GetPoint(i)), source.FindSamePoint(*source.GetPoint(i)));
            EXPECT_EQ(copy->IsPointOnCurve(copy->GetPoint(i)), source.IsPointOnCurve(source.GetPoint(i)));
        }
        for (std::int32_t i = 1; i <= source.CurveCount(); ++i)
            EXPECT_EQ(copy->FindEqualCurve(*copy->GetCurve(i)), source.FindEqualCurve(*source.GetCurve(i)));
        copy->DeletePoint(3);
        TDGeometry expected;
        expected.Assign(&source);
        // The result is not needed. The search makes the index exist before the deletion, as it
        // already does in the copy after the loops above.
        expected.FindSamePoint(*expected.GetPoint(1));
        expected.DeletePoint(3);
        EXPECT_EQ(Contents(*copy), Contents(expected));
    }
}

// A copied chain takes its values from its source, not from the parameters' defaults.
TEST_F(GeometryResolveTest, ACopiedChainKeepsItsSourcesValues)
{
    TDGeometryBoundary source;
    source.Color = 7;
    // Flipped rather than set, so it differs from the default whatever that is.
    source.LayerUseProbDefaults = !source.LayerUseProbDefaults;
    source.LayerStandardDeviation = 0.25;
    source.LayerDistribution = 3;
    source.Selected = true;
    source.PLLineAtTop = 2;
    source.PLLineAtBottom = 99;
    // This and LineWidth are set only to show that a copy does not take them over: it has false
    // and 1 instead.
    source.LayerSelected = true;
    source.LineWidth = 4;
    const TDGeometryBoundary copy(source);
    EXPECT_EQ(copy.Color, 7);
    EXPECT_EQ(copy.LayerUseProbDefaults, source.LayerUseProbDefaults);
    EXPECT_EQ(copy.LayerStandardDeviation, 0.25);
    EXPECT_EQ(copy.LayerDistribution, 3);
    EXPECT_TRUE(copy.Selected);
    EXPECT_EQ(copy.PLLineAtTop, 2);
    EXPECT_EQ(copy.PLLineAtBottom, 99);
    // As a reset chain has them.
    EXPECT_FALSE(copy.LayerSelected);
    EXPECT_EQ(copy.LineWidth, 1);
    // The cast selects the constructor that takes a pointer. A null source must give the same
    // layer values as a default-constructed chain, and no curves.
    const TDGeometryBoundary none(static_cast<const TDGeometryBoundary*>(nullptr));
    const TDGeometryBoundary reset;
    EXPECT_EQ(none.LayerUseProbDefaults, reset.LayerUseProbDefaults);
    EXPECT_EQ(none.LayerStandardDeviation, reset.LayerStandardDeviation);
    EXPECT_EQ(none.LayerDistribution, reset.LayerDistribution);
    EXPECT_EQ(none.CurveCount(), 0);
}

}  // namespace
