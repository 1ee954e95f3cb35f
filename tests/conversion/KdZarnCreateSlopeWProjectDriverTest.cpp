// The conversion's own checks, the file versions, the soil lookup and the limits.
#include "ConversionFixtures.h"

#include "FileSystem.h"
#include "KdFileVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The messages are compared as whole texts, so a change of one letter in what the conversion
// raises makes these tests fail.
constexpr const char* NotDefined = "PL-Line 1 or 3 not defined";
constexpr const char* NotInside = "One or more PL-Lines not inside geometry boundaries";
constexpr const char* NoSurface = "Surface line not defined";
// MessageOf gives this text when the call returns without raising, so cases that pass and cases
// that are refused can share one table.
constexpr const char* Passes = "(nothing raised)";

using DriverTest = ConversionTest;

TEST_F(DriverTest, PLLineChecks)
{
    // Fits the surface line below exactly, from X 0 to 50. Cases built from it differ in the one
    // line they are about.
    const TPoints full = {{0, 1}, {50, 1}};
    const struct {
        // Shown by SCOPED_TRACE when a case fails, since the line number of the expectation is the
        // same for the whole table.
        const char* Name;
        std::vector<TPoints> Lines;
        const char* Message;
    } cases[] = {
        {"no PL-lines", {}, NotDefined},
        {"only 1 and 2", {full, full}, NotDefined},
        {"1, 2, an empty 3 and 4", {full, full, {}, full}, NotDefined},
        {"an empty 1", {{}, full, full}, NotDefined},
        {"1, an empty 2 and 3", {full, {}, full}, Passes},
        {"first X off by 0.0004", {{{0.0004, 1}, {50, 1}}, {}, full}, Passes},
        {"last X off by 0.0004", {full, {}, {{0, 1}, {49.9996, 1}}}, Passes},
        {"first X off by 0.0006", {{{0.0006, 1}, {50, 1}}, {}, full}, NotInside},
        {"last X off by 0.0006", {full, {}, {{0, 1}, {50.0006, 1}}}, NotInside},
        {"PL-line 1 ends at 49.999", {{{0, 1}, {49.999, 1}}, {}, full}, NotInside},
        {"PL-line 2 with one point", {full, {{10, 1}}, full}, NotInside},
        // Its first and last point are the same, so one of them misses an end.
        {"PL-line 1 with one point", {{{0, 1}}, {}, full}, NotInside},
        {"Y is not compared", {{{0, -100}, {50, 100}}, {}, full}, Passes},
        {"a fifth PL-line without points", {full, {}, full, {}, {}}, Passes},
        {"a fifth PL-line off the ends", {full, {}, full, {}, {{1, 0}, {50, 0}}}, NotInside},
    };
    // A new conversion per case, because the lines are appended and those of an earlier case would
    // shift the numbering.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto conversion = MakeConversion();
        // Its ends at 0 and 50 are what the PL-lines are measured against. The point at 25 plays
        // no part in the check.
        conversion->SurfaceLine = Surface({{0, 0}, {25, 3}, {50, 0}});
        for (const TPoints& line : c.Lines) conversion->ExternalPLLines.PLLines.push_back(PLLine(line));
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->CheckPLLines(); }), c.Message);
    }
}

TEST_F(DriverTest, SurfaceLineChecksComeBetweenTheTwoPLLineChecks)
{
    const TPoints lines = {{0, 1}, {50, 1}};
    const struct {
        const char* Name;
        TPoints Surface;
        const char* Message;
    } cases[] = {
        {"no points", {}, NoSurface},
        {"one point", {{0, 0}}, NoSurface},
        {"last X 0.001 beyond the first", {{0, 0}, {0.001, 0}}, NoSurface},
        {"last X before the first", {{50, 0}, {0, 0}}, NoSurface},
        {"two points", {{0, 0}, {50, 0}}, Passes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto conversion = MakeConversion();
        conversion->SurfaceLine = Surface(c.Surface);
        conversion->ExternalPLLines.PLLines = {PLLine(lines), PLLine({}), PLLine(lines)};
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->CheckPLLines(); }), c.Message);
        // Missing PL-lines are told first.
        conversion->ExternalPLLines.PLLines.clear();
        // Holds for the good surface line as well as for the bad ones, so the first check does not
        // depend on the surface.
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->CheckPLLines(); }), NotDefined);
    }
}

