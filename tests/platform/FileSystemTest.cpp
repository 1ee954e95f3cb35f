#include "FileSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace vlk;

namespace {

TEST(FileSystem, SameFileByDeviceAndNumberOrElseByName)
{
    TTestFolder folder;
    const std::string a = folder.Path() + "a.mdb";
    const std::string b = folder.Path() + "b.mdb";
    PutFile(a, "a");
    PutFile(b, "a");
    std::filesystem::create_directory(folder.Path() + "sub");
    // Without links the case compares the file with itself.
    const bool linked = MakeSymbolicLink(a, folder.Path() + "link.mdb");
    std::filesystem::create_hard_link(a, folder.Path() + "hard.mdb");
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
        EXPECT_EQ(SameFile(c.Second, c.First), c.Same);
    }
}

}  // namespace
