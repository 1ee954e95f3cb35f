/*
 * Tests chains of curves, which serve as boundaries between soil layers and as PL-lines: editing,
 * ownership, levels along the chain, repair, error reports, comparison and drawing. A chain refers
 * to curves by pointer and owns only what it was given through OwnCurve and OwnPoint, so TStore
 * keeps points and curves for the tests and has to live longer than the chains. Many tests run a
 * table of cases, each under a trace with its name. The fixture makes the global parameter set
 * before each test, as a chain takes its layer defaults from it.
 */
#include "KdGeometryBoundary.h"
#include "KdGeometry.h"
#include "TestSupport.h"

#include "GeometryBuilders.h"
#include "KdGeometryParameters.h"
#include "KdStrings.h"
#include "RecordingGraphSurface.h"
#include "RunTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vlk;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Points and curves as a geometry holds them: one point per position, shared by every curve
// and chain that meets there. The store outlives the chains that refer to it.
class TStore {
public:
    // Returns the same pointer whenever a position is asked for again, which the tests use to
    // fetch a chain's point by its position. The points sit behind unique_ptr, so the pointers
    // handed out stay good when the vector grows.
    TDGeometryPoint* Point(double X, double Y)
    {
        const TDGeometryPoint probe(X, Y, 0);
        for (const auto& p : FPoints)
            if (p->SamePosition(&probe)) return p.get();
        FPoints.push_back(std::make_unique<TDGeometryPoint>(probe));
        return FPoints.back().get();
    }
    // Makes a new curve at each call, also between positions used before; only its points are
    // shared. A test that needs two chains to share a curve must keep the pointer and add it to
    // both.
    TDGeometryCurve* Curve(TXY From, TXY To)
    {
        FCurves.push_back(std::make_unique<TDGeometryCurve>());
        TDGeometryCurve* curve = FCurves.back().get();
        curve->AddPoint(Point(From.first, From.second));
        curve->AddPoint(Point(To.first, To.second));
        return curve;
    }
    // Curves through consecutive positions, appended to Chain.
    void Polyline(TDGeometryBoundary& Chain, std::initializer_list<TXY> Positions)
    {
        // Points into the caller's list, which lives until the call ends. The first position gives
        // no curve, so four positions give three curves.
        const TXY* previous = nullptr;
        for (const TXY& p : Positions) {
            if (previous) Chain.AddCurve(Curve(*previous, p));
            previous = &p;
        }
    }
    // A curve with only the given points (none or one).
    TDGeometryCurve* Incomplete(std::initializer_list<TXY> Positions)
    {
        FCurves.push_back(std::make_unique<TDGeometryCurve>());
        for (const TXY& p : Positions) FCurves.back()->AddPoint(Point(p.first, p.second));
        return FCurves.back().get();
    }

private:
    std::vector<std::unique_ptr<TDGeometryPoint>> FPoints;
    std::vector<std::unique_ptr<TDGeometryCurve>> FCurves;
};

// Lists both ends of each curve, so that a joint appears twice; a gap or a reversed curve is then
// visible in the list, as it might not be if only one end were taken.
std::vector<TXY> Positions(const TDGeometryBoundary& Chain)
{
    std::vector<TXY> result;
    for (const TDGeometryCurve* curve : Chain.Curves()) {
        result.emplace_back(curve->Point1()->X(), curve->Point1()->Y());
        result.emplace_back(curve->Point2()->X(), curve->Point2()->Y());
    }
    return result;
}

class GeometryBoundaryTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeKdGeometryParameters(); }
    void TearDown() override { FinalizeKdGeometryParameters(); }

    // Part of the fixture, so it is destroyed after the chains that a test body declares.
    TStore Store;
};

// --- Editing, capacity and ownership --------------------------------------------------------

TEST_F(GeometryBoundaryTest, PointsCurvesAndChainsShareOneBase)
{
    std::vector<std::unique_ptr<TDGeometryObject>> objects;
    objects.push_back(std::make_unique<TDGeometryPoint>(1, 2, 3));
    objects.push_back(std::make_unique<TDGeometryCurve>());
    objects.push_back(std::make_unique<TDGeometryBoundary>());
    std::vector<std::string> kinds;
    for (const auto& object : objects) {
        if (dynamic_cast<const TDGeometryPoint*>(object.get())) kinds.push_back("point");
        if (dynamic_cast<const TDGeometryCurve*>(object.get())) kinds.push_back("curve");
        if (dynamic_cast<const TDGeometryBoundary*>(object.get())) kinds.push_back("chain");
    }
    EXPECT_THAT(kinds, ElementsAre("point", "curve", "chain"));
    // Freed through the base: each destructor runs (a stand-alone chain frees its store).
    TDGeometryBoundary* chain = static_cast<TDGeometryBoundary*>(objects[2].get());
    chain->OwnPoint(std::make_unique<TDGeometryPoint>(0, 0, 0));
    objects.clear();
}

TEST_F(GeometryBoundaryTest, EditingRefusesNoneAndChecksEveryIndex)
{
    TDGeometryCurve* a = Store.Curve({0, 0}, {1, 0});
    TDGeometryCurve* b = Store.Curve({1, 0}, {2, 0});
    TDGeometryCurve* c = Store.Curve({2, 0}, {3, 0});
    TDGeometryBoundary chain;
    EXPECT_FALSE(chain.AddCurve(nullptr));
    EXPECT_FALSE(chain.InsertCurve(1, nullptr));
    // Curves are numbered from 1, so 0 is no place to insert at; IndexOfCurve likewise uses 0 for
    // a curve that is not held.
    EXPECT_FALSE(chain.InsertCurve(0, a));
    EXPECT_EQ(chain.CurveCount(), 0);

    EXPECT_TRUE(chain.InsertCurve(7, c));  // beyond the chain: appended
    EXPECT_TRUE(chain.InsertCurve(1, a));
    EXPECT_TRUE(chain.InsertCurve(2, b));
    EXPECT_THAT(std::vector<TDGeometryCurve*>(chain.Curves().begin(), chain.Curves().end()),
                ElementsAre(a, b, c));
    EXPECT_EQ(chain.IndexOfCurve(b), 2);
    EXPECT_EQ(chain.IndexOfCurve(nullptr), 0);

    // Reading or replacing at a number outside the chain raises, while a null curve is refused by
    // the return value and leaves the old curve in place.
    EXPECT_EQ(MessageOf<EListError>([&] { chain.GetCurve(0); }), "List index out of bounds (0)");
    EXPECT_EQ(MessageOf<EListError>([&] { chain.GetCurve(4); }), "List index out of bounds (4)");
    EXPECT_EQ(MessageOf<EListError>([&] { chain.SetCurve(4, a); }), "List index out of bounds (4)");
    EXPECT_FALSE(chain.SetCurve(2, nullptr));
    EXPECT_EQ(chain.GetCurve(2), b);
    EXPECT_TRUE(chain.SetCurve(2, c));
    EXPECT_EQ(chain.GetCurve(2), c);

    // The chain is now a, c, c. Removing null or a curve it lacks and deleting at a number outside
    // it do nothing, where GetCurve would raise.
    chain.RemoveCurve(nullptr);
    chain.RemoveCurve(b);  // no longer held
    chain.DeleteCurve(0);
    chain.DeleteCurve(4);
    EXPECT_EQ(chain.CurveCount(), 3);
    chain.RemoveCurve(c);  // the first of the two positions
    EXPECT_EQ(chain.GetCurve(1), a);
    EXPECT_EQ(chain.GetCurve(2), c);
    chain.ReverseCurveOrder();
    EXPECT_EQ(chain.GetCurve(1), c);
    EXPECT_EQ(chain.GetCurve(1)->Point1()->X(), 2.0);  // each curve keeps its point order
    chain.Clear();
    EXPECT_EQ(chain.CurveCount(), 0);
    EXPECT_EQ(a->PointCount(), 2);  // curves are never freed by a chain that does not own them
}

