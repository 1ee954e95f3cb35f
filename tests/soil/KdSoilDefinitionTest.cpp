/*
 * Checks which keys a TDSoilDefinition collects, in what order, and that a key already held is not
 * added again. Two literal tables list the same slope-stability keys: one is compared after
 * sorting, to check the content, the other as it stands, to check the order of adding. KeysOf
 * turns a module index into a key list through a fresh definition, so the sets of different
 * modules can be compared with one another. The tests that need the process-wide parameter,
 * definition and module tables run in SoilModuleSetsTest, which builds them once for its suite;
 * the others need only a local definition.
 */
#include "KdSoilDefinition.h"

#include "KdSoilParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace vlk;

namespace {

// Keys marked for slope stability in the definition table, in table order (86 keys).
constexpr std::string_view SlopeStabilityColumn[] = {
    "SoilName",
    "SoilColor",
    "SoilSoilType",
    "SoilUseSoilType",
    "SoilExcessPorePressure",
    "SoilPorePressureFactor",
    "SoilGamDry",
    "SoilGamWet",
    "SoilRestSlope",
    "SoilCohesion",
    "SoilPhi",
    "SoilDilatancy",
    "SoilCuTop",
    "SoilCuBottom",
    "SoilCuGradient",
    "SoilStressTableName",
    "SoilStressTableNr",
    "SoilBondStressTableName",
    "SoilBondStressTableNr",
    "SoilMatStrengthType",
    "SoilProbInputValues",
    "SoilRatioCuPc",
    "SoilPc",
    "StrengthIncreaseExponent",
    "SoilPOP",
    "SoilRheologicalCoefficient",
    "xCoorSoilPc",
    "yCoorSoilPc",
    "IsPopCalculated",
    "IsOCRCalculated",
    "SoilIsAquifer",
    "SoilUseProbDefaults",
    "SoilStdCohesion",
    "SoilStdPhi",
    "SoilStdRatioCuPc",
    "SoilStdRatioCuPcPassive",
    "SoilStdRatioCuPcActive",
    "SoilStdCu",
    "SoilStdCuTop",
    "SoilStdCuGradient",
    "SoilStdPn",
    "SoilDistCohesion",
    "SoilDistPhi",
    "SoilDistStressTable",
    "SoilDistRatioCuPc",
    "SoilDistRatioCuPcPassive",
    "SoilDistRatioCuPcActive",
    "SoilDistCu",
    "SoilDistCuTop",
    "SoilDistCuGradient",
    "SoilDistPn",
    "SoilCorrelationCPhi",
    "SoilRatioCuPcPassive",
    "SoilRatioCuPcActive",
    "SoilCuPassiveTop",
    "SoilCuPassiveBottom",
    "SoilCuActiveTop",
    "SoilCuActiveBottom",
    "SoilUniformRatioCuPc",
    "SoilUniformCu",
    "SoilDesignPartialCohesion",
    "SoilDesignStdCohesion",
    "SoilDesignPartialPhi",
    "SoilDesignStdPhi",
    "SoilDesignPartialStressTable",
    "SoilDesignStdStressTable",
    "SoilDesignPartialRatioCuPc",
    "SoilDesignStdRatioCuPc",
    "SoilDesignPartialCu",
    "SoilDesignStdCu",
    "SoilDesignPartialPOP",
    "SoilDesignStdPOP",
    "SoilDesignPartialRRatio",
    "SoilDesignStdRRatio",
    "SoilStdPOP",
    "SoilDistPOP",
    "SoilSoilGroup",
    "SoilHorFluctScaleCoh",
    "SoilVertFluctScaleCoh",
    "SoilNumberOfTestsCoh",
    "SoilVarianceRatioCoh",
    "SoilHorFluctScalePhi",
    "SoilVertFluctScalePhi",
    "SoilNumberOfTestsPhi",
    "SoilVarianceRatioPhi",
    "SoilRRatio",
};

// The slope-stability keys in the order of adding (86 keys).
constexpr std::string_view SlopeStabilityOrder[] = {
    "SoilColor",
    "SoilName",
    "SoilExcessPorePressure",
    "SoilPorePressureFactor",
    "SoilGamDry",
    "SoilGamWet",
    "SoilRestSlope",
    "SoilCohesion",
    "SoilPhi",
    "SoilDilatancy",
    "SoilRatioCuPc",
    "SoilCuTop",
    "SoilCuBottom",
    "SoilCuGradient",
    "SoilStressTableName",
    "SoilStressTableNr",
    "SoilBondStressTableName",
    "SoilBondStressTableNr",
    "SoilMatStrengthType",
    "SoilProbInputValues",
    "SoilUseProbDefaults",
    "SoilStdCohesion",
    "SoilStdPhi",
    "SoilStdRatioCuPc",
    "SoilStdRatioCuPcPassive",
    "SoilStdRatioCuPcActive",
    "SoilStdCu",
    "SoilStdCuTop",
    "SoilStdCuGradient",
    "SoilStdPn",
    "SoilStdPOP",
    "SoilDistCohesion",
    "SoilDistPhi",
    "SoilDistStressTable",
    "SoilDistRatioCuPc",
    "SoilDistRatioCuPcPassive",
    "SoilDistRatioCuPcActive",
    "SoilDistCu",
    "SoilDistCuTop",
    "SoilDistCuGradient",
    "SoilDistPn",
    "SoilDistPOP",
    "SoilCorrelationCPhi",
    "SoilPOP",
    "SoilPc",
    "xCoorSoilPc",
    "yCoorSoilPc",
    "IsPopCalculated",
    "IsOCRCalculated",
    "StrengthIncreaseExponent",
    "SoilRatioCuPcPassive",
    "SoilRatioCuPcActive",
    "SoilCuPassiveTop",
    "SoilCuPassiveBottom",
    "SoilCuActiveTop",
    "SoilCuActiveBottom",
    "SoilUniformRatioCuPc",
    "SoilUniformCu",
    "SoilDesignPartialCohesion",
    "SoilDesignStdCohesion",
    "SoilDesignPartialPhi",
    "SoilDesignStdPhi",
    "SoilDesignPartialStressTable",
    "SoilDesignStdStressTable",
    "SoilDesignPartialRatioCuPc",
    "SoilDesignStdRatioCuPc",
    "SoilDesignPartialCu",
    "SoilDesignStdCu",
    "SoilDesignPartialPOP",
    "SoilDesignStdPOP",
    "SoilDesignPartialRRatio",
    "SoilDesignStdRRatio",
    "SoilSoilGroup",
    "SoilHorFluctScaleCoh",
    "SoilVertFluctScaleCoh",
    "SoilNumberOfTestsCoh",
    "SoilVarianceRatioCoh",
    "SoilHorFluctScalePhi",
    "SoilVertFluctScalePhi",
    "SoilNumberOfTestsPhi",
    "SoilVarianceRatioPhi",
    "SoilUseSoilType",
    "SoilSoilType",
    "SoilRRatio",
    "SoilRheologicalCoefficient",
    "SoilIsAquifer",
};

// Every call starts from an empty definition, so the answer holds just what this index adds, in
// the order of adding, and no earlier call can influence it.
std::vector<std::string> KeysOf(int Index)
{
    TDSoilDefinition definition;
    definition.AddModuleKeys(Index);
    return definition.Keys();
}

// The argument is a copy, so sorting leaves the caller's list in its order of adding, which later
// checks still rely on.
std::vector<std::string> Sorted(std::vector<std::string> Keys)
{
    std::sort(Keys.begin(), Keys.end());
    return Keys;
}

TEST(SoilDefinition, KeysIgnoreAsciiCaseOnly)
{
    TDSoilDefinition d;
    // The first spelling is the one kept: the two variants after it find the key present and add
    // nothing, so the list below still reads "SoilGamDry" and has two entries, not four.
    d.AddKey("SoilGamDry");
    d.AddKey("SOILGAMDRY");
    d.AddKey("soilgamdry");
    d.AddKey("SoilGamWet");
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"SoilGamDry", "SoilGamWet"}));
    EXPECT_TRUE(d.HasKey("sOILgAMdRY"));
    // A trailing blank makes a different key, since only letter case is ignored and nothing is
    // trimmed.
    EXPECT_FALSE(d.HasKey("SoilGamDry "));
    EXPECT_FALSE(d.HasKey(""));
    // Only ASCII letters fold: a multi-byte character is compared byte by byte.
    d.AddKey("Sö");
    // The two letters differ in their bytes, so this counts as a new key: two keys from above plus
    // these two give 4.
    d.AddKey("SÖ");
    EXPECT_EQ(d.Keys().size(), 4u);
}

