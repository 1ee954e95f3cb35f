// The output geometry after its preparation, boundary by boundary: the layers of a profile or
// of an input geometry, fitted and cut to the surface line, with their PL-lines.
#include "ConversionFixtures.h"
#include "SlopeWModelCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// A short name to keep the tables of expected boundaries readable.
constexpr std::int32_t N = NoPLLine;

// One expected boundary together with the layer right below it. A geometry with three layers needs
// four of these, from the lowest boundary up.
struct TBoundary {
    TPoints Points;
    // Of the layer below it; none for boundary 0.
    std::string Material;
    // Numbers of the PL-lines at the top and the bottom of that layer. For boundary 0 these and
    // the material are not compared, so the zeros in the tables are mere filling.
    std::int32_t Top;
    std::int32_t Bottom;
};

// Compares from the lowest boundary up and names the one that differs.
void ExpectBoundaries(const TDGeometry& Geometry, const std::vector<TBoundary>& Expected)
{
    // The counts must agree before the loop, which indexes Expected by the boundaries of the
    // geometry. A failure here leaves this function but not the test that called it.
    ASSERT_EQ(Geometry.BoundaryCount(), static_cast<std::int32_t>(Expected.size()));
    for (std::int32_t b = 0; b < Geometry.BoundaryCount(); ++b) {
        SCOPED_TRACE(testing::Message() << "boundary " << b);
        const TBoundary& e = Expected[static_cast<std::size_t>(b)];
        EXPECT_TRUE(SamePoints(BoundaryPoints(Geometry, b), e.Points));
        // The lowest boundary has no layer below it, so there is no material to ask for.
        if (b == 0) continue;
        EXPECT_EQ(Geometry.GetLayerMaterialName(b), e.Material);
        EXPECT_EQ(Geometry.GetBoundary(b)->PLLineAtTop, e.Top);
        EXPECT_EQ(Geometry.GetBoundary(b)->PLLineAtBottom, e.Bottom);
    }
}

// The surface that FillDike1D gives: ground at 0, a crest at 5 from X 20 to 24, and slopes that
// change 1 in height over 2 in X. The crossings expected below follow from these slopes.
const TPoints DikeSurface = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}};

// Holds what PrepareGeometry reads and fills. The members are new for each test, so an input that
// one test has cut does not reach the next.
class GeometryTest : public ConversionTest {
protected:
    // The input geometry of the two-dimensional case: from X 0 to 50, boundaries at -12, -4, -1
    // and 2, layers Sand, Peat and Clay, and a PL-line of its own.
    void DrawInput()
    {
        DrawBoundaries(Input,
                       {{{0, -12}, {50, -12}}, {{0, -4}, {50, -4}}, {{0, -1}, {50, -1}}, {{0, 2}, {50, 2}}},
                       {"Sand", "Peat", "Clay"});
        // A line that the conversion has to replace by those of the input document.
        ASSERT_TRUE(Input.AddPLLine(*Polyline({{0, 1}, {50, 0.5}})));
        // Different numbers for each boundary, so a saved pair can be traced back: 12 and 22
        // belong to boundary 2.
        for (std::int32_t b = 0; b < Input.BoundaryCount(); ++b) {
            Input.GetBoundary(b)->PLLineAtTop = 10 + b;
            Input.GetBoundary(b)->PLLineAtBottom = 20 + b;
        }
    }

    // Takes the surface and the PL-lines from the one-dimensional dike and the layers from Input.
    // The conversion keeps a pointer to Input, so a test may draw it before or after this call,
    // but has to do so before PrepareGeometry.
    std::unique_ptr<TDZarnCreateSLopeWProject> TwoDimensional()
    {
        auto conversion = MakeConversion();
        FillDike1D(*conversion);
        conversion->InputGeometry = &Input;
        conversion->MaterialForDike = "Dike clay";
        return conversion;
    }

    // Not just read: PrepareGeometry may cut it and removes its PL-lines.
    TDGeometry Input;
    TDSoilList Soils;
    TDGeometry Output;
};

