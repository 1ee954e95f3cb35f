#include "KdGeometryUtils.h"
#include "KdLayerFinder.h"
#include "TestSupport.h"

#include "GeometryBuilders.h"
#include "KdGeometryParameters.h"
#include "KdGeometryUtilsStrings.h"
#include "KdStoredChain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::ElementsAre;

class GeometryUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeKdGeometryParameters(); }
    void TearDown() override { FinalizeKdGeometryParameters(); }

    // Adds a loose curve with two new points, as the level lines of a profile are added.
    void AddLine(TDGeometry& G, TXY From, TXY To)
    {
        std::string error;
        ASSERT_TRUE(AddCurveByCoordinates(G, error, From.first, To.first, From.second, To.second)) << error;
    }

    // Defined with the random layouts below.
    void ExpectTheSameWalkSharedAndLoose(const std::vector<std::pair<TXY, TXY>>& Curves, bool LevelLines,
                                         bool CompareValidity);

    TLanguageGuard English{LanguageEnglish};
    TDGeometry Geometry;
};

std::string Describe(const std::vector<TXY>& Positions)
{
    std::ostringstream text;
    for (const TXY& p : Positions) text << "(" << p.first << ", " << p.second << ")";
    return text.str();
}

bool SamePositions(const std::vector<TXY>& A, const std::vector<TXY>& B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (std::fabs(A[i].first - B[i].first) > 1e-9 || std::fabs(A[i].second - B[i].second) > 1e-9)
            return false;
    return true;
}

// The positions of every boundary, bottom-up.
std::vector<std::vector<TXY>> Boundaries(const TDGeometry& G)
{
    std::vector<std::vector<TXY>> result;
    for (std::int32_t i = 0; i < G.BoundaryCount(); ++i) result.push_back(PositionsOf(*G.GetBoundary(i)));
    return result;
}

::testing::AssertionResult HasBoundaries(const TDGeometry& G, const std::vector<std::vector<TXY>>& Expected)
{
    const auto actual = Boundaries(G);
    bool same = actual.size() == Expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) same = SamePositions(actual[i], Expected[i]);
    if (same) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (std::size_t i = 0; i < std::max(actual.size(), Expected.size()); ++i)
        failure << "\n  boundary " << i << ": " << (i < actual.size() ? Describe(actual[i]) : "(none)")
                << "\n     expected " << (i < Expected.size() ? Describe(Expected[i]) : "(none)");
    return failure;
}

std::vector<std::string> LayerNames(const TDGeometry& G)
{
    std::vector<std::string> names;
    for (std::int32_t i = 1; i <= G.GetLayerCount(); ++i) names.push_back(G.GetLayerMaterialName(i));
    return names;
}

std::vector<TXY> CurvePositions(const TDGeometry& G)
{
    std::vector<TXY> result;
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i) {
        const TDGeometryCurve& c = *G.GetCurve(i);
        result.emplace_back(c.Point1()->X(), c.Point1()->Y());
        result.emplace_back(c.Point2()->X(), c.Point2()->Y());
    }
    return result;
}

// Removes the curves above Chain and expects those left that Chain does not tell are above, in
// their order; both kinds must be there in numbers. Curves that run along the line stay whatever
// it tells; the cases have none to speak of.
void ExpectRemovalKeepsWhatTheLineKeeps(TDGeometry& G, const TDGeometryBoundary& Chain)
{
    std::vector<TXY> kept;
    std::int32_t above = 0;
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i) {
        TDGeometryCurve& c = *G.GetCurve(i);
        if (Chain.CurveIsAbove(c)) {
            ++above;
            continue;
        }
        kept.emplace_back(c.Point1()->X(), c.Point1()->Y());
        kept.emplace_back(c.Point2()->X(), c.Point2()->Y());
    }
    EXPECT_GT(above, 50);
    EXPECT_GT(static_cast<std::int32_t>(kept.size()) / 2, 50);
    std::string error;
    ASSERT_TRUE(RemoveCurvesAboveLine(Chain, G, error));
    EXPECT_EQ(CurvePositions(G), kept);
}

// No curve is left outside the boundaries.
::testing::AssertionResult NoFreeCurve(const TDGeometry& G)
{
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i) {
        if (!G.IsCurveFree(G.GetCurve(i))) continue;
        const TDGeometryCurve& c = *G.GetCurve(i);
        return ::testing::AssertionFailure()
               << "curve " << i << " (" << c.Point1()->X() << ", " << c.Point1()->Y() << ")-("
               << c.Point2()->X() << ", " << c.Point2()->Y() << ") is on no boundary";
    }
    return ::testing::AssertionSuccess();
}

double Rounded(double V) { return TDGeometryPoint(V, 0, 0).X(); }

// --- The crossing of the regeneration ------------------------------------------------------

