/*
 * Checks how a program settings object gets its defaults, reads and writes them through a registry
 * store, and limits languages and window bounds to what is possible. Each test runs on a fixture
 * that points the registry and configuration folders at a test folder, so stored preferences can
 * be planted as text and looked at afterwards. The usual path is to plant values, open a store,
 * build settings on it, then call ReadFromRegistry or WriteToRegistry and compare the fields. The
 * language indexes, thread locale and screen work area are process-wide, so the fixture puts them
 * back after each test. The last test goes through the global start-up and shutdown functions
 * instead.
 */
#include "KdProgramSettings.h"

#include "Base64.h"
#include "DataProtection.h"
#include "TestSupport.h"
#include "KdCompanyData.h"
#include "KdFileVersion.h"
#include "KdGlobals.h"
#include "KdLanguageRepository.h"
#include "KdLanguageRepositorySerializeXMLDoc.h"
#include "KdRegistry.h"
#include "KdStrings.h"
#include "KdVersionInfo.h"
#include "ScreenWorkArea.h"
#include "ThreadLocale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The part between "Vandrel" and "Preferences" is the product name, so this must agree with
// ProductName in the fixture's Version. If they differ, planted values land under a key that the
// settings do not read.
const std::string Key = "Software\\Vandrel\\Lerk\\Preferences";

// Gives each test its own folder, version data and redirected environment. GoogleTest builds a new
// fixture object for each test, so the saved globals below are taken again every time, before the
// test body can change them.
class ProgramSettingsTest : public ::testing::Test {
protected:
    // The store helpers pass the registry folder explicitly; the variable serves code that finds
    // the folder itself, as InitializeRegistry does in the start-up test. XDG_CONFIG_HOME decides
    // where the password key file is kept.
    ProgramSettingsTest()
        : FConfig("XDG_CONFIG_HOME", Folder.Path() + "config"),
          FRegistryDir("VANDREL_REGISTRY_DIR", Folder.Path() + "reg")
    {}
    void TearDown() override
    {
        // The work area goes back to a default-constructed one, not to a saved value, unlike the
        // three globals below. The window test relies on that default being 1920 by 1080 at
        // position 0, 0.
        SetScreenWorkArea(TWorkArea());
        InterfaceLanguageIndex = FSavedInterface;
        OutputLanguageIndex = FSavedOutput;
        SetThreadLocale(FSavedLocale);
    }
    std::unique_ptr<TRegistryStore> Store() const { return TRegistryStore::InFolder(Folder.Path() + "reg"); }
    // Stored preferences of the user: "name=type:value" lines below the preferences key.
    void Stored(const std::string& Lines) const
    {
        PutFile(Folder.Path() + "reg/current-user.ini", "[" + Key + "]\n" + Lines);
    }
    // ReadFromRegistry and WriteToRegistry take no store argument, so the settings keep using the
    // one given here. The caller must hold it in a local declared before the settings, which makes
    // it outlive them.
    std::unique_ptr<TDProgramSettings> Settings(const TRegistryStore& Store,
                                                const TDLanguageRepository* Languages = nullptr)
    {
        // The constructor wants a store it can write to. The cast is well defined because Store()
        // hands out objects that were not created const.
        return std::make_unique<TDProgramSettings>(const_cast<TRegistryStore&>(Store), &Version, Languages);
    }

    // Must stay declared before the two environment guards: members are initialised in declaration
    // order, and the guards' arguments call Folder.Path().
    TTestFolder Folder;
    // ProductName ends up in the preferences key, and FileVersion is what WriteToRegistry stores
    // as "Program version".
    const TDVersionInfo Version{TVersionRecord{{{"ProductName", "Lerk"}, {"FileVersion", "3.2.1.0"}}}};

private:
    TEnvironmentGuard FConfig;
    TEnvironmentGuard FRegistryDir;
    // Initialised while the fixture is constructed, thus ahead of any change by the test body.
    // TearDown copies these values back.
    int FSavedInterface = InterfaceLanguageIndex;
    int FSavedOutput = OutputLanguageIndex;
    int FSavedLocale = GetThreadLocale();
};