TEST_F(DriverTest, FileVersionsAreExactlyTheFourFormats)
{
    // An entry from before must be gone afterwards: registering replaces the list and does not add
    // to it.
    FileVersionData->SetValue("Other", 7);
    TDZarnCreateSLopeWProject::RegisterFileVersions();
    // Compares the order too, and the count, so a fifth format or a swapped pair fails here.
    EXPECT_EQ(FileVersionData->Values(),
              (std::vector<std::string>{"Soil=1001", "Geometry=1000", "StressCurve=1000",
                                        "BondStressDiagram=1000"}));
}

// The list is searched without regard to case before a soil is added. Without that, layers spelled
// differently would each bring in their own copy of the same soil.
TEST_F(DriverTest, SoilsInAnyCaseAreFetchedOnceInTheSpellingOfTheProvider)
{
    auto conversion = MakeConversion();
    TDSoilList soils;
    // The first request decides nothing about the spelling: it asks for "clay" and the list gets
    // "Clay".
    conversion->FetchSoil(soils, "clay");
    conversion->FetchSoil(soils, "CLAY");
    conversion->FetchSoil(soils, "Clay");
    ASSERT_EQ(soils.Count(), 1);
    EXPECT_EQ(soils.GetSoil(0)->Name(), "Clay");
    EXPECT_DOUBLE_EQ(soils.GetSoil(0)->SoilGamDry, 17.5);
    // A copy: the provider's soil stays as it was.
    EXPECT_NE(soils.GetSoil(0), Provider->GetSoilByName("Clay"));
    // The conversion sets the rest slope of the soil it puts in the list. The provider's 5 must
    // survive that, or a later conversion with the same provider would start from changed data.
    EXPECT_EQ(Provider->GetSoilByName("Clay")->SoilRestSlope, 5);

    // The message repeats the name as it was asked for, so the user can find it in the input.
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->FetchSoil(soils, "Loam"); }),
              "Soil \"Loam\" not found in soil provider");
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->FetchSoil(soils, ""); }),
              "Soil \"\" not found in soil provider");
    // No trimming.
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->FetchSoil(soils, " Clay"); }),
              "Soil \" Clay\" not found in soil provider");
    // The three failed requests added nothing, not even an empty soil.
    EXPECT_EQ(soils.Count(), 1);
}

// Type 3 gets rest slope 0 and the other listed types up to 7 get 1. Types 8 and 255 lie outside
// that range and end with 5, the value that the provider's Clay carries as well.
TEST_F(DriverTest, TheRestSlopeFollowsTheSoilType)
{
    const struct {
        std::uint8_t Type;
        std::uint8_t RestSlope;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {7, 1}, {8, 5}, {255, 5}};
    for (const auto& c : cases) {
        // Without the cast the type would be streamed as a character, which is unreadable for
        // these values.
        SCOPED_TRACE(static_cast<int>(c.Type));
        // A provider of its own with one soil, so the type under test can be chosen. The soil goes
        // in before the move, as the pointer is empty after it.
        auto provider = std::make_unique<TMemorySoilProvider>();
        provider->Add("S", c.Type);
        TDZarnCreateSLopeWProject conversion(std::move(provider));
        TDSoilList soils;
        // Asks for "s" while the provider holds "S", so this path depends on the search without
        // case too.
        conversion.FetchSoil(soils, "s");
        ASSERT_EQ(soils.Count(), 1);
        EXPECT_EQ(soils.GetSoil(0)->SoilRestSlope, c.RestSlope);
        // The type itself must be copied unchanged, also where it lies outside the range that sets
        // a rest slope.
        EXPECT_EQ(soils.GetSoil(0)->SoilSoilType, c.Type);
    }
}

