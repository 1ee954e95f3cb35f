/*
 * Checks how a cone penetration test classification is put together from built-in rule sets,
 * registry preferences and a soil table on disk, and what remains of it when one of these is
 * damaged. Tests of the classification fill a registry store and temporary folders first and
 * construct the object afterwards, because the constructor does the reading; they then look at its
 * public fields and rule sets. Further tests take the parts by themselves: one rule with its
 * points, the list that owns copies of rules, and the removal of a temporary file at start-up. The
 * process-wide instance and the program path override are global, so the test that sets them also
 * puts them back.
 */
#include "KdCPTClassification.h"
#include "KdCPTSoilType.h"
#include "KdCPTSoilTypeList.h"
#include "KdGEFSupport.h"
#include "KdNEN6740Table1.h"

#include "ProgramFile.h"
#include "Registry.h"
#include "RegistryStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vlk;

namespace {

const std::string Preferences = CPTPreferencesKey;

// An ASSERT leaves just the function it stands in, which must return void. After a failed write
// the test is marked as failed but its body goes on.
void Put(TRegistryStore& Store, const std::string& Key, const std::string& Name, const TRegistryValue& Value)
{
    std::string reason;
    ASSERT_TRUE(Store.SetValue(TRegistryRoot::CurrentUser, Key, Name, Value, reason)) << reason;
}

// A complete registry rule of two points under SoilType<Index>.
void PutRule(TRegistryStore& Store, int Index, const std::string& RuleName)
{
    // Rule keys count from 0 while the point values below count from 1, so the first point of the
    // first rule is SoilType0, PointsFriction1.
    const std::string key = Preferences + "\\SoilType" + std::to_string(Index);
    Put(Store, key, "RuleName", TRegistryValue::OfString(RuleName));
    Put(Store, key, "SoilName", TRegistryValue::OfString("Soft clay"));
    Put(Store, key, "PointsCount", TRegistryValue::OfInteger(2));
    // The four numbers differ, so friction and cone values that were swapped, or points read in
    // the wrong order, would show up in the expectations.
    Put(Store, key, "PointsFriction1", TRegistryValue::OfFloat(0.5));
    Put(Store, key, "PointsCPT1", TRegistryValue::OfFloat(1.5));
    Put(Store, key, "PointsFriction2", TRegistryValue::OfFloat(2.5));
    Put(Store, key, "PointsCPT2", TRegistryValue::OfFloat(3.5));
}

// Builds a table file up to and including the line that opens the data, with CR LF line ends. That
// last line is 26 + 26 + 26 = 78 characters wide, like the ruler above it. Tests append their data
// rows directly to the result, and the reader's error messages count from the first of those rows.
std::string TableHeader()
{
    const std::string run(26, '=');
    return "Table\r\n" + std::string(78, '=') + "\r\nCOMPANY    : -\r\nLICENSE    : -\r\nDATE       : -\r\n" +
           "TIME       : -\r\nFILENAME   : -\r\nCREATED BY : Tables version 1.0\r\n" + run +
           "    BEGINNING OF DATA     " + run + "\r\n";
}

// GoogleTest makes a new fixture object for each test, so the store starts empty and the folders
// are not shared between tests.
class CPTClassificationTest : public ::testing::Test {
protected:
    // The common-files folder comes first and the program folder second; swapping them would
    // change which tables are found.
    TDataFileFolders Folders() const { return {Common.Path(), Program.Path()}; }