TEST_F(GeometryUtilsTest, IntersectCurvesFindsCrossingsOnBothCurvesOnly)
{
    struct Case {
        const char* What;
        TXY A1, A2, B1, B2;
        std::optional<TXY> Crossing;
    };
    const Case cases[] = {
        {"crossing in the middles", {0, 0}, {10, 10}, {0, 10}, {10, 0}, TXY{5, 5}},
        {"a shared end only", {0, 0}, {10, 10}, {10, 10}, {20, 0}, std::nullopt},
        {"the same curve turned round", {0, 0}, {10, 10}, {10, 10}, {0, 0}, std::nullopt},
        {"one starting on the other: its end", {0, 0}, {10, 0}, {5, 0}, {5, 5}, TXY{5, 0}},
        {"one ending on the other", {0, 0}, {10, 0}, {5, 5}, {5, 0}, TXY{5, 0}},
        {"the end of the first on the second", {0, 0}, {10, 0}, {10, -5}, {10, 5}, TXY{10, 0}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, std::nullopt},
        {"on one line and overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt},
        {"beyond the end of one", {0, 0}, {10, 0}, {10.001, -5}, {10.001, 5}, std::nullopt},
        {"before the start of one", {0, 0}, {10, 0}, {-0.001, -5}, {-0.001, 5}, std::nullopt},
        // The first curve's parameter is 1.0000000000000002 here: the window's hair beyond 1.
        {"a rounding beyond the end", {0.1, 0.1}, {0.2, 0.9}, {0.5, 0.2}, {-0.1, 1.6}, TXY{0.2, 0.9}},
        // And -4e-16 here: the window starts at 0 sharp.
        {"a rounding before the start", {0.1, 1.1}, {0.2, 1.1}, {0.4, 0.4}, {-0.2, 1.8}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TLooseCurve a(c.A1, c.A2), b(c.B1, c.B2);
        TDGeometryPoint crossing(-1, -1, 7);
        const bool found = IntersectCurves(a.Curve, b.Curve, crossing);
        ASSERT_EQ(found, c.Crossing.has_value());
        if (!found) continue;
        EXPECT_NEAR(crossing.X(), c.Crossing->first, 1e-9);
        EXPECT_NEAR(crossing.Y(), c.Crossing->second, 1e-9);
        EXPECT_EQ(crossing.Z(), 0.0);
    }
}

TEST_F(GeometryUtilsTest, IntersectCurvesRoundsTheCrossingAndRefusesCurvesWithoutEnds)
{
    const TLooseCurve a({0, 0}, {3, 1}), b({0, 1}, {3, 0});
    TDGeometryPoint crossing;
    ASSERT_TRUE(IntersectCurves(a.Curve, b.Curve, crossing));
    EXPECT_EQ(crossing.X(), Rounded(1.5));
    EXPECT_EQ(crossing.Y(), Rounded(0.5));
    TDGeometryCurve empty;
    EXPECT_FALSE(IntersectCurves(a.Curve, empty, crossing));
    EXPECT_FALSE(IntersectCurves(empty, a.Curve, crossing));
}

// Curves that share point objects, as the curves of a geometry do, are told apart as curves with
// points of their own at the same places.
TEST_F(GeometryUtilsTest, IntersectCurvesTellsSharedEndsAsEndsAtTheSamePlace)
{
    // Points 0 and 1 are the ends of the first curve; 2 and 3 belong to the second alone.
    struct Case {
        const char* What;
        TXY Own1, Own2;
        int B1, B2;
        std::uint8_t Kind;
        std::optional<TXY> Crossing;
    };
    const Case cases[] = {
        {"starting at the end", {20, 5}, {0, 0}, 1, 2, PointUseBoundary, std::nullopt},
        {"ending at the start", {-5, 5}, {0, 0}, 2, 0, PointUseBoundary, std::nullopt},
        {"starting at the start", {5, 5}, {0, 0}, 0, 2, PointUseBoundary, std::nullopt},
        {"ending at the end", {5, -5}, {0, 0}, 2, 1, PointUseBoundary, std::nullopt},
        {"across, with ends of its own", {5, -5}, {5, 5}, 2, 3, PointUseBoundary, TXY{5, 0}},
        // A PL-line point is the same point as a point of the same kind only.
        {"at the end, a PL-line point", {20, 5}, {0, 0}, 1, 2, PointUsePLLine, TXY{10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::unique_ptr<TDGeometryPoint>> points;
        for (const TXY& p : {TXY{0, 0}, TXY{10, 0}, c.Own1, c.Own2}) {
            points.push_back(std::make_unique<TDGeometryPoint>(p.first, p.second, 0));
            points.back()->UseKind = c.Kind;
        }
        TDGeometryCurve a, b;
        a.AddPoint(points[0].get());
        a.AddPoint(points[1].get());
        b.AddPoint(points[static_cast<std::size_t>(c.B1)].get());
        b.AddPoint(points[static_cast<std::size_t>(c.B2)].get());
        // The same curves with points of their own.
        TDGeometryPoint copies[4] = {*points[0], *points[1], *points[static_cast<std::size_t>(c.B1)],
                                     *points[static_cast<std::size_t>(c.B2)]};
        TDGeometryCurve looseA, looseB;
        looseA.AddPoint(&copies[0]);
        looseA.AddPoint(&copies[1]);
        looseB.AddPoint(&copies[2]);
        looseB.AddPoint(&copies[3]);
        for (const bool shared : {true, false}) {
            SCOPED_TRACE(shared ? "shared points" : "points of their own");
            TDGeometryPoint crossing(-1, -1, 7);
            const bool found =
                shared ? IntersectCurves(a, b, crossing) : IntersectCurves(looseA, looseB, crossing);
            ASSERT_EQ(found, c.Crossing.has_value());
            if (!found) continue;
            EXPECT_EQ(crossing.X(), c.Crossing->first);
            EXPECT_EQ(crossing.Y(), c.Crossing->second);
            EXPECT_EQ(crossing.Z(), 0.0);
        }
    }
}

// --- Adding a curve by its ends and the failure texts ----------------------------------------

TEST_F(GeometryUtilsTest, AddCurveByCoordinatesTakesXThenYAndAlwaysMakesTwoPoints)
{
    AddLine(Geometry, {0, 1}, {10, 2});
    AddLine(Geometry, {10, 2}, {20, 2});
    ASSERT_EQ(Geometry.CurveCount(), 2);
    EXPECT_EQ(Geometry.PointCount(), 4);
    EXPECT_EQ(CurvePositions(Geometry), (std::vector<TXY>{{0, 1}, {10, 2}, {10, 2}, {20, 2}}));
    EXPECT_NE(Geometry.GetCurve(1)->Point2(), Geometry.GetCurve(2)->Point1());
}

TEST_F(GeometryUtilsTest, AddCurveByCoordinatesOnAFullGeometryAddsNothingAndFailsInEveryLanguage)
{
    for (std::int32_t i = 0; i < MaxGeometryPoints - 1; ++i) Geometry.AddPointXYZ(i, 0, 0);
    struct Case {
        int Language;
        const char* Expected;
    };
    const Case cases[] = {
        {LanguageEnglish, "Maximum allowed number of points has been reached."},
        {LanguageDutch, "Maximum toegestane aantal punten bereikt."},
        {LanguageGerman, "Maximum allowed number of points has been reached."},
        {LanguageFrench, "Maximum allowed number of points has been reached."},
        {LanguageFifth, "Maximum allowed number of points has been reached."},
    };
    // Room for one point but not for two, then none at all.
    for (const std::int32_t extra : {0, 1}) {
        if (extra) Geometry.AddPointXYZ(-1, 0, 0);
        for (const Case& c : cases) {
            const TLanguageGuard language(c.Language);
            std::string error = "stale";
            const std::int32_t points = Geometry.PointCount();
            EXPECT_FALSE(AddCurveByCoordinates(Geometry, error, 0, 1, 0, 1));
            EXPECT_EQ(error, c.Expected);
            EXPECT_EQ(Geometry.PointCount(), points);
            EXPECT_EQ(Geometry.CurveCount(), 0);
        }
    }
}

TEST_F(GeometryUtilsTest, AddCurveByCoordinatesWithTheCurvesFullAddsNoPoint)
{
    Geometry.AddPointXYZ(0, 0, 0);
    Geometry.AddPointXYZ(1, 0, 0);
    TDGeometryCurve curve;
    curve.AddPoint(Geometry.GetPoint(1));
    curve.AddPoint(Geometry.GetPoint(2));
    while (Geometry.CurveCount() < MaxGeometryCurves) ASSERT_TRUE(Geometry.AddCurve(curve));
    const std::int32_t points = Geometry.PointCount();
    std::string error;
    EXPECT_FALSE(AddCurveByCoordinates(Geometry, error, 0, 1, 5, 5));
    EXPECT_EQ(error, "Maximum allowed number of lines has been reached.");
    EXPECT_EQ(Geometry.PointCount(), points);
}

TEST(GeometryUtilsTexts, TheUntranslatedSlotsCarryTheEnglishText)
{
    const TMultiLanguageText* texts[] = {&TextMaxPointsReached,         &TextMaxCurvesReached,
                                         &TextMaxBoundaryCurvesReached, &TextMaxBoundariesReached,
                                         &TextConversionError,          &TextSplitError,
                                         &TextNoBoundaryCreated};
    for (const TMultiLanguageText* text : texts) {
        const std::string english = (*text)[LanguageEnglish];
        EXPECT_FALSE(english.empty());
        EXPECT_NE((*text)[LanguageDutch], english);
        for (const int slot : {LanguageGerman, LanguageFrench, LanguageFifth})
            EXPECT_EQ((*text)[slot], english);
    }
    EXPECT_EQ(TextNoBoundaryCreated[LanguageEnglish],
              "A geometry could not be created due to poor input.\rPlease review the manual for the "
              "requirements on "
              "boundaries.");
    EXPECT_EQ(TextConversionError[LanguageDutch],
              "Fout tijdens het converieproces. Neem contact op met VandrelSystems.");
}

// --- Preparing the curves -------------------------------------------------------------------

TEST_F(GeometryUtilsTest, PrepareDividesCrossingCurvesAtOneNewPoint)
{
    AddCurveBetween(Geometry, {0, 0}, {10, 10});
    AddCurveBetween(Geometry, {0, 10}, {10, 0});
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    EXPECT_EQ(Geometry.PointCount(), 5);
    EXPECT_EQ(CurvePositions(Geometry),
              (std::vector<TXY>{{0, 0}, {5, 5}, {5, 5}, {10, 10}, {0, 10}, {5, 5}, {5, 5}, {10, 0}}));
    const TDGeometryPoint* middle = Geometry.GetCurve(1)->Point2();
    for (std::int32_t i = 2; i <= 4; ++i) EXPECT_TRUE(Geometry.GetCurve(i)->UsesPoint(middle)) << i;
}

TEST_F(GeometryUtilsTest, PrepareLeavesCurvesThatShareAnEndAndOrientsThem)
{
    AddCurveBetween(Geometry, {10, 10}, {0, 0});
    AddCurveBetween(Geometry, {10, 10}, {20, 0});
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    EXPECT_EQ(CurvePositions(Geometry), (std::vector<TXY>{{0, 0}, {10, 10}, {10, 10}, {20, 0}}));
    EXPECT_EQ(Geometry.PointCount(), 3);
}

// Curves of one chain share the point object at their joint; wherever the other curve runs from
// there, they only touch, unless they run along one line.
TEST_F(GeometryUtilsTest, PrepareDividesChainedCurvesOnlyWhereTheyRunAlongOneLine)
{
    struct Case {
        const char* What;
        std::vector<std::pair<TXY, TXY>> Curves;
        // Empty: the curves stay as they are.
        std::vector<TXY> Pieces;
    };
    const Case cases[] = {
        {"crossing at the joint", {{{0, 0}, {10, 10}}, {{10, 10}, {20, 0}}}, {}},
        {"sharing the start", {{{0, 0}, {10, 10}}, {{0, 0}, {10, -5}}}, {}},
        {"the later one ending at the start", {{{10, 10}, {20, 0}}, {{0, 0}, {10, 10}}}, {}},
        {"sharing the end, folding back nearly along", {{{0, 0}, {10, 5}}, {{2, 1.2}, {10, 5}}}, {}},
        {"sharing the end, folding back by a hair", {{{0, 0}, {10, 5}}, {{4, 2.001}, {10, 5}}}, {}},
        {"steep, sharing the top", {{{0, 0}, {0.001, 1000}}, {{0.001, 1000}, {0.002, 0}}}, {}},
        {"going on along one line", {{{0, 0}, {10, 0}}, {{10, 0}, {15, 0}}}, {}},
        {"far out, by the largest plain co-ordinates",
         {{{-999999999.999, 0.001}, {999999999.998, 7.5}}, {{999999999.998, 7.5}, {999999999.999, -3}}},
         {}},
        {"farther out", {{{-4e9, 0.001}, {5e9 + 0.003, 7.5}}, {{5e9 + 0.003, 7.5}, {5e9 + 0.004, -3}}}, {}},
        {"folding back along a level",
         {{{0, 0}, {10, 0}}, {{4, 0}, {10, 0}}},
         {{4, 0}, {10, 0}, {0, 0}, {4, 0}}},
        {"folding back along a slope",
         {{{0, 0}, {10, 5}}, {{4, 2}, {10, 5}}},
         {{4, 2}, {10, 5}, {0, 0}, {4, 2}}},
        {"sharing the start along a slope",
         {{{0, 0}, {4, 2}}, {{0, 0}, {10, 5}}},
         {{0, 0}, {4, 2}, {4, 2}, {10, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        for (const auto& curve : c.Curves) ASSERT_TRUE(AddCurveBetween(g, curve.first, curve.second));
        ASSERT_EQ(g.PointCount(), 3);
        const std::vector<TXY> before = CurvePositions(g);
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        EXPECT_EQ(CurvePositions(g), c.Pieces.empty() ? before : c.Pieces);
        EXPECT_EQ(g.PointCount(), 3);
        // Nothing left to divide: the next division changes nothing either.
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        EXPECT_NE(g.DivisionRecord, nullptr);
        EXPECT_EQ(CurvePositions(g), c.Pieces.empty() ? before : c.Pieces);
    }
}

TEST_F(GeometryUtilsTest, PrepareDividesACurveWhereAnotherStartsOnIt)
{
    AddCurveBetween(Geometry, {5, 0}, {5, 5});
    AddCurveBetween(Geometry, {0, 0}, {10, 0});
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    EXPECT_EQ(Geometry.PointCount(), 4);
    EXPECT_EQ(CurvePositions(Geometry), (std::vector<TXY>{{5, 0}, {5, 5}, {0, 0}, {5, 0}, {5, 0}, {10, 0}}));
}

TEST_F(GeometryUtilsTest, PrepareDividesOverlapsIntoPiecesThatShareTheirEnds)
{
    struct Case {
        const char* What;
        std::vector<std::pair<TXY, TXY>> Curves;
        std::vector<TXY> Pieces;
    };
    const Case cases[] = {
        {"partly overlapping",
         {{{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}},
         {{5, 0}, {10, 0}, {0, 0}, {5, 0}, {10, 0}, {15, 0}}},
        {"one inside the other",
         {{{0, 0}, {10, 0}}, {{3, 0}, {5, 0}}},
         {{3, 0}, {5, 0}, {0, 0}, {3, 0}, {5, 0}, {10, 0}}},
        {"sharing the start", {{{0, 0}, {10, 5}}, {{0, 0}, {4, 2}}}, {{0, 0}, {4, 2}, {4, 2}, {10, 5}}},
        {"vertical, one running down",
         {{{5, 0}, {5, 10}}, {{5, 8}, {5, 2}}},
         {{5, 2}, {5, 8}, {5, 0}, {5, 2}, {5, 8}, {5, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        for (const auto& curve : c.Curves) AddLine(g, curve.first, curve.second);
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        EXPECT_EQ(CurvePositions(g), c.Pieces);
        // The pieces share their end points: one point object per place.
        for (std::int32_t i = 1; i <= g.CurveCount(); ++i)
            for (std::int32_t j = 1; j <= g.CurveCount(); ++j)
                for (const TDGeometryPoint* p : {g.GetCurve(i)->Point1(), g.GetCurve(i)->Point2()})
                    for (const TDGeometryPoint* q : {g.GetCurve(j)->Point1(), g.GetCurve(j)->Point2()})
                        if (p->SamePosition(q)) {
                            EXPECT_EQ(p, q);
                        }
    }
}

// Level curves overlap where their heights differ by less than the accuracy, as it is computed:
// a difference of a thousandth can come out a hair below it.
TEST_F(GeometryUtilsTest, PrepareTellsLevelCurvesApartByTheComputedDifferenceOfTheirHeights)
{
    struct Case {
        const char* What;
        double First, Second;
        std::int32_t Curves;
    };
    const Case cases[] = {
        {"a thousandth apart", 0.0, 0.001, 2},
        {"a thousandth apart that comes out below it", 2.0, 2.001, 3},
        {"two thousandths apart", 1.0, 1.002, 2},
        {"at one height", 1.0, 1.0, 3},
        {"far apart", 1.0, 3.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        AddLine(g, {0, c.First}, {10, c.First});
        AddLine(g, {5, c.Second}, {15, c.Second});
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        EXPECT_EQ(g.CurveCount(), c.Curves);
    }
}

TEST_F(GeometryUtilsTest, PrepareFailsWhenADivisionDoesNotFit)
{
    {
        SCOPED_TRACE("no room for the crossing point");
        TDGeometry g;
        AddCurveBetween(g, {0, 0}, {10, 10});
        AddCurveBetween(g, {0, 10}, {10, 0});
        while (g.PointCount() < MaxGeometryPoints) g.AddPointXYZ(50, g.PointCount(), 0);
        std::string error;
        EXPECT_FALSE(PrepareCurves(g, error));
        EXPECT_EQ(error, "Maximum allowed number of points has been reached.");
    }
    {
        SCOPED_TRACE("no room for the third piece of an overlap");
        TDGeometry g;
        AddCurveBetween(g, {0, 0}, {10, 0});
        AddCurveBetween(g, {5, 0}, {15, 0});
        // Chords between points far away fill the curves.
        for (int i = 0; g.PointCount() < 2000; ++i) g.AddPointXYZ(1000 + i, 0.001 * i * i, 0);
        for (std::int32_t step = 1; g.CurveCount() < MaxGeometryCurves; ++step) {
            for (std::int32_t k = 5; k + step <= g.PointCount() && g.CurveCount() < MaxGeometryCurves; ++k) {
                TDGeometryCurve chord;
                chord.AddPoint(g.GetPoint(k));
                chord.AddPoint(g.GetPoint(k + step));
                g.AddCurve(chord);
            }
        }
        std::string error;
        EXPECT_FALSE(PrepareCurves(g, error));
        EXPECT_EQ(error, "Maximum allowed number of lines has been reached.");
        EXPECT_EQ(g.CurveCount(), MaxGeometryCurves);
    }
}

TEST_F(GeometryUtilsTest, PrepareDeletesEqualAndDegenerateCurves)
{
    AddLine(Geometry, {0, 0}, {10, 0});
    AddLine(Geometry, {10, 0}, {0, 0});
    AddLine(Geometry, {3, 3}, {3, 3});
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    EXPECT_EQ(CurvePositions(Geometry), (std::vector<TXY>{{0, 0}, {10, 0}}));
}

TEST_F(GeometryUtilsTest, PrepareDividesCurvesOfOppositeSlopeThatTouchAtTheirCrossingOnly)
{
    // Overlaps admits these (opposite slopes, one end on the other); they only form a T.
    AddCurveBetween(Geometry, {0, 0}, {10, 10});
    AddCurveBetween(Geometry, {5, 5}, {6, 4});
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    EXPECT_EQ(CurvePositions(Geometry), (std::vector<TXY>{{0, 0}, {5, 5}, {5, 5}, {10, 10}, {5, 5}, {6, 4}}));
}

TEST_F(GeometryUtilsTest, PrepareTurnsTheVerticalsThatConnectOnlyTheOtherWayRound)
{
    // A step up from (10, 3) to (10, 5): stored downwards it is turned, stored upwards it stays;
    // alike over shared and over loose points.
    for (const bool downwards : {true, false}) {
        for (const bool shared : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << (downwards ? "downwards" : "upwards") << (shared ? ", shared" : ""));
            TDGeometry g;
            const std::pair<TXY, TXY> curves[] = {
                {{0, 3}, {10, 3}},
                downwards ? std::pair<TXY, TXY>{{10, 5}, {10, 3}} : std::pair<TXY, TXY>{{10, 3}, {10, 5}},
                {{10, 5}, {20, 5}}};
            for (const auto& [from, to] : curves) {
                if (shared)
                    ASSERT_TRUE(AddCurveBetween(g, from, to));
                else
                    AddLine(g, from, to);
            }
            g.XMin = 0;
            g.XMax = 20;
            std::string error;
            ASSERT_TRUE(PrepareCurves(g, error)) << error;
            const TDGeometryCurve* vertical = nullptr;
            for (std::int32_t i = 1; i <= g.CurveCount(); ++i)
                if (g.GetCurve(i)->IsVertical()) vertical = g.GetCurve(i);
            ASSERT_NE(vertical, nullptr);
            EXPECT_EQ(vertical->Point1()->Y(), 3.0);
            EXPECT_EQ(vertical->Point2()->Y(), 5.0);
        }
    }
}

TEST_F(GeometryUtilsTest, PrepareLeavesPLLineCurvesWhole)
{
    AddCurveBetween(Geometry, {0, 0}, {10, 10});
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 10}, {10, 0}}));
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    EXPECT_EQ(Geometry.CurveCount(), 2);
    EXPECT_EQ(Geometry.PLLineCount(), 1);
    EXPECT_EQ(Geometry.PointCount(), 4);
}

TEST_F(GeometryUtilsTest, PrepareDeletesACurveEqualToAPLLineCurveAndKeepsTheLine)
{
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 10}, {10, 0}, {20, 5}}));
    AddCurveBetween(Geometry, {30, 0}, {40, 0});
    // A loose curve over the points of the line's first curve, the other way round.
    const TDGeometryCurve& first = *Geometry.GetPLLine(1)->Curves().front();
    TDGeometryCurve copy;
    copy.AddPoint(first.Point2());
    copy.AddPoint(first.Point1());
    ASSERT_TRUE(Geometry.AddCurve(copy));
    ASSERT_EQ(Geometry.CurveCount(), 4);
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    EXPECT_EQ(Geometry.CurveCount(), 3);
    ASSERT_EQ(Geometry.PLLineCount(), 1);
    EXPECT_EQ(PositionsOf(*Geometry.GetPLLine(1)), (std::vector<TXY>{{0, 10}, {10, 0}, {20, 5}}));
    EXPECT_EQ(CurvePositions(Geometry),
              (std::vector<TXY>{{0, 10}, {10, 0}, {10, 0}, {20, 5}, {30, 0}, {40, 0}}));
}

TEST_F(GeometryUtilsTest, PrepareMergesDuplicatePointsAndTurnsEveryUserToTheKeptOne)
{
    AddLine(Geometry, {0, 0}, {50, 0});
    AddLine(Geometry, {50, 0}, {100, 0});
    // A dangling curve, no candidate, that starts at the second line's own point at (50, 0).
    TDGeometryPoint* duplicate = Geometry.GetPoint(3);
    TDGeometryCurve dangling;
    dangling.AddPoint(duplicate);
    TDGeometryPoint tip(60, 3, 0);
    dangling.AddPoint(&tip);
    ASSERT_TRUE(Geometry.AddCurve(dangling));
    ASSERT_EQ(Geometry.GetCurve(3)->Point1(), duplicate);

    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    ASSERT_EQ(Geometry.CurveCount(), 3);
    EXPECT_EQ(Geometry.PointCount(), 4);
    const TDGeometryPoint* kept = Geometry.GetCurve(1)->Point2();
    EXPECT_EQ(Geometry.GetCurve(2)->Point1(), kept);
    EXPECT_EQ(Geometry.GetCurve(3)->Point1(), kept);
    EXPECT_GT(Geometry.IndexOfPoint(kept), 0);
}

TEST_F(GeometryUtilsTest, PrepareMergesEndsAtOnePositionWhereverTheyLieAmongOthers)
{
    // Two loose ends of one path at one position, in a column of other paths' shared ends: the
    // test that the ends lie apart must find them wherever they fall among its squares, beyond
    // the co-ordinates they cover, at negative co-ordinates and atop the column.
    struct TCase {
        const char* Name;
        double X;    // where the paths meet
        double Y;    // the height of the tested path
        double Gap;  // from the first path's end to the second path's start
        bool Merged;
    };
    const TCase cases[] = {
        {"inside a square", 50.005, 5, 0, true},
        {"on whole co-ordinates", 50, 5, 0, true},
        {"atop the column", 50, 11, 0, true},
        {"below the column", 50, -11, 0, true},
        {"negative co-ordinates", -50.01, -5.02, 0, true},
        {"far out", 50, 2e12, 0, true},
        {"at the edge of the covered", 50, 1e12, 0, true},
        {"a thousandth apart", 50.005, 5, 0.001, false},
        {"a thousandth apart in neighbouring squares", 50.009, 5, 0.001, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDGeometry g;
        const double left = c.X - 50;
        const double right = c.X + 50;
        g.XMin = left;
        g.XMax = right;
        // Paths every metre from 10 below to 10 above the origin, their halves sharing the point
        // where they meet.
        for (int k = -10; k <= 10; ++k) {
            const double y = k + 0.5;
            ASSERT_TRUE(AddCurveBetween(g, {left, y}, {c.X, y}));
            ASSERT_TRUE(AddCurveBetween(g, {c.X, y}, {right, y}));
        }
        const std::int32_t first = g.CurveCount() + 1;
        // Of different slopes, so that the division leaves them as they are.
        AddLine(g, {left, c.Y - 0.4}, {c.X, c.Y});
        AddLine(g, {c.X + c.Gap, c.Y}, {right, c.Y - 0.2});
        const std::int32_t points = g.PointCount();
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        ASSERT_EQ(g.CurveCount(), first + 1);
        EXPECT_EQ(g.PointCount(), c.Merged ? points - 1 : points);
        EXPECT_EQ(g.GetCurve(first + 1)->Point1() == g.GetCurve(first)->Point2(), c.Merged);
    }
}

TEST_F(GeometryUtilsTest, PrepareLeavesNoCrossingAndNoOverlapInARandomTangle)
{
    // Level, upright and diagonal curves on whole co-ordinates: every crossing lies on the
    // grid, so that a division never moves a curve and the result can be checked exactly.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> coordinate(0, 40);
    std::uniform_int_distribution<int> length(1, 15);
    const TXY directions[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 300; ++i) {
        const TXY a{coordinate(random), coordinate(random)};
        const TXY d = directions[random() % std::size(directions)];
        const int n = length(random);
        AddLine(Geometry, a, {a.first + n * d.first, a.second + n * d.second});
    }
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    // Every pair, by a plain scan.
    TDGeometryPoint crossing;
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        const TDGeometryCurve& a = *Geometry.GetCurve(i);
        ASSERT_TRUE(a.CheckPoints(nullptr, i));
        for (std::int32_t j = i + 1; j <= Geometry.CurveCount(); ++j) {
            const TDGeometryCurve& b = *Geometry.GetCurve(j);
            ASSERT_FALSE(IntersectCurves(a, b, crossing)) << i << " and " << j;
            ASSERT_FALSE(a.SameCurve(b)) << i << " and " << j;
            if (a.Slope() == b.Slope()) {
                ASSERT_FALSE(a.Overlaps(b)) << i << " and " << j;
            }
        }
    }
}

// A fingerprint of the points (by position) and of the curves (by the numbers of their points),
// in their order.
std::uint64_t Fingerprint(const TDGeometry& G)
{
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](std::int64_t V) {
        for (int k = 0; k < 8; ++k) {
            hash ^= static_cast<std::uint64_t>(V >> (8 * k)) & 0xFF;
            hash *= 1099511628211ULL;
        }
    };
    mix(G.PointCount());
    for (std::int32_t i = 1; i <= G.PointCount(); ++i) {
        mix(std::llround(G.GetPoint(i)->X() * 1000));
        mix(std::llround(G.GetPoint(i)->Y() * 1000));
    }
    mix(G.CurveCount());
    for (std::int32_t i = 1; i <= G.CurveCount(); ++i) {
        mix(G.IndexOfPoint(G.GetCurve(i)->Point1()));
        mix(G.IndexOfPoint(G.GetCurve(i)->Point2()));
    }
    return hash;
}

// Curves of every direction on a grid of 0.37 (crossings off the grid of the co-ordinates),
// some of them twice, one way and the other; Far moves every ninth curve beyond the reach of
// any grid of positions.
void BuildTangle(TDGeometry& G, std::uint32_t Seed, bool Far)
{
    std::mt19937 random(Seed);
    const int directions[6][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}};
    std::string error;
    for (int i = 0; i < 250; ++i) {
        const auto* d = directions[random() % 6];
        double x1 = 0.37 * static_cast<double>(random() % 41);
        const double y1 = 0.37 * static_cast<double>(random() % 41);
        const int n = 1 + static_cast<int>(random() % 15);
        double x2 = x1 + 0.37 * n * d[0];
        const double y2 = y1 + 0.37 * n * d[1];
        if (Far && i % 9 == 4) {
            x1 -= 3e12;
            x2 -= 3e12;
        }
        ASSERT_TRUE(AddCurveByCoordinates(G, error, x1, x2, y1, y2)) << error;
        if (i % 7 == 3) {
            ASSERT_TRUE(AddCurveByCoordinates(G, error, x2, x1, y2, y1)) << error;
        }
    }
}

// The order of the curves and points that the division leaves is what the later steps and the
// outputs see: the division finds near curves through a grid of its own and many divisions change
// it, yet every tangle must come out as the plain scan of every later curve made it. These
// fingerprints are of that scan's results.
TEST_F(GeometryUtilsTest, PrepareDividesTanglesInTheOrderOfAPlainScan)
{
    struct Case {
        std::uint32_t Seed;
        bool Far;
        bool Line;
        std::int32_t Curves;
        std::int32_t Points;
        std::uint64_t Print;
    };
    const Case cases[] = {
        {3, false, false, 1083, 811, 0x83b2af4f7b04cac9ULL},
        {3, false, true, 1086, 815, 0x2b041accd842c62eULL},
        {3, true, false, 973, 788, 0x598b25b79f1a71cdULL},
        {3, true, true, 976, 792, 0x3a694b4ad5ed3f44ULL},
        {29, false, false, 1103, 827, 0x3d8f8cb8a5076a5dULL},
        {29, false, true, 1107, 831, 0xb94f8944bab02e28ULL},
        {29, true, false, 979, 794, 0x9734d9c83863c03fULL},
        {29, true, true, 983, 798, 0xcae0bcb1edf6c6e1ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << c.Seed << (c.Far ? ", far" : "") << (c.Line ? ", PL-line" : ""));
        TDGeometry g;
        BuildTangle(g, c.Seed, c.Far);
        if (c.Line) {
            ASSERT_TRUE(AddPLLineThrough(g, {{0, 5.55}, {7.4, 6.29}, {14.8, 2.22}, {20, 5.55}}));
        }
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        EXPECT_EQ(g.CurveCount(), c.Curves);
        EXPECT_EQ(g.PointCount(), c.Points);
        EXPECT_EQ(g.PLLineCount(), c.Line ? 1 : 0);
        EXPECT_EQ(Fingerprint(g), c.Print);
    }
}

// Few crossings among many curves, as where a surface line crosses the layer lines of a profile:
// after the first divisions, the later curves must find the pieces as well as the curves that did
// not change, and come out in the order of the plain scan. The most crossings change more curves
// than the division follows one by one. These fingerprints are of that scan's results.
TEST_F(GeometryUtilsTest, PrepareDividesAFewCrossingsAmongManyCurvesInTheOrderOfAPlainScan)
{
    struct Case {
        int Crossings;
        std::int32_t Curves;
        std::uint64_t Print;
    };
    const Case cases[] = {
        {1, 268, 0x976fd9cb946933edULL},
        {3, 282, 0x65ae69fac429964fULL},
        {12, 353, 0x5359d31c6e803169ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Crossings << " upright curves");
        TDGeometry g;
        // The upright curves first, each across the level lines at 4 and 5.
        for (int k = 0; k < c.Crossings; ++k) {
            const double x = 2.5 + 3.1 * k;
            AddLine(g, {x + 0.1, 3.3}, {x - 0.2, 5.6});
        }
        for (int k = 1; k <= 30; ++k) AddLine(g, {0, k}, {40, k});
        // Short level curves between the lines near the crossings, some across the upright ones.
        std::mt19937 random(7);
        for (int i = 0; i < 200; ++i) {
            const double x = 0.1 * static_cast<double>(random() % 395);
            const double y = 3.5 + static_cast<double>(random() % 3);
            AddLine(g, {x, y}, {x + 0.3, y});
        }
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        EXPECT_EQ(g.CurveCount(), c.Curves);
        EXPECT_EQ(Fingerprint(g), c.Print) << std::hex << Fingerprint(g);
        TDGeometryPoint crossing;
        for (std::int32_t i = 1; i <= g.CurveCount(); ++i)
            for (std::int32_t j = i + 1; j <= g.CurveCount(); ++j)
                ASSERT_FALSE(IntersectCurves(*g.GetCurve(i), *g.GetCurve(j), crossing)) << i << " and " << j;
    }
}

// Everything the division leaves, element by element: the points with their use, the curves by
// the numbers of their points, the PL-lines by the numbers of their curves.
::testing::AssertionResult SameElements(const TDGeometry& A, const TDGeometry& B)
{
    if (A.PointCount() != B.PointCount())
        return ::testing::AssertionFailure() << A.PointCount() << " points against " << B.PointCount();
    for (std::int32_t i = 1; i <= A.PointCount(); ++i) {
        const TDGeometryPoint& p = *A.GetPoint(i);
        const TDGeometryPoint& q = *B.GetPoint(i);
        if (p.X() != q.X() || p.Y() != q.Y() || p.Z() != q.Z() || p.UseKind != q.UseKind)
            return ::testing::AssertionFailure() << "point " << i << " (" << p.X() << ", " << p.Y()
                                                 << ") against (" << q.X() << ", " << q.Y() << ")";
    }
    if (A.CurveCount() != B.CurveCount())
        return ::testing::AssertionFailure() << A.CurveCount() << " curves against " << B.CurveCount();
    for (std::int32_t i = 1; i <= A.CurveCount(); ++i) {
        const TDGeometryCurve& c = *A.GetCurve(i);
        const TDGeometryCurve& d = *B.GetCurve(i);
        if (A.IndexOfPoint(c.Point1()) != B.IndexOfPoint(d.Point1()) ||
            A.IndexOfPoint(c.Point2()) != B.IndexOfPoint(d.Point2()))
            return ::testing::AssertionFailure() << "curve " << i << " differs";
    }
    if (A.PLLineCount() != B.PLLineCount()) return ::testing::AssertionFailure() << "PL-line count differs";
    for (std::int32_t k = 1; k <= A.PLLineCount(); ++k) {
        const auto a = A.GetPLLine(k)->Curves();
        const auto b = B.GetPLLine(k)->Curves();
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "PL-line " << k << " differs";
        for (std::size_t n = 0; n < a.size(); ++n)
            if (A.IndexOfCurve(a[n]) != B.IndexOfCurve(b[n]))
                return ::testing::AssertionFailure() << "PL-line " << k << " differs at curve " << n + 1;
    }
    return ::testing::AssertionSuccess();
}

// A division after one that changed nothing tests only what changed since; whatever changed, it
// must leave what a division of a fresh copy leaves, and keep its record only where it divided
// nothing.
TEST_F(GeometryUtilsTest, PrepareDividesALatticeOfLongCurvesIntoUnitPieces)
{
    // Long curves cover many cells of the search grid, and each crosses every curve across it:
    // no pair may be missed, and the copies of curves laid the other way round go first. Each
    // division adds entries to the grid, which is laid anew many times over.
    constexpr int lines = 12;
    for (int k = 1; k <= lines; ++k) {
        AddLine(Geometry, {0, k}, {lines + 1, k});
        AddLine(Geometry, {k, 0}, {k, lines + 1});
    }
    int copies = 0;
    for (int k = 1; k <= lines; k += 3, ++copies) AddLine(Geometry, {lines + 1, k}, {0, k});
    std::string error;
    ASSERT_TRUE(PrepareCurves(Geometry, error)) << error;
    ASSERT_EQ(Geometry.CurveCount(), 2 * lines * (lines + 1));
    TDGeometryPoint crossing;
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        const TDGeometryCurve& a = *Geometry.GetCurve(i);
        EXPECT_EQ(a.Length(), 1.0) << i;
        for (std::int32_t j = i + 1; j <= Geometry.CurveCount(); ++j) {
            ASSERT_FALSE(IntersectCurves(a, *Geometry.GetCurve(j), crossing)) << i << " and " << j;
            ASSERT_FALSE(a.SameCurve(*Geometry.GetCurve(j))) << i << " and " << j;
        }
    }
    // The ends of the copies stay, unused; all in the order of the plain scan.
    EXPECT_EQ(Geometry.PointCount(), lines * lines + 4 * lines + 2 * copies);
    EXPECT_EQ(Fingerprint(Geometry), 0x714130db2532a8faULL) << std::hex << Fingerprint(Geometry);
}

