// Whole conversions through the exports, as a host makes them: in a folder of their own that
// holds the soil database and the geometry files, the input documents naming them relatively.
// Built twice: through the shared library, and with the library's objects and the project's own
// SLOPE/W reader (VLK_READ_BACK), which read back every file written and check it as a geometry.
#include "LerkTralkInput.h"
#include "VorqLerkSlopeW.h"

#ifdef VLK_READ_BACK
#include "SlopeWModelCheck.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Soils = VLK_CONVERSION_SOILS;
const std::string TestData = std::string(VLK_TEST_DATA) + "/";

std::string Bytes(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& Path, const std::string& Text)
{
    if (Path.has_parent_path()) fs::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
}

// The current folder is a new one for each test, holding soils.mdb (Clay, Peat, Sand, Dike
// clay) and the geometry files dike.txt (three layers from X 0 to 50) and right.txt (the same
// from X 60 to 100).
class ConversionExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        Folder = fs::temp_directory_path() / ("vlkexports" + std::to_string(random()));
        fs::create_directories(Folder / "out");
        Cwd = fs::current_path();
        fs::current_path(Folder);
        fs::copy_file(Soils, "soils.mdb");
        fs::copy_file(TestData + "geometry/dike-e2.txt", "dike.txt");
        fs::copy_file(TestData + "geometry/dike-e2-right.txt", "right.txt");
    }
    void TearDown() override
    {
        fs::current_path(Cwd);
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    static TLerkTralkInput TwoDimensional()
    {
        TLerkTralkInput input;
        input.TwoDimensional = true;
        input.GeometryFileName = "dike.txt";
        input.MaterialForDike = "Dike clay";
        input.WithProfile = false;
        input.OutputFileName = "out/dike-2d.slopew.xml";
        return input;
    }

    fs::path Folder;
    fs::path Cwd;
};

struct TFailure {
    const char* Name;
    TLerkTralkInput Input;
    std::string Message;
    // The message holds this text (a time stamp comes first) instead of being it.
    bool Contains = false;
    // The output names an input, which stays.
    bool OutputStays = false;
};

void ExpectFailures(const std::vector<TFailure>& Cases)
{
    for (const TFailure& c : Cases) {
        SCOPED_TRACE(c.Name);
        const fs::path output = c.Input.OutputFileName;
        // An older output, or the input that the output names; none in a folder not there.
        const bool folderThere = !output.has_parent_path() || fs::exists(output.parent_path());
        if (folderThere && !fs::exists(output)) Put(output, "an older output");
        const std::string before = Bytes(output);
        const std::string input = InputDocument(c.Input);
        EXPECT_EQ(CreateSlopeWProject(input.c_str()), 6);
        const std::string message = GetErrorMessage();
        if (c.Contains)
            EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        else
            EXPECT_EQ(message, c.Message);
        if (c.OutputStays)
            EXPECT_EQ(Bytes(output), before);
        else
            EXPECT_FALSE(fs::exists(output));
    }
}

