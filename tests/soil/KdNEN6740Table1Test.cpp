/*
 * Checks the reading of a soil table from a text file, where each data line after the header gives
 * a low and a high value for one soil type, admixture, consistency and parameter. The constructor
 * does all the work of searching the folders, skipping the header and storing the values, so each
 * test prepares files first and then constructs a table. Cells that no line sets keep -1 in both
 * values. The last test works without a file and checks the built-in names and the look-ups from
 * name to index.
 */
#include "KdNEN6740Table1.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

// The standard header block as the geometry writer makes it, with CR LF line ends.
std::string Header()
{
    // Data starts after the line that has its text between two runs of this length. The row of 78
    // signs near the top must not end the header, or the COMPANY line would be read as data.
    const std::string run(26, '=');
    return "NEN 6740 table 1\r\n" + std::string(78, '=') +
           "\r\nCOMPANY    : Vandrel\r\nLICENSE    : -\r\nDATE       : 1-1-2020\r\nTIME       : 10:00:00\r\n"
           "FILENAME   : NEN6740Table1.dat\r\nCREATED BY : Tables version 1.0\r\n" +
           run + "    BEGINNING OF DATA     " + run + "\r\n";
}

std::string Lines(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines) text += line + "\r\n";
    return text;
}

// A single value other than -1, low or high, makes this false. The exact comparison holds because
// -1 is an assigned mark that a double stores without rounding.
bool EveryValueUnset(const TDNEN6740Table1& Table)
{
    for (int s = 0; s < Table1SoilTypeCount; ++s)
        for (int a = 0; a < Table1AdmixtureCount; ++a)
            for (int c = 0; c < Table1ConsistencyCount; ++c)
                for (int p = 0; p < Table1ParameterCount; ++p)
                    if (Table.Value(s, a, c).Low[p] != -1.0 || Table.Value(s, a, c).High[p] != -1.0)
                        return false;
    return true;
}

class NEN6740Table1Test : public ::testing::Test {
protected:
    // Writes to the common-files folder, which is searched first. A second call with the same name
    // replaces the content, and the loop over the error cases relies on that.
    std::string TableFile(const std::string& Content, const std::string& Name = NEN6740Table1FileName)
    {
        PutFile(Common.Path() + Name, Content);
        return Common.Path() + Name;
    }
    TDataFileFolders Folders() const { return {Common.Path(), Program.Path()}; }

    TTestFolder Common;
    TTestFolder Program;
};

TEST_F(NEN6740Table1Test, HeaderAndCommentsOnlyLoadNothingButLoad)
{
    TableFile(Header() + Lines({"# soil admixture consistency parameter low high", "", "   # indented"}));
    const TDNEN6740Table1 table("", false, Folders());
    // A file with nothing but comments and blank lines still counts as loaded, and a comment sign
    // may have blanks before it.
    EXPECT_TRUE(table.Loaded);
    EXPECT_EQ(table.FileName, Common.Path() + "NEN6740Table1.dat");
    EXPECT_EQ(table.ErrorPrefix, "Error reading " + Common.Path() + "NEN6740Table1.dat");
    EXPECT_FALSE(table.IsBelgian);
    EXPECT_TRUE(EveryValueUnset(table));
}

TEST_F(NEN6740Table1Test, DataLinesSetTheirCell)
{
    // Keys in any letter case, fields apart by one or more blanks, numbers with a sign or an
    // exponent; a later line for the same cell wins; LF and CR LF line ends.
    TableFile(Header() + "clay CLEAN weak Phi 17.5 22.5\n" +
              Lines({"BPeat   notpreloaded  modstiff   qc  +0.25   2e1 ", "Sand Clean Stiff E 1 2",
                     "sand clean stiff e 3 -4.5"}));
    const TDNEN6740Table1 table("", false, Folders());
    ASSERT_TRUE(table.Loaded);
    // Clay is soil type 3, Clean admixture 2 and Weak consistency 3, with Phi as parameter 9. Its
    // neighbour 8, which is E, has no line for this cell and must stay at -1.
    const TTable1Value& clay = table.Value(3, 2, 3);
    EXPECT_DOUBLE_EQ(clay.Low[9], 17.5);
    EXPECT_DOUBLE_EQ(clay.High[9], 22.5);
    EXPECT_EQ(clay.Low[8], -1.0);
    // The BPeat line lands in cell 9, 6, 4 under parameter 2, with +0.25 read as 0.25 and 2e1 as
    // 20.
    EXPECT_DOUBLE_EQ(table.Value(9, 6, 4).Low[2], 0.25);
    EXPECT_DOUBLE_EQ(table.Value(9, 6, 4).High[2], 20);
    // The second line for this cell replaces both values, 1 and 2, with 3 and -4.5. Values are
    // stored as written, even a high one below the low one.
    EXPECT_DOUBLE_EQ(table.Value(1, 2, 2).Low[8], 3);
    EXPECT_DOUBLE_EQ(table.Value(1, 2, 2).High[8], -4.5);
    EXPECT_EQ(table.Value(1, 2, 1).Low[8], -1.0);
}