// Many short curves make the cells of the search grid small, so that two long curves first share
// a cell far from where either starts, or where only one of them starts in one direction: the
// pair must be found all the same, and the crossing divided.
TEST_F(GeometryUtilsTest, PrepareFindsTheCrossingOfTwoLongCurvesAmongManyShortOnes)
{
    struct Case {
        const char* Name;
        TXY A1, A2, B1, B2;
    };
    const Case cases[] = {
        {"level and upright, across the middle of both", {0, 5}, {20, 5}, {10, 0}, {10, 20}},
        {"level and upright, near where the level starts", {0, 5}, {20, 5}, {0.5, 0}, {0.5, 20}},
        {"level and upright, near where the upright starts", {0, 0.5}, {20, 0.5}, {10, 0}, {10, 20}},
        {"two diagonals", {0, 0}, {20, 20}, {0, 20}, {20, 0}},
        {"a long level and a short upright", {0, 5}, {20, 5}, {13.4, 4.9}, {13.4, 5.1}},
        {"a long upright and a short level", {7.3, 0}, {7.3, 20}, {7.2, 11.6}, {7.4, 11.6}},
    };
    constexpr int shortCurves = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDGeometry g;
        for (int i = 0; i < shortCurves; ++i) {
            const double x = 30 + 0.1 * (i % 60);
            const double y = 0.5 * (i / 60);
            AddLine(g, {x, y}, {x + 0.05, y});
        }
        AddLine(g, c.A1, c.A2);
        AddLine(g, c.B1, c.B2);
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        ASSERT_EQ(g.CurveCount(), shortCurves + 4);
        TDGeometryPoint crossing;
        for (std::int32_t i = 1; i <= g.CurveCount(); ++i)
            for (std::int32_t j = i + 1; j <= g.CurveCount(); ++j)
                ASSERT_FALSE(IntersectCurves(*g.GetCurve(i), *g.GetCurve(j), crossing)) << i << " and " << j;
    }
}

