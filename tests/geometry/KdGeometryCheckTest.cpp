/*
 * Tests for the check of a whole geometry: which findings it reports, in which words and order,
 * and which answer goes with them. Layered builds a geometry from lists of positions, Findings
 * runs the check and hands back its report, and the tests compare that with the expected lines.
 * IsValid is tried beside it, since it asks for less than the check does. The last group goes
 * through CheckGeometryToFile with a fixed clock and product name, so that the whole file can be
 * compared byte by byte.
 */
#include "KdGeometry.h"
#include "TestSupport.h"

#include "Clock.h"
#include "GeometryChains.h"
#include "KdVersionInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Boundaries through the given positions, from the bottom up, with the names of the layers.
std::unique_ptr<TDGeometry> Layered(const std::vector<std::vector<TXY>>& Boundaries,
                                    const std::vector<std::string>& Names)
{
    auto geometry = std::make_unique<TDGeometry>();
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so does not compile in
    // a function that returns a pointer.
    for (const auto& positions : Boundaries) EXPECT_TRUE(geometry->AddBoundary(*ChainThrough(positions)));
    // Layers count from 1, so Names[0] goes to layer 1, between boundaries 0 and 1. Fewer names
    // than layers leave the upper layers without a material, which some tests want.
    for (std::size_t i = 0; i < Names.size(); ++i)
        geometry->SetLayerMaterialName(static_cast<std::int32_t>(i + 1), Names[i]);
    return geometry;
}

std::vector<std::string> Findings(TDGeometry& Geometry, bool Full)
{
    // The check must empty the report before it adds to it. With this entry put in first, each
    // comparison of the result also proves that.
    std::vector<std::string> report{"left over from before"};
    Geometry.CheckGeometry(Full, report);
    return report;
}

TEST(TGeometryCheckTest, AnEmptyGeometryIsValidAndHasNoPhreaticLine)
{
    TDGeometry geometry;
    // Without any PL-line a number of 3 points at nothing. The full check does not report that
    // here but puts the number back to 0, which the last line of the test verifies.
    geometry.PhreaticLine = 3;
    EXPECT_TRUE(geometry.IsValid());
    std::vector<std::string> report{"left over from before"};
    EXPECT_TRUE(geometry.CheckGeometry(true, report));
    EXPECT_THAT(report, IsEmpty());
    EXPECT_EQ(geometry.PhreaticLine, 0);
}

TEST(TGeometryCheckTest, ALayeredGeometryIsValid)
{
    const auto geometry =
        Layered({{{0, 0}, {10, 0}}, {{0, 1}, {5, 2}, {10, 1}}, {{0, 3}, {10, 3}}}, {"Clay", "Sand"});
    EXPECT_TRUE(geometry->IsValid());
    EXPECT_THAT(Findings(*geometry, false), IsEmpty());
}