// With no repository passed, there are still five language indexes, 0 to 4, but only index 1 can
// be chosen. Constructing the settings is enough to set the defaults and the thread locale;
// nothing has been read yet.
TEST_F(ProgramSettingsTest, DefaultsWithoutALanguageFile)
{
    const auto store = Store();
    const auto settings = Settings(*store);
    EXPECT_EQ(settings->LanguageCount(), 5);
    EXPECT_EQ(settings->InterfaceLanguage(), 1);
    EXPECT_EQ(settings->OutputLanguage(), 1);
    EXPECT_EQ(GetThreadLocale(), LocaleEnglishUnitedStates);
    // Runs one step past both ends of the range 0 to 4, so that -1 and 5 must answer false instead
    // of reading outside the list.
    for (int i = -1; i <= 5; ++i) {
        EXPECT_EQ(settings->IsInterfaceLanguageAvailable(i), i == 1) << i;
        EXPECT_EQ(settings->IsOutputLanguageAvailable(i), i == 1) << i;
    }
    EXPECT_TRUE(settings->NoStoredSettings());
    EXPECT_EQ(settings->ProjectOnStartup, 1);
    EXPECT_EQ(settings->ExternalVersions().BeginMarker(), "[VERSION EXTERNALS]");
    EXPECT_EQ(settings->ExternalVersions().EndMarker(), "[END OF VERSION EXTERNALS]");
    EXPECT_EQ(settings->PreferencesKey(), Key);
}