// Long level curves make the cells of the search grid wide, so that many short curves start in
// one cell: every crossing and every copy among them must be found whatever the order of the
// curves, along the line of them, against it or at random.
TEST_F(GeometryUtilsTest, PrepareFindsTheCrossingsAndCopiesAmongManyShortCurvesInOneCell)
{
    enum class TOrder { Along, Against, Random };
    const std::pair<TOrder, const char*> orders[] = {
        {TOrder::Along, "along"}, {TOrder::Against, "against"}, {TOrder::Random, "at random"}};
    constexpr int longCurves = 10;
    constexpr int crosses = 40;
    for (const auto& [order, name] : orders) {
        SCOPED_TRACE(name);
        TDGeometry g;
        for (int k = 1; k <= longCurves; ++k) AddLine(g, {0, -k}, {100, -k});
        std::vector<int> places(crosses);
        for (int i = 0; i < crosses; ++i)
            places[static_cast<std::size_t>(i)] = order == TOrder::Against ? crosses - 1 - i : i;
        if (order == TOrder::Random) std::shuffle(places.begin(), places.end(), std::mt19937(11));
        // Two short curves that cross halfway, the second ones in the other order, and for every
        // fifth a copy of the first laid the other way.
        const auto at = [](int Place) { return 30 + 0.5 * Place; };
        for (const int place : places) AddLine(g, {at(place), 0.4}, {at(place) + 0.2, 0.6});
        for (auto place = places.rbegin(); place != places.rend(); ++place)
            AddLine(g, {at(*place), 0.6}, {at(*place) + 0.2, 0.4});
        int copies = 0;
        for (const int place : places) {
            if (place % 5 != 2) continue;
            AddLine(g, {at(place) + 0.2, 0.6}, {at(place), 0.4});
            ++copies;
        }
        ASSERT_EQ(g.CurveCount(), longCurves + 2 * crosses + copies);
        std::string error;
        ASSERT_TRUE(PrepareCurves(g, error)) << error;
        EXPECT_EQ(g.CurveCount(), longCurves + 4 * crosses);
        TDGeometryPoint crossing;
        for (std::int32_t i = 1; i <= g.CurveCount(); ++i) {
            for (std::int32_t j = i + 1; j <= g.CurveCount(); ++j) {
                ASSERT_FALSE(IntersectCurves(*g.GetCurve(i), *g.GetCurve(j), crossing)) << i << " and " << j;
                ASSERT_FALSE(g.GetCurve(i)->SameCurve(*g.GetCurve(j))) << i << " and " << j;
            }
        }
    }
}

TEST_F(GeometryUtilsTest, PrepareAfterAQuietPrepareLeavesWhatAFreshOneLeaves)
{
    const auto point = [](TDGeometry& G, std::int32_t Curve) { return G.GetCurve(Curve)->Point2(); };
    const auto add = [](TDGeometry& G, TXY From, TXY To) { ASSERT_TRUE(AddCurveBetween(G, From, To)); };
    struct Case {
        const char* Name;
        std::function<void(TDGeometry&)> Change;
        // Whether the division after the change divides overlaps or crossings, in the tangle
        // near by and in the one with far curves.
        bool Divides;
        bool DividesFar;
    };
    const Case cases[] = {
        {"nothing", [](TDGeometry&) {}, false, false},
        {"a point moved across curves", [&](TDGeometry& G) { point(G, 40)->SetX(point(G, 40)->X() + 2.01); },
         true, true},
        {"the last curve's end moved across curves",
         [&](TDGeometry& G) { point(G, G.CurveCount())->SetY(point(G, G.CurveCount())->Y() + 2.01); }, true,
         false},
        {"a point moved by a hair", [&](TDGeometry& G) { point(G, 41)->SetY(point(G, 41)->Y() + 0.001); },
         false, false},
        {"a curve turned to another point",
         [](TDGeometry& G) { G.GetCurve(12)->SetPoint(2, G.GetCurve(500)->Point2()); }, true, true},
        {"a crossing curve added",
         [&](TDGeometry& G) {
             add(G, {0.1, 0.2}, {14.9, 15.1});
         },
         true, true},
        {"a curve added along another",
         [&](TDGeometry& G) {
             const TDGeometryCurve& c = *G.GetCurve(60);
             add(G, {c.Point1()->X(), c.Point1()->Y()},
                 {2 * c.Point2()->X() - c.Point1()->X(), 2 * c.Point2()->Y() - c.Point1()->Y()});
         },
         true, true},
        {"an equal curve put first",
         [](TDGeometry& G) {
             TDGeometryCurve copy;
             copy.AddPoint(G.GetCurve(50)->Point2());
             copy.AddPoint(G.GetCurve(50)->Point1());
             ASSERT_TRUE(G.InsertCurve(1, copy));
         },
         false, false},
        {"an end put on the other's place", [](TDGeometry& G) { G.GetCurve(30)->SwapPoints(); }, false,
         false},
        {"a curve made a point", [](TDGeometry& G) { G.GetCurve(31)->SetPoint(2, G.GetCurve(31)->Point1()); },
         false, false},
        {"the PL-line deleted", [](TDGeometry& G) { G.DeletePLLine(1); }, true, true},
        // Its points stay PL-line points.
        {"a curve taken off the PL-line", [](TDGeometry& G) { G.GetPLLine(1)->DeleteCurve(1); }, true, true},
        {"a PL-line added",
         [](TDGeometry& G) {
             ASSERT_TRUE(AddPLLineThrough(G, {{0, 3.3}, {20, 7.7}}));
         },
         false, false},
        {"a point taken for a PL-line point",
         [&](TDGeometry& G) {
             point(G, 70)->UseKind = PointUsePLLine;
             point(G, 71)->UseKind = PointUsePLLine;
         },
         true, true},
        {"a point raised", [&](TDGeometry& G) { point(G, 72)->SetZ(4.0); }, true, false},
        {"a curve deleted", [](TDGeometry& G) { G.DeleteCurve(77); }, false, false},
        {"a run of curves deleted",
         [](TDGeometry& G) {
             for (int k = 0; k < 40; ++k) G.DeleteCurve(100);
         },
         false, false},
        {"far curves put in and added",
         [](TDGeometry& G) {
             for (int k = 0; k < 5; ++k) {
                 const TLooseCurve far({100.0 + k, 50.0}, {100.5 + k, 50.0});
                 ASSERT_TRUE(G.InsertCurve(200, far.Curve));
             }
             ASSERT_TRUE(AddCurveBetween(G, {-50, -50}, {-40, -50}));
         },
         false, false},
        {"many far curves put in",
         [](TDGeometry& G) {
             for (int k = 0; k < 300; ++k) {
                 const TLooseCurve far({100.0 + k, 60.0 + k % 3}, {100.5 + k, 60.0 + k % 3});
                 ASSERT_TRUE(G.InsertCurve(10 + 2 * (k % 100), far.Curve));
             }
         },
         false, false},
        {"every point moved",
         [](TDGeometry& G) {
             for (std::int32_t i = 1; i <= G.PointCount(); ++i)
                 G.GetPoint(i)->SetX(G.GetPoint(i)->X() + 0.37);
         },
         true, true},
    };
    for (const bool far : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << (far ? ", far" : ""));
            TDGeometry g;
            BuildTangle(g, 3, far);
            ASSERT_TRUE(AddPLLineThrough(g, {{0, 5.55}, {7.4, 6.29}, {14.8, 2.22}, {20, 5.55}}));
            std::string error;
            // Rounded crossings may cross again: a few divisions until one changes nothing.
            for (int k = 0; k < 6 && !g.DivisionRecord; ++k) ASSERT_TRUE(PrepareCurves(g, error)) << error;
            ASSERT_NE(g.DivisionRecord, nullptr);
            c.Change(g);
            const std::unique_ptr<TDGeometry> fresh = TDGeometry::CreateCopy(&g);
            ASSERT_EQ(fresh->DivisionRecord, nullptr);
            const bool done = PrepareCurves(g, error);
            std::string freshError;
            EXPECT_EQ(PrepareCurves(*fresh, freshError), done);
            EXPECT_EQ(error, freshError);
            EXPECT_TRUE(SameElements(g, *fresh));
            EXPECT_EQ(g.DivisionRecord == nullptr, far ? c.DividesFar : c.Divides);
            // Once more, on what both left.
            ASSERT_TRUE(PrepareCurves(g, error)) << error;
            ASSERT_TRUE(PrepareCurves(*fresh, error)) << error;
            EXPECT_TRUE(SameElements(g, *fresh));
        }
    }
}

// A point that only curves start from is read at their first ends alone: raised there, it is
// noticed as well.
TEST_F(GeometryUtilsTest, PrepareAfterAQuietPrepareNoticesARaisedFork)
{
    TDGeometry g;
    ASSERT_TRUE(AddCurveBetween(g, {0, 0}, {10, 0}));
    TDGeometryPoint* fork = g.GetCurve(1)->Point1();
    for (const TXY& to : {TXY{10, 5}, TXY{10, -5}}) {
        ASSERT_TRUE(AddCurveBetween(g, {0, 0}, to));
        ASSERT_EQ(g.GetCurve(g.CurveCount())->Point1(), fork);
    }
    std::string error;
    ASSERT_TRUE(PrepareCurves(g, error)) << error;
    ASSERT_NE(g.DivisionRecord, nullptr);
    fork->SetZ(4.0);
    const std::unique_ptr<TDGeometry> fresh = TDGeometry::CreateCopy(&g);
    ASSERT_TRUE(PrepareCurves(*fresh, error)) << error;
    ASSERT_EQ(fresh->DivisionRecord, nullptr);
    ASSERT_TRUE(PrepareCurves(g, error)) << error;
    EXPECT_EQ(g.DivisionRecord, nullptr);
    EXPECT_TRUE(SameElements(g, *fresh));
}

// --- Generating layers ----------------------------------------------------------------------

