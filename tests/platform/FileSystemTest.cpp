/*
 * Tries the file helpers on real files in a temporary folder: whether two names mean one file,
 * what a look at a name tells, and how a new file is saved. Each test makes its own TTestFolder
 * and appends names directly to folder.Path(). The helpers are also held against each other, so
 * LookAtFile has to agree with SameFile, FileExists and DirectoryExists, and SaveNewFileWhole has
 * to fail with the same reason as SaveFileWhole.
 */
#include "FileSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vlk;

namespace {

TEST(FileSystem, SameFileByDeviceAndNumberOrElseByName)
{
    TTestFolder folder;
    const std::string a = folder.Path() + "a.mdb";
    const std::string b = folder.Path() + "b.mdb";
    PutFile(a, "a");
    // The same content as a, so a comparison by content would take a and b for one file.
    PutFile(b, "a");
    std::filesystem::create_directory(folder.Path() + "sub");
    // Without links the case compares the file with itself.
    const bool linked = MakeSymbolicLink(a, folder.Path() + "link.mdb");
    std::filesystem::create_hard_link(a, folder.Path() + "hard.mdb");
    // A relative name counts from the current directory, so "x-not-there.xml" must match the same
    // name with cwd in front, though neither exists.
    const std::string cwd = CurrentDirectory();
    const struct {
        std::string First;
        std::string Second;
        bool Same;
    } cases[] = {
        {a, a, true},
        {a, b, false},
        {a, linked ? folder.Path() + "link.mdb" : a, true},
        {a, folder.Path() + "hard.mdb", true},
        {a, folder.Path() + "sub/../a.mdb", true},
        {a, folder.Path() + "./a.mdb", true},
        // Neither is there: by the name with "." and ".." taken out.
        {folder.Path() + "x.xml", folder.Path() + "sub/../x.xml", true},
        {folder.Path() + "x.xml", folder.Path() + "y.xml", false},
        {"x-not-there.xml", cwd + "/x-not-there.xml", true},
        // Only one can be found: by the name.
        {a, folder.Path() + "missing/../a.mdb", true},
        {a, folder.Path() + "missing/a.mdb", false},
        {"", "", false},
        {a, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.First + " | " + c.Second);
        EXPECT_EQ(SameFile(c.First, c.Second), c.Same);
        // The answer must not depend on the order of the names, so each pair is also asked the
        // other way round.
        EXPECT_EQ(SameFile(c.Second, c.First), c.Same);
        // A look taken before answers as the names do.
        EXPECT_EQ(SameFile(LookAtFile(c.First), c.First, c.Second), c.Same);
        EXPECT_EQ(SameFile(LookAtFile(c.Second), c.Second, c.First), c.Same);
    }
}

TEST(FileSystem, ALookTellsWhatStandsUnderAName)
{
    TTestFolder folder;
    const std::string file = folder.Path() + "a.xml";
    PutFile(file, "a");
    std::filesystem::create_directory(folder.Path() + "sub");
    // True only if both links could be made; otherwise both link cases below fall back to plain
    // names. The second link points to gone.xml, which is never created, so it leads nowhere.
    const bool linked = MakeSymbolicLink(folder.Path() + "sub", folder.Path() + "to-sub", true) &&
                        MakeSymbolicLink(folder.Path() + "gone.xml", folder.Path() + "dangling.xml");
    const struct {
        std::string Name;
        bool Exists;
        bool IsDirectory;
    } cases[] = {
        {file, true, false},
        {folder.Path() + "sub", true, true},
        {folder.Path() + "missing.xml", false, false},
        {folder.Path() + "missing/a.xml", false, false},
        {"", false, false},
        // Links are followed.
        {linked ? folder.Path() + "to-sub" : folder.Path() + "sub", true, true},
        {linked ? folder.Path() + "dangling.xml" : folder.Path() + "missing.xml", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFileLook look = LookAtFile(c.Name);
        EXPECT_EQ(look.Exists, c.Exists);
        EXPECT_EQ(look.IsDirectory, c.IsDirectory);
        // Exists is also true for a directory, FileExists is not: "sub" gives true && !true, which
        // is false.
        EXPECT_EQ(look.Exists && !look.IsDirectory, FileExists(c.Name));
        EXPECT_EQ(look.IsDirectory, DirectoryExists(c.Name));
        EXPECT_EQ(look.Identified, c.Exists);
    }
    EXPECT_NE(LookAtFile(file).Number, LookAtFile(folder.Path() + "sub").Number);
}

TEST(FileSystem, SavingANewFileWritesItWholeAndLeavesNothingBeside)
{
    TTestFolder folder;
    const std::string file = folder.Path() + "new.xml";
    const std::string text(100000, 'x');
    std::string reason;
    ASSERT_TRUE(SaveNewFileWhole(file, text, reason)) << reason;
    EXPECT_EQ(FileBytes(file), text);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // A temporary file left over from saving would show up as a second name.
    EXPECT_EQ(names, std::vector<std::string>{"new.xml"});
    // The same reason as SaveFileWhole gives where the folder is missing.
    std::string whole;
    EXPECT_FALSE(SaveNewFileWhole(folder.Path() + "missing/new.xml", text, reason));
    EXPECT_FALSE(SaveFileWhole(folder.Path() + "missing/new.xml", text, whole));
    EXPECT_EQ(reason, whole);
    // Two empty reasons would be equal as well, so the comparison above needs this check.
    EXPECT_FALSE(reason.empty());
}

}  // namespace