    TRegistryStore Store;
    TTestFolder Common;
    TTestFolder Program;
};

TEST_F(CPTClassificationTest, BuiltInRuleSets)
{
    const TDCPTClassification cpt(Store, Folders());
    EXPECT_EQ(cpt.RuleSet(0).Count(), 14);
    EXPECT_EQ(cpt.RuleSet(1).Count(), 6);
    EXPECT_EQ(cpt.RuleSet(2).Count(), 3);
    EXPECT_EQ(cpt.RuleSet(3).Count(), 3);
    // Set 5 exists but has no rules, and 6 is the first index out of range. Set 4 is filled from
    // the registry and is tested separately below.
    EXPECT_EQ(cpt.RuleSet(5).Count(), 0);
    EXPECT_THROW(cpt.RuleSet(6), EListError);

    // Set and Rule count from 0, so {0, 13} is the rule named "Rule 14". Rows with two points
    // still give three values, because the unused third slot is expected to hold its default:
    // friction 0 and cone value 1.
    const struct {
        int Set;
        int Rule;
        const char* Name;
        const char* SoilName;
        int Points;
        double Friction[3];
        double CPT[3];
    } samples[] = {
        {0, 0, "Rule 1", "Gravel, sl sil, moderate", 2, {0, 10, 0}, {24.92, 249200, 1}},
        {0, 13, "Rule 14", "Peat, not pl, weak", 2, {0, 10, 0}, {0.000008, 0.08, 1}},
        {1, 3, "Rule 4", "Clay, sl san, moderate", 3, {1.6, 3.45, 5.05}, {0.1567, 0.5599, 4.229}},
        {2, 1, "Rule 2", "Clay, clean, stiff", 2, {0, 10, 0}, {0.01, 100, 1}},
        {3, 2, "Rule 3", "BPeat, sl san, weak", 2, {0, 10, 0}, {0.1, 0.101, 1}},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.Name);
        const TDCPTSoilType* rule = cpt.RuleSet(s.Set).GetSoilType(s.Rule);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->Name(), s.Name);
        EXPECT_EQ(rule->SoilName, s.SoilName);
        EXPECT_EQ(rule->PointsCount, s.Points);
        for (int i = 0; i < 3; ++i) {
            // The first argument picks the column, 1 for friction and 2 for the cone value. The
            // second is the point number, which counts from 1, hence i + 1.
            EXPECT_DOUBLE_EQ(rule->GetPointValue(1, i + 1), s.Friction[i]);
            EXPECT_DOUBLE_EQ(rule->GetPointValue(2, i + 1), s.CPT[i]);
        }
    }
}

TEST_F(CPTClassificationTest, WithoutPreferencesTheDefaultsHoldAndNothingIsWritten)
{
    // This store is backed by a folder, unlike the fixture's plain one, so the test can see
    // whether reading alone creates a registry file.
    const auto store = TRegistryStore::InFolder(Common.Path() + "registry/");
    const TDCPTClassification cpt(*store, Folders());
    EXPECT_DOUBLE_EQ(cpt.DepthRange, 0.1);
    // Absent preferences are not an error: the method stays 4 although set 4 is empty. A damaged
    // rule gives method 0 instead, as RegistryErrorsFallBack shows.
    EXPECT_EQ(cpt.Method, 4);
    EXPECT_EQ(cpt.DefaultMethod, 0);
    EXPECT_EQ(cpt.RuleSet(4).Count(), 0);
    EXPECT_FALSE(cpt.StressDependentModel);
    EXPECT_FALSE(cpt.TableLoaded);
    EXPECT_FALSE(cpt.IsBelgian);
    // The name is filled in even though no such file exists; TableLoaded is what tells whether a
    // table was read.
    EXPECT_EQ(cpt.TableFileName, Common.Path() + "NEN6740Table1.dat");
    EXPECT_FALSE(FileExists(store->FileName(TRegistryRoot::CurrentUser)));
    EXPECT_FALSE(store->KeyExists(TRegistryRoot::CurrentUser, Preferences));
}