TEST_F(GeometryUtilsTest, LevelLinesBecomeBoundariesBottomUpWithUndeterminedLayers)
{
    AddLine(Geometry, {0, 10}, {100, 10});
    AddLine(Geometry, {0, -5}, {100, -5});
    AddLine(Geometry, {0, 2}, {100, 2});
    for (const bool levelLines : {false, true}) {
        SCOPED_TRACE(levelLines);
        std::string error;
        ASSERT_TRUE(GenerateLayers(Geometry, levelLines, error)) << error;
        EXPECT_TRUE(
            HasBoundaries(Geometry, {{{0, -5}, {100, -5}}, {{0, 2}, {100, 2}}, {{0, 10}, {100, 10}}}));
        EXPECT_THAT(LayerNames(Geometry), ElementsAre("Undetermined", "Undetermined"));
    }
    const TLanguageGuard dutch(LanguageDutch);
    std::string error;
    ASSERT_TRUE(GenerateLayers(Geometry, false, error)) << error;
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("Onbepaald", "Onbepaald"));
}

TEST_F(GeometryUtilsTest, AProfileOfLevelLinesGivesItsLayersFromTheBottomLevelUp)
{
    // As a profile adds them: the bottom level first, then each layer's top from the top down.
    for (const double level : {-10.0, 2.0, -1.0, -5.0}) AddLine(Geometry, {0, level}, {100, level});
    std::string error;
    ASSERT_TRUE(GenerateLayers(Geometry, true, error)) << error;
    EXPECT_TRUE(HasBoundaries(
        Geometry, {{{0, -10}, {100, -10}}, {{0, -5}, {100, -5}}, {{0, -1}, {100, -1}}, {{0, 2}, {100, 2}}}));
    EXPECT_TRUE(NoFreeCurve(Geometry));
}

TEST_F(GeometryUtilsTest, TheLevelWalkGoesBackToTheLastLevelCurveThatIsNotTheHighest)
{
    // The line at -3 is divided at 50, where the stepped line's last level curve starts higher:
    // the level walk goes back to the -3 line's first curve, and later past the stepped line's
    // last curve (nothing else starts at its X then) to its first.
    const std::vector<std::vector<TXY>> lines{{{0, -10}, {100, -10}},
                                              {{0, -3}, {50, -3}, {100, -3}},
                                              {{0, 0}, {40, 0}, {50, -2}, {100, -2}},
                                              {{0, 5}, {100, 5}}};
    for (const bool levelLines : {true, false}) {
        SCOPED_TRACE(levelLines);
        TDGeometry g;
        for (const auto& line : lines)
            for (std::size_t k = 1; k < line.size(); ++k) AddLine(g, line[k - 1], line[k]);
        std::string error;
        ASSERT_TRUE(GenerateLayers(g, levelLines, error)) << error;
        EXPECT_TRUE(HasBoundaries(g, lines));
        EXPECT_TRUE(NoFreeCurve(g));
    }
}

TEST_F(GeometryUtilsTest, ADanglingCurveIsInNoBoundary)
{
    AddLine(Geometry, {0, -10}, {100, -10});
    AddLine(Geometry, {0, 0}, {100, 0});
    AddLine(Geometry, {30, 0}, {50, 3});
    AddLine(Geometry, {0, 10}, {100, 10});
    std::string error;
    ASSERT_TRUE(GenerateLayers(Geometry, false, error)) << error;
    EXPECT_TRUE(
        HasBoundaries(Geometry, {{{0, -10}, {100, -10}}, {{0, 0}, {30, 0}, {100, 0}}, {{0, 10}, {100, 10}}}));
    std::int32_t free = 0;
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i)
        free += Geometry.IsCurveFree(Geometry.GetCurve(i));
    EXPECT_EQ(free, 1);
}

TEST_F(GeometryUtilsTest, AnEndWithoutANumberForACoOrdinateJoinsNoCurve)
{
    // The middle line's curves share their point at x = 50, as the geometry resolves them: where
    // that point has no number for one co-ordinate it is not the same point as itself, and the
    // line drops out whichever co-ordinate it is.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* What;
        void (TDGeometryPoint::*Set)(double);
        double Value;
        std::size_t Boundaries;
    };
    const Case cases[] = {
        {"all numbers", &TDGeometryPoint::SetZ, 1.0, 3}, {"Z not a number", &TDGeometryPoint::SetZ, nan, 2},
        {"Z infinite", &TDGeometryPoint::SetZ, -inf, 2}, {"Y not a number", &TDGeometryPoint::SetY, nan, 2},
        {"Y infinite", &TDGeometryPoint::SetY, inf, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        ASSERT_TRUE(AddCurveBetween(g, {0, -10}, {100, -10}));
        ASSERT_TRUE(AddCurveBetween(g, {0, 0}, {50, 0}));
        ASSERT_TRUE(AddCurveBetween(g, {50, 0}, {100, 0}));
        ASSERT_TRUE(AddCurveBetween(g, {0, 10}, {100, 10}));
        g.XMin = 0;
        g.XMax = 100;
        TDGeometryPoint* shared = g.GetCurve(2)->Point2();
        ASSERT_EQ(shared, g.GetCurve(3)->Point1());
        (shared->*c.Set)(c.Value);
        std::string error;
        ASSERT_TRUE(GenerateLayers(g, false, error)) << error;
        const auto boundaries = Boundaries(g);
        ASSERT_EQ(boundaries.size(), c.Boundaries);
        EXPECT_TRUE(SamePositions(boundaries.front(), {{0, -10}, {100, -10}}));
        EXPECT_TRUE(SamePositions(boundaries.back(), {{0, 10}, {100, 10}}));
    }
}

TEST_F(GeometryUtilsTest, TheWalkOfAGeneralGeometry)
{
    struct Case {
        const char* What;
        std::vector<std::vector<TXY>> Lines;
        std::vector<std::vector<TXY>> Expected;
    };
    const std::vector<TXY> bottom{{0, -10}, {100, -10}};
    const std::vector<TXY> narrowBottom{{0, -10}, {20, -10}};
    const Case cases[] = {
        {"a dike on a sand top",
         {bottom, {{0, 0}, {100, 0}}, {{0, 0}, {40, 0}, {50, 5}, {60, 5}, {70, 0}, {100, 0}}},
         {bottom,
          {{0, 0}, {40, 0}, {70, 0}, {100, 0}},
          {{0, 0}, {40, 0}, {50, 5}, {60, 5}, {70, 0}, {100, 0}}}},
        {"two lenses side by side, the last first",
         {bottom, {{0, 0}, {100, 0}}, {{10, 0}, {15, 2}, {20, 0}}, {{60, 0}, {65, 3}, {70, 0}}},
         {bottom,
          {{0, 0}, {10, 0}, {20, 0}, {60, 0}, {70, 0}, {100, 0}},
          {{0, 0}, {10, 0}, {20, 0}, {60, 0}, {65, 3}, {70, 0}, {100, 0}},
          {{0, 0}, {10, 0}, {15, 2}, {20, 0}, {60, 0}, {65, 3}, {70, 0}, {100, 0}}}},
        {"a lens inside a lens",
         {bottom, {{0, 0}, {100, 0}}, {{20, 0}, {30, 6}, {70, 6}, {80, 0}}, {{40, 0}, {50, 2}, {80, 0}}},
         {bottom,
          {{0, 0}, {20, 0}, {40, 0}, {80, 0}, {100, 0}},
          {{0, 0}, {20, 0}, {40, 0}, {50, 2}, {80, 0}, {100, 0}},
          {{0, 0}, {20, 0}, {30, 6}, {70, 6}, {80, 0}, {100, 0}}}},
        {"a layer that wedges out on the left and follows the one below",
         {bottom, {{0, 0}, {30, 0}, {60, 0}, {100, 0}}, {{0, 4}, {30, 0}}},
         {bottom, {{0, 0}, {30, 0}, {60, 0}, {100, 0}}, {{0, 4}, {30, 0}, {60, 0}, {100, 0}}}},
        {"a layer that leaves the one below and ends higher on the right",
         {bottom, {{0, 0}, {50, 0}, {100, 0}}, {{50, 0}, {100, 4}}},
         {bottom, {{0, 0}, {50, 0}, {100, 0}}, {{0, 0}, {50, 0}, {100, 4}}}},
        {"a step up, its vertical stored downwards",
         {narrowBottom, {{0, 3}, {10, 3}, {20, 3}}, {{10, 5}, {10, 3}}, {{10, 5}, {20, 5}}},
         {narrowBottom, {{0, 3}, {10, 3}, {20, 3}}, {{0, 3}, {10, 3}, {10, 5}, {20, 5}}}},
        {"a step down, its vertical stored upwards",
         {bottom, {{0, 0}, {100, 0}}, {{0, 5}, {50, 5}}, {{50, 3}, {50, 5}}, {{50, 3}, {100, 3}}},
         {bottom, {{0, 0}, {100, 0}}, {{0, 5}, {50, 5}, {50, 3}, {100, 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        for (const auto& line : c.Lines)
            for (std::size_t k = 1; k < line.size(); ++k) AddLine(g, line[k - 1], line[k]);
        g.XMax = c.Expected.front().back().first;
        std::string error;
        ASSERT_TRUE(GenerateLayers(g, false, error)) << error;
        EXPECT_TRUE(HasBoundaries(g, c.Expected));
        EXPECT_TRUE(NoFreeCurve(g));
        for (std::int32_t i = 0; i < g.BoundaryCount(); ++i) EXPECT_TRUE(g.GetBoundary(i)->IsValid()) << i;
    }
}

// Lines across from x = 0 to 50 over a level bottom, from column to column level or sloped,
// with now and then a vertical step stored upwards or downwards: they cross, overlap along the
// verticals and share stretches.
std::vector<std::pair<TXY, TXY>> RandomSteps(std::mt19937& Random)
{
    std::vector<std::pair<TXY, TXY>> curves{{{0, -10}, {50, -10}}};
    std::uniform_int_distribution<int> height(-8, 8);
    std::uniform_int_distribution<int> choice(0, 3);
    const int lines = 2 + choice(Random);
    for (int l = 0; l < lines; ++l) {
        double y = height(Random);
        for (int x = 0; x < 50; x += 10) {
            const double next = choice(Random) == 0 ? height(Random) : y;
            curves.push_back({{x, y}, {x + 10, next}});
            y = next;
            if (x + 10 == 50 || choice(Random) != 0) continue;
            const double to = height(Random);
            if (to == y) continue;
            if (choice(Random) < 2)
                curves.push_back({{x + 10, y}, {x + 10, to}});
            else
                curves.push_back({{x + 10, to}, {x + 10, y}});
            y = to;
        }
    }
    return curves;
}

// The layers of the same curves, once with their points shared as the geometry resolves them and
// once with a point of its own at every end.
void GeometryUtilsTest::ExpectTheSameWalkSharedAndLoose(const std::vector<std::pair<TXY, TXY>>& Curves,
                                                        bool LevelLines, bool CompareValidity)
{
    TDGeometry shared, loose;
    for (const auto& [from, to] : Curves) {
        ASSERT_TRUE(AddCurveBetween(shared, from, to));
        AddLine(loose, from, to);
    }
    if (CompareValidity) {
        ASSERT_LT(shared.PointCount(), loose.PointCount());
    }
    for (TDGeometry* g : {&shared, &loose}) {
        g->XMin = 0;
        g->XMax = 50;
        std::string error;
        ASSERT_TRUE(GenerateLayers(*g, LevelLines, error)) << error;
    }
    EXPECT_TRUE(HasBoundaries(shared, Boundaries(loose)));
    EXPECT_EQ(LayerNames(shared), LayerNames(loose));
    if (!CompareValidity) return;
    for (std::int32_t i = 0; i < std::min(shared.BoundaryCount(), loose.BoundaryCount()); ++i)
        EXPECT_EQ(shared.GetBoundary(i)->IsValid(), loose.GetBoundary(i)->IsValid()) << i;
}

TEST_F(GeometryUtilsTest, TheWalkGivesTheSameLayersWhetherTheCurvesShareTheirPointsOrNot)
{
    // Shared points (as the geometry resolves them) are walked by their objects, loose ones by
    // position after their merge; verticals that a later walk turns must leave earlier
    // boundaries repaired.
    std::mt19937 random(20261228);
    for (int round = 0; round < 150; ++round) {
        const auto curves = RandomSteps(random);
        for (const bool levelLines : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << (levelLines ? ", level lines" : ""));
            ExpectTheSameWalkSharedAndLoose(curves, levelLines, true);
        }
    }
}

TEST_F(GeometryUtilsTest, TheWalkDropsTheSameDeadEndsWhetherTheCurvesShareTheirPointsOrNot)
{
    // Stubs off the lines, some of them chains that end short of the right limit or come in from
    // nowhere, some with a vertical at their far end: the filter takes them away one by one as
    // their neighbours go, by number where points are shared and by position where they are not.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> column(1, 4);
    std::uniform_int_distribution<int> height(-8, 8);
    std::uniform_int_distribution<int> choice(0, 3);
    for (int round = 0; round < 150; ++round) {
        auto curves = RandomSteps(random);
        const int stubs = 1 + choice(random);
        for (int s = 0; s < stubs; ++s) {
            double x = 10.0 * column(random);
            double y = height(random);
            const bool forward = choice(random) < 2;
            const int length = 1 + choice(random) % 2;
            for (int k = 0; k < length && x > 0 && x < 50; ++k) {
                const double next = height(random);
                if (forward) {
                    curves.push_back({{x, y}, {x + 5, next}});
                    x += 5;
                } else {
                    curves.push_back({{x - 5, next}, {x, y}});
                    x -= 5;
                }
                y = next;
            }
            const double to = height(random);
            if (choice(random) == 0 && to != y) curves.push_back({{x, y}, {x, to}});
        }
        for (const bool levelLines : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << (levelLines ? ", level lines" : ""));
            ExpectTheSameWalkSharedAndLoose(curves, levelLines, false);
        }
    }
}

TEST_F(GeometryUtilsTest, GeneratingLayersTwiceGivesTheSameBoundaries)
{
    BuildLayers(Geometry);
    std::string error;
    ASSERT_TRUE(GenerateLayers(Geometry, false, error)) << error;
    const auto first = Boundaries(Geometry);
    EXPECT_EQ(first.size(), 4u);
    ASSERT_TRUE(GenerateLayers(Geometry, false, error)) << error;
    EXPECT_TRUE(HasBoundaries(Geometry, first));
}

TEST_F(GeometryUtilsTest, ABottomOfTwoCurvesStartingLevelGetsAFlatBottomBelowIt)
{
    // The flat bottom 2 percent of the height (-2 .. 10) below the lowest point; the new bottom
    // layer has the name of the layer it was cut from, not the name for new layers.
    TDGeometry source;
    AddBoundaryThrough(source, {{0, -20}, {100, -20}});
    AddBoundaryThrough(source, {{0, 20}, {100, 20}});
    source.SetLayerMaterialName(1, "Clay");
    TDGeometry g;
    AddLine(g, {0, 0}, {50, 0});
    AddLine(g, {50, 0}, {100, -2});
    AddLine(g, {0, 10}, {100, 10});
    std::string error;
    ASSERT_TRUE(RegenerateGeometry(g, &source, "Dike", error)) << error;
    const double y = Rounded(-2 - 0.02 * 12);
    EXPECT_TRUE(HasBoundaries(g, {{{0, y}, {100, y}}, {{0, 0}, {50, 0}, {100, -2}}, {{0, 10}, {100, 10}}}));
    EXPECT_THAT(LayerNames(g), ElementsAre("Clay", "Clay"));
}

// The finder of the source's layers that the regeneration hands on answers as the source does;
// a source that is the geometry itself is copied within the regeneration, and none is handed on,
// nor for a source without layers.
TEST_F(GeometryUtilsTest, TheRegenerationHandsOnTheFinderOfTheSourceLayers)
{
    TDGeometry source;
    for (const double level : {-20.0, -5.0, 20.0}) AddBoundaryThrough(source, {{0, level}, {100, level}});
    source.SetLayerMaterialName(1, "Clay");
    source.SetLayerMaterialName(2, "Sand");
    TDGeometry g;
    AddLine(g, {0, 0}, {100, 0});
    AddLine(g, {0, 10}, {100, 10});
    std::string error;
    auto layers = std::make_unique<TDLayerFinder>(source);
    ASSERT_TRUE(RegenerateGeometry(g, &source, "Dike", error, layers)) << error;
    ASSERT_TRUE(layers);
    for (const TXY& p : std::vector<TXY>{{50, -10}, {50, 0}, {10, 15}, {90, 25}, {50, -30}, {-5, 0}})
        EXPECT_EQ(layers->LayerAt(p.first, p.second), source.GetLayerAt(p.first, p.second))
            << p.first << ", " << p.second;
    EXPECT_THAT(LayerNames(g), ElementsAre("Sand"));

    ASSERT_TRUE(RegenerateGeometry(g, &g, "Dike", error, layers)) << error;
    EXPECT_FALSE(layers);
    TDGeometry empty;
    layers = std::make_unique<TDLayerFinder>(source);
    ASSERT_TRUE(RegenerateGeometry(g, &empty, "Dike", error, layers)) << error;
    EXPECT_FALSE(layers);
}

TEST_F(GeometryUtilsTest, AGeometryWithoutPointsGivesNoBoundaryAndNoFailure)
{
    std::string error = "stale";
    EXPECT_TRUE(GenerateLayers(Geometry, false, error));
    EXPECT_EQ(error, "");
    EXPECT_LT(Geometry.BoundaryCount(), 1);
}

TEST_F(GeometryUtilsTest, PointsWithoutBoundariesFailInEveryLanguage)
{
    Geometry.AddPointXYZ(1, 1, 0);
    AddLine(Geometry, {20, 0}, {30, 5});
    for (const int language : {LanguageGerman, LanguageFrench, LanguageFifth, LanguageEnglish}) {
        const TLanguageGuard guard(language);
        std::string error;
        EXPECT_FALSE(GenerateLayers(Geometry, false, error));
        EXPECT_EQ(error, TextNoBoundaryCreated[LanguageEnglish]);
    }
    const TLanguageGuard dutch(LanguageDutch);
    std::string error;
    EXPECT_FALSE(GenerateLayers(Geometry, false, error));
    EXPECT_EQ(error, TextNoBoundaryCreated[LanguageDutch]);
}

TEST_F(GeometryUtilsTest, TheCapacitiesOfTheWalk)
{
    {
        SCOPED_TRACE("501 boundaries");
        TDGeometry g;
        for (int i = 0; i <= MaxGeometryBoundaries; ++i) AddLine(g, {0, i}, {100, i});
        std::string error;
        EXPECT_FALSE(GenerateLayers(g, false, error));
        EXPECT_EQ(error, "Maximum allowed number of boundaries has been reached.");
        EXPECT_EQ(g.BoundaryCount(), MaxGeometryBoundaries);
    }
    {
        SCOPED_TRACE("a boundary of 1001 curves");
        TDGeometry g;
        g.XMax = MaxBoundaryCurves + 1;
        for (int i = 0; i <= MaxBoundaryCurves; ++i) AddCurveBetween(g, {i, 0}, {i + 1, 0});
        std::string error;
        EXPECT_FALSE(GenerateLayers(g, false, error));
        EXPECT_EQ(error, "Maximum allowed number of lines per boundary has been reached.");
    }
}

TEST_F(GeometryUtilsTest, IntersectingALineLeavesThePLLinesWhole)
{
    AddBoundaryThrough(Geometry, {{0, 0}, {100, 0}});
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 3}, {100, 3}}));
    const std::int32_t curves = Geometry.CurveCount();
    const auto line = MakeChain({{50, -1}, {50, 5}});
    const std::unique_ptr<TDGeometryBoundary> chain = IntersectLineWithGeometry(*line, Geometry);
    ASSERT_TRUE(chain);
    EXPECT_EQ(PositionsOf(*chain), (std::vector<TXY>{{50, -1}, {50, 0}, {50, 5}}));
    EXPECT_EQ(Geometry.CurveCount(), curves + 1);
    EXPECT_EQ(Geometry.GetPLLine(1)->CurveCount(), 1);
    EXPECT_TRUE(Geometry.GetBoundary(0)->IsValid());
    EXPECT_EQ(Geometry.GetBoundary(0)->CurveCount(), 2);
}