TEST(TGeometryCheckTest, ABoundaryThatCrossesItsNeighbourIsReportedOncePerPlace)
{
    // In the messages the second number is the boundary whose vertex is being looked at, and the
    // first is the neighbour it passes. That is why a straight boundary 0 comes first when
    // boundary 1 dips at x = 5: only boundary 1 has a vertex there.
    struct TCase {
        const char* What;
        std::vector<std::vector<TXY>> Boundaries;
        std::vector<std::string> Findings;
    };
    // The dips of 0.002 are just deep enough to count. Places are told apart by the text of the
    // finding: 5 and 5.001 both read 5.00 and give one line, while 2 and 5 give two. In the last
    // case the boundary stands at both 1 and -1 at x = 4 and x = 6, and the lower of the two
    // heights decides.
    const std::vector<TCase> cases = {
        {"dips 0.002 below the one under it",
         {{{0, 0}, {10, 0}}, {{0, 0}, {5, -0.002}, {10, 0}}},
         {"Boundary 0 intersects boundary 1 at x = 5.00 which is not allowed"}},
        {"dips at two places that read alike",
         {{{0, 0}, {10, 0}}, {{0, 0}, {5, -0.002}, {5.001, -0.002}, {10, 0}}},
         {"Boundary 0 intersects boundary 1 at x = 5.00 which is not allowed"}},
        {"dips at two places",
         {{{0, 0}, {10, 0}}, {{0, 0}, {2, -0.5}, {5, -0.002}, {10, 0}}},
         {"Boundary 0 intersects boundary 1 at x = 2.00 which is not allowed",
          "Boundary 0 intersects boundary 1 at x = 5.00 which is not allowed"}},
        {"rises above the one over it",
         {{{0, -5}, {10, -5}}, {{0, 1}, {5, 1.5}, {10, 1}}, {{0, 1}, {10, 1}}},
         {"Boundary 2 intersects boundary 1 at x = 5.00 which is not allowed"}},
        {"vertical stretches whose feet reach into the one under it",
         {{{0, 0}, {10, 0}}, {{0, 1}, {4, 1}, {4, -1}, {6, -1}, {6, 1}, {10, 1}}},
         {"Boundary 0 intersects boundary 1 at x = 4.00 which is not allowed",
          "Boundary 0 intersects boundary 1 at x = 6.00 which is not allowed"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto geometry = Layered(c.Boundaries, {"Clay", "Sand"});
        EXPECT_FALSE(geometry->IsValid());
        // The whole report is compared, so a finding too many fails as much as one that is
        // missing, and the order from left to right is fixed as well.
        EXPECT_EQ(Findings(*geometry, false), c.Findings);
    }
}

TEST(TGeometryCheckTest, ADipWithinTheAccuracyIsAccepted)
{
    // At X = 5 the lower boundary lies at 0.0005: the upper one is 0.0005 below it.
    const auto geometry = Layered({{{0, 0}, {10, 0.001}}, {{0, 0}, {5, 0}, {10, 0.001}}}, {"Clay"});
    EXPECT_TRUE(geometry->IsValid());
    EXPECT_THAT(Findings(*geometry, true), IsEmpty());
}

// Neighbours that share the positions of many vertices, and cross or keep within the accuracy
// at some: the check holds each boundary against both neighbours at each of its vertices, as
// their heights found by search decide.
TEST(TGeometryCheckTest, NeighboursSharingVerticesAreHeldAgainstEachOtherAsTheirHeightsDecide)
{
    // The fixed seed gives the same 300 geometries in every run. The numbers are drawn with a
    // plain remainder because the results of the standard distributions may differ between
    // libraries, whereas those of mt19937 itself may not.
    std::mt19937 random(11);
    // The small offsets lie on either side of a vertex's level. The -0.6 makes the crossings: a
    // vertex of level 1.0 drops to 0.4, below the 0.5 to 0.699 that is usual for the boundary
    // under it.
    const double nearby[] = {-0.6, -0.0015, -0.001, 0.0, 0.001, 0.0015};
    int valid = 0;
    int invalid = 0;
    for (int n = 0; n < 300; ++n) {
        const int count = 3 + static_cast<int>(random() % 4);
        std::vector<std::vector<TXY>> boundaries;
        for (int k = 0; k < count; ++k) {
            std::vector<TXY> vertices;
            for (int x = 0; x <= 10; ++x) {
                // Both ends always, and most inner positions, so that neighbours share many.
                if (x != 0 && x != 10 && random() % 4 == 0) continue;
                // Levels are 0.5 apart and the usual height adds 0 to 0.199, so neighbours
                // normally stay clear of each other. About one vertex in twelve takes an offset
                // from nearby instead.
                const double level = 0.5 * k;
                const double y = random() % 12 == 0 ? level + nearby[random() % std::size(nearby)]
                                                    : level + 0.001 * static_cast<double>(random() % 200);
                vertices.push_back({static_cast<double>(x), y});
            }
            boundaries.push_back(vertices);
        }
        const auto geometry =
            Layered(boundaries, std::vector<std::string>(static_cast<std::size_t>(count), "Clay"));
        // The expected answer is worked out here from the heights alone, by searching each
        // boundary at each x. IsValid has to agree with it however it finds its own answer.
        bool crosses = false;
        for (std::int32_t i = 0; i < geometry->BoundaryCount() && !crosses; ++i) {
            const TDGeometryBoundary& boundary = *geometry->GetBoundary(i);
            // The lowest boundary has no lower neighbour and the highest no upper one. Both
            // pointers are therefore tested for null before they are used below.
            const TDGeometryBoundary* lower = geometry->GetBoundary(i - 1);
            const TDGeometryBoundary* upper = geometry->GetBoundary(i + 1);
            // The vertices are the first point of the chain and then the end of each curve, so n
            // curves give n + 1 places. This counts on chains whose curves follow each other from
            // left to right, as ChainThrough is given them here.
            std::vector<double> xs{boundary.FirstPoint()->X()};
            for (const TDGeometryCurve* curve : boundary.Curves()) xs.push_back(curve->Point2()->X());
            for (const double x : xs) {
                // On a vertical stretch a boundary has two heights at one x. Highest is held
                // against highest and lowest against lowest, and a difference counts only when it
                // is larger than the accuracy.
                const double high = boundary.YAtXMax(x);
                const double low = boundary.YAtXMin(x);
                if (lower && (high + GeometryAccuracy < lower->YAtXMax(x) ||
                              low + GeometryAccuracy < lower->YAtXMin(x)))
                    crosses = true;
                if (upper && (low - GeometryAccuracy > upper->YAtXMin(x) ||
                              high - GeometryAccuracy > upper->YAtXMax(x)))
                    crosses = true;
            }
        }
        SCOPED_TRACE(n);
        EXPECT_EQ(geometry->IsValid(), !crosses);
        // The conditional yields the counter itself and not a copy, so the increment lands in
        // invalid or in valid.
        ++(crosses ? invalid : valid);
    }
    // Both answers are met often.
    EXPECT_GT(valid, 30);
    // Without these two limits the comparison would prove little if a change to the generator made
    // nearly all geometries valid, or nearly all invalid.
    EXPECT_GT(invalid, 30);
}

TEST(TGeometryCheckTest, ALayerWithoutMaterialIsReported)
{
    // Three boundaries enclose two layers, and the single name goes to layer 1. The material is
    // asked for in the short check too, and by IsValid.
    const auto geometry = Layered({{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, {{0, 2}, {10, 2}}}, {"Clay"});
    EXPECT_FALSE(geometry->IsValid());
    EXPECT_THAT(Findings(*geometry, false),
                ElementsAre("Layer 2 does not contain a material which is not allowed"));
}

TEST(TGeometryCheckTest, TheChainsOwnFindingsComeFirstAndEveryBoundaryIsHeldAgainstItsNeighbours)
{
    // Boundary 1 falls apart; boundary 2, whose own PL-line number is wrong, is not checked on
    // its own any more, but is still held against boundary 1.
    TDGeometry geometry;
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, -1}, {10, -1}}));
    // The curves leave a gap from x = 4 to x = 6, which gives the finding about curve 2. The ends
    // of the curves, x = 4 and x = 10, are the places where this boundary is held against its
    // neighbours.
    ASSERT_TRUE(geometry.AddBoundary(*ChainOfCurves({{{0, 0}, {4, 0}}, {{6, 0}, {10, 0}}})));
    // Between (0, 1) and (5, -0.5) this line has fallen to 1 - 1.5 * 4 / 5 = -0.2 at x = 4. That
    // is below the 0 of boundary 1 and gives the first crossing; its own vertex at x = 5 gives the
    // second.
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 1}, {5, -0.5}, {10, 1}}));
    ASSERT_TRUE(AddPLLineThrough(geometry, {{0, 0.5}, {10, 0.5}}));
    geometry.GetBoundary(2)->PLLineAtTop = 7;
    // Both layers get a material so that no finding about layers joins the expected list.
    geometry.SetLayerMaterialName(1, "Clay");
    geometry.SetLayerMaterialName(2, "Sand");
    EXPECT_FALSE(geometry.IsValid());
    // The line that names the boundary comes after its findings, and an empty entry closes the
    // block. The crossings follow, ordered by the boundary whose vertices are looked at.
    EXPECT_THAT(Findings(geometry, false),
                ElementsAre("First point of curve 2 is not equal to last point of curve 1.",
                            "ABOVE error(s) concern BOUNDARY 1", "",
                            "Boundary 2 intersects boundary 1 at x = 4.00 which is not allowed",
                            "Boundary 1 intersects boundary 2 at x = 5.00 which is not allowed"));
}