TEST_F(GeometryBoundaryTest, HoldsAThousandCurvesAndRefusesTheNext)
{
    TDGeometryCurve* curve = Store.Curve({0, 0}, {1, 0});
    TDGeometryCurve* other = Store.Curve({1, 0}, {2, 0});
    TDGeometryBoundary chain;
    // The same curve may be held many times; 999 entries are made this way before the insert in
    // front fills the chain.
    for (std::int32_t i = 1; i < MaxBoundaryCurves; ++i) ASSERT_TRUE(chain.AddCurve(curve));
    EXPECT_TRUE(chain.InsertCurve(1, other));  // the thousandth
    ASSERT_EQ(chain.CurveCount(), 1000);

    struct Case {
        const char* What;
        bool (*Edit)(TDGeometryBoundary&, TDGeometryCurve*);
    };
    // In a full chain an insert must be refused before anything is shifted, so the first, the five
    // hundredth and the last curve are looked at after each attempt.
    const Case cases[] = {
        {"AddCurve", [](TDGeometryBoundary& B, TDGeometryCurve* C) { return B.AddCurve(C); }},
        {"InsertCurve at the start",
         [](TDGeometryBoundary& B, TDGeometryCurve* C) { return B.InsertCurve(1, C); }},
        {"InsertCurve in the middle",
         [](TDGeometryBoundary& B, TDGeometryCurve* C) { return B.InsertCurve(500, C); }},
        {"InsertCurve beyond the end",
         [](TDGeometryBoundary& B, TDGeometryCurve* C) { return B.InsertCurve(1001, C); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(c.Edit(chain, other));
        EXPECT_EQ(chain.CurveCount(), 1000);
        EXPECT_EQ(chain.GetCurve(1), other);
        EXPECT_EQ(chain.GetCurve(500), curve);
        EXPECT_EQ(chain.GetCurve(1000), curve);
    }
    chain.DeleteCurve(1000);
    EXPECT_TRUE(chain.AddCurve(other));
}

TEST_F(GeometryBoundaryTest, FreeCurvesAndPointsFreesEachSharedPointOnce)
{
    // Consecutive curves share their point; a double free shows under AddressSanitizer.
    const std::unique_ptr<TDGeometryBoundary> chain = MakeChain({{0, 0}, {5, 1}, {10, 0}, {15, 2}});
    TDGeometryPoint* shared = chain->GetCurve(1)->Point2();
    ASSERT_EQ(chain->GetCurve(2)->Point1(), shared);
    // A curve the chain refers to without owning it, and an owned curve on a point it does
    // not own: neither of those belongs to the chain's store.
    TDGeometryCurve* foreign = Store.Curve({15, 2}, {20, 2});
    TDGeometryPoint* foreignPoint = Store.Point(25, 3);
    // The chain owns this curve but neither of its points, so freeing must delete the curve alone.
    TDGeometryCurve* last = chain->OwnCurve(std::make_unique<TDGeometryCurve>());
    last->AddPoint(foreign->Point2());
    last->AddPoint(foreignPoint);
    ASSERT_TRUE(chain->AddCurve(foreign));
    ASSERT_TRUE(chain->AddCurve(last));
    // The curve foreign starts at another point object than the one where the chain's own curves
    // end, but at the same position; validity goes by position, so the chain is still whole.
    ASSERT_TRUE(chain->IsValid());

    // Frees what is in the chain's own store and not what its curves lead to; going by the curves
    // would delete shared points twice and the foreign ones as well.
    TDGeometryBoundary::FreeCurvesAndPoints(chain.get());
    EXPECT_EQ(chain->CurveCount(), 0);
    // What it only referred to is still there.
    EXPECT_EQ(foreign->Point1()->X(), 15.0);
    EXPECT_EQ(foreignPoint->Y(), 3.0);

    TDGeometryBoundary::FreeCurvesAndPoints(nullptr);
    TDGeometryBoundary::FreeCurvesAndPoints(chain.get());  // twice: nothing left to free

    // The chain can be built again; its destructor frees the new store.
    TDGeometryPoint* p = chain->OwnPoint(std::make_unique<TDGeometryPoint>(0, 0, 0));
    TDGeometryCurve* curve = chain->OwnCurve(std::make_unique<TDGeometryCurve>());
    curve->AddPoint(p);
    EXPECT_TRUE(chain->AddCurve(curve));
    EXPECT_EQ(chain->OwnCurve(nullptr), nullptr);
    EXPECT_EQ(chain->OwnPoint(nullptr), nullptr);
}

TEST_F(GeometryBoundaryTest, ACopyRefersToTheSameCurvesAndOwnsNothing)
{
    auto source = MakeChain({{0, 0}, {10, 1}, {20, 0}});
    // Each value differs from that of a new chain, so a field that the copy leaves out is found by
    // its default, as happens with LayerSelected and LineWidth.
    source->Color = 77;
    source->PLLineAtTop = 2;
    source->PLLineAtBottom = NoPLLine;
    source->LayerUseProbDefaults = false;
    source->LayerStandardDeviation = 1.25;
    source->LayerDistribution = 3;
    source->Selected = true;
    source->LayerSelected = true;
    source->LineWidth = 4;
    {
        const TDGeometryBoundary copy(source.get());
        EXPECT_EQ(copy.CurveCount(), 2);
        EXPECT_EQ(copy.GetCurve(1), source->GetCurve(1));
        EXPECT_EQ(copy.GetCurve(2), source->GetCurve(2));
        EXPECT_EQ(copy.Color, 77);
        EXPECT_EQ(copy.PLLineAtTop, 2);
        EXPECT_EQ(copy.PLLineAtBottom, NoPLLine);
        EXPECT_FALSE(copy.LayerUseProbDefaults);
        EXPECT_EQ(copy.LayerStandardDeviation, 1.25);
        EXPECT_EQ(copy.LayerDistribution, 3);
        EXPECT_TRUE(copy.Selected);
        // Not copied: the layer's selection and the width.
        EXPECT_FALSE(copy.LayerSelected);
        EXPECT_EQ(copy.LineWidth, 1);
        EXPECT_TRUE(copy.SameBoundary(*source));
    }
    // The copy is gone; the source's curves and points are not.
    EXPECT_TRUE(source->IsValid());
    // Copying from null gives an empty chain.
    EXPECT_EQ(TDGeometryBoundary(nullptr).CurveCount(), 0);
}

TEST_F(GeometryBoundaryTest, ResetTakesTheLayerDefaultsOfTheParameterSet)
{
    TDGeometryBoundary chain;
    EXPECT_TRUE(chain.LayerUseProbDefaults);
    EXPECT_EQ(chain.LayerStandardDeviation, 0.0);
    EXPECT_EQ(chain.LayerDistribution, 0);
    EXPECT_EQ(chain.Color, 0);
    EXPECT_EQ(chain.LineWidth, 1);
    EXPECT_EQ(chain.PLLineAtTop, 0);
    EXPECT_EQ(chain.PLLineAtBottom, 0);
    EXPECT_FALSE(chain.Selected);
    EXPECT_FALSE(chain.LayerSelected);

    // Other defaults in the set reach every chain that is reset afterwards.
    auto parameters = std::make_unique<TDGeometryParameters>();
    parameters->AddSimpleParameter("LayerUseProbDefaults", "0", "b");
    parameters->AddRangeParameter("LayerStandardDeviation", "0", "10", "2.5", "12.3f");
    parameters->AddRangeParameter("LayerDistribution", "0", "10", "3", "2d");
    // Takes the place of the set made in SetUp, for the whole program and not for this chain
    // alone.
    GeometryParameters.Reset(std::move(parameters));
    Store.Polyline(chain, {{0, 0}, {10, 0}});
    chain.Color = 5;
    chain.PLLineAtTop = 4;
    chain.Selected = true;
    chain.Reset();
    EXPECT_FALSE(chain.LayerUseProbDefaults);
    EXPECT_EQ(chain.LayerStandardDeviation, 2.5);
    EXPECT_EQ(chain.LayerDistribution, 3);
    EXPECT_EQ(chain.CurveCount(), 0);
    EXPECT_EQ(chain.Color, 0);
    EXPECT_EQ(chain.PLLineAtTop, 0);
    EXPECT_FALSE(chain.Selected);

    // Before the start-up list has made the set, its documented defaults hold.
    FinalizeKdGeometryParameters();
    // The set is gone by now, and TearDown finalizes it once more after this test, so a second
    // call with nothing left must be harmless.
    const TDGeometryBoundary early;
    EXPECT_TRUE(early.LayerUseProbDefaults);
    EXPECT_EQ(early.LayerStandardDeviation, 0.0);
    EXPECT_EQ(early.LayerDistribution, 0);
}

// --- Y at X and X at Y ----------------------------------------------------------------------

TEST_F(GeometryBoundaryTest, YAtXOnAChainWithAVerticalStep)
{
    TDGeometryBoundary step;
    // At X 10 the chain has all levels from 0 to 5; YAtXMax answers the upper end of such a step
    // and YAtXMin the lower, and away from it the two agree.
    Store.Polyline(step, {{0, 0}, {10, 0}, {10, 5}, {20, 5}});
    struct Case {
        const char* What;
        double X;
        double Max;
        double Min;
    };
    // The accuracy is 0.001 and must be undercut: 0.0005 away still counts as on the vertex or the
    // end, exactly 0.001 before the start does not. Outside the chain both answers are
    // -GeometryBigValue, so a caller must test for that before using the level.
    const Case cases[] = {
        {"at the step", 10, 5, 0},
        {"at the step within the accuracy, right", 10.0005, 5, 0},
        {"at the step within the accuracy, left", 9.9995, 5, 0},
        {"inside, before the step", 5, 0, 0},
        {"inside, after the step", 15, 5, 5},
        {"at the start", 0, 0, 0},
        {"at the end", 20, 5, 5},
        {"beyond the end within the accuracy", 20.0005, 5, 5},
        {"beyond the end outside the accuracy", 20.002, -GeometryBigValue, -GeometryBigValue},
        {"before the start outside the accuracy", -0.002, -GeometryBigValue, -GeometryBigValue},
        {"exactly the accuracy before the start", -0.001, -GeometryBigValue, -GeometryBigValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_NEAR(step.YAtXMax(c.X), c.Max, 1e-9);
        EXPECT_NEAR(step.YAtXMin(c.X), c.Min, 1e-9);
        EXPECT_EQ(step.ChainYAtX(c.X, true), step.YAtXMax(c.X));
        EXPECT_EQ(step.ChainYAtX(c.X, false), step.YAtXMin(c.X));
    }

    // A vertex within the accuracy wins over the interpolation, which would extrapolate.
    TDGeometryBoundary slope;
    Store.Polyline(slope, {{0, 0}, {10, 10}});
    // The slope is 1, so extrapolation would give -0.0005 just before the start and 10.0005 just
    // beyond the end. The tolerance of 1e-9 is fine enough to tell these from 0 and 10.
    const Case sloped[] = {
        {"just before the start", -0.0005, 0, 0},
        {"just after the start", 0.0005, 0, 0},
        {"inside", 2.5, 2.5, 2.5},
        {"just beyond the end", 10.0005, 10, 10},
    };
    for (const Case& c : sloped) {
        SCOPED_TRACE(c.What);
        EXPECT_NEAR(slope.YAtXMax(c.X), c.Max, 1e-9);
        EXPECT_NEAR(slope.YAtXMin(c.X), c.Min, 1e-9);
    }

    const TDGeometryBoundary empty;
    EXPECT_EQ(empty.YAtXMax(0), -GeometryBigValue);
    EXPECT_EQ(empty.YAtXMin(0), -GeometryBigValue);
}

TEST_F(GeometryBoundaryTest, XAtYOnTheFirstOrTheLastSpanningCurve)
{
    TDGeometryBoundary peak;
    Store.Polyline(peak, {{0, 0}, {5, 10}, {10, 0}});
    struct Case {
        double Y;
        double First;
        double Last;
    };
    // At Y 5 the rising curve is half way between X 0 and 5, which gives 2.5, and the falling one
    // half way between 5 and 10, which gives 7.5. True asks for the first curve that spans the
    // level, false for the last. A level that no curve reaches gives -GeometryBigValue for the
    // first and GeometryBigValue for the last, so a caller must test for the sign that goes with
    // its flag.
    const Case cases[] = {
        {5, 2.5, 7.5},
        {10, 5, 5},
        {0, 0, 10},
        {11, -GeometryBigValue, GeometryBigValue},
        {-1, -GeometryBigValue, GeometryBigValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Y);
        EXPECT_NEAR(peak.XAtY(c.Y, true), c.First, 1e-9);
        EXPECT_NEAR(peak.XAtY(c.Y, false), c.Last, 1e-9);
    }
    const TDGeometryBoundary empty;
    EXPECT_EQ(empty.XAtY(0, true), -GeometryBigValue);
    EXPECT_EQ(empty.XAtY(0, false), GeometryBigValue);
}

// --- Validity, repair and the checks --------------------------------------------------------

TEST_F(GeometryBoundaryTest, ValidityAndRepair)
{
    using TSegments = std::vector<std::pair<TXY, TXY>>;
    const std::pair<TXY, TXY> a{{0, 0}, {5, 1}}, b{{5, 1}, {10, 0}}, c{{10, 0}, {15, 2}};
    const std::vector<TXY> inOrder = {{0, 0}, {5, 1}, {5, 1}, {10, 0}, {10, 0}, {15, 2}};
    // Connects is what ConnectCurves answers when it may turn curves round but not reorder them;
    // Repaired and ValidAfter belong to Repair, which may do both.
    struct Case {
        const char* What;
        TSegments Curves;
        bool ValidBefore;
        bool Connects;
        bool Repaired;
        bool ValidAfter;
        std::vector<TXY> After;  // empty: not compared
    };
    // A true from Repair does not mean a valid chain: two curves that do not meet, and vertical
    // stretches that go up from 0 to 5 and back down to 2, come back true and stay invalid, so
    // IsValid must be asked afterwards. Stretches that both go down, from 5 over 3 to 0, are
    // valid. A single curve makes ConnectCurves answer false, as there is no second one to join.
    const Case cases[] = {
        {"one valid curve", {a}, true, false, true, true, {{0, 0}, {5, 1}}},
        {"one reversed curve", {{{5, 1}, {0, 0}}}, false, false, true, true, {{0, 0}, {5, 1}}},
        {"in order", {a, b, c}, true, true, true, true, inOrder},
        {"second curve reversed", {a, {{10, 0}, {5, 1}}, c}, false, true, true, true, inOrder},
        {"order reversed", {c, b, a}, false, false, true, true, inOrder},
        {"order shuffled", {b, a, c}, false, false, true, true, inOrder},
        {"two curves that do not meet", {{{0, 0}, {5, 0}}, {{6, 0}, {10, 0}}}, false, false, true, false, {}},
        {"vertical stretches in opposite directions",
         {{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {10, 2}}, {{10, 2}, {20, 2}}},
         false,
         true,
         true,
         false,
         {}},
        {"vertical stretches both downwards",
         {{{0, 5}, {10, 5}}, {{10, 5}, {10, 3}}, {{10, 3}, {10, 0}}, {{10, 0}, {20, 0}}},
         true,
         true,
         true,
         true,
         {}},
        {"no curves", {}, false, false, false, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        // Repair swaps the points inside the curves, so each case gets curves of its own.
        TStore store;
        TDGeometryBoundary chain;
        for (const auto& [from, to] : k.Curves) chain.AddCurve(store.Curve(from, to));
        EXPECT_EQ(chain.IsValid(), k.ValidBefore);
        // A valid chain of n curves has n + 1 points; an invalid one answers 0.
        EXPECT_EQ(chain.GetPointCount(), k.ValidBefore ? chain.CurveCount() + 1 : 0);
        {
            // The copy has its own list but the same curves, so a swap made through it reaches the
            // chain under test. The order of the points is therefore saved and put back before
            // Repair.
            TDGeometryBoundary probe(&chain);
            std::vector<std::pair<TDGeometryPoint*, TDGeometryPoint*>> saved;
            for (TDGeometryCurve* curve : probe.Curves())
                saved.emplace_back(curve->Point1(), curve->Point2());
            EXPECT_EQ(probe.ConnectCurves(), k.Connects);
            // Put back what the attempt swapped, for the repair below.
            for (std::int32_t i = 1; i <= probe.CurveCount(); ++i) {
                TDGeometryCurve* curve = probe.GetCurve(i);
                if (curve->Point1() != saved[static_cast<std::size_t>(i - 1)].first) curve->SwapPoints();
            }
        }
        EXPECT_EQ(chain.Repair(), k.Repaired);
        EXPECT_EQ(chain.IsValid(), k.ValidAfter);
        if (!k.After.empty()) {
            EXPECT_THAT(Positions(chain), ElementsAreArray(k.After));
        }
    }
}

TEST_F(GeometryBoundaryTest, SortCurvesNeverSearchesTheLastPosition)
{
    const std::pair<TXY, TXY> a{{0, 0}, {5, 0}}, b{{5, 0}, {10, 0}}, c{{10, 0}, {15, 0}}, d{{15, 0}, {20, 0}};
    struct Case {
        const char* What;
        std::vector<std::pair<TXY, TXY>> Curves;
        bool Sorted;
        bool Valid;
    };
    // The leftmost curve goes to the front, then a follower is sought for each place up to the
    // last but one; what is left over stays last, unchecked. From d, c, a, b the curve a goes to
    // the front, b and c are found as followers and d remains. From a, b, d the answer is true
    // although b ends at 10 and d starts at 15, so a true answer does not make the chain valid.
    const Case cases[] = {
        {"all four out of order", {d, c, a, b}, true, true},
        {"the last curve does not follow, unseen", {a, b, d}, true, false},
        {"nothing follows the first curve", {c, a, d}, false, false},
        {"two curves: only the leftmost is put first", {d, a}, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TStore store;
        TDGeometryBoundary chain;
        for (const auto& [from, to] : k.Curves) chain.AddCurve(store.Curve(from, to));
        EXPECT_EQ(chain.SortCurves(), k.Sorted);
        EXPECT_EQ(chain.IsValid(), k.Valid);
        EXPECT_EQ(chain.GetCurve(1)->Point1()->X(), 0.0);
    }
}

// One call of CheckChain with the lines expected from it. A boundary index of -1 marks the chain
// as a PL-line, reported under PLLineIndex; otherwise the report names BOUNDARY or LAYER with the
// boundary's own number.
struct TCheckCase {
    const char* What;
    std::vector<TXY> Positions;  // empty: no curves
    std::int32_t BoundaryIndex;
    double XMin, XMax;
    std::int32_t PLLineIndex;
    std::int32_t PLLineCount;
    std::int32_t Top, Bottom;
    bool Ok;
    std::vector<std::string> Lines;
};

TEST_F(GeometryBoundaryTest, CheckChainReportsVerbatim)
{
    const std::vector<TXY> flat = {{0, 0}, {10, 0}};
    // A failed stage ends the check: the chain from 0 to 4.998 also misses XMax 10, and the one
    // from -0.002 to 10 also misses XMax 20, yet only the first error is listed. A start exactly
    // 0.001 off its limit is still accepted. A PL-line number counts by its absolute value, so -3
    // fits 3 lines and not 2, while NoPLLine fits any count. The least integer has no positive
    // counterpart in 32 bits and must still be refused. Boundary 0 and a count of 0 skip the
    // PL-line test.
    const TCheckCase cases[] = {
        {"a sound boundary", flat, 3, 0, 10, -1, 2, 1, 2, true, {}},
        {"no curves",
         {},
         3,
         0,
         10,
         -1,
         2,
         0,
         0,
         false,
         {"PL-line or boundary has no curves.", "", "ABOVE error(s) concern BOUNDARY 3", ""}},
        {"a PL-line without curves",
         {},
         -1,
         0,
         10,
         4,
         5,
         0,
         0,
         false,
         {"PL-line or boundary has no curves.", "", "ABOVE error(s) concern PL-LINE 4", ""}},
        {"a curve not ascending",
         {{0, 0}, {5, 0}, {4.998, 1}},
         1,
         0,
         10,
         -1,
         1,
         0,
         0,
         false,
         {"Error in Line 2", "Points are not ascending in X-direction.", "",
          "ABOVE error(s) concern BOUNDARY 1", ""}},
        {"start 0.002 left of XMin, the end not tested",
         {{-0.002, 0}, {10, 0}},
         3,
         0,
         20,
         -1,
         2,
         1,
         1,
         false,
         {"Error in BOUNDARY 3", "Startpoint is not on the left boundary limit", ""}},
        {"start within the accuracy", {{-0.001, 0}, {10, 0}}, 3, 0, 10, -1, 2, 1, 1, true, {}},
        {"end off the right limit",
         flat,
         3,
         0,
         10.002,
         -1,
         2,
         1,
         1,
         false,
         {"Error in BOUNDARY 3", "Endpoint is not on the right boundary limit", ""}},
        {"a PL-line off the left limit",
         flat,
         -1,
         -1,
         10,
         2,
         2,
         0,
         0,
         false,
         {"Error in PL-LINE 2", "Startpoint is not on the left boundary limit", ""}},
        {"top 99 with any count", flat, 2, 0, 10, -1, 1, NoPLLine, 1, true, {}},
        {"top -3 with count 3", flat, 2, 0, 10, -1, 3, -3, 0, true, {}},
        {"top -3 with count 2",
         flat,
         2,
         0,
         10,
         -1,
         2,
         -3,
         0,
         false,
         {"Error in LAYER 2", "Piezometric level line (-3) defined for top of layer is invalid."}},
        {"bottom beyond the count",
         flat,
         2,
         0,
         10,
         -1,
         4,
         4,
         5,
         false,
         {"Error in LAYER 2", "Piezometric level line (5) defined for bottom of layer is invalid."}},
        {"the least integer",
         flat,
         2,
         0,
         10,
         -1,
         4,
         std::numeric_limits<std::int32_t>::min(),
         0,
         false,
         {"Error in LAYER 2", "Piezometric level line (-2147483648) defined for top of layer is invalid."}},
        {"the bottom boundary carries no layer", flat, 0, 0, 10, -1, 2, 7, 7, true, {}},
        {"no PL-lines to test against", flat, 2, 0, 10, -1, 0, 7, 7, true, {}},
    };
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.What);
        TStore store;
        TDGeometryBoundary chain;
        for (std::size_t i = 1; i < c.Positions.size(); ++i)
            chain.AddCurve(store.Curve(c.Positions[i - 1], c.Positions[i]));
        chain.PLLineAtTop = c.Top;
        chain.PLLineAtBottom = c.Bottom;
        std::vector<std::string> report;
        EXPECT_EQ(chain.CheckChain(&report, c.BoundaryIndex, c.XMin, c.XMax, c.PLLineIndex, c.PLLineCount),
                  c.Ok);
        EXPECT_EQ(report, c.Lines);
        EXPECT_EQ(chain.CheckChain(nullptr, c.BoundaryIndex, c.XMin, c.XMax, c.PLLineIndex, c.PLLineCount),
                  c.Ok);
    }
}

TEST_F(GeometryBoundaryTest, CheckCurvesNamesTheCurvesThatDoNotMeet)
{
    TDGeometryBoundary chain;
    chain.AddCurve(Store.Curve({0, 0}, {5, 0}));
    chain.AddCurve(Store.Curve({5, 0}, {7, 0}));
    // Leaves a gap from 7 to 8. The joint at 5 is in order and gives no line, and the curves are
    // named by their numbers from 1.
    chain.AddCurve(Store.Curve({8, 0}, {10, 0}));
    std::vector<std::string> report;
    EXPECT_FALSE(chain.CheckCurves(&report));
    EXPECT_THAT(report, ElementsAre("First point of curve 3 is not equal to last point of curve 2."));

    report.clear();
    EXPECT_FALSE(chain.CheckChain(&report, -1, 0, 10, 6, 6));
    EXPECT_THAT(report, ElementsAre("First point of curve 3 is not equal to last point of curve 2.",
                                    "ABOVE error(s) concern PL-LINE 6", ""));
}

TEST_F(GeometryBoundaryTest, CheckReportsInFrench)
{
    const TLanguageGuard french(LanguageFrench);
    TDGeometryBoundary chain;
    chain.AddCurve(Store.Curve({0, 0}, {10, 0}));
    std::vector<std::string> report;
    // The chain ends at 10 and the limit is 11, so just the end is reported. The texts are
    // compared byte for byte, accents and blanks included.
    EXPECT_FALSE(chain.CheckChain(&report, 3, 0, 11, -1, 2));
    // The end-limit text keeps its trailing blank.
    EXPECT_THAT(report, ElementsAre("Erreur dans la LIMITE 3",
                                    "Le point de fin n'est pas à la droite de la limite ", ""));

    report.clear();
    EXPECT_FALSE(chain.CheckChain(&report, -1, 1, 10, 2, 2));
    EXPECT_THAT(report, ElementsAre("Erreur dans la PL-LIGNE 2",
                                    "Le point de départ n'est pas à la gauche de la limite", ""));

    report.clear();
    chain.PLLineAtBottom = 9;
    // Both limits are met now, so the check gets as far as the PL-line numbers: 9 is more than the
    // 2 lines there are.
    EXPECT_FALSE(chain.CheckChain(&report, 1, 0, 10, -1, 2));
    EXPECT_THAT(
        report,
        ElementsAre("Erreur dans la COUCHE 1",
                    "La ligne de niveau piezométrique (9) définie pour le bas de la couche est invalide."));

    report.clear();
    const TDGeometryBoundary empty;
    EXPECT_FALSE(empty.CheckChain(&report, -1, 0, 10, 1, 1));
    EXPECT_THAT(report, ElementsAre("La PL-ligne ou la limite n'a pas de courbes.", "",
                                    "Les erreurs CI-DESSUS concernent la PL-LIGNE 1", ""));
}

// --- Queries that must not raise ------------------------------------------------------------

TEST_F(GeometryBoundaryTest, AnEmptyChainAnswersTheNeutralValues)
{
    TDGeometryBoundary empty;
    // The start lies at the far right and the end at the far left, so a search for the smallest
    // start or the largest end over several chains is not disturbed by an empty one.
    EXPECT_EQ(empty.StartX(), GeometryBigValue);
    EXPECT_EQ(empty.EndX(), -GeometryBigValue);
    EXPECT_EQ(empty.PointCountRaw(), 1);
    EXPECT_EQ(empty.GetPointCount(), 0);
    EXPECT_EQ(empty.FirstCurve(), nullptr);
    EXPECT_EQ(empty.LastCurve(), nullptr);
    EXPECT_EQ(empty.FirstPoint(), nullptr);
    EXPECT_EQ(empty.LastPoint(), nullptr);
    EXPECT_EQ(empty.HighestPoint(), nullptr);
    EXPECT_EQ(empty.LowestPoint(), nullptr);
    EXPECT_EQ(empty.IndexOfLeftmostCurve(), 0);
    EXPECT_EQ(empty.CreateCentroid(), nullptr);
    EXPECT_EQ(empty.Length(), 0.0);
    EXPECT_FALSE(empty.ConnectCurves());
    // Nothing to sort counts as sorted, whereas nothing to connect counts as a failure.
    EXPECT_TRUE(empty.SortCurves());
    EXPECT_TRUE(empty.ExcludesPoint(Store.Point(0, 0)));
    EXPECT_EQ(empty.NextXOfPoint(Store.Point(0, 0), 100, 0), 100);
    TDGeometryPoint vector(1, 1, 0);
    empty.MoveBy(vector);
    empty.SetStartX(5);
    TRecordingGraphSurface graph;
    empty.Draw(graph, false);
    EXPECT_THAT(graph.Calls, IsEmpty());
}

TEST_F(GeometryBoundaryTest, ACurveWithoutBothEndsCountsAsAbsent)
{
    TDGeometryBoundary chain;
    chain.AddCurve(Store.Curve({0, 0}, {10, 0}));
    // Has a first point where the first curve ends, but no second: the chain looks connected and
    // still has no right end.
    TDGeometryCurve* lone = Store.Incomplete({{10, 0}});
    chain.AddCurve(lone);
    TDGeometryBoundary other;
    Store.Polyline(other, {{0, 1}, {10, 1}});
    TDGeometryCurve* above = Store.Curve({2, 3}, {8, 3});

    EXPECT_EQ(chain.StartX(), 0.0);
    EXPECT_EQ(chain.EndX(), -GeometryBigValue);
    EXPECT_EQ(chain.LastPoint(), nullptr);
    // X 5 lies on the first curve, yet the chain as a whole has no end and answers no level. XAtY
    // still finds Y 0 at the start of the first curve.
    EXPECT_EQ(chain.YAtXMax(5), -GeometryBigValue);
    EXPECT_EQ(chain.XAtY(0, true), 0.0);
    EXPECT_EQ(chain.Length(), 10.0);
    EXPECT_FALSE(chain.HasVerticalCurveAt(10));
    EXPECT_FALSE(chain.IsValid());
    EXPECT_EQ(chain.GetPointCount(), 0);
    EXPECT_EQ(chain.PointCountRaw(), 2);
    EXPECT_TRUE(chain.SameChain(TDGeometryBoundary(&chain)));
    EXPECT_FALSE(chain.SameChain(other));
    EXPECT_TRUE(chain.ContainsSameCurve(*lone));
    EXPECT_FALSE(other.ContainsSameCurve(*lone));
    // An incomplete curve has no stretch that could lie below the chain, so the answer is true.
    EXPECT_TRUE(other.CurveIsAbove(*lone));
    EXPECT_TRUE(chain.CurveIsAbove(*above));
    EXPECT_NO_THROW(chain.IsBelow(other));
    EXPECT_NO_THROW(other.IsAbove(chain));
    EXPECT_NO_THROW(chain.CoincidesWith(other));
    EXPECT_EQ(chain.IndexOfCurveFollowing(2), 0);
    EXPECT_EQ(chain.NextXOfPoint(Store.Point(10, 0), -1, -2),
              -1);  // the lone curve starts there but has no end

    std::vector<std::string> report;
    EXPECT_FALSE(chain.CheckChain(&report, 1, 0, 10, -1, 1));
    EXPECT_THAT(report, ElementsAre("ABOVE error(s) concern BOUNDARY 1", ""));
    EXPECT_NO_THROW(chain.Repair());

    // A chain whose only curve has no points at all.
    TDGeometryBoundary hollow;
    hollow.AddCurve(Store.Incomplete({}));
    EXPECT_EQ(hollow.StartX(), GeometryBigValue);
    EXPECT_EQ(hollow.EndX(), -GeometryBigValue);
    EXPECT_EQ(hollow.FirstPoint(), nullptr);
    EXPECT_EQ(hollow.PointCountRaw(), 0);
    EXPECT_EQ(hollow.CreateCentroid(), nullptr);
    EXPECT_EQ(hollow.CreateLayerPoint(hollow), nullptr);
    EXPECT_TRUE(hollow.IsBelow(other));
    // The ends of the hollow curve are missing as well; null must not be taken for a match with
    // them.
    EXPECT_EQ(hollow.NextPoint(nullptr), nullptr);
    EXPECT_EQ(hollow.IndexOfCurveWithPoint(nullptr, true), 0);
    EXPECT_TRUE(hollow.Repair());  // a single curve is answered in order, mended or not
    EXPECT_FALSE(hollow.IsValid());
}

// --- Further queries ------------------------------------------------------------------------

TEST_F(GeometryBoundaryTest, PointsAndNeighboursAlongTheChain)
{
    TDGeometryBoundary chain;
    Store.Polyline(chain, {{0, 0}, {5, 3}, {10, 3}, {15, -1}});
    TDGeometryPoint* first = Store.Point(0, 0);
    TDGeometryPoint* second = Store.Point(5, 3);
    TDGeometryPoint* third = Store.Point(10, 3);
    TDGeometryPoint* last = Store.Point(15, -1);

    EXPECT_EQ(chain.FirstPoint(), first);
    EXPECT_EQ(chain.LastPoint(), last);
    EXPECT_EQ(chain.HighestPoint(), second);  // the first of the two highest
    EXPECT_EQ(chain.LowestPoint(), last);
    EXPECT_EQ(chain.NextPoint(second), third);
    EXPECT_EQ(chain.PreviousPoint(second), first);
    EXPECT_EQ(chain.NextPoint(last), nullptr);
    EXPECT_EQ(chain.PreviousPoint(first), nullptr);
    // The flag chooses between the curve that starts at the point and the one that ends there: the
    // second point is the start of curve 2 and the end of curve 1.
    EXPECT_EQ(chain.IndexOfCurveWithPoint(second, true), 2);
    EXPECT_EQ(chain.IndexOfCurveWithPoint(second, false), 1);
    EXPECT_EQ(chain.IndexOfCurveFollowing(1), 2);
    // 0 stands for no follower, for the last curve as well as for a number beyond the chain.
    EXPECT_EQ(chain.IndexOfCurveFollowing(3), 0);
    EXPECT_EQ(chain.IndexOfCurveFollowing(4), 0);
    // Gives back the number passed in when the chain uses the curve or point, and 0 otherwise, so
    // 0 is of no use as a tag.
    EXPECT_EQ(chain.TagIfUsesCurve(chain.GetCurve(2), 7), 7);
    EXPECT_EQ(chain.TagIfUsesCurve(nullptr, 7), 0);
    EXPECT_EQ(chain.TagIfUsesPoint(third, 7), 7);
    EXPECT_EQ(chain.TagIfUsesPoint(Store.Point(3, 3), 7), 0);

    // Right limit 100 and left limit -100, as the geometry passes them.
    EXPECT_EQ(chain.NextXOfPoint(first, 100, -100), -100);
    // The first point answers the left limit and the last point the right one, whichever neighbour
    // is asked for; a point in between gives its neighbour's X. PreviousXOfPoint takes the limits
    // in the other order, left before right.
    EXPECT_EQ(chain.NextXOfPoint(second, 100, -100), 10);
    EXPECT_EQ(chain.NextXOfPoint(last, 100, -100), 100);
    EXPECT_EQ(chain.PreviousXOfPoint(last, -100, 100), 100);
    EXPECT_EQ(chain.PreviousXOfPoint(third, -100, 100), 5);
    EXPECT_EQ(chain.PreviousXOfPoint(first, -100, 100), -100);

    TDGeometryPoint samePlace(5, 3, 0);
    TDGeometryPoint plLinePoint(5, 3, 0);
    plLinePoint.UseKind = PointUsePLLine;
    // Position and UseKind decide, not the object: another point at the same place counts as the
    // chain's, but not if its UseKind is PointUsePLLine.
    EXPECT_FALSE(chain.ExcludesPoint(&samePlace));
    EXPECT_TRUE(chain.ExcludesPoint(&plLinePoint));
    EXPECT_TRUE(chain.ExcludesPoint(nullptr));

    EXPECT_NEAR(chain.Length(), std::sqrt(34.0) + 5 + std::sqrt(41.0), 1e-12);
    const std::unique_ptr<TDGeometryPoint> centroid = chain.CreateCentroid();
    ASSERT_NE(centroid, nullptr);
    // Each curve brings both its points: (0 5 5 10 10 15) / 6 and (0 3 3 3 3 -1) / 6, rounded.
    EXPECT_NEAR(centroid->X(), 7.5, 1e-12);
    EXPECT_NEAR(centroid->Y(), 1.833, 1e-12);

    EXPECT_FALSE(chain.HasVerticalCurveAt(5));
    TDGeometryBoundary step;
    // The third point is 0.001 to the right of the second, and the curve still counts as vertical.
    // The X asked for must be near both ends: 10.0008 is, while 10.0015 is 0.0005 from one end but
    // 0.0015 from the other.
    Store.Polyline(step, {{0, 0}, {10, 0}, {10.001, 5}, {20, 5}});
    EXPECT_TRUE(step.HasVerticalCurveAt(10.0008));
    EXPECT_FALSE(step.HasVerticalCurveAt(10.0015));
}

TEST_F(GeometryBoundaryTest, TheEndsMoveOnlyForAValidChain)
{
    TDGeometryBoundary chain;
    Store.Polyline(chain, {{0, 0}, {5, 3}, {10, 0}});
    // Positions are kept to three decimals: -2.0004 becomes -2.0 and 12.3456 becomes 12.346.
    chain.SetStartX(-2.0004);
    chain.SetEndX(12.3456);
    EXPECT_EQ(chain.StartX(), -2.0);
    EXPECT_NEAR(chain.EndX(), 12.346, 1e-12);

    TDGeometryBoundary broken;
    broken.AddCurve(Store.Curve({0, 1}, {5, 1}));
    // Starts at 6 where the other ends at 5; the chain is not valid, so both setters leave it as
    // it is.
    broken.AddCurve(Store.Curve({6, 1}, {10, 1}));
    broken.SetStartX(-5);
    broken.SetEndX(20);
    EXPECT_EQ(broken.StartX(), 0.0);
    EXPECT_EQ(broken.EndX(), 10.0);
}

TEST_F(GeometryBoundaryTest, SameChainComparesPositionsAndSameBoundaryThePLLines)
{
    TDGeometryBoundary chain;
    Store.Polyline(chain, {{0, 0}, {5, 3}, {10, 0}});
    // Other points at the same positions, the second curve the other way round.
    TStore elsewhere;
    TDGeometryBoundary twin;
    twin.AddCurve(elsewhere.Curve({0, 0}, {5, 3}));
    // Curves are compared by the positions of their ends in either direction, so this one equals
    // the chain's second curve although it runs from right to left and has other points.
    twin.AddCurve(elsewhere.Curve({10, 0}, {5, 3}));
    EXPECT_TRUE(chain.SameChain(twin));
    EXPECT_TRUE(chain.SameBoundary(twin));
    EXPECT_TRUE(chain.ContainsSameCurve(*elsewhere.Curve({5, 3}, {0, 0})));
    EXPECT_FALSE(chain.ContainsSameCurve(*elsewhere.Curve({5, 3}, {0, 1})));

    twin.PLLineAtBottom = 2;
    EXPECT_TRUE(chain.SameChain(twin));
    EXPECT_FALSE(chain.SameBoundary(twin));

    TDGeometryBoundary reversed(&twin);
    // The order of the curves does count: each is compared with the one of the same number.
    reversed.ReverseCurveOrder();
    EXPECT_FALSE(chain.SameChain(reversed));
    TDGeometryBoundary shorter(&chain);
    shorter.DeleteCurve(2);
    EXPECT_FALSE(chain.SameChain(shorter));
}

TEST_F(GeometryBoundaryTest, RelativePositionWithoutTolerance)
{
    TDGeometryBoundary lower, upper, dipping, lowerTwin, broken;
    Store.Polyline(lower, {{0, 0}, {10, 0}, {20, 0}});
    Store.Polyline(upper, {{0, 2}, {10, 3}, {20, 2}});
    // Equal heights satisfy both tests, so only the middle point decides: -0.001 is below 0, and
    // no accuracy is allowed for.
    Store.Polyline(dipping, {{0, 0}, {10, -0.001}, {20, 0}});
    TStore elsewhere;
    elsewhere.Polyline(lowerTwin, {{0, 0}, {20, 0}});
    // Two curves that do not meet: the chain offers no points of its own beyond the first, so
    // its peak at X 5 goes unnoticed.
    broken.AddCurve(Store.Curve({0, -5}, {5, 50}));
    broken.AddCurve(Store.Curve({6, -5}, {20, -5}));

    struct Case {
        const char* What;
        const TDGeometryBoundary& This;
        const TDGeometryBoundary& Other;
        bool Below, Above, Coincides;
    };
    // A chain coincides with another when it is both below and above it. The chains lower and
    // lowerTwin have different vertices on one line; heights are compared at the same X and not
    // vertex by vertex, so they coincide.
    const Case cases[] = {
        {"lower and upper", lower, upper, true, false, false},
        {"upper and lower", upper, lower, false, true, false},
        {"a dip of 0.001 counts", dipping, lower, true, false, false},
        {"above a dip", lower, dipping, false, true, false},
        {"the same line through other vertices", lower, lowerTwin, true, true, true},
        {"an invalid chain offers its first point only", broken, upper, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.This.IsBelow(c.Other), c.Below);
        EXPECT_EQ(c.This.IsAbove(c.Other), c.Above);
        EXPECT_EQ(c.This.CoincidesWith(c.Other), c.Coincides);
    }
    const TDGeometryBoundary empty;
    // An empty chain has no point that could contradict these relations, so they hold; a caller
    // that means a real comparison must look at CurveCount first.
    EXPECT_TRUE(empty.IsBelow(upper));
    EXPECT_TRUE(upper.IsAbove(empty));
    EXPECT_TRUE(upper.CoincidesWith(empty));
}

TEST_F(GeometryBoundaryTest, CurveIsAboveTheChain)
{
    TDGeometryBoundary flat, peak;
    Store.Polyline(flat, {{0, 0}, {10, 0}, {20, 0}});
    Store.Polyline(peak, {{0, 0}, {10, 5}, {20, 0}});
    struct Case {
        const char* What;
        const TDGeometryBoundary& Chain;
        TXY From, To;
        bool Above;
        bool ChainCurve = false;  // the chain's own second curve instead of From-To
    };
    // Under the peak both ends of the curve are above the chain, 3 against 2.5 at X 5 and 15, but
    // the chain's vertex at X 10 is 5 high, so the vertices between the ends count too. Touching
    // is allowed at a vertex and along the chain across an inner vertex, but a level curve that
    // runs on past the last point and the chain's own curve are not above it.
    const Case cases[] = {
        {"clear above", flat, {2, 1}, {8, 1}, true},
        {"clear above, running from right to left", flat, {8, 1}, {2, 1}, true},
        {"below", flat, {2, -1}, {8, -1}, false},
        {"one end below", flat, {12, 1}, {25, -1}, false},
        {"an end on the chain's point", flat, {10, 0}, {15, 2}, true},
        {"lying on the chain across an inner vertex", flat, {5, 0}, {15, 0}, true},
        {"lying on the chain across its last point", flat, {15, 0}, {25, 0}, false},
        {"the chain's own curve", flat, {10, 0}, {20, 0}, false, true},
        {"under the peak between its ends", peak, {5, 3}, {15, 3}, false},
        {"over the peak", peak, {5, 6}, {15, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TStore store;
        TDGeometryCurve* curve = c.ChainCurve ? c.Chain.GetCurve(2) : store.Curve(c.From, c.To);
        TDGeometryPoint* first = curve->Point1();
        EXPECT_EQ(c.Chain.CurveIsAbove(*curve), c.Above);
        EXPECT_EQ(curve->Point1(), first);  // turned back after the test
    }
}

TEST_F(GeometryBoundaryTest, CreateLayerPointTakesTheMeanWhereTheChainsPart)
{
    // The chains share their first curve, then part and meet again at the last one.
    TDGeometryCurve* shared = Store.Curve({0, 0}, {5, 0});
    TDGeometryCurve* end = Store.Curve({20, 0}, {25, 0});
    TDGeometryBoundary upper, lower;
    // Chains share a curve only when both hold the same object; a second curve at the same
    // positions would count as parted.
    upper.AddCurve(shared);
    upper.AddCurve(Store.Curve({5, 0}, {10, 5}));
    upper.AddCurve(Store.Curve({10, 5}, {20, 0}));
    upper.AddCurve(end);
    lower.AddCurve(shared);
    lower.AddCurve(Store.Curve({5, 0}, {20, 0}));
    lower.AddCurve(end);
    // The points of the parted stretches only: (5,0) (10,5) (20,0) above, (5,0) (20,0) below.
    std::unique_ptr<TDGeometryPoint> point = upper.CreateLayerPoint(lower);
    ASSERT_NE(point, nullptr);
    // X is (5 + 10 + 20 + 5 + 20) / 5 and Y is 5 / 5: a point where the chains part or meet counts
    // once for each chain, and the shared first and last curves add nothing of their own.
    EXPECT_NEAR(point->X(), 12.0, 1e-12);
    EXPECT_NEAR(point->Y(), 1.0, 1e-12);

    // Shared start, parting for good.
    TDGeometryBoundary upperOpen, lowerOpen;
    upperOpen.AddCurve(shared);
    upperOpen.AddCurve(Store.Curve({5, 0}, {10, 5}));
    upperOpen.AddCurve(Store.Curve({10, 5}, {20, 5}));
    lowerOpen.AddCurve(shared);
    lowerOpen.AddCurve(Store.Curve({5, 0}, {20, 0}));
    point = upperOpen.CreateLayerPoint(lowerOpen);
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->X(), 12.0, 1e-12);  // (5 10 20 5 20) / 5
    EXPECT_NEAR(point->Y(), 2.0, 1e-12);   // (0 5 5 0 0) / 5

    // Parting on the left, meeting at a shared curve.
    TDGeometryCurve* meet = Store.Curve({10, 0}, {20, 0});
    TDGeometryBoundary upperLeft, lowerLeft;
    upperLeft.AddCurve(Store.Curve({0, 5}, {10, 0}));
    upperLeft.AddCurve(meet);
    lowerLeft.AddCurve(Store.Curve({0, -2}, {10, 0}));
    lowerLeft.AddCurve(meet);
    point = upperLeft.CreateLayerPoint(lowerLeft);
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->X(), 5.0, 1e-12);   // (0 10 0 10) / 4
    EXPECT_NEAR(point->Y(), 0.75, 1e-12);  // (5 0 -2 0) / 4

    // Nothing shared: the mean of the two centroids.
    TDGeometryBoundary top, bottom;
    Store.Polyline(top, {{0, 10}, {10, 10}});
    Store.Polyline(bottom, {{0, 0}, {10, 2}});
    // The centroids are (5, 10) and (5, 1), so the mean is (5, 5.5).
    point = top.CreateLayerPoint(bottom);
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->X(), 5.0, 1e-12);
    EXPECT_NEAR(point->Y(), 5.5, 1e-12);
    EXPECT_EQ(top.CreateLayerPoint(TDGeometryBoundary()), nullptr);
}

// Long chains look their curves up otherwise than short ones: the same stretches, and the first
// place of a curve that the lower chain holds twice.
TEST_F(GeometryBoundaryTest, CreateLayerPointOfLongChainsTakesTheSameStretches)
{
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "the first shared curve held twice below" : "each curve once");
        TDGeometryBoundary upper, lower;
        // Forty shared curves make the chains long. They lie to the left of the parted stretch and
        // would draw X well below 45 if they were counted.
        for (std::int32_t x = 0; x < 40; ++x) {
            TDGeometryCurve* shared = Store.Curve({x, 0}, {x + 1, 0});
            upper.AddCurve(shared);
            lower.AddCurve(shared);
        }
        TDGeometryCurve* end = Store.Curve({50, 0}, {55, 0});
        upper.AddCurve(Store.Curve({40, 0}, {45, 5}));
        upper.AddCurve(Store.Curve({45, 5}, {50, 0}));
        upper.AddCurve(end);
        lower.AddCurve(Store.Curve({40, 0}, {50, 0}));
        lower.AddCurve(end);
        // The first curve now stands at the front and again at the end of the lower chain. Taking
        // its last place could put the parting elsewhere, and the mean with it.
        if (twice) lower.AddCurve(lower.GetCurve(1));
        // (40,0) (45,5) (50,0) above, (40,0) (50,0) below.
        const std::unique_ptr<TDGeometryPoint> point = upper.CreateLayerPoint(lower);
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(point->X(), 45.0, 1e-12);
        EXPECT_NEAR(point->Y(), 1.0, 1e-12);
    }
}