// --- Cutting a geometry at a surface line ---------------------------------------------------

// Three layers between level boundaries at -10, -5, 0 and 2, with their soils.
void BuildThreeLayers(TDGeometry& G)
{
    for (const double level : {-10.0, -5.0, 0.0, 2.0}) AddBoundaryThrough(G, {{0, level}, {100, level}});
    G.SetLayerMaterialName(1, "Clay");
    G.SetLayerMaterialName(2, "Sand");
    G.SetLayerMaterialName(3, "Peat");
    G.GetBoundary(3)->PLLineAtTop = 1;
    G.GetBoundary(3)->PLLineAtBottom = 3;
}

const std::vector<TXY> DikeSurface{{0, 1}, {40, 1}, {50, 6}, {60, 6}, {70, 1}, {100, 1}};

TEST_F(GeometryUtilsTest, ALineGivenUpIsDividedAsACopyOfItWouldBe)
{
    // Through vertices on the curves (the crossing is a point of the line already), between
    // them, and with co-ordinates that a copy would round, which the line keeps to itself.
    struct Case {
        const char* What;
        std::vector<TXY> Line;
    };
    const Case cases[] = {
        {"crossings between vertices", {{0, 1}, {40, 1}, {50, 6}, {60, 6}, {70, 1}, {100, 1}}},
        {"vertices on the curves", {{0, 1}, {40, 1}, {42, 2}, {50, 6}, {60, 6}, {68, 2}, {70, 1}, {100, 1}}},
        {"beyond the kept co-ordinates", {{0, 1}, {40, 1}, {50, 6}, {60, 6}, {70, 1}, {3e9, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry copied;
        TDGeometry given;
        BuildThreeLayers(copied);
        BuildThreeLayers(given);
        auto stored = std::make_unique<TDStoredChain>();
        TDGeometryPoint* previous = nullptr;
        for (const TXY& p : c.Line) {
            TDGeometryPoint* point = stored->NewPoint(p.first, p.second, 0.0);
            if (previous) stored->AddCurve(stored->NewCurve(previous, point));
            previous = point;
        }
        const std::unique_ptr<TDGeometryBoundary> fromCopy = IntersectLineWithGeometry(*stored, copied);
        const TDGeometryBoundary* line = stored.get();
        const std::unique_ptr<TDGeometryBoundary> fromLine =
            IntersectLineWithGeometry(std::move(stored), given);
        ASSERT_TRUE(fromCopy);
        ASSERT_TRUE(fromLine);
        EXPECT_EQ(PositionsOf(*fromLine), PositionsOf(*fromCopy));
        // Divided once at each crossing, where the line had no point yet.
        std::vector<TXY> expected{{0, 1}, {40, 1}, {42, 2}, {50, 6}, {60, 6}, {68, 2}, {70, 1}};
        expected.push_back(c.Line.back());
        EXPECT_EQ(PositionsOf(*fromLine), expected);
        EXPECT_EQ(fromLine.get() == line, c.Line.back().first < 1e9);
        ASSERT_EQ(given.CurveCount(), copied.CurveCount());
        for (std::int32_t i = 1; i <= given.CurveCount(); ++i) {
            const TDGeometryCurve& a = *given.GetCurve(i);
            const TDGeometryCurve& b = *copied.GetCurve(i);
            EXPECT_EQ(a.Point1()->X(), b.Point1()->X()) << i;
            EXPECT_EQ(a.Point2()->X(), b.Point2()->X()) << i;
            EXPECT_EQ(a.Point2()->Y(), b.Point2()->Y()) << i;
        }
    }
    EXPECT_FALSE(IntersectLineWithGeometry(std::unique_ptr<TDStoredChain>(), Geometry));
}

// What the conversion does to fit a geometry under its surface line.
::testing::AssertionResult CutAtSurface(TDGeometry& G, const std::vector<TXY>& Surface,
                                        const std::string& Material)
{
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&G);
    auto line = std::make_unique<TDGeometryBoundary>();
    TDGeometryPoint* previous = nullptr;
    for (const TXY& p : Surface) {
        TDGeometryPoint* point = line->OwnPoint(std::make_unique<TDGeometryPoint>(p.first, p.second, 0));
        if (previous) {
            TDGeometryCurve* curve = line->OwnCurve(std::make_unique<TDGeometryCurve>());
            curve->AddPoint(previous);
            curve->AddPoint(point);
            line->AddCurve(curve);
        }
        previous = point;
    }
    const std::unique_ptr<TDGeometryBoundary> chain = IntersectLineWithGeometry(*line, G);
    if (!chain) return ::testing::AssertionFailure() << "no intersected chain";
    if (!G.AddBoundary(*chain)) return ::testing::AssertionFailure() << "the chain is not added";
    std::string error;
    if (!PrepareCurves(G, error)) return ::testing::AssertionFailure() << "prepare: " << error;
    if (!RemoveCurvesAboveLine(*chain, G, error) || !error.empty())
        return ::testing::AssertionFailure() << error;
    if (!RegenerateGeometry(G, copy.get(), Material, error))
        return ::testing::AssertionFailure() << "regenerate: " << error;
    G.DeleteUnusedPoints();
    TDGeometryBoundary::FreeCurvesAndPoints(chain.get());
    return ::testing::AssertionSuccess();
}

TEST_F(GeometryUtilsTest, IntersectingALineDividesItAndTheCurvesItCrosses)
{
    BuildThreeLayers(Geometry);
    const std::int32_t points = Geometry.PointCount();
    const auto line = MakeChain({{0, 1}, {40, 1}, {50, 6}, {60, 6}, {70, 1}, {100, 1}});
    const std::unique_ptr<TDGeometryBoundary> chain = IntersectLineWithGeometry(*line, Geometry);
    ASSERT_TRUE(chain);
    EXPECT_EQ(PositionsOf(*chain),
              (std::vector<TXY>{{0, 1}, {40, 1}, {42, 2}, {50, 6}, {60, 6}, {68, 2}, {70, 1}, {100, 1}}));
    // Consecutive curves share their point, and none is the line's or the geometry's.
    for (std::int32_t i = 1; i < chain->CurveCount(); ++i)
        EXPECT_EQ(chain->GetCurve(i)->Point2(), chain->GetCurve(i + 1)->Point1());
    for (const TDGeometryCurve* curve : chain->Curves()) {
        EXPECT_EQ(Geometry.IndexOfPoint(curve->Point1()), 0);
        EXPECT_EQ(line->IndexOfCurve(curve), 0);
    }
    EXPECT_EQ(Geometry.PointCount(), points + 2);
    EXPECT_TRUE(HasBoundaries(Geometry, {{{0, -10}, {100, -10}},
                                         {{0, -5}, {100, -5}},
                                         {{0, 0}, {100, 0}},
                                         {{0, 2}, {42, 2}, {68, 2}, {100, 2}}}));
}

// The line is tried only with the curves near each of its parts, in the order of their numbers;
// a division puts a curve in between, and the curves after it move up. Here the first part
// crosses the curve at X 7 before the one at X 3, many numbers later, and a zigzag crosses one
// curve again and again, each time the rest that the crossing before made.
TEST_F(GeometryUtilsTest, IntersectingALineFindsEveryCrossingAmongManyCurves)
{
    AddCurveBetween(Geometry, {7, -5}, {7, 5});
    for (int k = 0; k < 200; ++k)
        AddCurveBetween(Geometry, {k * 0.5, 50 + k % 7}, {k * 0.5 + 0.4, 60 + k % 5});
    AddCurveBetween(Geometry, {3, -5}, {3, 5});
    AddCurveBetween(Geometry, {20, -10}, {60, -10});
    const std::int32_t curves = Geometry.CurveCount();
    const auto line = MakeChain({{0, 0}, {10, 0}, {20, -9}, {30, -11}, {40, -9}, {50, -11}, {60, -9}});
    const std::unique_ptr<TDGeometryBoundary> chain = IntersectLineWithGeometry(*line, Geometry);
    ASSERT_TRUE(chain);
    EXPECT_EQ(PositionsOf(*chain), (std::vector<TXY>{{0, 0},
                                                     {3, 0},
                                                     {7, 0},
                                                     {10, 0},
                                                     {20, -9},
                                                     {25, -10},
                                                     {30, -11},
                                                     {35, -10},
                                                     {40, -9},
                                                     {45, -10},
                                                     {50, -11},
                                                     {55, -10},
                                                     {60, -9}}));
    ASSERT_EQ(Geometry.CurveCount(), curves + 6);
    const std::vector<TXY> positions = CurvePositions(Geometry);
    EXPECT_EQ(std::vector<TXY>(positions.begin(), positions.begin() + 4),
              (std::vector<TXY>{{7, -5}, {7, 0}, {7, 0}, {7, 5}}));
    const std::vector<TXY> last(positions.end() - 14, positions.end());
    EXPECT_EQ(last, (std::vector<TXY>{{3, -5},
                                      {3, 0},
                                      {3, 0},
                                      {3, 5},
                                      {20, -10},
                                      {25, -10},
                                      {25, -10},
                                      {35, -10},
                                      {35, -10},
                                      {45, -10},
                                      {45, -10},
                                      {55, -10},
                                      {55, -10},
                                      {60, -10}}));
}

// Long levels above and below a rising part are near it but beyond its heights. The part is cut
// at X 7 first, by the lowest number; the curve at X 3 and the level at 5, numbered after the
// levels beyond, still cross what is left of it.
TEST_F(GeometryUtilsTest, IntersectingALineCutShortStillCrossesTheLaterCurves)
{
    AddCurveBetween(Geometry, {7, -5}, {7, 20});
    AddCurveBetween(Geometry, {-1000, 30}, {1000, 30});
    AddCurveBetween(Geometry, {3, -5}, {3, 20});
    AddCurveBetween(Geometry, {-1000, -20}, {1000, -20});
    AddCurveBetween(Geometry, {-1000, 5}, {1000, 5});
    const auto line = MakeChain({{0, 0}, {10, 10}});
    const std::unique_ptr<TDGeometryBoundary> chain = IntersectLineWithGeometry(*line, Geometry);
    ASSERT_TRUE(chain);
    EXPECT_EQ(PositionsOf(*chain), (std::vector<TXY>{{0, 0}, {3, 3}, {5, 5}, {7, 7}, {10, 10}}));
    EXPECT_EQ(CurvePositions(Geometry), (std::vector<TXY>{{7, -5},
                                                          {7, 7},
                                                          {7, 7},
                                                          {7, 20},
                                                          {-1000, 30},
                                                          {1000, 30},
                                                          {3, -5},
                                                          {3, 3},
                                                          {3, 3},
                                                          {3, 20},
                                                          {-1000, -20},
                                                          {1000, -20},
                                                          {-1000, 5},
                                                          {5, 5},
                                                          {5, 5},
                                                          {1000, 5}}));
}

// Only curves that reach a part of the line are tried with it. Reaching it are a curve far longer
// than the line, one with co-ordinates beyond the ordinary range and a short one among the many
// parts; the curves below the line reach none and stay whole.
TEST_F(GeometryUtilsTest, IntersectingALineFindsTheCrossingsOfLongShortAndFarReachingCurves)
{
    AddCurveBetween(Geometry, {-1e13, -1}, {1e13 + 41, 1});
    AddCurveBetween(Geometry, {-939.5, -1}, {1060.5, 1});
    AddCurveBetween(Geometry, {33, -1}, {33.5, 1});
    // Enough of them that the curves are sifted before they are filed.
    for (int k = 0; k < 450; ++k) AddCurveBetween(Geometry, {0.25 * k, -20}, {0.25 * k + 0.2, -21});
    const std::vector<TXY> before = CurvePositions(Geometry);
    const std::vector<TXY> below(before.begin() + 6, before.end());
    std::vector<TXY> along;
    for (int x = 0; x <= 100; ++x) along.emplace_back(x, 0);
    const auto line = MakeChain(along);
    const std::unique_ptr<TDGeometryBoundary> chain = IntersectLineWithGeometry(*line, Geometry);
    ASSERT_TRUE(chain);
    for (const double x : {20.5, 33.25, 60.5})
        along.insert(std::upper_bound(along.begin(), along.end(), TXY{x, 0}), TXY{x, 0});
    EXPECT_EQ(PositionsOf(*chain), along);
    const std::vector<TXY> positions = CurvePositions(Geometry);
    ASSERT_EQ(positions.size(), below.size() + 12);
    EXPECT_EQ(std::vector<TXY>(positions.begin(), positions.begin() + 12), (std::vector<TXY>{{-1e13, -1},
                                                                                             {20.5, 0},
                                                                                             {20.5, 0},
                                                                                             {1e13 + 41, 1},
                                                                                             {-939.5, -1},
                                                                                             {60.5, 0},
                                                                                             {60.5, 0},
                                                                                             {1060.5, 1},
                                                                                             {33, -1},
                                                                                             {33.25, 0},
                                                                                             {33.25, 0},
                                                                                             {33.5, 1}}));
    EXPECT_EQ(std::vector<TXY>(positions.begin() + 12, positions.end()), below);
}

// A level curve crosses a part of the line up to a hair beyond the part's ends, a fraction of
// the part's rise, and not beyond its first end or further beyond its second, whichever way the
// part runs. Co-ordinates are kept to the millimetre, so only a long rise has a hair that long.
TEST_F(GeometryUtilsTest, IntersectingALineCrossesLevelsUpToAHairBeyondItsParts)
{
    struct Case {
        const char* What;
        std::vector<TXY> Line;
        double Level;
        double DividedAt;  // X of the division; NaN for none
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double rise = 2e7;
    const Case cases[] = {
        {"rising, at its top", {{0, 0}, {10, 10}}, 10, 10},
        {"rising, above its top", {{0, 0}, {10, 10}}, 10.001, none},
        {"rising, at its foot", {{0, 0}, {10, 10}}, 0, 0},
        {"rising, below its foot", {{0, 0}, {10, 10}}, -0.001, none},
        {"rising far, a hair above its top", {{0, 0}, {10, rise}}, rise + 0.001, 10},
        {"rising far, beyond the hair", {{0, 0}, {10, rise}}, rise + 0.01, none},
        {"falling far, a hair below its foot", {{0, rise}, {10, 0}}, -0.001, 10},
        {"falling far, a hair above its top", {{0, rise}, {10, 0}}, rise + 0.001, none},
        {"two parts, at the vertex between", {{0, 0}, {10, 10}, {20, 0}}, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDGeometry g;
        ASSERT_TRUE(AddCurveBetween(g, {-100, c.Level}, {100, c.Level}));
        const auto line = MakeChain(c.Line);
        ASSERT_TRUE(IntersectLineWithGeometry(*line, g));
        if (std::isnan(c.DividedAt)) {
            EXPECT_EQ(g.CurveCount(), 1);
            continue;
        }
        ASSERT_EQ(g.CurveCount(), 2);
        EXPECT_EQ(g.GetCurve(1)->Point2()->X(), c.DividedAt);
        EXPECT_EQ(g.GetCurve(1)->Point2(), g.GetCurve(2)->Point1());
    }
}

TEST_F(GeometryUtilsTest, IntersectingALineWithAFullGeometryGivesNoneAndLosesNoCurve)
{
    AddCurveBetween(Geometry, {0, 0}, {100, 0});
    // Curves away from the line fill the rest.
    Geometry.AddPointXYZ(0, -50, 0);
    TDGeometryCurve away;
    away.AddPoint(Geometry.GetPoint(1));
    away.AddPoint(Geometry.GetPoint(3));
    while (Geometry.CurveCount() < MaxGeometryCurves) ASSERT_TRUE(Geometry.AddCurve(away));
    const std::int32_t points = Geometry.PointCount();
    const auto line = MakeChain({{50, -1}, {50, 1}});
    EXPECT_FALSE(IntersectLineWithGeometry(*line, Geometry));
    EXPECT_EQ(Geometry.PointCount(), points);
    EXPECT_EQ(Geometry.CurveCount(), MaxGeometryCurves);
    EXPECT_EQ(Geometry.GetCurve(1)->Point2()->X(), 100);
}

TEST_F(GeometryUtilsTest, RemovingCurvesAboveALineKeepsTheLineAndWhatLiesBelow)
{
    AddCurveBetween(Geometry, {0, 0}, {100, 0});
    AddCurveBetween(Geometry, {0, 8}, {100, 8});
    AddCurveBetween(Geometry, {0, 5}, {100, 5});
    const auto chain = MakeChain({{0, 5}, {100, 5}});
    std::string error = "stale";
    EXPECT_TRUE(RemoveCurvesAboveLine(*chain, Geometry, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(CurvePositions(Geometry), (std::vector<TXY>{{0, 0}, {100, 0}, {0, 5}, {100, 5}}));
}

// Removing curves above a line looks the line's points and curves up instead of walking the
// line for every curve; what it removes must be what the line itself tells is above. The line
// has a vertical step and a stretch back to the left; the curves end on its vertices, within the
// accuracy of them or anywhere, run vertically, span several vertices, lie beside it or are
// copies of its own curves. None runs along it (those are kept whatever the line tells).
TEST_F(GeometryUtilsTest, RemovingCurvesAboveALineRemovesWhatTheLineTellsIsAbove)
{
    const auto chain = MakeChain(
        {{0, 2}, {1, 2.5}, {2, 2}, {2, 3}, {3.5, 3}, {3, 3.5}, {5, 2.5}, {6, 2.5}, {8, 1}, {10, 1}});
    std::mt19937 random(20261227);
    const auto coordinate = [&random](int Low, int High) {
        double v = std::uniform_int_distribution<int>(2 * Low, 2 * High)(random) / 2.0;
        const unsigned nudge = random() % 4;
        if (nudge == 0) v += 0.0004;
        if (nudge == 1) v -= 0.0004;
        return v;
    };
    std::int32_t added = 0;
    while (added < 300) {
        const TXY a{coordinate(-1, 11), coordinate(0, 5)};
        const TXY b =
            random() % 5 == 0 ? TXY{a.first, coordinate(0, 5)} : TXY{coordinate(-1, 11), coordinate(0, 5)};
        const double midX = (a.first + b.first) / 2;
        const double midY = (a.second + b.second) / 2;
        if (a == b || (midY >= chain->YAtXMin(midX) - 0.01 && midY <= chain->YAtXMax(midX) + 0.01)) continue;
        if (AddCurveBetween(Geometry, a, b)) ++added;
    }
    for (const TDGeometryCurve* curve : chain->Curves())
        AddCurveBetween(Geometry, {curve->Point1()->X(), curve->Point1()->Y()},
                        {curve->Point2()->X(), curve->Point2()->Y()});
    ExpectRemovalKeepsWhatTheLineKeeps(Geometry, *chain);
}

// The same, on a line whose vertices crowd together in one short stretch and lie far apart
// elsewhere, so that the look-ups by X find many vertices in some places and none in most. The
// curves end on the crowded vertices, between them, within the accuracy of them, and far off.
TEST_F(GeometryUtilsTest, RemovingCurvesAboveALineWithCrowdedVerticesRemovesWhatTheLineTellsIsAbove)
{
    std::vector<TXY> positions{{0, 2}, {1, 2.5}, {2, 2}};
    for (int k = 1; k <= 40; ++k) positions.emplace_back(2 + 0.0015 * k, k % 2 == 0 ? 2.0 : 2.4);
    for (const TXY& far : std::vector<TXY>{{2.0605, 3}, {2.0605, 1}, {40, 1.5}, {400, 2}, {4000, 1}})
        positions.push_back(far);
    const auto chain = MakeChain(positions);
    std::mt19937 random(20261228);
    const auto x = [&random, &positions]() {
        switch (random() % 4) {
            case 0:
                return positions[random() % positions.size()].first;
            case 1:
                return 2 + std::uniform_int_distribution<int>(-10, 100)(random) * 0.00075;
            case 2:
                return positions[random() % positions.size()].first + (random() % 2 ? 0.0004 : -0.0004);
            default:
                return std::uniform_int_distribution<int>(-10, 4100)(random) * 1.0;
        }
    };
    const auto y = [&random]() { return std::uniform_int_distribution<int>(0, 40)(random) * 0.1; };
    std::int32_t added = 0;
    while (added < 400) {
        const TXY a{x(), y()};
        const TXY b = random() % 6 == 0 ? TXY{a.first, y()} : TXY{x(), y()};
        if (a != b && AddCurveBetween(Geometry, a, b)) ++added;
    }
    ExpectRemovalKeepsWhatTheLineKeeps(Geometry, *chain);
}

// The same for level curves, each of which spans many vertices of a long line: it is above the
// line only where it lies no more than the accuracy below the highest vertex it spans. The
// curves lie just within or beyond the accuracy of that vertex, or of others, end on vertices or
// within or beyond the accuracy of them, and run either way.
TEST_F(GeometryUtilsTest, RemovingLevelCurvesAboveALineRemovesWhatTheLineTellsIsAbove)
{
    std::mt19937 random(20261229);
    std::vector<TXY> positions;
    // Neighbours differ in height, so that no level curve runs along the line.
    for (int k = 0; k <= 200; ++k)
        positions.emplace_back(k * 0.5,
                               2 + std::uniform_int_distribution<int>(0, 20)(random) * 0.1 + k % 2 * 0.05);
    const auto chain = MakeChain(positions);
    const double widths[] = {0.0, 0.0004, 0.0011, -0.0011, 0.001, -0.001};
    const double offsets[] = {-0.0011, -0.0009, -0.0004, 0.0, 0.0004, 0.0011, 0.05, -0.05};
    std::int32_t added = 0;
    while (added < 400) {
        const std::size_t first = random() % 150;
        const std::size_t last = first + 1 + random() % 50;
        const double from = positions[first].first + widths[random() % 6];
        const double to = positions[last].first + widths[random() % 6];
        // Mostly about the height of the highest vertex within the span, else of any vertex.
        double highest = positions[first + 1].second;
        for (std::size_t k = first + 1; k < last; ++k) highest = std::max(highest, positions[k].second);
        const double level = random() % 4 == 0 ? positions[random() % positions.size()].second : highest;
        const double y = level + offsets[random() % 8];
        const bool leftwards = random() % 2 == 0;
        if (AddCurveBetween(Geometry, {leftwards ? to : from, y}, {leftwards ? from : to, y})) ++added;
    }
    ExpectRemovalKeepsWhatTheLineKeeps(Geometry, *chain);
}

// Pieces of the line itself stay, whatever the line tells of them: curves with both ends on the
// line (or on its vertical step) and every vertex they span on them too, each within the
// accuracy. The line runs straight over many vertices, bends, dips and has a vertical step; the pieces
// start and end on it, within or beyond the accuracy of it, and span up to many vertices.
TEST_F(GeometryUtilsTest, RemovingCurvesAboveALineKeepsThePiecesThatRunAlongIt)
{
    std::vector<TXY> positions;
    for (int k = 0; k <= 40; ++k) positions.emplace_back(k * 0.25, 2 + k * 0.025);
    // Then down, with every other vertex a little below the straight: some within the accuracy of
    // it, some beyond.
    const double dips[] = {0.0, -0.0015, 0.0, -0.0008};
    for (int k = 1; k <= 20; ++k) positions.emplace_back(10 + k * 0.25, 3 - k * 0.05 + dips[k % 4]);
    positions.emplace_back(15, 4);
    positions.emplace_back(20, 4);
    const auto chain = MakeChain(positions);
    std::mt19937 random(20261230);
    const double offsets[] = {0.0, 0.0, 0.0004, -0.0004, 0.0009, -0.0011, 0.0011, 0.05};
    const auto onLine = [&](double X) { return TXY{X, chain->YAtXMax(X) + offsets[random() % 8]}; };
    std::int32_t added = 0;
    while (added < 300) {
        const double from = std::uniform_int_distribution<int>(0, 800)(random) * 0.025;
        const double to = std::min(20.0, from + std::uniform_int_distribution<int>(1, 200)(random) * 0.0125);
        const TXY a = onLine(from);
        const TXY b = random() % 10 == 0 ? TXY{15, 3 + (random() % 3) * 0.5} : onLine(to);
        if (a != b && AddCurveBetween(Geometry, random() % 2 ? a : b, random() % 2 ? b : a)) ++added;
    }
    // What the line tells of each curve, walking all of its points.
    const auto runsAlong = [&chain](const TDGeometryCurve& C) {
        const TDGeometryPoint& from = C.IsLeftToRight() ? *C.Point1() : *C.Point2();
        const TDGeometryPoint& to = C.IsLeftToRight() ? *C.Point2() : *C.Point1();
        for (const TDGeometryPoint* end : {&from, &to}) {
            const double top = chain->YAtXMax(end->X());
            if (top <= -GeometryBigValue || end->Y() > top + GeometryAccuracy ||
                end->Y() < chain->YAtXMin(end->X()) - GeometryAccuracy)
                return false;
        }
        for (const TDGeometryCurve* part : chain->Curves())
            for (const TDGeometryPoint* p : {part->Point1(), part->Point2()})
                if (p->X() > from.X() + GeometryAccuracy && p->X() < to.X() - GeometryAccuracy &&
                    std::fabs(C.YAtX(p->X()) - p->Y()) > GeometryAccuracy)
                    return false;
        return true;
    };
    std::vector<TXY> kept;
    std::int32_t along = 0;
    std::int32_t removed = 0;
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
        TDGeometryCurve& c = *Geometry.GetCurve(i);
        const bool above = chain->CurveIsAbove(c);
        if (above && !runsAlong(c)) {
            ++removed;
            continue;
        }
        if (above) ++along;
        kept.emplace_back(c.Point1()->X(), c.Point1()->Y());
        kept.emplace_back(c.Point2()->X(), c.Point2()->Y());
    }
    EXPECT_GT(along, 50);
    EXPECT_GT(removed, 50);
    std::string error;
    ASSERT_TRUE(RemoveCurvesAboveLine(*chain, Geometry, error));
    EXPECT_EQ(CurvePositions(Geometry), kept);
}

TEST_F(GeometryUtilsTest, CuttingAtASurfaceLineLeavesLayersBelowItOnly)
{
    BuildThreeLayers(Geometry);
    ASSERT_TRUE(CutAtSurface(Geometry, DikeSurface, "Dike"));
    EXPECT_TRUE(
        HasBoundaries(Geometry, {{{0, -10}, {100, -10}},
                                 {{0, -5}, {100, -5}},
                                 {{0, 0}, {100, 0}},
                                 {{0, 1}, {40, 1}, {42, 2}, {68, 2}, {70, 1}, {100, 1}},
                                 {{0, 1}, {40, 1}, {42, 2}, {50, 6}, {60, 6}, {68, 2}, {70, 1}, {100, 1}}}));
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("Clay", "Sand", "Peat", "Dike"));
    EXPECT_EQ(Geometry.GetBoundary(3)->PLLineAtTop, 1);
    EXPECT_EQ(Geometry.GetBoundary(3)->PLLineAtBottom, 3);
    EXPECT_TRUE(NoFreeCurve(Geometry));
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i)
        EXPECT_FALSE(Geometry.IsPointUnused(Geometry.GetPoint(i)));

    const auto once = Boundaries(Geometry);
    const auto names = LayerNames(Geometry);
    ASSERT_TRUE(CutAtSurface(Geometry, DikeSurface, "Dike"));
    EXPECT_TRUE(HasBoundaries(Geometry, once));
    EXPECT_EQ(LayerNames(Geometry), names);
    EXPECT_TRUE(NoFreeCurve(Geometry));
}

TEST_F(GeometryUtilsTest, CuttingAtASurfaceLineWithAVertexOnATopBoundaryKeepsTheSurface)
{
    // The top boundary has a vertex at 30 and the surface one at 50, on one straight line: the
    // pieces of the surface line are no curves of the line itself, and stay.
    for (const double level : {-10.0, 0.0}) AddBoundaryThrough(Geometry, {{0, level}, {100, level}});
    AddBoundaryThrough(Geometry, {{0, 2}, {30, 2}, {100, 2}});
    Geometry.SetLayerMaterialName(1, "Clay");
    Geometry.SetLayerMaterialName(2, "Sand");
    ASSERT_TRUE(CutAtSurface(Geometry, {{0, 2}, {50, 2}, {100, 2}}, "Dike"));
    EXPECT_TRUE(HasBoundaries(
        Geometry, {{{0, -10}, {100, -10}}, {{0, 0}, {100, 0}}, {{0, 2}, {30, 2}, {50, 2}, {100, 2}}}));
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("Clay", "Sand"));
}

// --- Layer properties and the regeneration --------------------------------------------------

TEST_F(GeometryUtilsTest, CopyLayerPropertiesFromTheSameGeometryRestoresNamesAndPLLines)
{
    BuildLayers(Geometry);
    for (std::int32_t i = 1; i <= 3; ++i) {
        Geometry.SetLayerMaterialName(i, "Soil " + std::to_string(i));
        Geometry.GetBoundary(i)->PLLineAtTop = i;
        Geometry.GetBoundary(i)->PLLineAtBottom = 10 + i;
    }
    Geometry.GetBoundary(0)->PLLineAtTop = 7;
    Geometry.GetBoundary(2)->Selected = true;
    const std::unique_ptr<TDGeometry> source = TDGeometry::CreateCopy(&Geometry);
    for (std::int32_t i = 0; i <= 3; ++i) {
        Geometry.SetLayerMaterialName(i, "");
        Geometry.GetBoundary(i)->PLLineAtTop = 0;
        Geometry.GetBoundary(i)->PLLineAtBottom = 0;
        Geometry.GetBoundary(i)->Selected = false;
    }
    CopyLayerProperties(Geometry, *source);
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("Soil 1", "Soil 2", "Soil 3"));
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtTop, i);
        EXPECT_EQ(Geometry.GetBoundary(i)->PLLineAtBottom, 10 + i);
    }
    EXPECT_EQ(Geometry.GetBoundary(0)->PLLineAtTop, 7);
    EXPECT_TRUE(Geometry.GetBoundary(2)->Selected);
}

