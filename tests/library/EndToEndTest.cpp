// Whole conversions through CreateSlopeWProject, with the library started as a host loads it:
// the shipped examples and two levees of their own, each compared byte for byte with a SLOPE/W
// file worked out by hand, and sections whose layers the surface cuts apart or pinches out.
// Every file is read back by the project's own reader and checked as a geometry: closed simple
// regions that cover the section between the bottom and the surface line once, and every ID
// that something names present.
#include "LerkTralkInput.h"
#include "SlopeWModelCheck.h"
#include "Startup.h"
#include "TestSupport.h"
#include "VorqLerkSlopeW.h"

#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace vlk;

namespace {

namespace fs = std::filesystem;

// The library's own start-up list, run once for the whole program as the shared library runs it
// when a host loads it.
class TLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Startup(); }
    void TearDown() override { Shutdown(); }
};

::testing::Environment* const LibraryEnvironment =
    ::testing::AddGlobalTestEnvironment(new TLibraryEnvironment);

const std::string Examples = std::string(VLK_EXAMPLES) + "/";
const std::string TestData = std::string(VLK_TEST_DATA) + "/";
const std::string LeveeSoils = VLK_LEVEE_SOILS;
const std::string ConversionSoils = VLK_CONVERSION_SOILS;

// The file read back is sound, and the reader takes in everything it holds: what it read writes
// the same file.
void ExpectSoundFile(const std::string& File, const TPoints& Surface, const TPoints& Bottom)
{
    EXPECT_EQ(slopew_check::FileFaults(File, slopew_check::SectionBetween(Surface, Bottom)),
              std::vector<std::string>{});
    TDZarnGlobals model;
    TDZarnCalcSerializeXMLDoc reader;
    reader.SetGlobals(model);
    reader.ReadFromString(File);
    TDZarnCalcSerializeXMLDoc writer;
    writer.SetGlobals(model);
    EXPECT_EQ(writer.WriteToString(), File);
}

struct TEndToEndCase {
    const char* Name;
    // Copied into the folder of the conversion under these names; the input names them
    // relatively.
    std::vector<std::pair<std::string, std::string>> Files;
    std::string Input;
    std::string Output;
    std::string Expected;
    // The section that the regions cover: the surface line and the bottom, left to right.
    TPoints Surface;
    TPoints Bottom;
};

const TPoints ExampleSurface = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}};

std::vector<TEndToEndCase> Cases()
{
    return {
        {"ShippedOneDimensionalExample",
         {{Examples + "dike-1d.xml", "dike-1d.xml"}, {Examples + "soils.mdb", "soils.mdb"}},
         "dike-1d.xml",
         "dike-1d.slopew.xml",
         TestData + "slopew/example-dike-1d.xml",
         ExampleSurface,
         {{0, -20}, {50, -20}}},
        {"ShippedTwoDimensionalExample",
         {{Examples + "dike-2d.xml", "dike-2d.xml"},
          {Examples + "dike-2d.geo", "dike-2d.geo"},
          {Examples + "soils.mdb", "soils.mdb"}},
         "dike-2d.xml",
         "dike-2d.slopew.xml",
         TestData + "slopew/example-dike-2d.xml",
         ExampleSurface,
         {{0, -20}, {50, -20}}},
        // Four profile layers of three soils, two of them one soil in two spellings; PL-lines 1
        // to 4, the first starting on the surface; the grid left of the dike top; a traffic load
        // over a bend of the surface; an output in a folder of its own.
        {"LeveeOnAProfile",
         {{TestData + "e2e/levee-1d.xml", "levee-1d.xml"}, {LeveeSoils, "soils.mdb"}},
         "levee-1d.xml",
         "out/levee.1d.xml",
         TestData + "slopew/levee-1d.xml",
         {{0, 1}, {8, 1}, {16, 5}, {20, 5}, {30, 0}, {40, 0}},
         {{0, -8}, {40, -8}}},
        // A geometry file of three layers that starts right of the surface line and ends beyond
        // it, with a PL-line of its own; the dike body of the top layer's soil; no traffic load.
        {"LeveeOnAGeometryFile",
         {{TestData + "e2e/levee-2d.xml", "levee-2d.xml"},
          {TestData + "e2e/levee-2d.geo", "levee-2d.geo"},
          {LeveeSoils, "soils.mdb"}},
         "levee-2d.xml",
         "levee-2d.slopew.xml",
         TestData + "slopew/levee-2d.xml",
         {{0, 0}, {10, 0}, {18, 4}, {22, 4}, {30, 0}, {40, 0}},
         {{0, -9}, {40, -9}}},
    };
}

