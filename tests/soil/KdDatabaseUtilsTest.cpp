/*
 * Checks how a database file name is redirected by a Database.dir file at the root of its drive or
 * share, whose first line takes the place of the root. The mapping tests answer from a map in
 * memory through a probe function, so they need no real drives, and the probe also records which
 * names were asked for. One test installs such a probe for the whole process and takes it out
 * again. The last test writes real files to check how the first line is read.
 */
#include "KdDatabaseUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// A file system of redirect files only; a file mapped to none holds no line.
struct TFakeFiles {
    // A name that is not a key stands for a file that does not exist. An empty string stands for a
    // file whose first line is blank, which the mapping treats differently from a file without
    // lines.
    std::map<std::string, std::optional<std::string>> Files;
    std::vector<std::string> Asked;
    // The returned function holds a pointer to this object, so the object must stay in place and
    // outlive each use of the probe.
    TDatabaseDirProbe Probe()
    {
        return [this](const std::string& Name) {
            Asked.push_back(Name);
            TDatabaseDirContent content;
            const auto it = Files.find(Name);
            if (it == Files.end()) return content;
            content.Exists = true;
            content.HasLine = it->second.has_value();
            content.FirstLine = it->second.value_or("");
            return content;
        };
    }
};

TEST(MapDatabaseFileName, RedirectsThroughTheRootsDatabaseDir)
{
    struct TCase {
        const char* Name;
        std::string FileName;
        // Odd keys such as soDatabase.dir are what a wrongly cut root would ask for. They answer
        // with Z:, so such a mistake shows up as a changed name.
        std::map<std::string, std::optional<std::string>> Files;
        std::string Expected;
    };
    // The line replaces the root up to its closing backslash, which stays: X:\soils\base.mdb with
    // Y: gives Y:\soils\base.mdb. A name of ten characters, X:\abc.mdb, is left alone, while
    // X:\abcd.mdb with eleven is mapped. In a share name the fourth backslash closes the root and
    // must not come before position six, counted from one: in \\a\b\dir it is at six and the name
    // is mapped.
    const std::vector<TCase> cases{
        {"ShareToDrive",
         R"(\\srv\share\dir\soil.mdb)",
         {{R"(\\srv\share\Database.dir)", R"(D:\local)"}},
         R"(D:\local\dir\soil.mdb)"},
        {"DriveToShare",
         R"(X:\soils\base.mdb)",
         {{R"(X:\Database.dir)", R"(\\server\soils)"}},
         R"(\\server\soils\soils\base.mdb)"},
        {"LowerCaseDrive", R"(x:\soils\base.mdb)", {{R"(x:\Database.dir)", "Y:"}}, R"(Y:\soils\base.mdb)"},
        {"TenCharactersStayEvenWithARedirect",
         R"(X:\abc.mdb)",
         {{R"(X:\Database.dir)", R"(\\s\x)"}},
         R"(X:\abc.mdb)"},
        {"ElevenCharactersAreMapped", R"(X:\abcd.mdb)", {{R"(X:\Database.dir)", "Z:"}}, R"(Z:\abcd.mdb)"},
        {"EmptyFileChangesNothing",
         R"(X:\soils\base.mdb)",
         {{R"(X:\Database.dir)", std::nullopt}},
         R"(X:\soils\base.mdb)"},
        {"NoRedirectFile", R"(X:\soils\base.mdb)", {}, R"(X:\soils\base.mdb)"},
        {"RelativePath", R"(soils\base\soil.mdb)", {{R"(soDatabase.dir)", "Z:"}}, R"(soils\base\soil.mdb)"},
        {"LinuxPath", "/data/soils/base.mdb", {}, "/data/soils/base.mdb"},
        {"ControlCharactersAroundAreTrimmed",
         "\t "
         R"(X:\soils\base.mdb)"
         "\r\n",
         {},
         R"(X:\soils\base.mdb)"},
        {"TrimmedBeforeMapping",
         "  "
         R"(X:\soils\base.mdb)",
         {{R"(X:\Database.dir)", "Z:"}},
         R"(Z:\soils\base.mdb)"},
        {"FourthBackslashBeforePositionSix",
         R"(\\\\ab\dir\soil.mdb)",
         {{R"(\\\\Database.dir)", "Z:"}},
         R"(\\\\ab\dir\soil.mdb)"},
        {"FourthBackslashAtPositionSix",
         R"(\\a\b\dir\soil.mdb)",
         {{R"(\\a\b\Database.dir)", "Z:"}},
         R"(Z:\dir\soil.mdb)"},
        {"ShareWithoutFourthBackslash",
         R"(\\server\share)",
         {{R"(\\server\shareDatabase.dir)", "Z:"}},
         R"(\\server\share)"},
        {"DriveWithoutBackslashHasNoRoot",
         R"(X:soils\base.mdb)",
         {{R"(X:sDatabase.dir)", "Z:"}},
         R"(X:soils\base.mdb)"},
        {"AnEmptyFirstLineLeavesTheRootsBackslash",
         R"(X:\soils\base.mdb)",
         {{R"(X:\Database.dir)", ""}},
         R"(\soils\base.mdb)"},
        {"TheLineIsTakenUnchanged",
         R"(X:\soils\base.mdb)",
         {{R"(X:\Database.dir)", R"( D:\with blank\)"}},
         R"( D:\with blank\\soils\base.mdb)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own fake, so no redirect leaks into the next one.
        TFakeFiles files;
        files.Files = c.Files;
        EXPECT_EQ(MapDatabaseFileName(c.FileName, files.Probe()), c.Expected);
    }
}

TEST(MapDatabaseFileName, AsksOnlyTheRootOfANameThatHasOne)
{
    TFakeFiles files;
    MapDatabaseFileName(R"(\\srv\share\dir\soil.mdb)", files.Probe());
    MapDatabaseFileName("/data/soils/base.mdb", files.Probe());
    MapDatabaseFileName(R"(X:\abc.mdb)", files.Probe());
    // One question is expected from three calls. The Linux path has no root, and the ten-character
    // name is turned away before a file is asked for.
    EXPECT_EQ(files.Asked, std::vector<std::string>{R"(\\srv\share\Database.dir)"});
}

TEST(MapDatabaseFileName, TheProcessWideProbeCanBeReplaced)
{
    TFakeFiles files;
    files.Files[R"(X:\Database.dir)"] = "Z:";
    SetDatabaseDirProbe(files.Probe());
    EXPECT_EQ(MapDatabaseFileName(R"(X:\soils\base.mdb)"), R"(Z:\soils\base.mdb)");
    // The installed probe points to the local object, so it has to be taken out before that object
    // is destroyed, or later calls would use a dangling pointer.
    SetDatabaseDirProbe(nullptr);
    EXPECT_EQ(MapDatabaseFileName(R"(X:\soils\base.mdb)"), R"(X:\soils\base.mdb)");
}

TEST(ReadDatabaseDirFile, FirstLineWithoutItsLineBreak)
{
    TTestFolder folder;
    struct TCase {
        const char* Name;
        std::string Bytes;
        bool HasLine;
        std::string FirstLine;
    };
    // CR LF, LF and a single CR each end the first line. A file that begins with a line break has
    // a first line that is empty, while a file of no bytes has no line at all. HasLine is what
    // keeps the two apart, since FirstLine is empty in both.
    const std::vector<TCase> cases{
        {"CrLf", "D:\\local\r\nsecond\r\n", true, "D:\\local"},
        {"Lf", "D:\\local\nsecond", true, "D:\\local"},
        {"CrAlone", "D:\\local\rsecond", true, "D:\\local"},
        {"NoLineBreak", "D:\\local", true, "D:\\local"},
        {"EmptyFirstLine", "\r\nD:\\local", true, ""},
        {"Empty", "", false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = folder.Path() + c.Name + ".dir";
        PutFile(file, c.Bytes);
        const TDatabaseDirContent content = ReadDatabaseDirFile(file);
        EXPECT_TRUE(content.Exists);
        EXPECT_EQ(content.HasLine, c.HasLine);
        EXPECT_EQ(content.FirstLine, c.FirstLine);
    }
    EXPECT_FALSE(ReadDatabaseDirFile(folder.Path() + "missing.dir").Exists);
    // A folder of that name is no redirect file.
    EXPECT_FALSE(ReadDatabaseDirFile(folder.Path()).Exists);
}

}  // namespace