TEST_F(GeometryUtilsTest, CopyLayerPropertiesLooksInsideEachLayerPastSharedPointsAndSteps)
{
    // Layer 1 rises from the bottom at 30: its first points lie on boundary 0, and the point just
    // inside it lies right of the step. Layer 2 starts along boundary 0 with points of its own and
    // a step up at 10: the point before the step is passed.
    AddBoundaryThrough(Geometry, {{0, 0}, {100, 0}});
    AddBoundaryThrough(Geometry, {{0, 0}, {30, 0}, {30, 5}, {60, 5}, {60, 0}, {100, 0}});
    AddBoundaryThrough(Geometry, {{0, 0}, {10, 0}, {10, 8}, {100, 8}});
    // At 30 the source's layers change from Under to Over just below 5; Top lies above 7.
    TDGeometry source;
    AddBoundaryThrough(source, {{0, 0}, {100, 0}});
    AddBoundaryThrough(source, {{0, 6}, {30, 6}, {30, 3}, {100, 3}});
    AddBoundaryThrough(source, {{0, 7}, {100, 7}});
    AddBoundaryThrough(source, {{0, 20}, {100, 20}});
    source.SetLayerMaterialName(1, "Under");
    source.SetLayerMaterialName(2, "Over");
    source.SetLayerMaterialName(3, "Top");
    CopyLayerProperties(Geometry, source);
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("Over", "Top"));
}

