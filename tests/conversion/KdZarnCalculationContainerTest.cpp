// One call of the container: reading the input, the geometry file and the branch by soil
// geometry type.
#include "KdZarnCalculationContainer.h"

#include "ConversionFixtures.h"
#include "FileSystem.h"
#include "KdFileVersion.h"
#include "MessageSink.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

// Three flat layers from X 0 to 50, Sand, Peat and Clay, as the geometry file's text.
std::string GeometryData(const std::vector<std::string>& Names = {"Sand", "Peat", "Clay"})
{
    // Names run from the bottom up and are one fewer than the boundaries, since each names the
    // layer between two neighbours: the first lies from -12 to -4, the second from -4 to -1, the
    // third from -1 to 2.
    TDGeometry geometry;
    DrawBoundaries(geometry,
                   {{{0, -12}, {50, -12}}, {{0, -4}, {50, -4}}, {{0, -1}, {50, -1}}, {{0, 2}, {50, 2}}},
                   Names);
    TextFile F;
    F.RewriteText("geometry");
    geometry.WriteGeometryData(F);
    return F.Text();
}

// A "[GEOMETRY 1D DATA]" section alone.
std::string ProfileData()
{
    TDGeometry1DBase profile;
    TextFile F;
    F.RewriteText("profile");
    F.WriteLine("[GEOMETRY 1D DATA]");
    profile.WriteGeometry1DData(F);
    return F.Text();
}

// Makes the test's own folder the current directory, so that relative names such as
// "out/dike-1d.slopew.xml" or "bad.txt" mean the same file to the test and to the container.
// TearDown goes back before the member Folder is destroyed.
class ContainerTest : public ConversionTest {
protected:
    void SetUp() override
    {
        Cwd = CurrentDirectory();
        std::filesystem::current_path(Folder.Path());
    }
    void TearDown() override { std::filesystem::current_path(Cwd); }

    // The message of the container's error, or of any other exception, when Execute fails.
    std::string Run(const std::string& Input)
    {
        // Only errors of type Exception become text; others escape to the test framework. The
        // container is built inside the try, so an error while building it is reported as well,
        // and each call starts with a new one.
        try {
            TDZarnCalculationContainer container;
            container.Execute(Input.c_str());
        } catch (const Exception& e) {
            return e.Message();
        }
        return "(nothing raised)";
    }

    // A file of the test's own folder, which is the current one.
    void Put(const std::string& Name, const std::string& Bytes) { PutFile(Folder.Path() + Name, Bytes); }

    TTestFolder Folder;
    std::string Cwd;
};

TEST_F(ContainerTest, AOneDimensionalInputWithoutProfileIsRefused)
{
    TLerkTralkInput input;
    input.WithProfile = false;
    // The older output file is a probe. TheInputReachesTheConversion shows that a run which gets
    // as far as the soil lookup deletes it.
    Put("out/dike-1d.slopew.xml", "older");
    EXPECT_EQ(Run(InputDocument(input)), "No profile found");
    // Refused before the conversion starts.
    EXPECT_TRUE(FileExists("out/dike-1d.slopew.xml"));
}