TEST_F(DriverTest, FetchesTheProfileLayersSoilsAfterOneLoad)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    // Layer 1 was peat. The layers now read Clay, sand, Sand, which makes two soils, in the order
    // in which they are first met from the top down.
    conversion->Profile->SetMaterialName(1, "sand");
    TDSoilList soils;
    // FetchSoils is called directly here, so the type that PrepareGeometry takes as an argument
    // has to be set by hand.
    conversion->SoilGeometryType = SoilGeometry1D;
    conversion->FetchSoils(soils);
    // Three layers are looked up, but the provider is loaded once, before the first of them.
    EXPECT_EQ(Provider->Loads, 1);
    ASSERT_EQ(soils.Count(), 2);
    EXPECT_EQ(soils.GetSoil(0)->Name(), "Clay");
    EXPECT_EQ(soils.GetSoil(1)->Name(), "Sand");
    // The list must point to the current definition itself, so this compares addresses and not
    // contents.
    EXPECT_EQ(soils.SoilDefinition, CurrentSoilDefinition.get());
}

// With an input geometry the soils come from its layers, lowest first, and the dike material
// follows as the last one.
TEST_F(DriverTest, FetchesTheInputGeometrysSoilsAndTheDikeMaterial)
{
    TDGeometry input;
    // Three boundaries enclose two layers: Sand from -12 to -4 and Peat from -4 to 2.
    DrawBoundaries(input, {{{0, -12}, {50, -12}}, {{0, -4}, {50, -4}}, {{0, 2}, {50, 2}}}, {"Sand", "Peat"});
    auto conversion = MakeConversion();
    conversion->SoilGeometryType = SoilGeometry2D;
    conversion->InputGeometry = &input;
    // Goes through the same search as the layer names, so its case does not matter and the list
    // gets "Dike clay".
    conversion->MaterialForDike = "dike CLAY";
    TDSoilList soils;
    conversion->FetchSoils(soils);
    ASSERT_EQ(soils.Count(), 3);
    EXPECT_EQ(soils.GetSoil(0)->Name(), "Sand");
    EXPECT_EQ(soils.GetSoil(1)->Name(), "Peat");
    EXPECT_EQ(soils.GetSoil(2)->Name(), "Dike clay");

    // An empty dike material is not skipped. It is looked up like any name and fails, so a
    // two-dimensional conversion needs one.
    conversion->MaterialForDike.clear();
    TDSoilList again;
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->FetchSoils(again); }),
              "Soil \"\" not found in soil provider");
}

// A loop over layers must run from GetFirstLayerIndex over GetLayerCount layers, because the
// profile counts from 0 and the geometry from 1. Index 2 is therefore the third profile layer,
// Sand, but the second geometry layer, Peat.
TEST_F(DriverTest, LayerAccessorsByGeometryType)
{
    TDGeometry input;
    DrawBoundaries(input, {{{0, -12}, {50, -12}}, {{0, -4}, {50, -4}}, {{0, 2}, {50, 2}}}, {"Sand", "Peat"});
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    // Both sources are filled, so it is the type alone that decides which one answers.
    conversion->InputGeometry = &input;
    conversion->SoilGeometryType = SoilGeometry1D;
    EXPECT_EQ(conversion->GetFirstLayerIndex(), 0);
    EXPECT_EQ(conversion->GetLayerCount(), 3);
    EXPECT_EQ(conversion->GetLayerSoilName(2), "Sand");
    conversion->SoilGeometryType = SoilGeometry2D;
    EXPECT_EQ(conversion->GetFirstLayerIndex(), 1);
    EXPECT_EQ(conversion->GetLayerCount(), 2);
    EXPECT_EQ(conversion->GetLayerSoilName(2), "Peat");
    // Neither of the two known types. Each accessor has to refuse it by itself instead of falling
    // back to one of the sources.
    conversion->SoilGeometryType = 2;
    // The calls return different types. Wrapping them in a function without a result lets one loop
    // check them.
    for (const auto& call : std::vector<std::function<void()>>{[&] { conversion->GetFirstLayerIndex(); },
                                                               [&] { conversion->GetLayerCount(); },
                                                               [&] { conversion->GetLayerSoilName(1); }})
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>(call), "Unknow Soilgeometry type");
    TDSoilList soils;
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->FetchSoils(soils); }),
              "Unknow Soilgeometry type");
}

