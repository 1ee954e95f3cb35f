/*
 * Checks whole-file reading and writing against real files in a per-test folder and against Linux
 * device files. Each call returns success as a bool and fills a reason on failure, which the tests
 * compare with the system's English error text.
 */
#include "WholeFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace vlk;

namespace {

class WholeFile : public ::testing::Test {
protected:
    // Joins without a separator, so the folder's path has to end in one.
    std::string Path(const char* Name) const { return FFolder.Path() + Name; }

    TTestFolder FFolder;
};

TEST_F(WholeFile, WritesAndReadsTheBytesAsTheyAre)
{
    const char raw[] = "\xEF\xBB\xBFline 1\r\nline 2\n\0end";
    // The explicit length keeps the embedded NUL and drops only the terminator: 23 - 1 = 22 bytes,
    // then 200000 more.
    const std::string bytes = std::string(raw, sizeof raw - 1) + std::string(200000, 'x');
    std::string reason;
    ASSERT_TRUE(WriteWholeFile(Path("a.bin"), bytes, reason)) << reason;
    // Stale content shows that a read replaces the string instead of appending to it.
    std::string read = "old";
    ASSERT_TRUE(ReadWholeFile(Path("a.bin"), read, reason)) << reason;
    EXPECT_EQ(read, bytes);

    // Overwriting truncates.
    ASSERT_TRUE(WriteWholeFile(Path("a.bin"), "short", reason));
    ASSERT_TRUE(ReadWholeFile(Path("a.bin"), read, reason));
    EXPECT_EQ(read, "short");
    ASSERT_TRUE(WriteWholeFile(Path("a.bin"), "", reason));
    ASSERT_TRUE(ReadWholeFile(Path("a.bin"), read, reason));
    EXPECT_EQ(read, "");
}

TEST_F(WholeFile, FailuresCarryTheOperatingSystemsReason)
{
    std::string content = "kept";
    std::string reason;
    EXPECT_FALSE(ReadWholeFile(Path("missing.txt"), content, reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_EQ(content, "kept");

    EXPECT_FALSE(ReadWholeFile(FFolder.Path(), content, reason));
    EXPECT_EQ(reason, "Is a directory");

    EXPECT_FALSE(WriteWholeFile(Path("no/such/dir.txt"), "x", reason));
    EXPECT_EQ(reason, "No such file or directory");
}

TEST_F(WholeFile, AFullDiskIsNoSuccess)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string reason;
    // The device opens normally and fails only when bytes reach it, so an error at flush or close
    // must count too.
    EXPECT_FALSE(WriteWholeFile("/dev/full", std::string(100000, 'x'), reason));
    EXPECT_EQ(reason, "No space left on device");
}

TEST_F(WholeFile, ABoundedReadTakesAFileUpToTheBound)
{
    std::string reason;
    ASSERT_TRUE(WriteWholeFile(Path("a.bin"), std::string(70000, 'x'), reason)) << reason;
    std::string content = "kept";
    EXPECT_TRUE(ReadWholeFile(Path("a.bin"), 70000, content, reason)) << reason;
    EXPECT_EQ(content.size(), 70000u);
    content = "kept";
    // One byte under the size of 70000 must fail and leave the content untouched.
    EXPECT_FALSE(ReadWholeFile(Path("a.bin"), 69999, content, reason));
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(content, "kept");
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    // This device never ends and reports no useful size, so the bound must apply to the bytes
    // actually read.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", 1 << 20, content, reason));
    EXPECT_EQ(reason, "File too large");
}

}  // namespace