void PrintTo(const TEndToEndCase& Case, std::ostream* Out) { *Out << Case.Name; }

// A folder of its own with a folder "out", the current one for the length of a test.
class TConversionFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StartupError(), "");
        fs::create_directories(Folder.Path() + "out");
        fs::current_path(Folder.Path());
    }
    void TearDown() override { fs::current_path(Cwd); }

    TTestFolder Folder;
    fs::path Cwd = fs::current_path();
};

class EndToEnd : public TConversionFolder, public ::testing::WithParamInterface<TEndToEndCase> {};

TEST_P(EndToEnd, WritesTheFileWorkedOutByHandWhichReadsBackSound)
{
    const TEndToEndCase& c = GetParam();
    for (const auto& [from, to] : c.Files) fs::copy_file(from, to);
    const std::string input = FileBytes(c.Input);
    ASSERT_FALSE(input.empty());
    ASSERT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    EXPECT_STREQ(GetErrorMessage(), "");

    const std::string file = FileBytes(c.Output);
    const std::string expected = FileBytes(c.Expected);
    ASSERT_FALSE(expected.empty()) << c.Expected;
    EXPECT_EQ(file, expected);

    ExpectSoundFile(file, c.Surface, c.Bottom);

    // A second call replaces the file with the same bytes.
    ASSERT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    EXPECT_EQ(FileBytes(c.Output), file);
}

INSTANTIATE_TEST_SUITE_P(Files, EndToEnd, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TSectionCase {
    const char* Name;
    TLerkTralkInput Input;
    // The geometry file of a two-dimensional input, copied in under the name that it gives.
    std::string GeometryFile;
    // The surface line as the geometry keeps it, crossings with the layers on the 0.001 grid.
    TPoints Surface;
    TPoints Bottom;
};

void PrintTo(const TSectionCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TSectionCase> SectionCases()
{
    const TPoints ditch = {{0, 0},       {10, 0},  {20, 5},  {24, 5},      {34, 0}, {38, 0},
                           {38.667, -1}, {40, -3}, {42, -3}, {43.333, -1}, {44, 0}, {50, 0}};
    const TPoints touch = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {30, -1}, {34, 0}, {50, 0}};
    const TPoints step = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {34, -2}, {50, -2}};
    const TPoints bottom = {{0, -12}, {50, -12}};
    std::vector<TSectionCase> cases;
    // The surface line as the input gives it: the crossings fall between the input's points.
    const auto oneDimensional = [&](const char* Name, TPoints Surface, TPoints Input) {
        TLerkTralkInput input;
        input.SurfaceLine = std::move(Input);
        cases.push_back({Name, input, "", std::move(Surface), bottom});
    };
    // The ditch cuts the clay apart and reaches into the peat.
    oneDimensional(
        "ADitchThroughTheTopLayer", ditch,
        {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {38, 0}, {40, -3}, {42, -3}, {44, 0}, {50, 0}});
    // The top of the peat touches the surface at one point, where the clay above it pinches out.
    oneDimensional("ASurfaceTouchingALayer", touch, touch);
    oneDimensional("AVerticalStepInTheSurface", step, step);
    const auto twoDimensional = [&](const char* Name, const std::string& File) {
        TLerkTralkInput input;
        input.TwoDimensional = true;
        input.GeometryFileName = File;
        input.MaterialForDike = "Dike clay";
        input.WithProfile = false;
        input.OutputFileName = "out/" + File + ".slopew.xml";
        cases.push_back({Name, input, File, TLerkTralkInput{}.SurfaceLine, bottom});
    };
    twoDimensional("APeatLensInAGeometryFile", "lens.geo");
    // Its sloping boundary is cut where the surface line starts.
    twoDimensional("AGeometryFileCutOnTheLeft", "left-cut.geo");
    return cases;
}

class Sections : public TConversionFolder, public ::testing::WithParamInterface<TSectionCase> {};

TEST_P(Sections, ConvertIntoSoundFiles)
{
    const TSectionCase& c = GetParam();
    fs::copy_file(ConversionSoils, "soils.mdb");
    if (!c.GeometryFile.empty()) fs::copy_file(TestData + "e2e/" + c.GeometryFile, c.GeometryFile);
    const std::string input = InputDocument(c.Input);
    ASSERT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    const std::string file = FileBytes(c.Input.OutputFileName);
    ASSERT_FALSE(file.empty());
    ExpectSoundFile(file, c.Surface, c.Bottom);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Sections, ::testing::ValuesIn(SectionCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