// --- Limits ------------------------------------------------------------------------------------

TEST_F(DriverTest, TheLimitsOfTheOutputAreThoseOfTheSurfaceLine)
{
    // The pairs cover a start away from zero, negative X, a section just over 0.5 long, and one of
    // length 1 at a million, where lost digits would show.
    const struct {
        double Left;
        double Right;
    } cases[] = {{0, 50}, {120, 300}, {-300, -120}, {99.999, 100.5}, {-0.0004, 100}, {1e6, 1e6 + 1}};
    for (const auto& c : cases) {
        // Mode 1 fits the geometry to the surface line and mode 0 the surface line to the
        // geometry. A profile has no width of its own, so both must give the same limits.
        for (const std::int32_t mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.Left << " .. " << c.Right << " mode " << mode);
            auto conversion = MakeConversion();
            conversion->SoilGeometryType = SoilGeometry1D;
            conversion->SurfaceLine = Surface({{c.Left, 1}, {c.Right, 2}});
            TDGeometry output;
            if (mode == 1)
                conversion->AdjustGeometryToSurfaceLine(output);
            else
                conversion->AdjustSurfaceLineToGeometry(output);
            // Compared exactly: -0.0004 has to stay -0.0004 and must not be rounded to 0.
            EXPECT_EQ(output.XMin, c.Left);
            EXPECT_EQ(output.XMax, c.Right);
            // No end points were added to the surface line, in mode 0 either.
            EXPECT_EQ(conversion->SurfaceLine.Points.size(), 2u);
        }
    }
}

// Without any overlap there is nothing to cut or to extend sensibly, so both modes refuse. The
// surface runs from 0 to 50: a geometry from 60 lies to its right, one that ends at -10 to its
// left.
TEST_F(DriverTest, AnInputGeometryBesideTheSurfaceLineIsRefused)
{
    const struct {
        const char* Name;
        double From;
        double To;
        const char* Message;
    } cases[] = {
        {"right", 60, 100, "Geometry is completely right of Surface Line."},
        {"left", -100, -10, "Geometry is completely left of Surface Line."},
    };
    for (const auto& c : cases) {
        for (const std::int32_t mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.Name << " mode " << mode);
            TDGeometry input;
            DrawBoundaries(input, {{{c.From, -12}, {c.To, -12}}, {{c.From, 2}, {c.To, 2}}}, {"Sand"});
            auto conversion = MakeConversion();
            conversion->SoilGeometryType = SoilGeometry2D;
            conversion->InputGeometry = &input;
            conversion->SurfaceLine = Surface({{0, 0}, {50, 0}});
            TDGeometry output;
            EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] {
                          if (mode == 1)
                              conversion->AdjustGeometryToSurfaceLine(output);
                          else
                              conversion->AdjustSurfaceLineToGeometry(output);
                      }),
                      c.Message);
        }
    }
}

// In mode 0 the surface line grows to the width of the geometry. The new end points take the
// height of the old ends: (0, 1) beside (20, 1) and (100, 4) beside (80, 4). The old points stay
// where they were.
TEST_F(DriverTest, TheOtherModeExtendsTheSurfaceLineToTheInputGeometry)
{
    TDGeometry input;
    DrawBoundaries(input, {{{0, -12}, {100, -12}}, {{0, 2}, {100, 2}}}, {"Sand"});
    auto conversion = MakeConversion();
    conversion->SoilGeometryType = SoilGeometry2D;
    conversion->InputGeometry = &input;
    conversion->SurfaceLine = Surface({{20, 1}, {50, 3}, {80, 4}});
    TDGeometry output;
    conversion->AdjustSurfaceLineToGeometry(output);
    EXPECT_EQ(output.XMin, 0.0);
    EXPECT_EQ(output.XMax, 100.0);
    const TSurfacePoints expected = {{0, 1}, {20, 1}, {50, 3}, {80, 4}, {100, 4}};
    EXPECT_EQ(conversion->SurfaceLine.Points, expected);
    // The input is not cut.
    EXPECT_TRUE(SamePoints(BoundaryPoints(input, 0), {{0, -12}, {100, -12}}));
}