TEST_F(GeometryTest, ThreeProfileLayersBelowADike)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output);
    // No level crosses the surface: the top boundary is the surface, every level below it stays.
    ExpectBoundaries(Output, {{{{0, -12}, {50, -12}}, "", 0, 0},
                              {{{0, -4}, {50, -4}}, "Sand", 3, 3},
                              {{{0, -1}, {50, -1}}, "Peat", N, N},
                              {DikeSurface, "Clay", 1, N}});
    EXPECT_EQ(Output.PointCount(), 20);
    EXPECT_EQ(Output.XMin, 0.0);
    EXPECT_EQ(Output.XMax, 50.0);
    ASSERT_EQ(Output.PLLineCount(), 3);
    EXPECT_TRUE(SamePoints(ChainPoints(Output.GetPLLine(1)), {{0, 4}, {20, 4}, {34, -0.5}, {50, -0.5}}));
    EXPECT_TRUE(SamePoints(ChainPoints(Output.GetPLLine(2)), {{0, -10}, {50, -10}}));
    EXPECT_TRUE(SamePoints(ChainPoints(Output.GetPLLine(3)), {{0, 1.5}, {50, 1}}));
    // Tells the line that was filled in from those that were given, which the count of three in
    // the output cannot do.
    EXPECT_EQ(conversion->PLLineDefined, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(Soils.Count(), 3);
    EXPECT_EQ(Soils.GetSoil(0)->Name(), "Clay");
    // The slopes follow from the soil type: 0 for the clay and 1 for the sand.
    EXPECT_EQ(Soils.GetSoil(0)->SoilRestSlope, 0);
    EXPECT_EQ(Soils.GetSoil(2)->SoilRestSlope, 1);
    EXPECT_EQ(FileVersionData->Values(),
              (std::vector<std::string>{"Soil=1001", "Geometry=1000", "StressCurve=1000",
                                        "BondStressDiagram=1000"}));
}

TEST_F(GeometryTest, LevelsThatTheSurfaceCrosses)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    // Peat from 2.0: the dike rises through it into the clay above.
    conversion->Profile->SetTopLevel(1, 2.0);
    conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output);
    // The slope from (10, 0) to (20, 5) reaches 2.0 at X 14, and the one from (24, 5) to (34, 0)
    // at X 30. Outside these the peat has no clay above it and its top is the surface itself, so
    // both boundaries run over the same points there.
    ExpectBoundaries(
        Output, {{{{0, -12}, {50, -12}}, "", 0, 0},
                 {{{0, -4}, {50, -4}}, "Sand", 3, 3},
                 {{{0, 0}, {10, 0}, {14, 2}, {30, 2}, {34, 0}, {50, 0}}, "Peat", N, N},
                 // The surface gains the points where the level crosses it.
                 {{{0, 0}, {10, 0}, {14, 2}, {20, 5}, {24, 5}, {30, 2}, {34, 0}, {50, 0}}, "Clay", 1, N}});
}

TEST_F(GeometryTest, ALongSurfaceLineMeetsTheLevelsAtItsOwnPoints)
{
    // The dike's surface every eighth of a metre: many points, two of them where the peat's top
    // at 2.0 crosses it. The crossings are those points, not points of their own beside them.
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    conversion->Profile->SetTopLevel(1, 2.0);
    TPoints surface;
    // Gives 401 points. Eighths are exact in binary, so the heights are too, and the points can be
    // compared for equality below.
    for (int k = 0; k <= 400; ++k) {
        const double x = k / 8.0;
        // Slopes of 1 to 1: the surface passes 2.0 at X 12 on the way up and at X 32 on the way
        // down, both multiples of an eighth.
        const double y = x <= 10 ? 0 : x <= 15 ? x - 10 : x <= 29 ? 5 : x <= 34 ? 34 - x : 0;
        surface.emplace_back(x, y);
    }
    conversion->SurfaceLine = Surface(surface);
    conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output);

    ASSERT_EQ(Output.BoundaryCount(), 4);
    // The surface has gained no points, as both crossings fall on points it already had.
    EXPECT_TRUE(SamePoints(BoundaryPoints(Output, 3), surface));
    TPoints level = BoundaryPoints(Output, 2);
    ASSERT_FALSE(level.empty());
    // Once and no more: a crossing that is computed beside an existing point would show as a
    // second one.
    EXPECT_EQ(std::count(level.begin(), level.end(), std::pair<double, double>(12, 2)), 1);
    EXPECT_EQ(std::count(level.begin(), level.end(), std::pair<double, double>(32, 2)), 1);
    std::vector<std::pair<double, double>> places;
    // Points of PL-lines are left out, because they may lie where a boundary point lies.
    for (std::int32_t p = 1; p <= Output.PointCount(); ++p)
        if (Output.GetPoint(p)->UseKind == PointUseBoundary)
            places.emplace_back(Output.GetPoint(p)->X(), Output.GetPoint(p)->Y());
    std::sort(places.begin(), places.end());
    // After sorting, equal places are neighbours, so this finds any place that is taken twice.
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
    // The four others are the ends of the boundaries at -12 and -4. The top of the peat uses the
    // points of the surface and adds none.
    EXPECT_EQ(places.size(), surface.size() + 4);
}