TEST(SoilDefinition, TralkKeysAreTheSlopeStabilityColumn)
{
    TDSoilDefinition d;
    d.AddTralkKeys();
    const std::vector<std::string> once = d.Keys();
    // This must stop the test on failure, because the slices below step 5 forward and 4 back and
    // would leave a shorter list.
    ASSERT_EQ(once.size(), 86u);
    // Sorting both sides takes the order out of the comparison but keeps duplicates, so a missing,
    // extra or doubled key still shows.
    EXPECT_EQ(Sorted(once), Sorted({std::begin(SlopeStabilityColumn), std::end(SlopeStabilityColumn)}));
    // The order of adding, not the table order.
    EXPECT_EQ(std::vector<std::string>(once.begin(), once.begin() + 5),
              (std::vector<std::string>{"SoilColor", "SoilName", "SoilExcessPorePressure",
                                        "SoilPorePressureFactor", "SoilGamDry"}));
    EXPECT_EQ(std::vector<std::string>(once.end() - 4, once.end()),
              (std::vector<std::string>{"SoilSoilType", "SoilRRatio", "SoilRheologicalCoefficient",
                                        "SoilIsAquifer"}));
    EXPECT_EQ(once,
              (std::vector<std::string>(std::begin(SlopeStabilityOrder), std::end(SlopeStabilityOrder))));
    // A second pass finds all 86 keys present, so it must neither append nor move one.
    d.AddTralkKeys();
    EXPECT_EQ(d.Keys(), once);
    EXPECT_EQ(KeysOf(SoilModuleTralk), once);
}