TEST(TGeometryCheckTest, APLLineIsCheckedOnItsOwn)
{
    const auto geometry = Layered({{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}}, {"Clay"});
    ASSERT_TRUE(AddPLLineThrough(*geometry, {{0, 2}, {8, 2}}));
    // The limits come from the chains: the line ends short of the right limit.
    EXPECT_THAT(Findings(*geometry, false),
                ElementsAre("Error in PL-LINE 1", "Endpoint is not on the right boundary limit", ""));
    // The boundaries are all that IsValid asks about.
    EXPECT_TRUE(geometry->IsValid());
}

TEST(TGeometryCheckTest, ThePhreaticLineMustExistInAFullCheck)
{
    struct TCase {
        std::int32_t Phreatic;
        bool Full;
        bool Ok;
        std::int32_t PhreaticAfter;
        std::vector<std::string> Findings;
    };
    // Two PL-lines exist in every case. A number above 2 fails the full check and is left as it
    // is, while zero or a negative number is replaced by 1 without a finding. The short check
    // neither judges nor changes the number.
    const std::vector<TCase> cases = {
        {3,
         true,
         false,
         3,
         {"The phreatic line (PlLine no. 3) does not exist.", "There are (is) only 2 PlLine(s) available."}},
        {3, false, true, 3, {}},
        {0, true, true, 1, {}},
        {-2, true, true, 1, {}},
        {0, false, true, 0, {}},
        {2, true, true, 2, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Phreatic << (c.Full ? " full" : ""));
        const auto geometry = Layered({{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}}, {"Clay"});
        ASSERT_TRUE(AddPLLineThrough(*geometry, {{0, 2}, {10, 2}}));
        ASSERT_TRUE(AddPLLineThrough(*geometry, {{0, 3}, {10, 3}}));
        // Set after the PL-lines have been added, so that the check meets exactly the number of
        // the case.
        geometry->PhreaticLine = c.Phreatic;
        std::vector<std::string> report;
        EXPECT_EQ(geometry->CheckGeometry(c.Full, report), c.Ok);
        EXPECT_EQ(report, c.Findings);
        EXPECT_EQ(geometry->PhreaticLine, c.PhreaticAfter);
    }
}