TEST_F(GeometryTest, ADikeAboveTheProfileIsUndetermined)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    // The profile's top at the level where the surface starts.
    conversion->Profile->SetTopLevel(0, 0.0);
    conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output);
    // The clay's top keeps (10, 0) and (34, 0), where the surface leaves the level and returns to
    // it. The crest points belong to the surface alone.
    ExpectBoundaries(Output, {{{{0, -12}, {50, -12}}, "", 0, 0},
                              {{{0, -4}, {50, -4}}, "Sand", 3, 3},
                              {{{0, -1}, {50, -1}}, "Peat", N, N},
                              {{{0, 0}, {10, 0}, {34, 0}, {50, 0}}, "Clay", N, N},
                              {DikeSurface, "Undetermined", 1, N}});
}

TEST_F(GeometryTest, AProfileWithoutItsBottomLevelIsRefused)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    // What reading a profile without BottomLevel leaves: the lowest top.
    conversion->Profile->BottomLevel = -4.0;
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>(
                  [&] { conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output); }),
              "Bottom level of the profile not below its last layer");
    // A thickness of 0.0011 is enough. The same conversion is used again, so a refused run must
    // not stand in the way of a later one.
    conversion->Profile->BottomLevel = -4.0011;
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>(
                  [&] { conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output); }),
              "(nothing raised)");
}

TEST_F(GeometryTest, ALayerWithTheTopOfTheNextVanishes)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    conversion->Profile->SetTopLevel(2, -1.0);
    conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output);
    ExpectBoundaries(Output, {{{{0, -12}, {50, -12}}, "", 0, 0},
                              {{{0, -1}, {50, -1}}, "Sand", 3, 3},
                              {DikeSurface, "Clay", 1, N}});
}

TEST_F(GeometryTest, ADitchDeeperThanTheInfiltrationLayerKeepsItsPLLine)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    // The dike with a ditch beside it, whose bottom at -3 lies below the top of the sand at -2.5.
    // It cuts right through the clay and the peat.
    conversion->SurfaceLine =
        Surface({{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {38, 0}, {39, -3}, {41, -3}, {42, 0}, {50, 0}});
    conversion->Profile->SetTopLevel(2, -2.5);
    conversion->Profile->SetInfiltrationLayerIndex(1);
    conversion->ExternalPLLines.PLLines[1] = PLLine({{0, 0.5}, {50, 0.5}});
    conversion->PrepareGeometry(SoilGeometry1D, 1, Soils, Output);
    // Every layer below the ditch keeps its own soil; those it cuts through come apart.
    std::vector<std::string> names;
    for (std::int32_t j = 1; j <= Output.GetLayerCount(); ++j)
        names.push_back(Output.GetLayerMaterialName(j));
    // The sand runs on below the ditch and stays one layer. Peat and clay are listed twice, once
    // for each side of the ditch.
    EXPECT_EQ(names, (std::vector<std::string>{"Sand", "Peat", "Clay", "Peat", "Clay"}));
    // The peat's lower boundary follows the ditch down into the sand, so no profile layer spans
    // the peat as it lies now; it is the infiltration layer by what it was cut from.
    EXPECT_EQ(conversion->ProfileLayerIndexOf(Output, 2), -1);
    EXPECT_EQ(Output.GetBoundary(2)->PLLineAtTop, 2);
    EXPECT_EQ(Output.GetBoundary(2)->PLLineAtBottom, 3);
    EXPECT_EQ(Output.GetBoundary(1)->PLLineAtTop, 3);
    EXPECT_EQ(Output.GetBoundary(5)->PLLineAtTop, 1);
    // The ditch sides fall 3 over a width of 1. From (38, 0) the level -1 is met a third further,
    // at 38.333, and -2.5 at 38.833. The other side mirrors this at 41.167 and 41.667. The corners
    // of the surface itself all stay.
    EXPECT_TRUE(SamePoints(BoundaryPoints(Output, Output.BoundaryCount() - 1), {{0, 0},
                                                                                {10, 0},
                                                                                {20, 5},
                                                                                {24, 5},
                                                                                {34, 0},
                                                                                {38, 0},
                                                                                {38.333, -1},
                                                                                {38.833, -2.5},
                                                                                {39, -3},
                                                                                {41, -3},
                                                                                {41.167, -2.5},
                                                                                {41.667, -1},
                                                                                {42, 0},
                                                                                {50, 0}}));
}