// The tables are built once and shared by the tests of this suite, so a test must leave them as it
// found them. Parameters are set up before definitions and freed after them; keep the two
// sequences mirrored.
class SoilModuleSetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitializeKdSoilParameters();
        InitializeKdSoilDefinition();
    }
    static void TearDownTestSuite()
    {
        FinalizeKdSoilDefinition();
        FinalizeKdSoilParameters();
    }
};

TEST_F(SoilModuleSetsTest, EverySetHoldsDefinedKeysOnce)
{
    struct Case {
        int Index;
        std::size_t Size;
    };
    // Each pair is a module index and the number of keys it must yield. Index 0 is the largest
    // with 260; index 1 has 3, which are spelled out after the loop.
    const Case cases[] = {{0, 260}, {1, 3},  {2, 45},  {3, 125}, {4, 86}, {5, 12}, {6, 27},
                          {7, 18},  {8, 7},  {9, 12},  {10, 11}, {11, 5}, {12, 9}, {13, 40},
                          {14, 21}, {15, 4}, {16, 53}, {17, 41}, {18, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        const std::vector<std::string> keys = KeysOf(c.Index);
        EXPECT_EQ(keys.size(), c.Size);
        // A set drops repeats, so equal sizes prove that no key occurs twice in the exact same
        // spelling.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
        // Exactly as defined, letter case included.
        for (const std::string& key : keys) EXPECT_GE(SoilParameters->IndexOf(key), 0) << key;
    }
    EXPECT_EQ(KeysOf(1), (std::vector<std::string>{"SoilColor", "SoilName", "SoilSoilType"}));
}

TEST_F(SoilModuleSetsTest, DikeAnalysisIsItsTwoHalvesInOrder)
{
    // Index 17 gives 41 keys and index 18 gives 16, so the union can hold 57 at most. A key in
    // both halves keeps its place in the first, and only the keys new in the second half are
    // appended, in their own order.
    std::vector<std::string> expected = KeysOf(17);
    for (const std::string& key : KeysOf(18))
        if (std::find(expected.begin(), expected.end(), key) == expected.end()) expected.push_back(key);
    EXPECT_EQ(KeysOf(SoilModuleLerk), expected);
}

TEST_F(SoilModuleSetsTest, ProcessWideDefinitionsAndModuleTable)
{
    // The pointers are asserted before use, since a null one would otherwise be dereferenced in
    // the next line.
    ASSERT_TRUE(CurrentSoilDefinition);
    // The current definition starts without keys, whereas the one for all modules is already
    // filled after initialization.
    EXPECT_TRUE(CurrentSoilDefinition->Keys().empty());
    ASSERT_TRUE(AllModulesSoilDefinition);
    const std::vector<std::string>& all = AllModulesSoilDefinition->Keys();
    ASSERT_EQ(all.size(), 260u);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 3),
              (std::vector<std::string>{"SoilColor", "SoilName", "SoilSoilType"}));
    // Equality of the lists covers the order too, so the shared definition must be filled in the
    // same sequence as a fresh one.
    EXPECT_EQ(all, KeysOf(SoilModuleAll));

    ASSERT_TRUE(SoilModules);
    EXPECT_EQ((*SoilModules)[0].Name, "All");
    EXPECT_EQ((*SoilModules)[1].Name, "Geometry");
    EXPECT_EQ((*SoilModules)[1].Caption[LanguageEnglish], "Geometry");
    // Collecting the indices instead of testing each flag makes a failure print exactly which
    // modules are flagged.
    std::vector<int> flagged;
    for (int i = 0; i < SoilModuleCount; ++i)
        if ((*SoilModules)[static_cast<std::size_t>(i)].Flag) flagged.push_back(i);
    EXPECT_EQ(flagged, (std::vector<int>{8, 9, 10, 11, 17, 18}));
}

TEST(SoilDefinition, IndexOutsideTheModulesAddsNothing)
{
    // The indices bracket the range: -1 lies just below it, 19 just past the last module set (18),
    // and 1000 far beyond. The key added first shows that existing content survives as well.
    for (int index : {-1, 19, 1000}) {
        SCOPED_TRACE(index);
        TDSoilDefinition d;
        d.AddKey("SoilName");
        d.AddModuleKeys(index);
        EXPECT_EQ(d.Keys(), std::vector<std::string>{"SoilName"});
    }
}

}  // namespace
