/*
 * Pins down how TIniFile reads, changes and saves settings: lookups ignore case, and a write
 * changes as little of the text as it can. Several tests work on text alone, through SetText and
 * Text; the others go through Load and Save on files in a temporary folder. Save takes no name and
 * writes to the one given to Load, so a Load has to come first. A Load that fails also blocks the
 * Save after it.
 */
#include "IniFile.h"

#include "FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// Holds the awkward parts on purpose: comments before and inside a section, blanks around a name
// and its value, an empty line, and a line without "=".
const std::string SampleText =
    "; settings of the drawing\r\n"
    "[Geometry]\r\n"
    "Grid Distance=2.5\r\n"
    "  Snap =  1  \r\n"
    "; the view\r\n"
    "\r\n"
    "[Printer]\r\n"
    "Name=Office\r\n"
    "a line without a value\r\n";

TEST(IniFile, ReadsNamesAndValuesTrimmedAndIgnoresCase)
{
    TIniFile ini;
    ini.SetText(SampleText);
    EXPECT_EQ(ini.ReadString("Geometry", "Grid Distance", "?"), "2.5");
    EXPECT_EQ(ini.ReadString("GEOMETRY", "snap", "?"), "1");
    EXPECT_EQ(ini.ReadString("printer", "NAME", "?"), "Office");
    EXPECT_EQ(ini.ReadString("Printer", "Missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("Missing", "Name", "default"), "default");
    EXPECT_TRUE(ini.SectionExists("pRinter"));
    // Without "=" the line is no value, yet it stays in the text, as the next test shows.
    EXPECT_FALSE(ini.ValueExists("Printer", "a line without a value"));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Geometry", "Printer"}));
    EXPECT_EQ(ini.ReadSection("Geometry"), (std::vector<std::string>{"Grid Distance", "Snap"}));
}

TEST(IniFile, KeepsWhatItDoesNotTouch)
{
    TIniFile ini;
    ini.SetText(SampleText);
    ini.WriteString("geometry", "grid distance", "1.5");
    // A new name goes after the last line of its section that is not empty: below "; the view" and
    // above the empty line.
    ini.WriteString("Geometry", "Origin", "0");
    ini.WriteString("View", "Zoom", "2");
    // The changed line keeps the spelling of the file, "Grid Distance", and not that of the call.
    // "Snap" was not written, but comes out without its blanks.
    EXPECT_EQ(ini.Text(),
              "; settings of the drawing\r\n"
              "[Geometry]\r\n"
              "Grid Distance=1.5\r\n"
              "Snap=1\r\n"
              "; the view\r\n"
              "Origin=0\r\n"
              "\r\n"
              "[Printer]\r\n"
              "Name=Office\r\n"
              "a line without a value\r\n"
              "\r\n"
              "[View]\r\n"
              "Zoom=2\r\n"
              "\r\n");
}

TEST(IniFile, TakesLineFeedsAloneAndTheFirstOfTwoEqualNames)
{
    TIniFile ini;
    ini.SetText("[A]\nx=1\nX=2\n[a]\nx=3");
    EXPECT_EQ(ini.ReadString("A", "x", "?"), "1");
    // Changes only the first match: x=1 in the first [A] becomes x=4 and keeps its small x, while
    // X=2 and the second section stay. Line ends come out as CR LF, with an empty line after each
    // section.
    ini.WriteString("a", "X", "4");
    EXPECT_EQ(ini.Text(), "[A]\r\nx=4\r\nX=2\r\n\r\n[a]\r\nx=3\r\n\r\n");
}

TEST(IniFile, ALineBreakInAWrittenValueCannotMakeASection)
{
    TIniFile ini;
    ini.WriteString("Frame", "ProjectId", "dike 7\r\n[Page]\nPageWidth01=1");
    TIniFile again;
    // Reading the written text again shows what a later load would see. Each CR and each LF became
    // one blank: two after "dike 7", one after "[Page]".
    again.SetText(ini.Text());
    EXPECT_EQ(again.ReadSections(), std::vector<std::string>{"Frame"});
    EXPECT_EQ(again.ReadString("Frame", "ProjectId", "?"), "dike 7  [Page] PageWidth01=1");
}

TEST(IniFile, AMissingFileLoadsEmptyAndSavesAsNew)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "settings.ini";
    TIniFile ini;
    std::string reason;
    // A missing file is no error. The object is empty but remembers the name, so the Save below
    // can create the file.
    ASSERT_TRUE(ini.Load(name, reason)) << reason;
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("Geometry", "Grid", "1");
    ASSERT_TRUE(ini.Save(reason)) << reason;
    EXPECT_EQ(FileBytes(name), "[Geometry]\r\nGrid=1\r\n\r\n");
    // Only the file itself is left in the folder: the new content came in by a rename.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(IniFile, SavingKeepsThePermissionsOfTheFile)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "settings.ini";
    PutFile(name, "[Other]\nkey=value\n");
    // Usually narrower than what a new file gets, so the check at the end would notice permissions
    // lost in saving.
    std::filesystem::permissions(name,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    TIniFile ini;
    std::string reason;
    ASSERT_TRUE(ini.Load(name, reason)) << reason;
    ini.WriteString("Geometry", "Grid", "0");
    ASSERT_TRUE(ini.Save(reason)) << reason;
    EXPECT_EQ(FileBytes(name), "[Other]\r\nkey=value\r\n\r\n[Geometry]\r\nGrid=0\r\n\r\n");
#if !defined(_WIN32)  // Windows has no permission bits: the folder's access list applies
    EXPECT_EQ(std::filesystem::status(name).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

TEST(IniFile, WhatCannotBeReadOrWrittenIsReported)
{
    TTestFolder folder;
    std::string reason;
    TIniFile ini;
    EXPECT_FALSE(ini.Load(folder.Path(), reason));
    EXPECT_EQ(reason, "Is a directory");

    const std::string large = folder.Path() + "large.ini";
    // The section line takes 4 bytes, so the file is 4 bytes over the bound. The rest is one long
    // comment, so the size is the only thing wrong with it.
    PutFile(large, "[A]\n" + std::string(TIniFile::MaximumFileSize, ';'));
    reason.clear();
    EXPECT_FALSE(ini.Load(large, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(ini.ReadSections().empty());
    // What was not read is not written over.
    ini.WriteString("A", "b", "c");
    EXPECT_FALSE(ini.Save(reason));
    EXPECT_EQ(FileBytes(large).size(), TIniFile::MaximumFileSize + 4);

    reason.clear();
    // Loading succeeds as for any missing file; the missing folder shows only when saving.
    ASSERT_TRUE(ini.Load(folder.Path() + "no folder/settings.ini", reason));
    ini.WriteString("A", "b", "c");
    EXPECT_FALSE(ini.Save(reason));
    EXPECT_EQ(reason, "No such file or directory");

    reason.clear();
    // Without a Load there is no file name to save to.
    EXPECT_FALSE(TIniFile().Save(reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