TEST_F(ConversionExports, FailingInputsLeaveTheirMessageAndNoOutput)
{
    std::vector<TFailure> cases;
    const auto add = [&cases](const char* Name, TLerkTralkInput Input, std::string Message,
                              bool Contains = false, bool OutputStays = false) {
        cases.push_back({Name, std::move(Input), std::move(Message), Contains, OutputStays});
    };
    TLerkTralkInput input;
    input.PLLines.pop_back();
    add("without PL-line 3", input, "PL-Line 1 or 3 not defined");
    input = {};
    input.PLLines[1] = {{10, 1}};
    add("PL-line 2 of one point", input, "One or more PL-Lines not inside geometry boundaries");
    input = {};
    input.PLLines[0].back().first = 49.999;
    add("PL-line 1 ends at 49.999", input, "One or more PL-Lines not inside geometry boundaries");
    input = {};
    input.Layers[1].Soil = "Loam";
    add("a soil that the database does not hold", input, "Soil \"Loam\" not found in soil provider");
    input = {};
    input.SoilDBName = "missing.mdb";
    add("no soil database", input, "InitSQLConnection: ", true);
    input = {};
    input.OutputFileName = "soils.mdb";
    add("the output is the soil database", input,
        "Output file is the soil database or the geometry input file", false, true);
    input = {};
    input.SurfaceLine = {{0, 0}};
    add("a surface line of one point", input, "Surface line not defined");
    input = {};
    input.WithProfile = false;
    add("no profile", input, "No profile found", false, true);
    input = TwoDimensional();
    input.MaterialForDike.clear();
    add("two dimensions without dike material", input, "Soil \"\" not found in soil provider");
    input = TwoDimensional();
    input.GeometryFileName = "right.txt";
    add("a geometry right of the surface line", input, "Geometry is completely right of Surface Line.");
    input = TwoDimensional();
    input.GeometryFileName = "nofile.geo";
    add("a geometry file that is not there", input, "Could not read Geometry Input file nofile.geo", false,
        true);
    input = TwoDimensional();
    input.GeometryFileName = "none.txt";
    Put("none.txt", "no geometry in here\r\n");
    add("a geometry file without geometry", input,
        "Geometry Input file none.txt contains invalid data or is empty.", false, true);
    input = TwoDimensional();
    input.OutputFileName = "dike.txt";
    add("the output is the geometry file", input,
        "Output file is the soil database or the geometry input file", false, true);
    input = {};
    input.PLLines.push_back({});
    input.PLLines.push_back({{0, 0}, {50, 0}});
    add("a fifth PL-line", input, "PLLine number (5) is out of range");
    input = {};
    input.SurfaceLine = {{0, 5}, {10, 5}, {20, 0}, {50, 0}};
    input.GridPosition = "Left";
    input.DikeTopAtPolder = 0;
    add("no room for the grid", input, "No valid slip-circle grid could be placed");
    input = {};
    input.OutputFileName = "missing/out.xml";
    add("no output folder", input, "Cannot create file \"missing/out.xml\". No such file or directory", false,
        false);
    ExpectFailures(cases);
}

// A folder that the output names, or a link to one, is never deleted; writing to it fails.
TEST_F(ConversionExports, AFolderForTheOutputStays)
{
    fs::create_directory("a-folder");
    std::vector<std::string> names{"a-folder"};
    std::error_code noLink;
    fs::create_directory_symlink("a-folder", "to-folder", noLink);
    if (!noLink) names.push_back("to-folder");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TLerkTralkInput input;
        input.OutputFileName = name;
        const std::string document = InputDocument(input);
        EXPECT_EQ(CreateSlopeWProject(document.c_str()), 6);
        EXPECT_EQ(std::string(GetErrorMessage()), "Cannot create file \"" + name + "\". Is a directory");
        EXPECT_TRUE(fs::is_directory(name));
    }
    EXPECT_TRUE(noLink || fs::is_symlink("to-folder"));
}

// Where the reader is at hand, the file read back is sound: its regions cover the section
// between Bottom and Surface once, and every ID that something names is there.
void ExpectSoundFile([[maybe_unused]] const std::string& File, [[maybe_unused]] const TPoints& Surface,
                     [[maybe_unused]] const TPoints& Bottom)
{
#ifdef VLK_READ_BACK
    EXPECT_EQ(slopew_check::FileFaults(File, slopew_check::SectionBetween(Surface, Bottom)),
              std::vector<std::string>{});
#endif
}

const TPoints DikeSurface = TLerkTralkInput{}.SurfaceLine;

// Lines of the SLOPE/W file that show the model's parts.
void ExpectLines(const std::string& File, const std::vector<std::string>& Lines)
{
    for (const std::string& line : Lines) EXPECT_NE(File.find(line), std::string::npos) << line;
}