TEST_F(CPTClassificationTest, PreferencesAndTheRegistrySet)
{
    Put(Store, Preferences, "Depth Range", TRegistryValue::OfFloat(0.25));
    Put(Store, Preferences, "Default Method", TRegistryValue::OfInteger(2));
    Put(Store, Preferences, "Stress dependent model", TRegistryValue::OfInteger(1));
    // A count of 2 makes the constructor read SoilType0 and SoilType1.
    Put(Store, Preferences, "SoilTypeCount", TRegistryValue::OfInteger(2));
    PutRule(Store, 0, "Mine");
    PutRule(Store, 1, "Yours");
    // Values beyond the count are not read.
    Put(Store, Preferences + "\\SoilType0", "PointsFriction3", TRegistryValue::OfFloat(9));

    const TDCPTClassification cpt(Store, Folders());
    EXPECT_DOUBLE_EQ(cpt.DepthRange, 0.25);
    EXPECT_EQ(cpt.DefaultMethod, 2);
    EXPECT_TRUE(cpt.StressDependentModel);
    // The stored default method of 2 does not change Method, which stays 4 because the registry
    // rules were read without error.
    EXPECT_EQ(cpt.Method, 4);
    ASSERT_EQ(cpt.RuleSet(4).Count(), 2);
    const TDCPTSoilType& rule = *cpt.RuleSet(4).GetSoilType(0);
    EXPECT_EQ(rule.Name(), "Mine");
    EXPECT_EQ(rule.SoilName, "Soft clay");
    EXPECT_EQ(rule.PointsCount, 2);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(2, 1), 1.5);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(1, 2), 2.5);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(2, 2), 3.5);
    // The third point keeps its default 0 and not the stored 9, since PointsCount is 2.
    EXPECT_DOUBLE_EQ(rule.GetPointValue(1, 3), 0);
    EXPECT_EQ(cpt.RuleSet(4).GetSoilType(1)->Name(), "Yours");
}