TEST_F(GeometryUtilsTest, CopyLayerPropertiesSkipsWhatEitherGeometryLacks)
{
    BuildLayers(Geometry);
    Geometry.SetLayerMaterialName(1, "Clay");
    TDGeometry empty;
    CopyLayerProperties(Geometry, empty);
    EXPECT_EQ(Geometry.GetLayerMaterialName(1), "Clay");
    CopyLayerProperties(empty, Geometry);
    EXPECT_LT(empty.BoundaryCount(), 1);
    // A source with one boundary only has no layer to copy from.
    TDGeometry lone;
    AddBoundaryThrough(lone, {{0, 0}, {100, 0}});
    CopyLayerProperties(Geometry, lone);
    EXPECT_EQ(Geometry.GetLayerMaterialName(1), "Clay");
}

TEST_F(GeometryUtilsTest, RegenerateKeepsTheBoundariesThatNoFreeCurveTouches)
{
    AddBoundaryThrough(Geometry, {{0, -10}, {100, -10}});
    AddBoundaryThrough(Geometry, {{0, -4}, {100, -4}});
    Geometry.SetLayerMaterialName(1, "Clay");
    AddLine(Geometry, {0, 5}, {100, 5});
    AddLine(Geometry, {0, 9}, {100, 9});
    ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 1}, {100, 1}}));
    std::string error;
    ASSERT_TRUE(RegenerateGeometry(Geometry, nullptr, "Dike", error)) << error;
    EXPECT_TRUE(HasBoundaries(
        Geometry, {{{0, -10}, {100, -10}}, {{0, -4}, {100, -4}}, {{0, 5}, {100, 5}}, {{0, 9}, {100, 9}}}));
    EXPECT_THAT(LayerNames(Geometry), ElementsAre("Clay", "Undetermined", "Dike"));
    // The kept boundaries' curves are not regenerated a second time, and the PL-line stays one.
    EXPECT_EQ(Geometry.CurveCount(), 5);
    EXPECT_EQ(Geometry.PLLineCount(), 1);
    EXPECT_TRUE(NoFreeCurve(Geometry));
}

TEST_F(GeometryUtilsTest, RegenerateWithoutPointsPutsNothingBackAndFailsNothing)
{
    std::string error = "stale";
    EXPECT_TRUE(RegenerateGeometry(Geometry, nullptr, "Dike", error));
    EXPECT_EQ(error, "");
}

}  // namespace