TEST_F(NEN6740Table1Test, AnErrorNamesTheFileTheLineAndTheReason)
{
    const std::string name = Common.Path() + "NEN6740Table1.dat";
    // Line numbers start at 1 after the header and count comments and blank lines. An unknown
    // parameter is named in the reason, while an unknown soil type, admixture or consistency
    // repeats the error prefix instead. The high value is all that remains of the line, so 1 2 3
    // fails on '2 3', and a line that stops after the parameter fails on an empty text.
    const struct {
        const char* Name;
        std::string Data;
        std::string Message;
    } cases[] = {
        {"unknown parameter on the third data line",
         Lines({"Clay Clean Weak Phi 1 2", "Clay Clean Weak E 1 2", "Clay Clean Weak Psi 1 2"}),
         "Error reading " + name + "\r\nLine 3\r\nUnknown parameter: Psi"},
        {"comment lines count", Lines({"# first", "", "Clay Clean Weak Psi 1 2"}),
         "Error reading " + name + "\r\nLine 3\r\nUnknown parameter: Psi"},
        {"unknown soil type", Lines({"Chalk Clean Weak Phi 1 2"}),
         "Error reading " + name + "\r\nLine 1\r\nError reading " + name},
        {"unknown admixture", Lines({"Clay Dirty Weak Phi 1 2"}),
         "Error reading " + name + "\r\nLine 1\r\nError reading " + name},
        {"unknown consistency", Lines({"Clay Clean Hard Phi 1 2"}),
         "Error reading " + name + "\r\nLine 1\r\nError reading " + name},
        {"a value that is no number", Lines({"Clay Clean Weak Phi 1,5 2"}),
         "Error reading " + name + "\r\nLine 1\r\n'1,5' is not a valid floating point value"},
        {"a high value with more after it", Lines({"Clay Clean Weak Phi 1 2 3"}),
         "Error reading " + name + "\r\nLine 1\r\n'2 3' is not a valid floating point value"},
        {"fields missing", Lines({"Clay Clean Weak Phi"}),
         "Error reading " + name + "\r\nLine 1\r\n'' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TableFile(Header() + c.Data);
        EXPECT_EQ(MessageOf<ETable1Error>([&] { TDNEN6740Table1("", false, Folders()); }), c.Message);
    }
}

TEST_F(NEN6740Table1Test, TheFileIsLookedForInTheCommonFilesThenTheProgramFolder)
{
    // Only in the program folder.
    PutFile(Program.Path() + "NEN6740Table1.dat", Header() + Lines({"Peat Organic Loose Cv 5 6"}));
    {
        const TDNEN6740Table1 table("", false, Folders());
        EXPECT_TRUE(table.Loaded);
        EXPECT_EQ(table.FileName, Program.Path() + "NEN6740Table1.dat");
        // Peat, Organic and Loose are 4, 5 and 0, and Cv is parameter 17, whose high value is the
        // 6 on the line.
        EXPECT_DOUBLE_EQ(table.Value(4, 5, 0).High[17], 6);
    }
    // A named file that does not exist falls back to the program folder's table as well.
    {
        // The Belgian flag comes from the argument alone and stays true although the file found is
        // the ordinary one.
        const TDNEN6740Table1 table(Common.Path() + "BENNEN6740Table1.dat", true, Folders());
        EXPECT_EQ(table.FileName, Program.Path() + "NEN6740Table1.dat");
        EXPECT_TRUE(table.IsBelgian);
    }
    // No common-files folder: nothing is looked for at the root of the file system.
    {
        const TDNEN6740Table1 table("", false, {"", Program.Path()});
        EXPECT_EQ(table.FileName, Program.Path() + "NEN6740Table1.dat");
    }
    // Nowhere: every value unset, not loaded, no error.
    {
        const TDNEN6740Table1 table("", false, {Common.Path(), ""});
        EXPECT_FALSE(table.Loaded);
        EXPECT_TRUE(EveryValueUnset(table));
        // The row names do not depend on a file, so they are complete even when nothing was
        // loaded.
        EXPECT_EQ(table.CombinationNames.size(), 21u);
    }
    {
        const TDNEN6740Table1 table("", false, {"", ""});
        EXPECT_FALSE(table.Loaded);
        EXPECT_EQ(table.FileName, "");
    }
}

TEST_F(NEN6740Table1Test, AFileWithoutHeaderIsTakenForAllHeader)
{
    // The header reader takes lines up to one with 26 '='; a file without one is consumed whole.
    TableFile(Lines({"Clay Clean Weak Phi 17.5 22.5", "Clay Clean Weak Psi 1 2"}));
    const TDNEN6740Table1 table("", false, Folders());
    // Loaded tells that a file was found and read without error, not that it gave values. The
    // unknown parameter Psi raises nothing here because its line is never treated as data.
    EXPECT_TRUE(table.Loaded);
    EXPECT_TRUE(EveryValueUnset(table));
}

TEST(NEN6740Table1Names, VocabularyAndRowNames)
{
    // Two empty folders mean that no file is read, so all that follows rests on the built-in
    // names.
    const TDNEN6740Table1 table("", false, {"", ""});
    ASSERT_EQ(table.CombinationNames.size(), 21u);
    EXPECT_EQ(table.CombinationNames[0], "Gravel, sl sil, moderate");
    EXPECT_EQ(table.CombinationNames[4], "Loam, ve san, stiff");
    EXPECT_EQ(table.CombinationNames[12], "Peat, mod pl, moderate");
    EXPECT_EQ(table.CombinationNames[15], "BSand, ve sil, moderate");
    EXPECT_EQ(table.CombinationNames[17], "BPeat, sl san, weak");
    EXPECT_EQ(table.CombinationNames[20], "Peat, not pl, weak");
    // The second list is separate and shorter, and the same index means another row in it: row 0
    // has a different admixture than in the first list.
    ASSERT_EQ(table.CombinationNames2.size(), 13u);
    EXPECT_EQ(table.CombinationNames2[0], "Gravel, ve sil, moderate");
    EXPECT_EQ(table.CombinationNames2[6], "Loam, sl san, moderate");
    EXPECT_EQ(table.CombinationNames2[12], "Peat, not pl, weak");

    // Look-ups trim blanks around the name and ignore letter case, so this finds BClay at 8.
    EXPECT_EQ(table.SoilTypeIndex("  bclay "), 8);
    EXPECT_EQ(table.AdmixtureIndex("MODERATEPRELOADED"), 7);
    EXPECT_EQ(table.ConsistencyIndex("modStiff"), 4);
    EXPECT_EQ(table.ParameterIndex("secCompRate"), 24);
    // The bare reason comes from the look-up itself. The file name and line number are put in
    // front of it only while a file is being read.
    EXPECT_EQ(MessageOf<ETable1Error>([&] { table.ParameterIndex("x"); }), "Unknown parameter: x");
    EXPECT_EQ(TDNEN6740Table1::AdmixtureText(3), "slightly sandy");
    EXPECT_EQ(TDNEN6740Table1::ConsistencyText(1), "moderate");
    EXPECT_EQ(TDNEN6740Table1::ParameterKey(13), "PreconKoppejanType");
    // Soil types run from 0 to 9, so 10 is the first index past the end.
    EXPECT_THROW(TDNEN6740Table1::SoilTypeText(10), EListError);
    EXPECT_THROW(TDNEN6740Table1::AdmixtureAbbreviation(-1), EListError);
    // Admixtures end at 7 and consistencies at 4, so 8 here and 5 below are each one too far and
    // raise instead of reading another cell.
    EXPECT_THROW(table.Value(0, 8, 0), EListError);
    EXPECT_THROW(table.Value(0, 0, 5), EListError);
}

}  // namespace