TEST_F(CPTClassificationTest, RegistryErrorsFallBack)
{
    // Each case may remove one value from the second rule and varies the three general
    // preferences. One incomplete rule costs the whole registry set, the intact first rule
    // included, and Method falls to 0. The preferences are judged one by one: a depth range that
    // is not a float gives 0.1, a default method of the wrong type takes the value of Method, and
    // stress dependence holds for the integer 1 but not for 2 or the string "1".
    const struct {
        const char* Name;
        const char* Missing;  // value removed from rule 1
        TRegistryValue DepthRange;
        TRegistryValue DefaultMethod;
        TRegistryValue StressDependent;
        double ExpectedDepthRange;
        int ExpectedMethod;
        int ExpectedDefaultMethod;
        bool ExpectedStressDependent;
    } cases[] = {
        {"rule name missing", "RuleName", TRegistryValue::OfFloat(0.3), TRegistryValue::OfInteger(3),
         TRegistryValue::OfInteger(2), 0.3, 0, 3, false},
        {"soil name missing, the default method of the wrong type", "SoilName", TRegistryValue::OfFloat(0.3),
         TRegistryValue::OfString("3"), TRegistryValue::OfInteger(1), 0.3, 0, 0, true},
        {"a point missing, the depth range of the wrong type", "PointsCPT2", TRegistryValue::OfString("0.3"),
         TRegistryValue::OfInteger(1), TRegistryValue::OfString("1"), 0.1, 0, 1, false},
        {"the count missing", "PointsCount", TRegistryValue::OfInteger(1), TRegistryValue::OfInteger(1),
         TRegistryValue::OfInteger(1), 0.1, 0, 1, true},
        {"nothing missing, the default method follows the registry", "", TRegistryValue::OfFloat(0.3),
         TRegistryValue::OfString("x"), TRegistryValue::OfInteger(1), 0.3, 4, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A store of its own keeps the values of one case from reaching the next.
        TRegistryStore store;
        Put(store, Preferences, "SoilTypeCount", TRegistryValue::OfInteger(2));
        Put(store, Preferences, "Depth Range", c.DepthRange);
        Put(store, Preferences, "Default Method", c.DefaultMethod);
        Put(store, Preferences, "Stress dependent model", c.StressDependent);
        PutRule(store, 0, "First");
        PutRule(store, 1, "Second");
        std::string reason;
        // Tests the first character, so the case without a value to remove skips the deletion.
        if (*c.Missing)
            store.DeleteValue(TRegistryRoot::CurrentUser, Preferences + "\\SoilType1", c.Missing, reason);

        const TDCPTClassification cpt(store, Folders());
        EXPECT_DOUBLE_EQ(cpt.DepthRange, c.ExpectedDepthRange);
        EXPECT_EQ(cpt.Method, c.ExpectedMethod);
        // Set 4 holds both rules or none.
        EXPECT_EQ(cpt.RuleSet(4).Count(), c.ExpectedMethod == 4 ? 2 : 0);
        EXPECT_EQ(cpt.DefaultMethod, c.ExpectedDefaultMethod);
        EXPECT_EQ(cpt.StressDependentModel, c.ExpectedStressDependent);
        EXPECT_EQ(cpt.RuleSet(0).Count(), 14);
    }

    // A rule whose key is missing altogether.
    TRegistryStore store;
    // The count promises one rule, but SoilType0 is never written.
    Put(store, Preferences, "SoilTypeCount", TRegistryValue::OfInteger(1));
    const TDCPTClassification cpt(store, Folders());
    EXPECT_EQ(cpt.Method, 0);
    EXPECT_EQ(cpt.RuleSet(4).Count(), 0);
}

TEST_F(CPTClassificationTest, TheBelgianTableIsPreferred)
{
    PutFile(Common.Path() + "NEN6740Table1.dat", TableHeader());
    // Both tables now stand in the common-files folder, so the choice between them rests on
    // preference and not on which one exists.
    PutFile(Common.Path() + "BENNEN6740Table1.dat", TableHeader() + "BSand Clean Loose Phi 30 35\r\n");
    const TDCPTClassification belgian(Store, Folders());
    EXPECT_TRUE(belgian.IsBelgian);
    EXPECT_TRUE(belgian.TableLoaded);
    EXPECT_EQ(belgian.TableFileName, Common.Path() + "BENNEN6740Table1.dat");

    std::string reason;
    DeleteFile(Common.Path() + "BENNEN6740Table1.dat", reason);
    // The table is chosen during construction, so a new object is needed to see the fallback to
    // the other file.
    const TDCPTClassification dutch(Store, Folders());
    EXPECT_FALSE(dutch.IsBelgian);
    EXPECT_TRUE(dutch.TableLoaded);
    EXPECT_EQ(dutch.TableFileName, Common.Path() + "NEN6740Table1.dat");

    // The Belgian table is only looked for in the common-files folder.
    PutFile(Program.Path() + "BENNEN6740Table1.dat", TableHeader());
    const TDCPTClassification noCommonFiles(Store, {"", Program.Path()});
    EXPECT_FALSE(noCommonFiles.IsBelgian);
    EXPECT_FALSE(noCommonFiles.TableLoaded);
    EXPECT_EQ(noCommonFiles.TableFileName, "");
}

TEST_F(CPTClassificationTest, AnErrorInTheTableLeavesAnEmptyInstanceAtStartUp)
{
    PutFile(Common.Path() + "NEN6740Table1.dat", TableHeader() + "Clay Clean Weak Psi 1 2\r\n");
    // Constructed directly, the classification passes the table error on to the caller and no
    // object results. The start-up function below behaves differently.
    EXPECT_THROW(TDCPTClassification(Store, Folders()), ETable1Error);

    // The process-wide instance reads the program folder when no common-files folder is set.
    PutFile(Program.Path() + "NEN6740Table1.dat", TableHeader() + "Clay Clean Weak Psi 1 2\r\n");
    // The override names a program file, and its folder is where the table is looked for. The file
    // "host" itself need not exist.
    SetProgramFilePathOverride(Program.Path() + "host");
    // The start-up function still throws, but leaves a usable instance behind, which the
    // expectations below examine.
    const std::string message = MessageOf<ETable1Error>(InitializeKdCPTClassification);
    // Reset before the first expectation, so that a failing ASSERT cannot leave the override in
    // place for later tests.
    SetProgramFilePathOverride("");
    EXPECT_EQ(message,
              "Error reading " + Program.Path() + "NEN6740Table1.dat\r\nLine 1\r\nUnknown parameter: Psi");
    ASSERT_TRUE(CPTClassification);
    // The instance left after the error lacks even the built-in rules: set 0 has 0 rules here
    // against 14 normally.
    EXPECT_EQ(CPTClassification->RuleSet(0).Count(), 0);
    EXPECT_EQ(CPTClassification->Method, 0);
    EXPECT_DOUBLE_EQ(CPTClassification->DepthRange, 0.1);
    // Clears the global instance, so later tests do not find the one made here.
    FinalizeKdCPTClassification();
    EXPECT_FALSE(CPTClassification);
}

TEST(CPTSoilType, NewCopiedAndIndexedPoints)
{
    {
        // The default soil name is taken from the language in force when the rule is constructed,
        // so the guard has to come first.
        const TLanguageGuard french(3);
        EXPECT_EQ(TDCPTSoilType().SoilName, "Indéterminé");
    }
    const TLanguageGuard dutch(0);
    TDCPTSoilType rule;
    EXPECT_EQ(rule.SoilName, "Onbepaald");
    EXPECT_EQ(rule.PointsCount, 0);
    // A new rule has ten point slots whatever its PointsCount, with friction 0 and cone value 1.
    // An unknown column such as 3 reads as 0 and does not throw.
    EXPECT_DOUBLE_EQ(rule.GetPointValue(1, 10), 0);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(2, 10), 1);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(3, 1), 0);
    // Valid point numbers run from 1 to 10. The message quotes the number as the caller gave it.
    EXPECT_EQ(MessageOf<EListError>([&] { rule.GetPointValue(1, 0); }), "List index out of bounds (0)");
    EXPECT_EQ(MessageOf<EListError>([&] { rule.SetPointValue(2, 11, 1); }), "List index out of bounds (11)");

    rule.SetName("Rule 7");
    rule.SoilName = "Sand";
    rule.PointsCount = 2;
    // Point 10 lies beyond the PointsCount of 2 but can still be set. The copy must therefore
    // carry all ten slots and not just the first two.
    rule.SetPointValue(1, 10, 4.5);
    rule.SetPointValue(2, 1, 7);
    const std::unique_ptr<TDCPTSoilType> copy = TDCPTSoilType::CreateCopy(&rule);
    EXPECT_EQ(copy->Name(), "Rule 7");
    EXPECT_EQ(copy->SoilName, "Sand");
    EXPECT_EQ(copy->PointsCount, 2);
    EXPECT_DOUBLE_EQ(copy->GetPointValue(1, 10), 4.5);
    EXPECT_DOUBLE_EQ(copy->GetPointValue(2, 1), 7);
    EXPECT_DOUBLE_EQ(copy->GetPointValue(2, 2), 1);

    // Copying from null yields a rule, not null. It differs from a newly constructed one: the soil
    // name is empty and the cone values are 0 instead of 1.
    const std::unique_ptr<TDCPTSoilType> empty = TDCPTSoilType::CreateCopy(nullptr);
    EXPECT_EQ(empty->SoilName, "");
    EXPECT_DOUBLE_EQ(empty->GetPointValue(2, 1), 0);
}

