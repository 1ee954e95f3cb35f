/*
 * Covers version numbers and version texts of the library, and the list of version entries kept
 * for a data file. SplitDllVersion turns a text into four numbers, which TDDllVersionInfo is
 * expected to match for the library's own record. Lookups by name accept this library alone and
 * raise for others. The last tests treat TDFileVersion as a list of name and value pairs, and then
 * as a process-wide instance.
 */
#include "KdDllUtils.h"

#include "KdDllExceptionClasses.h"
#include "KdDllVersionInfo.h"
#include "KdFileVersion.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

TEST(DllUtils, SplitDllVersion)
{
    // A part that is no number counts as 0 without spoiling its neighbours, so "x.5" gives 0 and
    // 5. Parts after the fourth are ignored.
    const struct {
        const char* Text;
        int Major, Minor, Release, Build;
    } cases[] = {
        {"4.2.0.17", 4, 2, 0, 17},
        {"4, 2, 0, 17", 4, 2, 0, 17},  // commas and blanks before digits
        {"4,2,0,17", 4, 2, 0, 17},
        {"7", 7, 0, 0, 0},  // missing parts are 0, not repeats
        {"5.3", 5, 3, 0, 0},
        {"1.2,3", 1, 0, 0, 0},  // with a dot the commas stay, and "2,3" is no number
        {"x.5", 0, 5, 0, 0},
        {"12.1.0.4.9", 12, 1, 0, 4},
        {"", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Starting at -1 proves that all four variables are written, even for an empty text.
        int major = -1, minor = -1, release = -1, build = -1;
        SplitDllVersion(c.Text, major, minor, release, build);
        EXPECT_EQ(std::vector<int>({major, minor, release, build}),
                  std::vector<int>({c.Major, c.Minor, c.Release, c.Build}));
    }
}

TEST(DllUtils, OnlyThisLibraryIsLoaded)
{
    // The two variables filled beforehand show that a lookup can succeed without touching every
    // output.
    std::string path, company, version, copyright = "kept", trademarks = "kept", product;
    EXPECT_EQ(MessageOf<EDllGeneralError>([&] {
                  GetDllVersionInfo("Wendrix.ocx", path, company, version, copyright, trademarks, product);
              }),
              "The dll could not be found.: Wendrix.ocx");
    // The name must match with its extension; the right base name with ".so" is refused.
    EXPECT_THROW(TDDllVersionInfo("VorqLerkSlopeW.so"), EDllGeneralError);

    // Upper and lower case do not matter in the name.
    GetDllVersionInfo("VORQLERKSLOPEW.DLL", path, company, version, copyright, trademarks, product);
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    // Find returns an optional, so this comparison also fails if the record has no such text.
    EXPECT_EQ(company, ModuleVersionRecord().Find("CompanyName"));
    EXPECT_EQ(version, ModuleVersionRecord().Find("FileVersion"));
    EXPECT_EQ(product, "VorqLerkSlopeW");
    EXPECT_EQ(copyright, "kept");  // a text the record lacks leaves the variable as it is
    EXPECT_EQ(trademarks, "kept");
}

TEST(DllVersionInfo, NumbersFromTheFileVersion)
{
    const TDDllVersionInfo info(OwnDllName);
    int major = 0, minor = 0, release = 0, build = 0;
    // Splitting the text separately gives the expected numbers, so the test holds for whatever
    // version the library carries.
    SplitDllVersion(info.FileVersion, major, minor, release, build);
    EXPECT_FALSE(info.FileVersion.empty());
    EXPECT_EQ(std::vector<int>({info.Major, info.Minor, info.Release, info.Build}),
              std::vector<int>({major, minor, release, build}));
    EXPECT_EQ(info.PlatformID, 1);
    EXPECT_TRUE(std::filesystem::path(info.FullPath).is_absolute()) << info.FullPath;
    // The record lacks this text, and a new object starts with it empty.
    EXPECT_EQ(info.LegalCopyright, "");
}

TEST(FileVersion, SetValueReplacesByNameInAnyCase)
{
    TDFileVersion versions;
    EXPECT_EQ(versions.BeginMarker(), "[VERSION]");
    EXPECT_EQ(versions.EndMarker(), "[END OF VERSION]");
    versions.SetValue("Soil", 1001);
    versions.SetValue("Geometry", 1000);
    // The entry keeps its place in the list but takes the spelling of the latest call, so "Soil"
    // becomes "SOIL" and stays first.
    versions.SetValue("SOIL", 1002);
    EXPECT_EQ(versions.Values(), (std::vector<std::string>{"SOIL=1002", "Geometry=1000"}));
    EXPECT_EQ(versions.GetValue("soil"), "1002");
    // An unknown name gives an empty text and no error.
    EXPECT_EQ(versions.GetValue("StressCurve"), "");
    versions.SetValue("StressCurve", -1);
    EXPECT_EQ(versions.Values().back(), "StressCurve=-1");
    versions.Clear();
    EXPECT_TRUE(versions.Values().empty());
}

TEST(FileVersion, ProcessInstanceLivesFromInitializeToFinalize)
{
    InitializeKdFileVersion();
    // A fatal check, because the next line dereferences the instance.
    ASSERT_TRUE(FileVersionData);
    EXPECT_TRUE(FileVersionData->Values().empty());
    FinalizeKdFileVersion();
    EXPECT_FALSE(FileVersionData);
}

}  // namespace