TEST(TGeometryCheckTest, TheTopAndTheBottomLayerNeedAPLLineInAFullCheck)
{
    struct TCase {
        std::int32_t TopOfTop;
        std::int32_t BottomOfFirst;
        std::vector<std::string> Findings;
    };
    const std::vector<TCase> cases = {
        {99, 1, {"PL-line at the top of Layer 2 is 99 which is not allowed"}},
        {1, 99, {"PL-line at the bottom of Layer 1 is 99 which is not allowed"}},
        {99,
         99,
         {"PL-line at the top of Layer 2 is 99 which is not allowed",
          "PL-line at the bottom of Layer 1 is 99 which is not allowed"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.TopOfTop << " " << c.BottomOfFirst);
        const auto geometry =
            Layered({{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, {{0, 2}, {10, 2}}}, {"Clay", "Sand"});
        ASSERT_TRUE(AddPLLineThrough(*geometry, {{0, 3}, {10, 3}}));
        // A layer's PL-line numbers are kept on the boundary above it. The top of layer 2 is
        // therefore read from boundary 2, and the bottom of layer 1 from boundary 1 and not from
        // boundary 0.
        geometry->GetBoundary(2)->PLLineAtTop = c.TopOfTop;
        geometry->GetBoundary(1)->PLLineAtBottom = c.BottomOfFirst;
        EXPECT_EQ(Findings(*geometry, true), c.Findings);
        EXPECT_THAT(Findings(*geometry, false), IsEmpty());
        // No PL-line at all is not asked about by IsValid.
        EXPECT_TRUE(geometry->IsValid());
    }
}

TEST(TGeometryCheckTest, TheFindingsAreInTheInterfaceLanguage)
{
    // The guard needs a name: an unnamed one would be destroyed at the end of this statement,
    // before the check runs.
    const TLanguageGuard french(LanguageFrench);
    // The geometry goes wrong in several ways at once, so the test also fixes the order of the
    // groups: crossings, phreatic line, materials, and then the PL-lines at top and bottom.
    const auto geometry =
        Layered({{{0, 0}, {10, 0}}, {{0, 0}, {5, -0.002}, {10, 0}}, {{0, 2}, {10, 2}}}, {"Argile"});
    ASSERT_TRUE(AddPLLineThrough(*geometry, {{0, 3}, {10, 3}}));
    geometry->PhreaticLine = 4;
    geometry->GetBoundary(2)->PLLineAtTop = 99;
    geometry->GetBoundary(1)->PLLineAtBottom = 99;
    EXPECT_THAT(Findings(*geometry, true),
                ElementsAre("La limite 0 croise la limite 1 à x = 5.00 ce qui n'est pas autorisé",
                            "La nappe phréatique (PL-ligne no. 4) n'existe pas.",
                            "Il y a seulement 1 PL-ligne(s) disponible(s).",
                            "La couche 2 ne contient pas de matériau ce qui n'est pas autorisé",
                            "La PL-ligne en-haut de la couche 2 est 99 ce qui n'est pas autorisé",
                            "La PL-ligne en-bas de la couche 1 est 99 ce qui n'est pas autorisé"));
}

// --- The error file -------------------------------------------------------------------------

// A fixed clock and product name for the length of a test.
class TErrorFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An hour after noon and single digits for day, minute and second show how the file writes
        // them: 14:05:09 becomes 2:05:09 PM and the date 3/7/2024.
        SetClockOverride([] { return TLocalTime{2024, 3, 7, 14, 5, 9, 0}; });
        VersionInfo.Reset(std::make_unique<TDVersionInfo>(TVersionRecord{{{"ProductName", "Lerk SlopeW"}}}));
        // Gives one finding of each of three kinds: the dip at x = 5, layer 2 without a name, and
        // the 99 set in the next line. That last one is found only by the full check.
        Geometry = Layered({{{0, 0}, {10, 0}}, {{0, 0}, {5, -0.002}, {10, 0}}, {{0, 2}, {10, 2}}}, {"Clay"});
        Geometry->GetBoundary(1)->PLLineAtBottom = 99;
        // The name is joined on directly, so the path of the folder has to end in a separator.
        Name = Folder.Path() + "geometry.err";
    }
    void TearDown() override
    {
        // Clock and version information live outside the fixture. Left in place, they would carry
        // over into other tests of the same program.
        SetClockOverride(nullptr);
        VersionInfo.Free();
    }

    TTestFolder Folder;
    std::unique_ptr<TDGeometry> Geometry;
    std::string Name;
};