TEST_F(ProgramSettingsTest, SetInterfaceLanguageSetsTheLocale)
{
    const auto store = Store();
    const auto settings = Settings(*store);
    // Indexes without a locale of their own, here 4, 9 and -1, share 2048. The setter stores the
    // index unchecked, even -1; bringing it back to an offered language is the work of
    // ValidateLanguages. The last case must leave 2048 behind, because the check after the loop
    // compares with it: interface index 3 would have given 1036, so a locale changed by
    // SetOutputLanguage(3) would show.
    const struct {
        int Index;
        int Locale;
    } cases[] = {{0, 1043}, {1, 1033}, {2, 1031}, {3, 1036}, {4, 2048}, {9, 2048}, {-1, 2048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        settings->SetInterfaceLanguage(c.Index);
        EXPECT_EQ(GetThreadLocale(), c.Locale);
        EXPECT_EQ(settings->InterfaceLanguage(), c.Index);
        EXPECT_EQ(InterfaceLanguageIndex, c.Index);
    }
    settings->SetOutputLanguage(3);
    EXPECT_EQ(OutputLanguageIndex, 3);
    EXPECT_EQ(GetThreadLocale(), 2048);  // the output language leaves the locale alone
}

// ReadFromRegistry fits the window to the work area after reading. A size that is not stored
// becomes that of the whole area, while a small stored one is raised to a minimum, as with width
// 50 becoming 200.
TEST_F(ProgramSettingsTest, TheWindowIsKeptOnTheWorkArea)
{
    // The expected numbers depend on the order of the steps. The minimum comes before the limit of
    // the area: width 50 in an area 150 wide gives 150, where the reverse order would leave 200.
    // The size is settled before the position: left 5000 with width 800 gives 1920 - 800 = 1120,
    // and width 3000 is first cut to 1920, which leaves only 0 for left.
    const struct {
        const char* Name;
        TWorkArea Area;
        std::string Stored;  // empty: no preferences key at all
        int Left, Top, Width, Height;
    } cases[] = {
        {"no stored settings", {}, "", 0, 0, 1920, 1080},
        {"nothing stored in the key", {}, "Toolbar=boolean:1\n", 0, 0, 1920, 1080},
        {"too narrow",
         {},
         "Window left=integer:10\nWindow width=integer:50\nWindow top=integer:10\nWindow "
         "height=integer:600\n",
         10,
         10,
         200,
         600},
        {"beyond the right edge",
         {},
         "Window left=integer:5000\nWindow width=integer:800\n",
         1120,
         0,
         800,
         1080},
        {"above the top", {}, "Window top=integer:-30\nWindow height=integer:300\n", 0, 0, 1920, 300},
        {"wider than the area", {}, "Window left=integer:100\nWindow width=integer:3000\n", 0, 0, 1920, 1080},
        {"area narrower than the minimum",
         {0, 0, 150, 100},
         "Window width=integer:50\nWindow height=integer:50\n",
         0,
         0,
         150,
         100},
        {"area with an offset",
         {100, 40, 1820, 1040},
         "Window left=integer:50\nWindow width=integer:400\nWindow top=integer:0\nWindow "
         "height=integer:400\n",
         100,
         40,
         400,
         400},
        // Stored positions at the ends of the integer range: the sum with the size must not wrap.
        {"left and top at the largest integer",
         {},
         "Window left=integer:2147483647\nWindow width=integer:800\nWindow top=integer:2147483647\nWindow "
         "height=integer:600\n",
         1120,
         480,
         800,
         600},
        {"left and top at the smallest integer",
         {},
         "Window left=integer:-2147483648\nWindow width=integer:800\nWindow top=integer:-2147483648\nWindow "
         "height=integer:600\n",
         0,
         0,
         800,
         600},
        {"sizes at the largest integer",
         {},
         "Window left=integer:2147483000\nWindow width=integer:2147483647\nWindow "
         "height=integer:2147483647\n",
         0,
         0,
         1920,
         1080},
        {"area of negative size",
         {0, 0, -100, -50},
         "Window left=integer:-2147483648\nWindow width=integer:-2147483648\n",
         0,
         0,
         -100,
         -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the previous case planted. Without this, a case with an empty Stored would
        // still find a key and NoStoredSettings would be false.
        std::filesystem::remove_all(Folder.Path() + "reg");
        if (!c.Stored.empty()) Stored(c.Stored);
        SetScreenWorkArea(c.Area);
        const auto store = Store();
        const auto settings = Settings(*store);
        settings->ReadFromRegistry();
        // What counts is whether the key exists, not whether it holds window values: the case with
        // only "Toolbar" in it is reported as having stored settings.
        EXPECT_EQ(settings->NoStoredSettings(), c.Stored.empty());
        EXPECT_EQ(settings->WindowLeft, c.Left);
        EXPECT_EQ(settings->WindowTop, c.Top);
        EXPECT_EQ(settings->WindowWidth, c.Width);
        EXPECT_EQ(settings->WindowHeight, c.Height);
    }
}

// Covers values that do not fit their field, languages that are not offered, and values that are
// missing. Out-of-range input is adjusted without an exception.
TEST_F(ProgramSettingsTest, ReadingStoredValues)
{
    Stored(
        "Project on startup=integer:300\n"
        "Save on calculation=integer:-1\n"
        "Language Interface=integer:0\n"
        "Language Output=integer:7\n"
        "Batch directory list=string:/a|/b c|\n"
        "Toolbar=boolean:0\n");
    const auto store = Store();
    const auto settings = Settings(*store);
    settings->ReadFromRegistry();
    EXPECT_FALSE(settings->NoStoredSettings());
    // 300 - 256 = 44, and in the same way the stored -1 below becomes 256 - 1 = 255.
    EXPECT_EQ(settings->ProjectOnStartup, 44);  // kept in 8 bits
    EXPECT_EQ(settings->SaveOnCalculation, 255);
    // Without a language file only English is offered.
    EXPECT_EQ(settings->InterfaceLanguage(), 1);
    EXPECT_EQ(settings->OutputLanguage(), 1);
    EXPECT_EQ(InterfaceLanguageIndex, 1);
    // The list is split at each "|", and the text after the last one counts as an entry even when
    // empty. A trailing separator therefore gives a third, empty directory.
    EXPECT_EQ(settings->BatchDirectoryList, (std::vector<std::string>{"/a", "/b c", ""}));
    EXPECT_FALSE(settings->Toolbar);
    EXPECT_TRUE(settings->Statusbar);  // missing: the current value stays

    // In a key that lacks them, the 8-bit values read as 0, not as their defaults.
    Stored("Toolbar=boolean:1\n");
    // A second store and settings object start from the defaults, where ProjectOnStartup is 1. The
    // 0 expected below must therefore come from reading the key, unlike Statusbar above, which
    // kept its value.
    const auto otherStore = Store();
    const auto other = Settings(*otherStore);
    other->ReadFromRegistry();
    EXPECT_EQ(other->ProjectOnStartup, 0);
}

// A missing value is tolerated but one of the wrong type is not: the exception leaves
// ReadFromRegistry, and its message names the value. Callers have to be ready for it.
TEST_F(ProgramSettingsTest, AStoredValueOfAnotherTypeRaises)
{
    Stored("Window width=string:wide\n");
    const auto store = Store();
    const auto settings = Settings(*store);
    EXPECT_EQ(MessageOf<ERegistryException>([&] { settings->ReadFromRegistry(); }),
              "Invalid data type for 'Window width'");
}

// The lines are appended, so "first" stays in front, and the second argument is put before each
// added line. Booleans are shown as 1 or 0. Window height is still 0 because fitting to the work
// area happens on reading, which this test does not do. Text preferences such as the directories
// and the password are not listed.
TEST_F(ProgramSettingsTest, ListSettings)
{
    const auto store = Store();
    const auto settings = Settings(*store);
    settings->WindowWidth = 1024;
    settings->SaveOnCalculation = 2;
    std::vector<std::string> list{"first"};
    settings->ListSettings(list, "  ");
    EXPECT_EQ(list, (std::vector<std::string>{
                        "first",
                        "  Toolbar = 1",
                        "  Statusbar = 1",
                        "  Titlepanel = 0",
                        "  Project on startup = 1",
                        "  Window left = 0",
                        "  Window width = 1024",
                        "  Window top = 0",
                        "  Window height = 0",
                        "  Windows style Enter key = 1",
                        "  Save on calculation = 2",
                        "  Save current dir as working dir = 1",
                        "  Language Interface = 1",
                        "  Language Output = 1",
                    }));
}

// Sets the fields to values that mostly differ from the defaults, so that a preference left out on
// writing or reading shows up as a default. The window values lie inside the default work area (11
// + 801 and 12 + 601), otherwise reading would adjust them and the comparison would fail.
TEST_F(ProgramSettingsTest, EveryPreferenceRoundTripsWithItsType)
{
    {
        // Store and settings live in an inner block and are gone before the file is opened again,
        // so the checks below see what was really written and not what an object still holds.
        const auto store = Store();
        const auto settings = Settings(*store);
        settings->Toolbar = false;
        settings->Statusbar = false;
        settings->Titlepanel = true;
        settings->ProjectOnStartup = 3;
        settings->WindowLeft = 11;
        settings->WindowWidth = 801;
        settings->WindowTop = 12;
        settings->WindowHeight = 601;
        settings->WindowsStyleEnterKey = false;
        settings->SaveOnCalculation = 2;
        // Must be false here, or writing would replace "/work" by the current directory.
        settings->SaveCurrentDirAsWorkingDir = false;
        settings->WorkingDirectory = "/work";
        settings->RecursiveBatch = true;
        settings->BatchDirectoryList = {"/x", "/y"};
        settings->BatchDirectory = "/batch";
        settings->ProgramVersion = "0.0.0.1";
        settings->TerrumDatabaseDirectory = "/terrum";
        settings->UseTerrumDatabase = true;
        settings->TerrumDatabase = "t.gdb";
        settings->ExperienceDatabaseDirectory = "/exp";
        settings->UseExperienceDatabase = true;
        settings->ExperienceDatabase = "e.mdb";
        settings->SetInterfaceLanguage(3);
        settings->SetOutputLanguage(2);
        settings->HaltOnWarnings = false;
        settings->FeasibilityUserID = "user";
        settings->FeasibilityPassWord = "s3cret";
        settings->WriteToRegistry();
    }
    const auto store = Store();
    // Listed in the order in which WriteToRegistry writes them, since the names are compared as a
    // sequence further down. A new preference has to be added here at the same place as in the
    // writer.
    const struct {
        const char* Name;
        TRegistryDataType Type;
    } types[] = {
        {"Toolbar", TRegistryDataType::Boolean},
        {"Statusbar", TRegistryDataType::Boolean},
        {"Titlepanel", TRegistryDataType::Boolean},
        {"Project on startup", TRegistryDataType::Integer},
        {"Window left", TRegistryDataType::Integer},
        {"Window width", TRegistryDataType::Integer},
        {"Window top", TRegistryDataType::Integer},
        {"Window height", TRegistryDataType::Integer},
        {"Windows style Enter key", TRegistryDataType::Boolean},
        {"Save on calculation", TRegistryDataType::Integer},
        {"Save current dir as working dir", TRegistryDataType::Boolean},
        {"Working directory", TRegistryDataType::String},
        {"Recursive batch", TRegistryDataType::Boolean},
        {"Batch directory list", TRegistryDataType::String},
        {"Batch directory", TRegistryDataType::String},
        {"Program version", TRegistryDataType::String},
        {"Terrum database directory", TRegistryDataType::String},
        {"Use Terrum database", TRegistryDataType::Boolean},
        {"Terrum database", TRegistryDataType::String},
        {"Experience database directory", TRegistryDataType::String},
        {"Use experience database", TRegistryDataType::Boolean},
        {"Experience database", TRegistryDataType::String},
        {"Language Interface", TRegistryDataType::Integer},
        {"Language Output", TRegistryDataType::Integer},
        {"Halt on warnings", TRegistryDataType::Boolean},
        {"FeasibilityUserID", TRegistryDataType::String},
        {"FeasibilityPassWord", TRegistryDataType::String},
    };
    std::vector<std::string> names;
    for (const auto& t : types) {
        names.push_back(t.Name);
        const auto value = store->GetValue(TRegistryRoot::CurrentUser, Key, t.Name);
        // ASSERT, not EXPECT, because the next line dereferences the value; a missing preference
        // ends the test here.
        ASSERT_TRUE(value) << t.Name;
        EXPECT_EQ(value->Type, t.Type) << t.Name;
    }
    EXPECT_EQ(store->ValueNames(TRegistryRoot::CurrentUser, Key), names);  // all 27, in order
    EXPECT_EQ(store->GetValue(TRegistryRoot::CurrentUser, Key, "Program version")->Text, "3.2.1.0");

    const auto settings = Settings(*store);
    settings->ReadFromRegistry();
    EXPECT_FALSE(settings->Toolbar);
    EXPECT_FALSE(settings->Statusbar);
    EXPECT_TRUE(settings->Titlepanel);
    EXPECT_EQ(settings->ProjectOnStartup, 3);
    EXPECT_EQ(settings->WindowLeft, 11);
    EXPECT_EQ(settings->WindowWidth, 801);
    EXPECT_EQ(settings->WindowTop, 12);
    EXPECT_EQ(settings->WindowHeight, 601);
    EXPECT_FALSE(settings->WindowsStyleEnterKey);
    EXPECT_EQ(settings->SaveOnCalculation, 2);
    EXPECT_FALSE(settings->SaveCurrentDirAsWorkingDir);
    EXPECT_EQ(settings->WorkingDirectory, "/work");
    EXPECT_TRUE(settings->RecursiveBatch);
    EXPECT_EQ(settings->BatchDirectoryList, (std::vector<std::string>{"/x", "/y"}));
    EXPECT_EQ(settings->BatchDirectory, "/batch");
    EXPECT_EQ(settings->ProgramVersion, "3.2.1.0");
    EXPECT_EQ(settings->TerrumDatabaseDirectory, "/terrum");
    EXPECT_TRUE(settings->UseTerrumDatabase);
    EXPECT_EQ(settings->TerrumDatabase, "t.gdb");
    EXPECT_EQ(settings->ExperienceDatabaseDirectory, "/exp");
    EXPECT_TRUE(settings->UseExperienceDatabase);
    EXPECT_EQ(settings->ExperienceDatabase, "e.mdb");
    // Stored 3 and 2, but without a language file only English is offered.
    EXPECT_EQ(settings->InterfaceLanguage(), 1);
    EXPECT_EQ(settings->OutputLanguage(), 1);
    EXPECT_FALSE(settings->HaltOnWarnings);
    EXPECT_EQ(settings->FeasibilityUserID, "user");
    EXPECT_EQ(settings->FeasibilityPassWord, "s3cret");
}

// Saving the current directory is on by default, so nothing needs to be switched on.
// WriteToRegistry changes the field as well as the stored value, and "/elsewhere" is lost in both.
TEST_F(ProgramSettingsTest, TheWorkingDirectoryIsTheCurrentOneWhenAsked)
{
    const auto store = Store();
    const auto settings = Settings(*store);
    settings->WorkingDirectory = "/elsewhere";
    settings->WriteToRegistry();
    EXPECT_EQ(settings->WorkingDirectory, CurrentDirectory());
    EXPECT_EQ(store->GetValue(TRegistryRoot::CurrentUser, Key, "Working directory")->Text,
              CurrentDirectory());
}

// Follows the password from field to file and back, then tries stored texts that cannot be opened.
// WriteToRegistry protects it and ReadFromRegistry opens it again, so the field itself holds plain
// text.
TEST_F(ProgramSettingsTest, ThePasswordIsStoredOnlyProtected)
{
    const std::string password = "correct horse";
    {
        const auto store = Store();
        const auto settings = Settings(*store);
        settings->FeasibilityPassWord = password;
        settings->WriteToRegistry();
    }
    const std::string file = FileBytes(Folder.Path() + "reg/current-user.ini");
    // Looks for one word of the password, so that a partly readable value would be noticed too.
    EXPECT_EQ(file.find("correct"), std::string::npos);
    const std::string stored =
        Store()->GetValue(TRegistryRoot::CurrentUser, Key, "FeasibilityPassWord")->Text;
    EXPECT_TRUE(stored.starts_with("DP1:")) << stored;
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_NE(ProtectPassword(password), stored);  // a fresh nonce every time

    const std::string keyFile = Folder.Path() + "config/vandrel/protect.key";
    EXPECT_EQ(ProtectionKeyFile(), keyFile);
    EXPECT_EQ(FileBytes(keyFile).size(), 32u);
    // The mask drops special bits such as set-user-ID, leaving the read, write and execute bits.
    // Exactly owner read and write must remain.
    EXPECT_EQ(std::filesystem::status(keyFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto readStore = Store();
    const auto settings = Settings(*readStore);
    settings->ReadFromRegistry();
    EXPECT_EQ(settings->FeasibilityPassWord, password);

    // Skips the four characters of "DP1:" and decodes the rest. Flipping the lowest bit of the
    // last byte gives a text of the right form and length whose content no longer matches.
    std::string tampered = Base64Decode(stored.substr(4));
    tampered.back() = static_cast<char>(tampered.back() ^ 1);
    // Text without the marker is returned unchanged, which lets a password stored in plain form
    // still be read. With the marker, anything that fails to open gives an empty string and no
    // exception. The final case shows that the failures before it do not disturb opening a good
    // value.
    const struct {
        const char* Name;
        std::string Stored;
        const char* Read;
    } cases[] = {
        {"plain, as it stands", "plain words", "plain words"},
        {"empty", "", ""},
        {"marker but no Base64", "DP1:%%%", ""},
        {"marker but too short", "DP1:" + Base64Encode("short"), ""},
        {"tampered", "DP1:" + Base64Encode(tampered), ""},
        {"the same again", stored, "correct horse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(UnprotectPassword(c.Stored), c.Read);
    }
    // Under another key the stored value no longer opens.
    std::filesystem::remove(keyFile);
    // Called for its side effect, a new key file in place of the removed one; the result is not
    // needed. Losing the key file thus means that passwords stored earlier read as empty.
    ProtectPassword("x");
    EXPECT_EQ(UnprotectPassword(stored), "");
}

// The language file decides which indexes can be chosen, separately for interface and output.
TEST_F(ProgramSettingsTest, LanguagesOfferedByTheLanguageFile)
{
    const std::string file = Folder.Path() + "host.lan";
    {
        TDLanguageRepositorySerializeXMLDoc doc;
        doc.FileIdentification().Application = "ProgramSettingsTest";
        doc.Translation().LanguageCount = 3;
        // Each bracketed heading is followed by one name per language index, three here to match
        // LanguageCount. Both "---" and an empty name mark a language as not offered, so the
        // interface has 0 and 2, and the output has 1 and 2.
        doc.Translation().Collections = {
            {"Languages",
             {"[*InterfaceLanguageNames#]", "Nederlands", "---", "Deutsch", "[*OutputLanguageNames#]", "",
              "English", "Deutsch"}},
        };
        doc.SaveToScrambledFile(file);
    }
    const TDLanguageRepository languages(file);
    ASSERT_EQ(languages.LanguageCount(), 3);
    const auto store = Store();
    const auto settings = Settings(*store, &languages);
    EXPECT_EQ(settings->LanguageCount(), 3);
    EXPECT_TRUE(settings->IsInterfaceLanguageAvailable(0));
    EXPECT_FALSE(settings->IsInterfaceLanguageAvailable(1));
    EXPECT_TRUE(settings->IsInterfaceLanguageAvailable(2));
    EXPECT_FALSE(settings->IsOutputLanguageAvailable(0));
    EXPECT_TRUE(settings->IsOutputLanguageAvailable(1));
    EXPECT_FALSE(settings->IsInterfaceLanguageAvailable(3));
    // Interface index 1 is not offered by this file, so it moves to 0, although 2 is on offer as
    // well. Output index 1 is offered and stays.
    settings->ValidateLanguages();
    EXPECT_EQ(settings->InterfaceLanguage(), 0);
    EXPECT_EQ(settings->OutputLanguage(), 1);

    // Whether the file exists is asked when the defaults are set, not when it was read.
    std::filesystem::remove(file);
    // The repository still holds its three languages in memory, so the count stays 3. Availability
    // is worked out anew and falls back to index 1 alone, even though the file had ruled that one
    // out for the interface.
    settings->SetDefaults();
    EXPECT_EQ(settings->LanguageCount(), 3);
    EXPECT_FALSE(settings->IsInterfaceLanguageAvailable(0));
    EXPECT_TRUE(settings->IsInterfaceLanguageAvailable(1));
}

// Two files that exist but yield no languages, one damaged and one well formed without any. Both
// must lead to the same five indexes and single choice as having no repository, not to a count of
// 0 with nothing to choose.
TEST_F(ProgramSettingsTest, AnUnreadableLanguageFileCountsAsNone)
{
    const std::string damaged = Folder.Path() + "damaged.lan";
    PutFile(damaged, "not a language file\r\n");
    const std::string empty = Folder.Path() + "empty.lan";
    {
        TDLanguageRepositorySerializeXMLDoc doc;
        doc.FileIdentification().Application = "ProgramSettingsTest";
        doc.SaveToScrambledFile(empty);
    }
    for (const std::string& file : {damaged, empty}) {
        SCOPED_TRACE(file);
        const TDLanguageRepository languages(file);
        // These two checks establish the situation under test: the file is there, yet its count is
        // 0. Testing for existence alone would not be enough to detect it.
        ASSERT_TRUE(languages.LanguageFileExists());
        ASSERT_EQ(languages.LanguageCount(), 0);
        const auto store = Store();
        const auto settings = Settings(*store, &languages);
        EXPECT_EQ(settings->LanguageCount(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(settings->IsInterfaceLanguageAvailable(i), i == 1) << i;
            EXPECT_EQ(settings->IsOutputLanguageAvailable(i), i == 1) << i;
        }
        settings->SetInterfaceLanguage(0);
        settings->ValidateLanguages();
        EXPECT_EQ(settings->InterfaceLanguage(), 1);
    }
}

// SetDefaults restores Toolbar but leaves the batch list alone; Reset also empties the list. The
// user ID survives both, so neither call is a way to clear the Feasibility login.
TEST_F(ProgramSettingsTest, ResetEmptiesTheBatchListAndKeepsTheFeasibilityStrings)
{
    const auto store = Store();
    const auto settings = Settings(*store);
    settings->BatchDirectoryList = {"/a"};
    settings->FeasibilityUserID = "u";
    settings->Toolbar = false;
    settings->SetDefaults();
    EXPECT_EQ(settings->BatchDirectoryList.size(), 1u);
    EXPECT_TRUE(settings->Toolbar);
    settings->Reset();
    EXPECT_TRUE(settings->BatchDirectoryList.empty());
    EXPECT_EQ(settings->FeasibilityUserID, "u");
}

// Uses the real global objects. The planted values differ from the defaults, so reading them by
// accident would show in the language index and in Toolbar.
TEST_F(ProgramSettingsTest, StartUpGivesTheDefaultsAndWritesNothing)
{
    // Stored preferences are not read at start-up.
    Stored("Language Interface=integer:0\nToolbar=boolean:0\n");
    const std::string user = FileBytes(Folder.Path() + "reg/current-user.ini");
    // Moves both globals away from the expected results first; otherwise the checks for index 1
    // and the English locale could pass without start-up having set anything.
    InterfaceLanguageIndex = 0;
    SetThreadLocale(LocaleSystemDefault);

    // The registry comes first and the company data last, and the shutdown calls below run in
    // exactly the reverse order. A new step needs its counterpart at the mirrored place.
    InitializeRegistry();
    InitializeKdVersionInfo();
    InitializeKdFileVersion();
    InitializeKdGlobals();
    InitializeKdProgramSettings();
    InitializeKdCompanyData();
    // Stops the test before the lines below dereference a global that was not created.
    ASSERT_TRUE(ProgramSettings && Globals && CompanyData && FileVersionData);
    EXPECT_EQ(RegistryStore->FileName(TRegistryRoot::CurrentUser), Folder.Path() + "reg/current-user.ini");
    EXPECT_EQ(ProgramSettings->InterfaceLanguage(), 1);
    EXPECT_EQ(ProgramSettings->OutputLanguage(), 1);
    EXPECT_EQ(InterfaceLanguageIndex, 1);
    EXPECT_EQ(OutputLanguageIndex, 1);
    EXPECT_EQ(GetThreadLocale(), LocaleEnglishUnitedStates);
    EXPECT_TRUE(ProgramSettings->Toolbar);
    EXPECT_TRUE(FileVersionData->Values().empty());
    EXPECT_EQ(Globals->CompanyDataFile(), "/CompanyData.set");
    EXPECT_EQ(CompanyData->GetCompanyText(), " ");
    // The key follows the product name of the running program, so it is put together from
    // VersionInfo here and not compared with Key, which is built for the fixture's own version
    // data.
    EXPECT_EQ(ProgramSettings->PreferencesKey(),
              "Software\\Vandrel\\" + VersionInfo->GetProductName() + "\\Preferences");

    FinalizeKdCompanyData();
    FinalizeKdProgramSettings();
    FinalizeKdGlobals();
    FinalizeKdFileVersion();
    FinalizeKdVersionInfo();
    FinalizeRegistry();
    EXPECT_FALSE(ProgramSettings || Globals || CompanyData || FileVersionData || RegistryStore);
    // Compares the whole file with the bytes taken before start-up, so even a rewrite that only
    // changed the layout would be noticed.
    EXPECT_EQ(FileBytes(Folder.Path() + "reg/current-user.ini"), user);
    EXPECT_FALSE(FileExists(Folder.Path() + "reg/local-machine.ini"));
    // The key file for passwords lives below this folder, so its absence also shows that start-up
    // and shutdown created no key.
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + "config"));
}

}  // namespace