TEST_F(ContainerTest, GeometryFilesThatCannotBeUsed)
{
    TDGeometry saved;
    DrawBoundaries(saved, {{{0, -12}, {50, -12}}, {{0, 2}, {50, 2}}}, {"Sand"});
    ASSERT_TRUE(saved.SaveToFile("saved.geo"));
    const std::string good = GeometryData();
    std::string badNumber = good;
    // Both strings have six characters, so the columns of the text stay in place. The geometry
    // must be written with three decimals: without a "50.000" to find, replace would throw
    // std::out_of_range.
    badNumber.replace(badNumber.find("50.000"), 6, "5x.000");
    Put("bad.txt", badNumber);
    Put("none.txt", "no geometry here\r\n");
    Put("only1d.txt", ProfileData());
    Put("nomaterial.txt", GeometryData({"Sand", "", "Clay"}));
    // A folder exists under its name but cannot be read as a file, and has to give the same
    // message as a missing file.
    std::filesystem::create_directory("folder.geo");
    // Shown is the start of the message the reader displays besides raising the error, or nullptr
    // where the case checks none.
    const struct {
        const char* Name;
        std::string File;
        std::string Message;
        const char* Shown;
    } cases[] = {
        {"missing", "nofile.geo", "Could not read Geometry Input file nofile.geo", nullptr},
        {"a folder", "folder.geo", "Could not read Geometry Input file folder.geo", nullptr},
        {"a bad number", "bad.txt", "Could not read Geometry Input file bad.txt", "Error reading [POINTS]"},
        {"no geometry data", "none.txt", "Geometry Input file none.txt contains invalid data or is empty.",
         nullptr},
        {"only one-dimensional data", "only1d.txt",
         "Geometry Input file only1d.txt contains invalid data or is empty.", nullptr},
        {"written by the geometry itself", "saved.geo",
         "Geometry Input file saved.geo contains invalid data or is empty.", nullptr},
        {"a layer without material", "nomaterial.txt",
         "Geometry Input file nomaterial.txt contains invalid data or is empty.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Otherwise a message left by the case before could satisfy the check on the last shown
        // message.
        ClearShownMessages();
        TDGeometry geometry;
        EXPECT_EQ(MessageOf<EDZarnCalculationContainerError>(
                      [&] { TDZarnCalculationContainer::ReadGeometryFile(c.File, geometry); }),
                  c.Message);
        if (c.Shown) {
            ASSERT_FALSE(ShownMessages().empty());
            // rfind from position 0 equals 0 only when the message starts with the expected text;
            // what follows it is left open.
            EXPECT_EQ(ShownMessages().back().rfind(c.Shown, 0), 0u) << ShownMessages().back();
        }

        // Through the container, with the file name as the input gives it.
        TLerkTralkInput input;
        input.TwoDimensional = true;
        input.GeometryFileName = c.File;
        input.MaterialForDike = "Clay";
        EXPECT_EQ(Run(InputDocument(input)), c.Message);
    }
    // The counterpart to the refusals: the same geometry text loads although a foreign line stands
    // in front of it.
    Put("good.txt", "some text before it\r\n" + good);
    TDGeometry geometry;
    TDZarnCalculationContainer::ReadGeometryFile("good.txt", geometry);
    EXPECT_EQ(geometry.BoundaryCount(), 4);
    EXPECT_EQ(geometry.GetLayerMaterialName(3), "Clay");
}

TEST_F(ContainerTest, AnUnreadableInputLeavesTheVersionListEmpty)
{
    // The list gets an entry first, so that finding it empty proves that the failed run cleared
    // it.
    FileVersionData->SetValue("Soil", 1);
    EXPECT_EQ(Run("<x"), "Could not deserialize XML Input file");
    EXPECT_TRUE(FileVersionData->Values().empty());
}

TEST_F(ContainerTest, TheInputReachesTheConversion)
{
    // No soil database: the conversion has the input's values up to the soil lookup.
    TLerkTralkInput input;
    input.SoilDBName = "missing.mdb";
    Put("out/dike-1d.slopew.xml", "older");
    EXPECT_NE(Run(InputDocument(input)).find("InitSQLConnection: "), std::string::npos);
    EXPECT_FALSE(FileExists("out/dike-1d.slopew.xml"));
    EXPECT_EQ(FileVersionData->Values().size(), 4u);

    // The same input is changed further from here, so each check builds on the one before.
    input.PLLines.pop_back();
    EXPECT_EQ(Run(InputDocument(input)), "PL-Line 1 or 3 not defined");
    input.SurfaceLine = {{0, 0}};
    input.PLLines = {{{0, 0}, {50, 0}}, {}, {{0, 0}, {50, 0}}};
    EXPECT_EQ(Run(InputDocument(input)), "Surface line not defined");
}

TEST_F(ContainerTest, TheOutputMayNotReplaceTheGeometryFile)
{
    Put("dike.txt", GeometryData());
    TLerkTralkInput input;
    input.TwoDimensional = true;
    input.GeometryFileName = "dike.txt";
    input.MaterialForDike = "Clay";
    // The two names differ as text but mean one file, so comparing the strings would not be enough
    // to protect the geometry.
    input.OutputFileName = "./dike.txt";
    EXPECT_EQ(Run(InputDocument(input)), "Output file is the soil database or the geometry input file");
    EXPECT_EQ(FileBytes("dike.txt"), GeometryData());
}

}  // namespace