TEST(CPTSoilType, ReadFromRegistryKeepsTenPoints)
{
    TRegistryStore store;
    const std::string key = Preferences + "\\SoilType0";
    Put(store, key, "RuleName", TRegistryValue::OfString("Many"));
    Put(store, key, "SoilName", TRegistryValue::OfString("Peat"));
    // Twelve points are announced but ten are stored, the most a rule can hold. The count is cut
    // to 10, so the absent points 11 and 12 cause no error.
    Put(store, key, "PointsCount", TRegistryValue::OfInteger(12));
    for (int i = 1; i <= 10; ++i) {
        Put(store, key, "PointsFriction" + std::to_string(i), TRegistryValue::OfFloat(i));
        Put(store, key, "PointsCPT" + std::to_string(i), TRegistryValue::OfFloat(i * 10));
    }
    TRegistry registry(store);
    TDCPTSoilType rule;
    rule.ReadFromRegistry(registry, key);
    EXPECT_EQ(rule.PointsCount, 10);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(1, 10), 10);
    EXPECT_DOUBLE_EQ(rule.GetPointValue(2, 3), 30);
    // Reading leaves no key open, so the same registry object can be used again below.
    EXPECT_EQ(registry.CurrentPath(), "");

    // A negative count reads no point.
    Put(store, key, "PointsCount", TRegistryValue::OfInteger(-3));
    TDCPTSoilType negative;
    negative.ReadFromRegistry(registry, key);
    // The upper limit is enforced but a negative count is kept as stored, so code that uses
    // PointsCount must expect values below 0.
    EXPECT_EQ(negative.PointsCount, -3);
    EXPECT_DOUBLE_EQ(negative.GetPointValue(2, 1), 1);

    TDCPTSoilType missing;
    // The rule itself throws when its key is absent. The classification turns the same situation
    // into method 0 and an empty set 4.
    EXPECT_THROW(missing.ReadFromRegistry(registry, Preferences + "\\SoilType9"), ERegistryException);
}