// The geometry sticks out by 0.0005 on both sides, which counts as equal.
TEST_F(DriverTest, AnInputGeometryWithinTheAccuracyOfTheSurfaceLineIsNotCut)
{
    TDGeometry input;
    DrawBoundaries(input, {{{19.9995, -12}, {80.0005, -12}}, {{19.9995, 2}, {80.0005, 2}}}, {"Sand"});
    auto conversion = MakeConversion();
    conversion->SoilGeometryType = SoilGeometry2D;
    conversion->InputGeometry = &input;
    conversion->SurfaceLine = Surface({{20, 0}, {80, 0}});
    TDGeometry output;
    conversion->AdjustGeometryToSurfaceLine(output);
    // Two boundaries of two points, as drawn.
    EXPECT_EQ(input.PointCount(), 4);
    // The limits come from the surface line and not from the geometry, whose ends are at 19.9995
    // and 80.0005.
    EXPECT_EQ(output.XMin, 20.0);
    EXPECT_EQ(output.XMax, 80.0);
}

// --- Surface points ------------------------------------------------------------------------------

TEST_F(DriverTest, SurfacePointsBecomeTheFirstPointsOfTheGeometry)
{
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    TDGeometry output;
    conversion->AddSurfaceLinePoints(output);
    TPoints points;
    // Points of a geometry are numbered from 1. The output was empty, so these are the surface
    // points in their order from left to right.
    for (std::int32_t i = 1; i <= output.PointCount(); ++i)
        points.emplace_back(output.GetPoint(i)->X(), output.GetPoint(i)->Y());
    EXPECT_TRUE(SamePoints(points, {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}}));
}

TEST_F(DriverTest, ASurfaceLineThatDoesNotFitIsRefused)
{
    auto conversion = MakeConversion();
    // Runs up to and including the maximum, which makes one point too many. They lie 0.01 apart,
    // so no two share a place.
    for (std::int32_t i = 0; i <= MaxGeometryPoints; ++i)
        conversion->SurfaceLine.Points.push_back({i * 0.01, 0.0});
    TDGeometry output;
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->AddSurfaceLinePoints(output); }),
              "Maximum allowed number of points has been reached.");
}

// --- The output file -----------------------------------------------------------------------------

