/*
 * Checks the definitions behind the loads and the search for a code file. One test fills a
 * parameter collection and compares it with a table of literals, by position and by name. Others
 * check the load type names per language and the pair of calls that sets up and clears the shared
 * load definition. The remaining tests put code files into temporary folders and check which one
 * is found, how its lines are sorted and when its marker counts.
 */
#include "KdLoadDefinition.h"
#include "KdLoadParameters.h"
#include "KdVelmarDefinition.h"

#include "ProgramFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

TEST(LoadParameters, TheElevenDefinitions)
{
    TDLoadParameters parameters;
    ASSERT_NO_THROW(FillLoadParameters(parameters));
    // Limits and defaults are compared as text, so trailing zeros matter: 0 and 0.00 are different
    // entries here.
    const struct {
        const char* Name;
        const char* Minimum;
        const char* Maximum;
        const char* Default;
        const char* Format;
        int Flag;
        const char* Dutch;
        const char* English;
        const char* Unit;
    } rows[] = {
        {"LoadTime", "0", "100000", "0", "12d", 1, "Tijd", "Time", "days"},
        {"LoadUnitWeight", "-10000000.00", "10000000.00", "0.01", "12.2f", 0, "Unit weight", "Unit weight",
         "kN/m3"},
        {"LoadUnitWeightWet", "-10000000.00", "10000000.00", "0.01", "12.2f", 0, "Unit weight wet",
         "Unit weight wet", "kN/m3"},
        {"LoadUnitWeightDry", "-10000000.00", "10000000.00", "0.01", "12.2f", 0, "Unit weight dry",
         "Unit weight dry", "kN/m3"},
        {"LoadTop", "0.001", "100000.000", "0.001", "12.3f", 1, "Top", "Top", "m"},
        {"LoadMagnitude", "-10000000.00", "10000000.00", "0.00", "12.2f", 0, "Magnitude", "Magnitude",
         "kN/m2"},
        {"LoadDistribution", "-90", "90", "0.00", "5.2f", 0, "Distributie", "Distribution", "deg"},
        {"LoadTimeType", "0", "1", "1", "1d", 0, "Load Type", "Load Type", "-"},
        {"LoadLineLoadMagnitude", "-10000000.00", "10000000.00", "0.00", "12.2f", 0, "Magnitude", "Magnitude",
         "kN/m2"},
        {"LoadLineLoadDistribution", "-90", "90", "0.00", "5.2f", 0, "Distributie", "Distribution", "deg"},
        {"LoadLineLoadDirection", "-90", "90", "0.00", "5.2f", 0, "Directie", "Direction", "deg"},
    };
    // This stops the test on a wrong count, because the loop below reads the parameters by index
    // up to 10.
    ASSERT_EQ(parameters.Count(), 11);
    for (int i = 0; i < 11; ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.Name);
        // Only this check uses the position and so fixes the order of the definitions. The getters
        // below find their parameter by name.
        EXPECT_EQ(parameters.Parameters(i).Name, row.Name);
        EXPECT_EQ(parameters.GetMinimum(row.Name), row.Minimum);
        EXPECT_EQ(parameters.GetMaximum(row.Name), row.Maximum);
        EXPECT_EQ(parameters.GetDefault(row.Name), row.Default);
        EXPECT_EQ(parameters.GetFormat(row.Name), row.Format);
        EXPECT_EQ(parameters.GetParameterFlag(row.Name), row.Flag);
        EXPECT_EQ(parameters.GetCaption(row.Name, LanguageDutch), row.Dutch);
        // Dutch has its own caption, and the four other languages all show the English one.
        for (int language : {LanguageEnglish, LanguageGerman, LanguageFrench, LanguageFifth})
            EXPECT_EQ(parameters.GetCaption(row.Name, language), row.English);
        EXPECT_EQ(parameters.GetUnit(row.Name, LanguageEnglish), row.Unit);
        EXPECT_EQ(parameters.GetDescription(row.Name, LanguageEnglish), "");
    }
    EXPECT_EQ(parameters.GetUnit("LoadTime", LanguageDutch), "dagen");
    EXPECT_EQ(parameters.GetUnit("LoadTime", LanguageFrench), "days");
    // The integer getters convert the same texts that the table above lists as 0, 1 and 1.
    EXPECT_EQ(parameters.GetMinimumAsInteger("LoadTimeType"), 0);
    EXPECT_EQ(parameters.GetMaximumAsInteger("LoadTimeType"), 1);
    EXPECT_EQ(parameters.GetDefaultAsInteger("LoadTimeType"), 1);
    // The smallest top passes the precision check of three decimals.
    EXPECT_NO_THROW(parameters.CheckNumericParameter("LoadTop"));
    EXPECT_DOUBLE_EQ(parameters.GetMinimumAsFloat("LoadTop"), 0.001);
}

