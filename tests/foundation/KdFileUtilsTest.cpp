/*
 * Pins down the header at the top of data files, the search and removal of files by mask,
 * temporary files and folders, and the version checks on loaded libraries. Headers are built in
 * memory, by WriteFileHeader or by hand, and fed to ReadFileHeader. The search tests share a
 * folder tree that their fixture builds anew for each test. Some tests change process-wide state
 * such as the clock, TMPDIR, the language or the registry, and put it back through a guard or an
 * explicit call.
 */
#include "KdFileUtils.h"

#include "Clock.h"
#include "TestSupport.h"
#include "KdDllExceptionClasses.h"
#include "KdDllUtils.h"
#include "KdStrings.h"
#include "Registry.h"
#include "VersionRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vlk;

namespace {

class TClockGuard {
public:
    explicit TClockGuard(TLocalTime T)
    {
        // The time is captured by value, so the override does not depend on the constructor's
        // argument staying alive.
        SetClockOverride([T] { return T; });
    }
    // Clears the override instead of restoring an earlier one, so these guards must not be nested.
    ~TClockGuard() { SetClockOverride({}); }
};

const std::string Rule(78, '=');
// Three parts of 26 characters each: the text with its blanks in the middle, equal signs on both
// sides. That gives the same width of 78 as Rule.
const std::string EndOfHeader = std::string(26, '=') + "    BEGINNING OF DATA     " + std::string(26, '=');

TEST(FileHeader, GoldenBytes)
{
    // An afternoon hour with one-digit month and day: 15:07:09 must come out as 3:07:09 PM, the
    // date without leading zeros, and the milliseconds not at all.
    TClockGuard clock({2024, 3, 7, 15, 7, 9, 500});
    TextFile f;
    // Opens the file for writing to memory; Text returns what has been written.
    f.RewriteText();
    WriteFileHeader(f, "/data/dike.geo", "GEOMETRY FILE FOR THE PRUVEL-SERIES", "Vandrel", "Site 12",
                    "VorqLerkSlopeW", "1.0.0.0");
    f.Close();
    EXPECT_EQ(f.Text(), "GEOMETRY FILE FOR THE PRUVEL-SERIES\r\n" + Rule +
                            "\r\n"
                            "COMPANY    : Vandrel\r\n"
                            "LICENSE    : Site 12\r\n"
                            "DATE       : 3/7/2024\r\n"
                            "TIME       : 3:07:09 PM\r\n"
                            "FILENAME   : /data/dike.geo\r\n"
                            "CREATED BY : VorqLerkSlopeW version 1.0.0.0\r\n" +
                            EndOfHeader + "\r\n");
    EXPECT_EQ(EndOfHeader.size(), 78u);
}

TEST(FileHeader, TimeOfDayForms)
{
    // The twelve-hour clock has no hour 0: midnight is 12 AM, and half past noon is 12 PM.
    const struct {
        TLocalTime Time;
        const char* Date;
        const char* Clock;
    } cases[] = {
        {{2023, 12, 31, 0, 0, 0, 0}, "DATE       : 12/31/2023", "TIME       : 12:00:00 AM"},
        {{2023, 1, 2, 12, 30, 5, 0}, "DATE       : 1/2/2023", "TIME       : 12:30:05 PM"},
        {{2023, 1, 2, 11, 59, 59, 0}, "DATE       : 1/2/2023", "TIME       : 11:59:59 AM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Clock);
        TClockGuard clock(c.Time);
        TextFile f;
        f.RewriteText();
        // Empty arguments still produce their lines, so the date stays at index 4 and the time at
        // index 5.
        WriteFileHeader(f, "", "", "", "", "P", "1");
        TextFile in;
        in.ResetText(f.Text());
        std::vector<std::string> lines;
        while (!in.Eof()) lines.push_back(in.ReadLine());
        // Fatal, because the lines below index into the vector.
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[4], c.Date);
        EXPECT_EQ(lines[5], c.Clock);
    }
}

// Seven lines, the examined line, the closing line and what follows, joined by Eol.
std::string Header(const std::string& CreatedBy, const std::string& After = "first data line",
                   const std::string& Eol = "\r\n")
{
    std::string text = "Title" + Eol + Rule + Eol;
    for (const char* label :
         {"COMPANY    : c", "LICENSE    : l", "DATE       : d", "TIME       : t", "FILENAME   : f"})
        text += std::string(label) + Eol;
    return text + CreatedBy + Eol + EndOfHeader + Eol + After;
}

std::string WithoutLastLineEnd(std::string Text)
{
    // Cuts the two characters of the final CR LF, so the text must have at least that many.
    Text.resize(Text.size() - 2);
    return Text;
}

TEST(FileHeader, Reading)
{
    // The version number is major * 100 + minor * 10: 5.3 gives 530, and 5.12 gives 500 + 120 =
    // 620. Release and build do not enter it, but must still be readable. The program name comes
    // back in upper case. At the upper limit 21474836.4 gives 2147483640, which fits a 32-bit
    // integer, while 21474836.5 would give 2147483650 and leaves 0. A header with nothing after
    // its closing line is invalid, although its name and number are still returned.
    const struct {
        const char* Name;
        std::string Text;
        bool Valid;
        const char* Program;
        int Version;
        int Lines;
    } cases[] = {
        {"standard", Header("CREATED BY : Prog version 5.3"), true, "PROG", 530, 9},
        {"lower case", Header("created by : prog version 5.3"), true, "PROG", 530, 9},
        {"lower case without colon", Header("created by prog version 5.3"), true, "PROG", 530, 9},
        {"four parts", Header("CREATED BY : Lerk SlopeW version 12.1.0.4"), true, "LERK SLOPEW", 1210, 9},
        {"minor of two digits", Header("CREATED BY : P version 5.12"), true, "P", 620, 9},
        {"major only", Header("CREATED BY : P version 12"), true, "P", 1200, 9},
        {"LF only", Header("CREATED BY : Prog version 5.3", "data", "\n"), true, "PROG", 530, 9},
        // The number is taken from an invalid text too, as far as it reads.
        {"trailing dot", Header("CREATED BY : Prog version 5.3."), false, "PROG", 530, 9},
        {"four dots", Header("CREATED BY : Prog version 1.2.3.4.5"), false, "PROG", 120, 9},
        {"a letter", Header("CREATED BY : Prog version 5.3a"), false, "PROG", 0, 9},
        {"empty part", Header("CREATED BY : Prog version 5..3"), false, "PROG", 500, 9},
        {"no version word", Header("CREATED BY : Prog 5.3"), false, "", 0, 9},
        {"no created-by line", Header("AUTHOR     : Prog version 5.3"), false, "", 0, 9},
        {"ends after line 9", Header("CREATED BY : Prog version 5.3", ""), false, "PROG", 530, 9},
        {"ends within line 9", WithoutLastLineEnd(Header("CREATED BY : Prog version 5.3", "")), false, "PROG",
         530, 9},
        // The line right before the closing line decides, not the first good one.
        {"line between", Header("CREATED BY : Prog version 5.3\r\nremark"), false, "", 0, 10},
        {"shorter than seven lines", "Title\r\nline 2\r\n", false, "", 0, 8},
        // A version number that does not fit an integer makes the header invalid.
        {"largest number", Header("CREATED BY : P version 21474836.4"), true, "P", 2147483640, 9},
        {"number too large", Header("CREATED BY : P version 21474836.5"), false, "P", 0, 9},
        {"major too large for the number", Header("CREATED BY : P version 99999999.1"), false, "P", 0, 9},
        {"minor too large for the number", Header("CREATED BY : P version 1.2147483647"), false, "P", 0, 9},
        {"major beyond an integer", Header("CREATED BY : P version 99999999999.1"), false, "P", 0, 9},
        {"build beyond an integer", Header("CREATED BY : P version 5.3.0.99999999999"), false, "P", 0, 9},
        {"too large and a trailing dot", Header("CREATED BY : P version 99999999.1."), false, "P", 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TextFile f;
        f.ResetText(c.Text);
        // Neither start value is expected by any row, so name and version must be set on failure
        // too.
        std::string program = "before";
        int version = -5;
        // The count does not stop where the text does: it reaches 8 for a text of just two lines.
        int lines = 0;
        EXPECT_EQ(ReadFileHeader(f, program, version, lines), c.Valid);
        EXPECT_EQ(program, c.Program);
        EXPECT_EQ(version, c.Version);
        EXPECT_EQ(lines, c.Lines);
    }
}

TEST(FileHeader, ReadsBackWhatItWritesAndCountsOn)
{
    TextFile out;
    out.RewriteText();
    WriteFileHeader(out, "a.geo", "T", "C", "L", "VorqLerkSlopeW", "1.0.0.0");
    out.WriteLine("[GEOMETRY DATA]");
    TextFile in;
    in.ResetText(out.Text());
    std::string program;
    int version = 0;
    // The nine header lines are added to the count passed in, 3 + 9 = 12, so a caller can go on
    // numbering the lines of a larger file.
    int lines = 3;
    EXPECT_TRUE(ReadFileHeader(in, program, version, lines));
    EXPECT_EQ(program, "VORQLERKSLOPEW");
    EXPECT_EQ(version, 100);
    EXPECT_EQ(lines, 12);
    // Reading stops right behind the closing line, and the first data line is still there for the
    // caller.
    EXPECT_EQ(in.ReadLine(), "[GEOMETRY DATA]");
}

TEST(FileHeader, AClosedFileIsNoHeaderAndDoesNotRaise)
{
    TextFile f;
    std::string program;
    int version = 0;
    int lines = 0;
    // A file that was never opened gives false and the name "UNKNOWN", not the empty name that an
    // unreadable header gives.
    EXPECT_FALSE(ReadFileHeader(f, program, version, lines));
    EXPECT_EQ(program, "UNKNOWN");
}

TEST(DatabaseFiles, KindByExtension)
{
    // The last extension of the file name decides, in any case of letters. Extensions of folders
    // do not count, whether '/' or a backslash separates them, and a name that is nothing but
    // ".fdb" still counts as having one.
    const struct {
        const char* Name;
        bool Access;
        bool Interbase;
    } cases[] = {
        {"soil.MDB", true, false},      {"soil.mdb", true, false},         {"soil.FDB", false, true},
        {"soil.gdb", false, true},      {"soil.Gdb", false, true},         {"soil", false, false},
        {"dir.mdb/soil", false, false}, {"C:\\x.mdb\\soil", false, false}, {"soil.mdb.bak", false, false},
        {".fdb", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsAccessDatabaseFile(c.Name), c.Access);
        EXPECT_EQ(IsInterbaseDatabaseFile(c.Name), c.Interbase);
    }
}

class FindFilesTest : public ::testing::Test {
protected:
    // Names in mixed case and files at three depths let the tests tell apart matching, sorting and
    // recursion. PutFile makes the folders it needs.
    void SetUp() override
    {
        for (const char* name :
             {"B.txt", "a.TXT", "c.dat", "noext", "sub1/x.txt", "sub2/y.txt", "sub2/deep/z.TXT"})
            PutFile(Root() + name, "x");
    }
    // One level below the temporary folder, so a test can put other folders next to the tree
    // without changing what a search finds in it.
    std::string Root() const { return Folder.Path() + "root/"; }
    // Shortens the full names to those below Root. A result of none becomes an empty list here, so
    // a test for none has to look at the optional itself.
    std::vector<std::string> Names(const std::optional<std::vector<std::string>>& Found) const
    {
        std::vector<std::string> names;
        if (Found)
            for (const std::string& name : *Found) names.push_back(name.substr(Root().size()));
        return names;
    }
    TTestFolder Folder;
};

TEST_F(FindFilesTest, OrderMasksAndRecursion)
{
    using V = std::vector<std::string>;
    // Names come in descending order without regard to case, so B.txt stands before a.TXT. The
    // mask ignores case as well.
    EXPECT_EQ(Names(FindFiles(Root(), "*.txt", 0)), (V{"B.txt", "a.TXT"}));
    // faDirectory makes the search go into subfolders. The files of a folder come before those of
    // its subfolders, and the subfolders are in descending order too, sub2 with its deep folder
    // before sub1.
    EXPECT_EQ(Names(FindFiles(Root(), "*.txt", faDirectory)),
              (V{"B.txt", "a.TXT", "sub2/y.txt", "sub2/deep/z.TXT", "sub1/x.txt"}));
    // "*.*" also matches a name without a dot. Taking faDirectory out of faAnyFile keeps the
    // search in the one folder.
    EXPECT_EQ(Names(FindFiles(Root(), "*.*", faAnyFile & ~faDirectory)),
              (V{"noext", "c.dat", "B.txt", "a.TXT"}));
    // The question mark stands for a single character.
    EXPECT_EQ(Names(FindFiles(Root(), "?.DAT", faDirectory)), (V{"c.dat"}));
    // The folder without its trailing '/' gives the same full names.
    EXPECT_EQ(FindFiles(Root().substr(0, Root().size() - 1), "c*", 0), (V{Root() + "c.dat"}));
}

TEST_F(FindFilesTest, NothingFoundIsNone)
{
    std::filesystem::create_directories(Folder.Path() + "empty");
    // An empty folder, a mask without matches and a missing folder all give none, and the missing
    // one raises no error.
    EXPECT_FALSE(FindFiles(Folder.Path() + "empty", "*.*", faDirectory).has_value());
    EXPECT_FALSE(FindFiles(Root(), "*.geo", faDirectory).has_value());
    EXPECT_FALSE(FindFiles(Folder.Path() + "missing", "*.*", faDirectory).has_value());
}

TEST_F(FindFilesTest, ALinkBackToTheFolderDoesNotLoop)
{
    // The link leads from sub1 back to the root. If the search followed it, c.dat would turn up
    // again below sub1/loop, and so on without end. A link to a file is listed like a file.
    std::filesystem::create_directory_symlink(Root(), Root() + "sub1/loop");
    std::filesystem::create_symlink(Root() + "c.dat", Root() + "link.dat");
    const auto found = Names(FindFiles(Root(), "*.dat", faDirectory));
    EXPECT_EQ(found, (std::vector<std::string>{"link.dat", "c.dat"}));
}

TEST_F(FindFilesTest, DeleteFilesCountsWhatItFound)
{
    // Two files in the root, one in sub1, one in sub2 and one in sub2/deep.
    EXPECT_EQ(DeleteFiles(Root(), "*.txt", faDirectory), 5);
    EXPECT_FALSE(FindFiles(Root(), "*.txt", faDirectory).has_value());
    EXPECT_TRUE(FileExists(Root() + "c.dat"));
    // When nothing is found the count is 0, so a repeated call is no error.
    EXPECT_EQ(DeleteFiles(Root(), "*.txt", faDirectory), 0);
}

TEST(TempFiles, MadeInTheTemporaryFolder)
{
    // The folder must be made before TMPDIR changes, since it is itself placed in the temporary
    // folder. Destruction runs in reverse, so the variable is restored before the folder goes.
    TTestFolder folder;
    // The path is given without its trailing slash, which GetTempDirectory has to add.
    TEnvironmentGuard tmp("TMPDIR", folder.Path().substr(0, folder.Path().size() - 1));
    EXPECT_EQ(GetTempDirectory(), folder.Path());

    const std::string first = CreateTempDirectory("KdQrn");
    const std::string second = CreateTempDirectory("KdQrn");
    // The same prefix twice must give two folders, both of them made on disk.
    EXPECT_NE(first, second);
    for (const std::string& made : {first, second}) {
        EXPECT_EQ(made.rfind(folder.Path() + "KdQrn", 0), 0u) << made;
        EXPECT_EQ(made.back(), '/');
        EXPECT_TRUE(DirectoryExists(made));
        // Access is for the owner alone; group and others have no rights.
        EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }

    const std::string file = CreateTempFileName("Gef");
    EXPECT_EQ(file.rfind(folder.Path() + "Gef", 0), 0u) << file;
    EXPECT_TRUE(file.ends_with(".tmp"));
    // The file is created and not merely named, which keeps the name taken: the second call has to
    // find another.
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(FileBytes(file), "");
    EXPECT_NE(CreateTempFileName("Gef"), file);
}

TEST(TempFiles, AFolderThatCannotBeMadeRaises)
{
    TTestFolder folder;
    // Points to a folder that does not exist, so nothing can be created in it.
    TEnvironmentGuard tmp("TMPDIR", folder.Path() + "missing");
    EXPECT_THROW(CreateTempDirectory("x"), EInOutError);
    // The two functions report failure differently: the folder raises, while the file gives an
    // empty name that callers must check for.
    EXPECT_EQ(CreateTempFileName("x"), "");
}

std::string OwnInstalledVersion()
{
    int major = 0, minor = 0, release = 0, build = 0;
    SplitDllVersion(ModuleVersionRecord().Find("FileVersion").value_or(""), major, minor, release, build);
    return Format("%d.%d.%d.%d", {major, minor, release, build});
}

TEST(DllVersion, CheckRaisesForAnOlderLoadedDll)
{
    // A library that is not loaded is not checked, so even an impossible demand passes.
    EXPECT_NO_THROW(CheckDllVersion("Corvane.dll", "999.0"));
    EXPECT_NO_THROW(CheckDllVersion(OwnDllName, "0.1"));
    // The demand is a minimum, so an equal version is enough.
    EXPECT_NO_THROW(CheckDllVersion(OwnDllName, OwnInstalledVersion()));
    const std::string installed = OwnInstalledVersion();
    {
        TLanguageGuard english(LanguageEnglish);
        // The name is found in any case of letters, and the message repeats it as the caller
        // spelled it.
        EXPECT_EQ(MessageOf<EGEFLibError>([] { CheckDllVersion("vorqlerkslopew.DLL", "999.0"); }),
                  "Version 999.0 or higher of vorqlerkslopew.DLL required, while version " + installed +
                      " is installed");
    }
    {
        // The language is process-wide and picks the text of the message, so each block sets its
        // own and ends its guard before the next.
        TLanguageGuard dutch(LanguageDutch);
        EXPECT_EQ(MessageOf<EGEFLibError>([] { CheckDllVersion(OwnDllName, "999.0"); }),
                  "Versie 999.0 of hoger van VorqLerkSlopeW.dll nodig, terwijl versie " + installed +
                      " is geïnstalleerd");
    }
}

TEST(DllVersion, NumbersOfLoadedDllsOnly)
{
    // Starting at 9 shows that the numbers are set to 0 when the library is not found.
    int major = 9, minor = 9, release = 9, build = 9;
    EXPECT_FALSE(GetDllVersionNumbers("Plimsor.ocx", major, minor, release, build));
    EXPECT_EQ(major + minor + release + build, 0);
    EXPECT_TRUE(GetDllVersionNumbers(OwnDllName, major, minor, release, build));
    EXPECT_EQ(Format("%d.%d.%d.%d", {major, minor, release, build}), OwnInstalledVersion());

    EXPECT_EQ(GetFileVersionString(OwnDllName), OwnInstalledVersion());
    // A library that is not loaded gives an empty text instead of an error, even when a full path
    // is given.
    EXPECT_EQ(GetVersionResourceString("C:\\Windows\\System32\\shell32.dll", 1), "");
    // 3 is not a kind of version text that is known here; 2, used below, selects the product
    // version.
    EXPECT_EQ(GetVersionResourceString(OwnDllName, 3), "");
    int pMajor = 0, pMinor = 0, pRelease = 0, pBuild = 0;
    SplitDllVersion(ModuleVersionRecord().Find("ProductVersion").value_or(""), pMajor, pMinor, pRelease,
                    pBuild);
    EXPECT_EQ(GetVersionResourceString("vorqlerkslopew.dll", 2),
              Format("%d.%d.%d.%d", {pMajor, pMinor, pRelease, pBuild}));

    // The process-wide registry, kept away from the user's own files.
    TTestFolder folder;
    // The variable must be set before FromEnvironment runs, as that call picks the place of the
    // registry from the environment.
    TEnvironmentGuard registryDir("VANDREL_REGISTRY_DIR", folder.Path());
    RegistryStore.Reset(TRegistryStore::FromEnvironment());
    EXPECT_EQ(GetComServerPath("{00000000-0000-0000-0000-000000000000}"), "");
    // The store is process-wide and would outlive the folder it refers to, so it is freed before
    // the guard and the folder end.
    RegistryStore.Free();
}

}  // namespace