// The same with curves that a geometry holds, which are looked up by the numbers they are held
// under: a curve of another geometry under a number of the lower chain's is not shared, and of
// two curves under one number in the lower chain neither is lost.
TEST_F(GeometryBoundaryTest, CreateLayerPointOfLongChainsOfHeldCurvesTakesTheSameStretches)
{
    enum class TStray { None, InUpper, InLower };
    for (const TStray stray : {TStray::None, TStray::InUpper, TStray::InLower}) {
        SCOPED_TRACE(static_cast<int>(stray));
        TDGeometry geometry;
        TDGeometry other;
        // Adds the curve to the geometry and fetches it under the highest number, where the newest
        // curve stands.
        const auto curve = [](TDGeometry& G, TXY From, TXY To) {
            EXPECT_TRUE(AddCurveBetween(G, From, To));
            return G.GetCurve(G.CurveCount());
        };
        TDGeometryBoundary upper, lower;
        // Another geometry's curve at the number of the lower chain's first curve.
        TDGeometryCurve* foreign = curve(other, {-1, 0}, {0, 0});
        TDGeometryCurve* first = curve(geometry, {-1, 0}, {0, 0});
        // The case depends on this: both curves have the same number, each in its own geometry, so
        // the number alone cannot tell them apart.
        ASSERT_EQ(geometry.IndexOfCurve(first), other.IndexOfCurve(foreign));
        upper.AddCurve(stray == TStray::InUpper ? foreign : first);
        // Puts two curves with one number into the lower chain, the foreign one in front, so that
        // the geometry's own curve moves to place 2.
        if (stray == TStray::InLower) lower.AddCurve(foreign);
        lower.AddCurve(first);
        for (std::int32_t x = 0; x < 40; ++x) {
            TDGeometryCurve* shared = curve(geometry, {x, 0}, {x + 1, 0});
            upper.AddCurve(shared);
            lower.AddCurve(shared);
        }
        TDGeometryCurve* end = curve(geometry, {50, 0}, {55, 0});
        upper.AddCurve(curve(geometry, {40, 0}, {45, 5}));
        upper.AddCurve(curve(geometry, {45, 5}, {50, 0}));
        upper.AddCurve(end);
        lower.AddCurve(curve(geometry, {40, 0}, {50, 0}));
        lower.AddCurve(end);
        const std::unique_ptr<TDGeometryPoint> point = upper.CreateLayerPoint(lower);
        ASSERT_NE(point, nullptr);
        // The foreign curve is not the lower chain's first one although it lies at the same
        // positions, so the chains meet only at the curve from 0 to 1: X is (-1 + 0 - 1 + 0) / 4.
        if (stray == TStray::InUpper) {
            // The chains part on the left: (-1,0) (0,0) above and below.
            EXPECT_NEAR(point->X(), -0.5, 1e-12);
            EXPECT_NEAR(point->Y(), 0.0, 1e-12);
        } else if (stray == TStray::InLower) {
            // The upper chain's first curve is the lower chain's second: (-1,0) above, (-1,0) (0,0)
            // below; a point lies on the grid of the co-ordinates.
            EXPECT_NEAR(point->X(), -0.667, 1e-12);
            EXPECT_NEAR(point->Y(), 0.0, 1e-12);
        } else {
            // (40,0) (45,5) (50,0) above, (40,0) (50,0) below.
            EXPECT_NEAR(point->X(), 45.0, 1e-12);
            EXPECT_NEAR(point->Y(), 1.0, 1e-12);
        }
    }
}