// The input ends at level 2 and the dike rises to 5. The part above 2, between X 14 and 30,
// becomes a layer of the dike material, while the clay is cut off at the surface where that lies
// lower.
TEST_F(GeometryTest, TheDikeBodyAboveATwoDimensionalGeometryIsALayerOfItsOwn)
{
    DrawInput();
    auto conversion = TwoDimensional();
    conversion->PrepareGeometry(SoilGeometry2D, 1, Soils, Output);
    ExpectBoundaries(
        Output,
        {{{{0, -12}, {50, -12}}, "", 0, 0},
         {{{0, -4}, {50, -4}}, "Sand", 3, 3},
         {{{0, -1}, {50, -1}}, "Peat", N, N},
         // It shares its curves with the surface, so takes no PL-line 1.
         {{{0, 0}, {10, 0}, {14, 2}, {30, 2}, {34, 0}, {50, 0}}, "Clay", N, N},
         {{{0, 0}, {10, 0}, {14, 2}, {20, 5}, {24, 5}, {30, 2}, {34, 0}, {50, 0}}, "Dike clay", 1, N}});
    // The input's own PL-line gave way to the input document's, and its numbers were kept.
    EXPECT_EQ(Input.PLLineCount(), 0);
    EXPECT_EQ(Output.PLLineCount(), 3);
    // One pair for each boundary of the input, the lowest included.
    ASSERT_EQ(conversion->SavedPLLineAssignments.size(), 4u);
    EXPECT_EQ(conversion->SavedPLLineAssignments[2], (TPLLineAssignment{12, 22}));
    ASSERT_EQ(Soils.Count(), 4);
    // The dike material is fetched after the three soils of the input.
    EXPECT_EQ(Soils.GetSoil(3)->Name(), "Dike clay");
}

TEST_F(GeometryTest, AnInputGeometryWiderThanTheSurfaceLineIsCutToIt)
{
    DrawBoundaries(Input, {{{0, -12}, {100, -12}}, {{0, -4}, {100, -4}}, {{0, 2}, {100, 2}}},
                   {"Sand", "Peat"});
    auto conversion = TwoDimensional();
    // Rises and falls 1 over 10, so the level 2 is crossed at X 40 and 60.
    conversion->SurfaceLine = Surface({{20, 0}, {50, 3}, {80, 0}});
    // Replaced because the lines have to end where the surface line ends, at 20 and 80.
    conversion->ExternalPLLines.PLLines = {PLLine({{20, 1}, {80, 1}}), PLLine({}),
                                           PLLine({{20, 1}, {80, 1}})};
    conversion->PrepareGeometry(SoilGeometry2D, 1, Soils, Output);
    // In mode 1 the input geometry itself is cut, not a copy. Its top still runs straight at 2
    // here; it is in the output that the surface cuts it off.
    ExpectBoundaries(Input, {{{{20, -12}, {80, -12}}, "", 0, 0},
                             {{{20, -4}, {80, -4}}, "Sand", 0, 0},
                             {{{20, 2}, {80, 2}}, "Peat", 0, 0}});
    // Two points for each of the three boundaries: those beyond the cut are gone and do not linger
    // unused.
    EXPECT_EQ(Input.PointCount(), 6);
    EXPECT_EQ(Output.XMin, 20.0);
    EXPECT_EQ(Output.XMax, 80.0);
    ExpectBoundaries(Output, {{{{20, -12}, {80, -12}}, "", 0, 0},
                              {{{20, -4}, {80, -4}}, "Sand", 3, 3},
                              {{{20, 0}, {40, 2}, {60, 2}, {80, 0}}, "Peat", N, N},
                              {{{20, 0}, {40, 2}, {50, 3}, {60, 2}, {80, 0}}, "Dike clay", 1, N}});
}