TEST_F(DriverTest, TheOutputFileMustNotBeAnInput)
{
    TTestFolder folder;
    const std::string database = folder.Path() + "soils.mdb";
    const std::string geometry = folder.Path() + "dike.geo";
    PutFile(database, "database");
    PutFile(geometry, "geometry");
    // The system may not allow links to be made here. The whole test is then skipped, including
    // the cases that need no link.
    if (!MakeSymbolicLink(database, folder.Path() + "link.mdb")) GTEST_SKIP() << NoSymbolicLinks;
    // Needed further down, to write a relative name out in full.
    const std::string cwd = CurrentDirectory();
    // The comparison has to look through links and through "..". The folder "sub" is not created,
    // so that path must be worked out from its text and cannot depend on being opened.
    const struct {
        const char* Name;
        std::string Output;
        bool Refused;
    } cases[] = {
        {"the database", database, true},
        {"the database through a link", folder.Path() + "link.mdb", true},
        {"the database by another path", folder.Path() + "sub/../soils.mdb", true},
        {"the geometry file", geometry, true},
        {"a new file", folder.Path() + "out.xml", false},
        {"a new file beside a missing database", folder.Path() + "missing.mdb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto conversion = MakeConversion();
        // Both inputs are named in each case, so a refusal may come from either of them.
        conversion->SoilDBName = database;
        conversion->InputGeometryFileName = geometry;
        conversion->OutputFileName = c.Output;
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->CheckOutputFileName(); }),
                  c.Refused ? "Output file is the soil database or the geometry input file" : Passes);
    }
    // Neither exists: the same name, also relative to the current folder.
    auto conversion = MakeConversion();
    conversion->SoilDBName = folder.Path() + "none.mdb";
    conversion->OutputFileName = folder.Path() + "./none.mdb";
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->CheckOutputFileName(); }),
              "Output file is the soil database or the geometry input file");
    // One name is relative and the other absolute, so they match only after the relative one is
    // completed with the current folder.
    conversion->SoilDBName = "none.mdb";
    conversion->OutputFileName = cwd + "/none.mdb";
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->CheckOutputFileName(); }),
              "Output file is the soil database or the geometry input file");
    // Nothing named: nothing to protect.
    conversion->SoilDBName.clear();
    conversion->OutputFileName.clear();
    // Two empty names are equal as text, and still this must pass.
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->CheckOutputFileName(); }), Passes);
}

// When Execute fails it removes what stands at the output path, so an old result is not mistaken
// for a new one. The check of the output name has to come before that, as otherwise naming the
// database as output would delete it.
TEST_F(DriverTest, AFailedConversionLeavesNoOutputAndNeverDeletesAnInputOrAFolder)
{
    TTestFolder folder;
    const std::string database = folder.Path() + "soils.mdb";
    PutFile(database, "database");
    const struct {
        const char* Name;
        std::string Output;
        const char* Message;
        // Whether something is still there under the output name after the failure.
        bool Stays;
    } cases[] = {
        {"an older output", folder.Path() + "out.xml", NotDefined, false},
        {"the soil database", database, "Output file is the soil database or the geometry input file", true},
        {"a folder", folder.Path() + "folder", NotDefined, true},
    };
    std::filesystem::create_directory(folder.Path() + "folder");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Writes the older output. The database and the folder must keep what they are, so they
        // are left out.
        if (!DirectoryExists(c.Output) && c.Output != database) PutFile(c.Output, "older");
        auto conversion = MakeConversion();
        FillDike1D(*conversion);
        conversion->ExternalPLLines.PLLines.pop_back();
        conversion->SoilDBName = database;
        conversion->OutputFileName = c.Output;
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->Execute(SoilGeometry1D, 1); }),
                  c.Message);
        EXPECT_EQ(FileExists(c.Output) || DirectoryExists(c.Output), c.Stays);
    }
    // Checks the contents as well, since a file that was emptied and left would pass the test for
    // existence.
    EXPECT_EQ(FileBytes(database), "database");
}

// PrepareGeometry checks the PL-lines, then registers the versions, then fetches the soils. A
// failure in the first step must leave the list alone, while one in the last finds it filled.
TEST_F(DriverTest, AFailedCheckLeavesTheVersionListAsItWas)
{
    // Starts from an empty list, so that anything added shows.
    FileVersionData->Clear();
    auto conversion = MakeConversion();
    FillDike1D(*conversion);
    conversion->ExternalPLLines.PLLines.clear();
    TDSoilList soils;
    TDGeometry output;
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>(
                  [&] { conversion->PrepareGeometry(SoilGeometry1D, 1, soils, output); }),
              NotDefined);
    EXPECT_TRUE(FileVersionData->Values().empty());
    // A missing soil is found after the versions are in.
    FillDike1D(*conversion);
    conversion->Profile->SetMaterialName(1, "Loam");
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>(
                  [&] { conversion->PrepareGeometry(SoilGeometry1D, 1, soils, output); }),
              "Soil \"Loam\" not found in soil provider");
    EXPECT_EQ(FileVersionData->Values().size(), 4u);
}

}  // namespace