TEST_F(TErrorFileTest, AFailingFullCheckWritesTheFindingsBetweenTheHeadAndTheEnd)
{
    // The old content is longer than the report. If the file were written over without being cut
    // off first, the remaining x's would show up in the comparison.
    PutFile(Name, std::string(5000, 'x'));
    EXPECT_FALSE(Geometry->CheckGeometryToFile(true, Name));
    const std::string stars(80, '*');
    EXPECT_EQ(FileBytes(Name),
              "ERROR FILE OF LERK SLOPEW: GEOMETRY ERRORS\r\n"
              "FILE     : " +
                  Name +
                  "\r\n"
                  "DATE     : 3/7/2024\r\n"
                  "TIME     : 2:05:09 PM\r\n" +
                  stars +
                  "\r\n"
                  "\r\n"
                  "Boundary 0 intersects boundary 1 at x = 5.00 which is not allowed\r\n"
                  "Layer 2 does not contain a material which is not allowed\r\n"
                  "PL-line at the bottom of Layer 1 is 99 which is not allowed\r\n" +
                  stars +
                  "\r\n"
                  "END OF GEOMETRY ERROR DATA\r\n");
}

TEST_F(TErrorFileTest, TheHeadAndTheEndAreInTheInterfaceLanguage)
{
    const TLanguageGuard french(LanguageFrench);
    EXPECT_FALSE(Geometry->CheckGeometryToFile(true, Name));
    const std::string stars(80, '*');
    // Only the labels are translated: the date and the time keep the form they have in the English
    // file. The findings are the French lines that the check itself reports.
    EXPECT_EQ(FileBytes(Name),
              "FICHIER D'ERREUR DE LERK SLOPEW: ERREURS DE GEOMETRIE\r\n"
              "FICHIER  : " +
                  Name +
                  "\r\n"
                  "DATE     : 3/7/2024\r\n"
                  "HEURE    : 2:05:09 PM\r\n" +
                  stars +
                  "\r\n"
                  "\r\n"
                  "La limite 0 croise la limite 1 à x = 5.00 ce qui n'est pas autorisé\r\n"
                  "La couche 2 ne contient pas de matériau ce qui n'est pas autorisé\r\n"
                  "La PL-ligne en-bas de la couche 1 est 99 ce qui n'est pas autorisé\r\n" +
                  stars +
                  "\r\n"
                  "FIN DES DONNEES D'ERREUR DE GEOMETRIE\r\n");
}

TEST_F(TErrorFileTest, NoFileForAShortCheckOrAValidGeometry)
{
    // The geometry fails the short check as well, so it is the kind of check and not the answer
    // that keeps the file from being written.
    EXPECT_FALSE(Geometry->CheckGeometryToFile(false, Name));
    EXPECT_FALSE(FileExists(Name));

    const auto valid = Layered({{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}}, {"Clay"});
    ASSERT_TRUE(AddPLLineThrough(*valid, {{0, 3}, {10, 3}}));
    EXPECT_TRUE(valid->CheckGeometryToFile(true, Name));
    EXPECT_FALSE(FileExists(Name));
}

TEST_F(TErrorFileTest, AFileThatCannotBeWrittenRaises)
{
    // Nothing creates the folder "missing", so the file cannot be opened. The geometry has to fail
    // the full check to get that far, since a valid one writes no file.
    const std::string name = Folder.Path() + "missing/geometry.err";
    EXPECT_THROW(Geometry->CheckGeometryToFile(true, name), EInOutError);
}

}  // namespace