TEST(LoadDefinition, LoadTypeNamesAndAnEmptyKeyList)
{
    // Entries 0 and 5 are blank and enclose the named load types 1 to 4, so a type number can be
    // used as the index directly.
    EXPECT_EQ(LoadTypeNames[0][LanguageEnglish], "");
    EXPECT_EQ(LoadTypeNames[5][LanguageDutch], "");
    for (int language = 0; language < LanguageSlotCount; ++language) {
        EXPECT_EQ(LoadTypeNames[1][language], "Uniform");
        EXPECT_EQ(LoadTypeNames[2][language], "Non-Uniform");
        EXPECT_EQ(LoadTypeNames[3][language], "Uniform (Stability)");
    }
    EXPECT_EQ(LoadTypeNames[4][LanguageDutch], "Lijn belasting (Stability)");
    EXPECT_EQ(LoadTypeNames[4][LanguageGerman], "Line Load (Stability)");

    // LoadDefinition is set only between this call and the finalizing one, so code that uses its
    // keys must run after the first and before the second.
    InitializeKdLoadDefinition();
    ASSERT_TRUE(LoadDefinition);
    EXPECT_TRUE(LoadDefinition->Keys.empty());
    FinalizeKdLoadDefinition();
    EXPECT_FALSE(LoadDefinition);
}

class VelmarDefinitionTest : public ::testing::Test {
protected:
    // The order is the order of search: common files first, then the system folder, then the
    // program folder.
    std::vector<std::string> Folders() const { return {Common.Path(), System.Path(), Program.Path()}; }

    TTestFolder Common;
    TTestFolder System;
    TTestFolder Program;
};

TEST_F(VelmarDefinitionTest, TheFirstFolderThatHoldsTheFileIsUsed)
{
    // Files are added from the last folder to the first, so each new file must win over those
    // already there. In the opposite order the later steps would prove nothing.
    EXPECT_EQ(FindCodeFile(VelmarCodeFileName, Folders()), "");
    PutFile(Program.Path() + "VxVelmarNL.dat", "program\r\n");
    EXPECT_EQ(FindCodeFile(VelmarCodeFileName, Folders()), Program.Path() + "VxVelmarNL.dat");
    PutFile(System.Path() + "VxVelmarNL.dat", "system\r\n");
    EXPECT_EQ(FindCodeFile(VelmarCodeFileName, Folders()), System.Path() + "VxVelmarNL.dat");
    PutFile(Common.Path() + "VxVelmarNL.dat", "common\r\n");
    EXPECT_EQ(FindCodeFile(VelmarCodeFileName, Folders()), Common.Path() + "VxVelmarNL.dat");
    // The content shows that the constructor read the winning file and dropped its line end.
    EXPECT_EQ(TDVelmarDefinition(Folders()).Codes, std::vector<std::string>{"common"});

    // Folders without a final separator, and unknown (empty) ones, which are never the root.
    std::string withoutSlash = Program.Path();
    withoutSlash.pop_back();
    // The search has to put the missing separator back, as the expected path shows, and has to
    // pass over the empty entry.
    EXPECT_EQ(FindCodeFile(VelmarCodeFileName, {"", withoutSlash}), Program.Path() + "VxVelmarNL.dat");
    EXPECT_EQ(FindCodeFile("Other.dat", Folders()), "");
    EXPECT_EQ(FindCodeFile(VelmarCodeFileName, {}), "");
}

TEST_F(VelmarDefinitionTest, CodesAreSortedAndTheMarkerFoundInAnyCase)
{
    // The line ends are mixed on purpose. Sorting ignores case, so b=2 and B=3 are ordered by
    // their digits. The bracket comes last, as it does when letters compare as capitals: in ASCII
    // it follows Z but precedes a.
    PutFile(Common.Path() + "VxVelmarNL.dat", "b=2\r\n[codes]\na=1\nB=3\r\n");
    const TDVelmarDefinition withMarker(Folders());
    EXPECT_TRUE(withMarker.HasCodes);
    EXPECT_EQ(withMarker.Codes, (std::vector<std::string>{"a=1", "b=2", "B=3", "[codes]"}));

    // The marker has to be the whole line. A blank before it or text after it makes it an ordinary
    // code, so there are three codes and no marker.
    PutFile(Common.Path() + "VxVelmarNL.dat", "z\r\n [Codes]\r\n[Codes] x\r\n");
    const TDVelmarDefinition withoutMarker(Folders());
    EXPECT_FALSE(withoutMarker.HasCodes);
    EXPECT_EQ(withoutMarker.Codes.size(), 3u);

    // No file was written to this folder, and that gives an empty list without an error.
    const TDVelmarDefinition missing({System.Path()});
    EXPECT_FALSE(missing.HasCodes);
    EXPECT_TRUE(missing.Codes.empty());
}

TEST(VelmarDefinition, TheDefaultFoldersEndInTheProgramFolder)
{
    TTestFolder program;
    // The override names a program file called host, and its folder is expected last in the list.
    // It holds for the whole process, so it is cleared before the first assertion that can end the
    // test.
    SetProgramFilePathOverride(program.Path() + "host");
    const std::vector<std::string> folders = DefaultCodeFileFolders();
    SetProgramFilePathOverride("");
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.back(), program.Path());
    for (const std::string& folder : folders) EXPECT_EQ(folder.back(), '/');
}

}  // namespace