TEST_F(GeometryBoundaryTest, MoveByKeepsTheEndsOnTheirX)
{
    const std::unique_ptr<TDGeometryBoundary> chain = MakeChain({{0, 0}, {5, 1}, {10, 0}});
    TDGeometryPoint vector(1, 2, 0);
    // The ends take only the Y of the vector, the inner points both parts: (0, 0) goes to (0, 2),
    // but (5, 1) to (6, 3).
    chain->MoveBy(vector);
    // The shared inner point moves once.
    EXPECT_THAT(Positions(*chain), ElementsAre(TXY{0, 2}, TXY{6, 3}, TXY{6, 3}, TXY{10, 2}));
    // Turns the signs of the caller's own vector and leaves them so; whoever uses the same vector
    // for another move must reckon with that.
    chain->MoveBack(vector);
    EXPECT_THAT(Positions(*chain), ElementsAre(TXY{0, 0}, TXY{5, 1}, TXY{5, 1}, TXY{10, 0}));
    EXPECT_EQ(vector.X(), -1.0);
    EXPECT_EQ(vector.Y(), -2.0);

    const std::unique_ptr<TDGeometryBoundary> single = MakeChain({{0, 0}, {10, 0}});
    // Both points are ends, so the 3 in X has no effect.
    single->MoveBy(TDGeometryPoint(3, 4, 0));
    EXPECT_THAT(Positions(*single), ElementsAre(TXY{0, 4}, TXY{10, 4}));
}