TEST_F(GeometryTest, AnInputGeometryNarrowerThanTheSurfaceLineIsStretchedToIt)
{
    DrawBoundaries(Input, {{{20, -12}, {80, -12}}, {{20, -4}, {80, -4}}, {{20, 2}, {80, 2}}},
                   {"Sand", "Peat"});
    auto conversion = TwoDimensional();
    conversion->SurfaceLine = Surface({{0, 0}, {50, 3}, {100, 0}});
    conversion->ExternalPLLines.PLLines = {PLLine({{0, 1}, {100, 1}}), PLLine({}),
                                           PLLine({{0, 1}, {100, 1}})};
    conversion->PrepareGeometry(SoilGeometry2D, 1, Soils, Output);
    EXPECT_EQ(Output.XMin, 0.0);
    EXPECT_EQ(Output.XMax, 100.0);
    ExpectBoundaries(Output, {{{{0, -12}, {100, -12}}, "", 0, 0},
                              {{{0, -4}, {100, -4}}, "Sand", 3, 3},
                              {{{0, 0}, {33.333, 2}, {66.667, 2}, {100, 0}}, "Peat", N, N},
                              {{{0, 0}, {33.333, 2}, {50, 3}, {66.667, 2}, {100, 0}}, "Dike clay", 1, N}});
}

// The same input and surface as in the cut case, with mode 0. The surface is drawn out level to 0
// and 100, so the output is as wide as the input.
TEST_F(GeometryTest, TheOtherModeExtendsTheSurfaceLineAndKeepsTheInputWhole)
{
    DrawBoundaries(Input, {{{0, -12}, {100, -12}}, {{0, -4}, {100, -4}}, {{0, 2}, {100, 2}}},
                   {"Sand", "Peat"});
    auto conversion = TwoDimensional();
    conversion->SurfaceLine = Surface({{20, 0}, {50, 3}, {80, 0}});
    // These still end at 20 and 80. They are accepted because they are checked against the surface
    // line before it is extended.
    conversion->ExternalPLLines.PLLines = {PLLine({{20, 1}, {80, 1}}), PLLine({}),
                                           PLLine({{20, 1}, {80, 1}})};
    conversion->PrepareGeometry(SoilGeometry2D, 0, Soils, Output);
    EXPECT_EQ(Output.XMin, 0.0);
    EXPECT_EQ(Output.XMax, 100.0);
    ExpectBoundaries(Output,
                     {{{{0, -12}, {100, -12}}, "", 0, 0},
                      {{{0, -4}, {100, -4}}, "Sand", 3, 3},
                      {{{0, 0}, {20, 0}, {40, 2}, {60, 2}, {80, 0}, {100, 0}}, "Peat", N, N},
                      {{{0, 0}, {20, 0}, {40, 2}, {50, 3}, {60, 2}, {80, 0}, {100, 0}}, "Dike clay", 1, N}});
}

// A layer stores a shortened name, so its soil cannot be found by comparing that name with the
// full one. The output must nevertheless carry the full name and the values of the right soil.
TEST_F(GeometryTest, ALayerNameLongerThanALayerKeepsTakesItsOwnSoil)
{
    TTestFolder folder;
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    // 31 bytes; the layer keeps 25, "Clay with sand and shells".
    const std::string name = "Clay with sand and shells, grey";
    // The weight is unlike that of the other soils, so a mix-up shows in the file.
    Provider->Add(name, 3, 16.25);
    conversion->Profile->SetMaterialName(0, name);
    conversion->OutputFileName = folder.Path() + "out.xml";
    conversion->Execute(SoilGeometry1D, 1);
    const std::string file = FileBytes(folder.Path() + "out.xml");
    // Looks for the ID and the full name together, so the name must belong to material 3, the clay
    // on top.
    const std::size_t material = file.find("<ID>3</ID>\r\n      <Name>" + name + "</Name>");
    ASSERT_NE(material, std::string::npos) << file;
    // The first weight after that name must be the 16.25 one. Searching for the number alone would
    // also accept it in a later material.
    EXPECT_EQ(file.find("<UnitWeight>16.25</UnitWeight>", material), file.find("<UnitWeight>", material));
    // Checks the file as a whole against the section between the surface and the base at -12.
    // Comparing with an empty list makes a failure print the faults found.
    EXPECT_EQ(
        slopew_check::FileFaults(file, slopew_check::SectionBetween(DikeSurface, {{0, -12}, {50, -12}})),
        std::vector<std::string>{});

    // Two such names that a layer keeps alike.
    Provider->Add("CLAY WITH SAND AND SHELLS, wet", 3, 18.0);
    conversion->Profile->SetMaterialName(1, "clay with sand and shells, wet");
    TDSoilList soils;
    conversion->SoilGeometryType = SoilGeometry1D;
    // Refused while fetching, before any geometry is built. The message gives the provider's
    // spelling, not the lower case that the profile uses.
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->FetchSoils(soils); }),
              "Soils \"Clay with sand and shells, grey\" and \"CLAY WITH SAND AND SHELLS, wet\" are alike in "
              "the 25 "
              "characters that a layer keeps of a name");
}

}  // namespace