TEST_F(ConversionExports, TheDikeOnAProfileConverts)
{
    EXPECT_EQ(CreateSlopeWProject(""), 6);
    const std::string input = InputDocument(TLerkTralkInput{});
    EXPECT_EQ(CreateSlopeWProject(input.c_str()), 0);
    // A success leaves no message, also after a failure.
    EXPECT_STREQ(GetErrorMessage(), "");
    const std::string file = Bytes("out/dike-1d.slopew.xml");
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<GSIData Version=\"7.17\">", 0), 0u);
    ExpectLines(
        file,
        {
            "<Name>dike-1d.slopew</Name>",
            "<RegionUsesMaterials Len=\"3\">",
            "<Points Len=\"20\">",
            "<Regions Len=\"3\">",
            "<Materials Len=\"3\">",
            "<Name>Sand</Name>",
            "<Name>Peat</Name>",
            "<Name>Clay</Name>",
            "<DataPoint Number=\"1\" X=\"24\" Y=\"19.5\"/>",
            "<DataPoint Number=\"7\" X=\"0\" Y=\"-5\"/>",
            "<DataPoint Number=\"12\" X=\"0\" Y=\"-10\"/>",
            "<DataPoint Number=\"17\" X=\"23.5\" Y=\"6\"/>",
            "<SlipSurfaceGrid PointUL=\"1\" PointLL=\"2\" PointLR=\"3\" NumXInc=\"11\" NumYInc=\"15\"/>",
            "<MaterialUsesPiez ID=\"1\" UsesID=\"3\"/>",
            "<MaterialUsesPiez ID=\"2\" UsesID=\"3\"/>",
            "<MaterialUsesPiez ID=\"3\" UsesID=\"1\"/>",
        });
    ExpectSoundFile(file, DikeSurface, {{0, -12}, {50, -12}});
    // An older output is replaced.
    EXPECT_EQ(CreateSlopeWProject(input.c_str()), 0);
    EXPECT_EQ(Bytes("out/dike-1d.slopew.xml"), file);
}

// A host converts again and again with one soil database; a database changed in between, even
// to the same size and time stamp, is read anew, and the old one again when it comes back.
TEST_F(ConversionExports, AChangedSoilDatabaseIsReadAgain)
{
    const std::string input = InputDocument(TLerkTralkInput{});
    ASSERT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    const std::string first = Bytes("out/dike-1d.slopew.xml");
    ASSERT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    EXPECT_EQ(Bytes("out/dike-1d.slopew.xml"), first);

    // Clay's dry unit weight, 17.5, the only value of its bytes, becomes 16.5.
    const std::string original = Bytes("soils.mdb");
    const std::string from("\0\0\0\0\0\x80\x31\x40", 8);
    const std::string to("\0\0\0\0\0\x80\x30\x40", 8);
    const std::size_t at = original.find(from);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(original.find(from, at + 1), std::string::npos);
    std::string changed = original;
    changed.replace(at, from.size(), to);
    const auto stamp = fs::last_write_time("soils.mdb");
    Put("soils.mdb", changed);
    fs::last_write_time("soils.mdb", stamp);
    ASSERT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    const std::string second = Bytes("out/dike-1d.slopew.xml");
    EXPECT_NE(second, first);
    EXPECT_NE(second.find("<UnitWeight>16.5</UnitWeight>"), std::string::npos);
    EXPECT_EQ(first.find("<UnitWeight>16.5</UnitWeight>"), std::string::npos);

    Put("soils.mdb", original);
    fs::last_write_time("soils.mdb", stamp);
    ASSERT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    EXPECT_EQ(Bytes("out/dike-1d.slopew.xml"), first);
    // A database gone is missed at once, however often it was read before.
    fs::remove("soils.mdb");
    EXPECT_EQ(CreateSlopeWProject(input.c_str()), 6);
    EXPECT_FALSE(fs::exists("out/dike-1d.slopew.xml"));
}

TEST_F(ConversionExports, TheDikeOnATwoDimensionalGeometryConverts)
{
    const std::string input = InputDocument(TwoDimensional());
    EXPECT_EQ(CreateSlopeWProject(input.c_str()), 0) << GetErrorMessage();
    const std::string file = Bytes("out/dike-2d.slopew.xml");
    ExpectLines(
        file,
        {
            "<Regions Len=\"4\">",
            "<Name>Dike clay</Name>",
            "<SlipSurfaceGrid PointUL=\"1\" PointLL=\"2\" PointLR=\"3\" NumXInc=\"11\" NumYInc=\"15\"/>",
            "<MaterialUsesPiez ID=\"3\" UsesID=\"3\"/>",
            "<MaterialUsesPiez ID=\"4\" UsesID=\"1\"/>",
        });
    ExpectSoundFile(file, DikeSurface, {{0, -12}, {50, -12}});
    // The geometry file is read, not changed.
    EXPECT_EQ(Bytes("dike.txt"), Bytes(TestData + "geometry/dike-e2.txt"));
}

}  // namespace