TEST(CPTSoilTypeList, AddingAndInsertingCopies)
{
    TDCPTSoilTypeList list;
    EXPECT_EQ(list.GetSoilType(0), nullptr);
    // A number from 0 up asks for a copy of that rule. With no rule there, AddNew returns null and
    // the list stays empty.
    EXPECT_EQ(list.AddNew(0), nullptr);
    list.InsertCopy(0);
    EXPECT_EQ(list.Count(), 0);

    // An argument of -1 appends a new rule instead of a copy.
    list.AddNew(-1)->SetName("A");
    list.AddNew(-1)->SetName("B");
    TDCPTSoilType* copy = list.AddNew(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "A");
    // AddNew puts the copy at the end, so the list is now A, B, A.
    EXPECT_EQ(list.GetSoilType(2), copy);
    // InsertCopy places the copy next to its source: A, B, A becomes A, B, B, A.
    list.InsertCopy(1);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetSoilType(1)->Name(), "B");
    EXPECT_EQ(list.GetSoilType(2)->Name(), "B");
    // The two are separate objects, so changing one leaves the other alone.
    EXPECT_NE(list.GetSoilType(1), list.GetSoilType(2));
    EXPECT_EQ(list.GetSoilType(-1), nullptr);
    // With four rules the last index is 3. An index outside the list gives null here, whereas
    // RuleSet of the classification throws.
    EXPECT_EQ(list.GetSoilType(4), nullptr);
}

TEST(GEFSupport, TheTemporaryFileIsRemovedAtStartUp)
{
    TTestFolder folder;
    PutFile(folder.Path() + "TempGef.$$$", "x");
    // A second file with the same extension shows that removal goes by the full name and not by a
    // pattern.
    PutFile(folder.Path() + "Other.$$$", "x");
    {
        // The start-up function finds the folder through this environment variable, so it must be
        // set before the call. The guard's scope keeps the change to that one call.
        const TEnvironmentGuard tmp(TempFolderVariable, folder.Path());
        InitializeKdGEFSupport();
    }
    EXPECT_FALSE(FileExists(folder.Path() + "TempGef.$$$"));
    EXPECT_TRUE(FileExists(folder.Path() + "Other.$$$"));
    // Nothing to remove is no error.
    EXPECT_NO_THROW(RemoveGEFTempFile(folder.Path()));
    EXPECT_NO_THROW(RemoveGEFTempFile(""));
}

}  // namespace