TEST_F(GeometryBoundaryTest, DrawHandsColourAndWidthToTheCurves)
{
    TDGeometryBoundary chain;
    Store.Polyline(chain, {{0, 0}, {5, 1}, {10, 0}});
    chain.Color = 99;
    chain.LineWidth = 2;
    TRecordingGraphSurface graph;
    // Calls the base class past the recorder, so the colour is set without an entry in Calls. It
    // is the colour that each curve puts back when it is done.
    graph.TDNullGraphSurface::SetLineColor(7);

    // Each curve sets its colour and width and restores them itself, so the second curve repeats
    // the whole sequence and the surface is left as it was found.
    chain.Draw(graph, false);
    EXPECT_THAT(graph.Calls,
                ElementsAre("LineColor 99", "LineWidth 2", "MoveTo 0.000 0.000", "LineTo 5.000 1.000",
                            "LineColor 7", "LineWidth 1", "LineColor 99", "LineWidth 2", "MoveTo 5.000 1.000",
                            "LineTo 10.000 0.000", "LineColor 7", "LineWidth 1"));

    // A selected chain draws its curves selected, and unmarks them afterwards.
    graph.Calls.clear();
    chain.Selected = true;
    // Selection replaces colour 99 by 255 and width 2 by 4 for the drawing only; the curves keep
    // the chain's 99 and 2 and must not stay marked, as other chains may share them.
    chain.Draw(graph, false);
    EXPECT_THAT(graph.Calls,
                ElementsAre("LineColor 255", "LineWidth 4", "MoveTo 0.000 0.000", "LineTo 5.000 1.000",
                            "LineColor 7", "LineWidth 1", "LineColor 255", "LineWidth 4",
                            "MoveTo 5.000 1.000", "LineTo 10.000 0.000", "LineColor 7", "LineWidth 1"));
    for (const TDGeometryCurve* curve : chain.Curves()) {
        EXPECT_FALSE(curve->Selected);
        EXPECT_EQ(curve->Color, 99);
        EXPECT_EQ(curve->LineWidth, 2);
    }

    graph.Calls.clear();
    chain.Selected = false;
    // The flag overrides the chain's own colour 99; the first call is enough to see this.
    chain.Draw(graph, true);
    ASSERT_FALSE(graph.Calls.empty());
    EXPECT_EQ(graph.Calls.front(), "LineColor 8421504");
}

}  // namespace
