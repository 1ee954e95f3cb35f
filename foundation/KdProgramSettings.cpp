/*
 * Holds the user's preferences as plain fields and carries them between memory and one registry
 * key. The constructor sizes the two language availability lists and sets the defaults.
 * ReadFromRegistry then lays the stored values over what the fields hold, so the defaults have to
 * be in place before it, and WriteToRegistry puts the fields back. The password passes through
 * ProtectPassword on the way out and UnprotectPassword on the way in. Languages change through
 * their setters, because an index is also mirrored outside the object and the interface language
 * moves the thread locale with it.
 */
#include "KdProgramSettings.h"

#include "Base64.h"
#include "DataProtection.h"
#include "FileSystem.h"
#include "KdLanguageRepository.h"
#include "KdRegistry.h"
#include "KdStrings.h"
#include "KdVersionInfo.h"
#include "RunTime.h"
#include "ScreenWorkArea.h"
#include "ThreadLocale.h"

#include <algorithm>
#include <cstdint>

namespace vlk {

// Usable only between InitializeKdProgramSettings and FinalizeKdProgramSettings.
TProcessInstance<TDProgramSettings> ProgramSettings;

void InitializeKdProgramSettings()
{
    ProgramSettings.Create();
    // The constructor has already set the base defaults with a non-virtual call; this one is
    // virtual and also looks up the offered languages afresh.
    ProgramSettings->SetDefaults();
}

void FinalizeKdProgramSettings() { ProgramSettings.Free(); }

namespace {

// Lower bound for a stored window width or height. ReadFromRegistry applies the work area after
// it, so a smaller work area wins.
constexpr int MinimumWindowSize = 200;
// Without a language file the settings offer this many languages, English alone available.
constexpr int DefaultLanguageCount = 5;
// Tells a sealed value from a plain one. The array's size counts the terminating zero, so the
// marker's length is sizeof minus 1, here 4.
constexpr const char ProtectedMarker[] = "DP1:";

// Empty items are kept: "a||b" gives "a", "" and "b", and "a|" gives "a" and "".
std::vector<std::string> SplitDelimited(const std::string& Text)
{
    std::vector<std::string> items;
    // Without this the loop would return one empty item, and an empty list would not survive being
    // joined, stored and split again.
    if (Text.empty()) return items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = Text.find('|', start);
        // The last item has no bar after it and runs to the end. For "ab|c" the first pass finds
        // the bar at 2, takes "ab" and moves start to 3; the second finds none, takes "c" and
        // stops.
        items.push_back(Text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return items;
}

// Counterpart of SplitDelimited: the bar goes between items only, so "a" and "b" give "a|b" and an
// empty list gives an empty text.
std::string JoinDelimited(const std::vector<std::string>& Items)
{
    std::string text;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (i > 0) text += '|';
        text += Items[i];
    }
    return text;
}

// The names may be fewer than the languages counted; an index past their end is simply not
// offered, as is an empty name or the NoTranslation placeholder.
bool Offered(const std::vector<std::string>& Names, int Index)
{
    if (Index < 0 || static_cast<std::size_t>(Index) >= Names.size()) return false;
    const std::string& name = Names[static_cast<std::size_t>(Index)];
    return !name.empty() && name != NoTranslation;
}

// The index may come straight from the registry, so one outside the list answers false instead of
// reaching past its end.
bool Available(const std::vector<bool>& List, int Index)
{
    return Index >= 0 && static_cast<std::size_t>(Index) < List.size() &&
           List[static_cast<std::size_t>(Index)];
}

// Gives -1 when no language is available; callers must test for that before using the result as an
// index.
int FirstAvailable(const std::vector<bool>& List)
{
    const auto it = std::find(List.begin(), List.end(), true);
    return it == List.end() ? -1 : static_cast<int>(it - List.begin());
}

}  // namespace

// --- Password protection ----------------------------------------------------------------

std::string ProtectPassword(const std::string& Password)
{
    // No marker is added here, so UnprotectPassword hands the empty value back by its plain path.
    if (Password.empty()) return std::string();
    std::string sealed;
    std::string reason;
    if (!ProtectData(Password, sealed, reason))
        throw EInOutError("The password cannot be protected. " + reason);
    // The sealed data is arbitrary bytes; Base64 makes it text that fits a registry string value.
    return ProtectedMarker + Base64Encode(sealed);
}

std::string UnprotectPassword(const std::string& Stored)
{
    // A value stored in plain form is still accepted, and the next WriteToRegistry stores it
    // sealed. A password that itself begins with the marker survives too, because ProtectPassword
    // puts a second marker in front of it.
    if (!Stored.starts_with(ProtectedMarker)) return Stored;
    std::string plain;
    try {
        // The view skips the 4 marker characters, so "DP1:QUJD" decodes only "QUJD". A false
        // result falls through to the empty return below, as does a Base64 error; other exceptions
        // pass to the caller.
        if (UnprotectData(Base64Decode(std::string_view(Stored).substr(sizeof ProtectedMarker - 1)), plain))
            return plain;
    } catch (const EBase64Error&) {
        // Damaged: the same as a value that does not open.
    }
    return std::string();
}

// --- TDProgramSettings ------------------------------------------------------------------

TDProgramSettings::TDProgramSettings()
    : TDProgramSettings(ProcessRegistryStore(), VersionInfo.get(), LanguageRepository.get())
{}

// Store is kept by reference, Version and Languages as pointers that are not owned, so whatever is
// passed must outlive this object.
TDProgramSettings::TDProgramSettings(TRegistryStore& Store, const TDVersionInfo* Version,
                                     const TDLanguageRepository* Languages)
    : FStore(Store),
      FVersion(Version),
      FLanguages(Languages),
      FExternalVersions(std::make_unique<TDFileVersion>())
{
    // Taken once, here. SetDefaults asks again whether the language file exists, but the count and
    // the list sizes stay as they are for the object's life.
    FLanguageCount = LanguageFileExists() ? FLanguages->LanguageCount() : DefaultLanguageCount;
    // Both lists must have their size before SetDefaults runs, since it fills entries and never
    // adds any. The max keeps a negative count from turning into a huge unsigned size.
    FInterfaceLanguageAvailable.assign(static_cast<std::size_t>(std::max(FLanguageCount, 0)), false);
    FOutputLanguageAvailable.assign(static_cast<std::size_t>(std::max(FLanguageCount, 0)), false);
    FeasibilityUserID.clear();
    FeasibilityPassWord.clear();
    // Settings made here are this class's own; a derived class adds its defaults after.
    TDProgramSettings::SetDefaults();
}

bool TDProgramSettings::LanguageFileExists() const
{
    // A file that could not be read left the repository empty; it counts as no file, so that
    // English stays available instead of no language at all.
    return FLanguages && FLanguages->LanguageCount() > 0 && FLanguages->LanguageFileExists();
}

std::string TDProgramSettings::PreferencesKey() const
{
    // Reading and writing both take their path from here. A changed product name therefore leads
    // to another key, and settings stored under the old name are no longer found.
    return "Software\\Vandrel\\" + (FVersion ? FVersion->GetProductName() : std::string()) + "\\Preferences";
}

void TDProgramSettings::SetDefaults()
{
    Toolbar = true;
    Statusbar = true;
    Titlepanel = false;
    ProjectOnStartup = 1;
    // The zero size only stands until ReadFromRegistry, which starts from the full work area
    // whether or not a key is stored.
    WindowLeft = 0;
    WindowWidth = 0;
    WindowTop = 0;
    WindowHeight = 0;
    WindowsStyleEnterKey = true;
    SaveOnCalculation = 0;
    SaveCurrentDirAsWorkingDir = true;
    WorkingDirectory.clear();
    RecursiveBatch = false;
    BatchDirectory.clear();
    TerrumDatabaseDirectory.clear();
    UseTerrumDatabase = false;
    TerrumDatabase.clear();
    ExperienceDatabaseDirectory.clear();
    UseExperienceDatabase = false;
    ExperienceDatabase.clear();
    HaltOnWarnings = true;

    // Cleared first because SetDefaults can run again: if the language file has gone since, no
    // language from the earlier call may stay marked.
    std::fill(FInterfaceLanguageAvailable.begin(), FInterfaceLanguageAvailable.end(), false);
    std::fill(FOutputLanguageAvailable.begin(), FOutputLanguageAvailable.end(), false);
    if (LanguageFileExists()) {
        // Bounded by the list made in the constructor, not by the repository's present count;
        // Offered copes with name lists shorter than that.
        for (int i = 0; i < static_cast<int>(FInterfaceLanguageAvailable.size()); ++i) {
            FInterfaceLanguageAvailable[static_cast<std::size_t>(i)] =
                Offered(FLanguages->InterfaceLanguageNames(), i);
            FOutputLanguageAvailable[static_cast<std::size_t>(i)] =
                Offered(FLanguages->OutputLanguageNames(), i);
        }
    } else {
        // The size must exceed the index for the entry to exist; with the default count of 5 only
        // English becomes true.
        if (FInterfaceLanguageAvailable.size() > LanguageEnglish)
            FInterfaceLanguageAvailable[LanguageEnglish] = true;
        if (FOutputLanguageAvailable.size() > LanguageEnglish)
            FOutputLanguageAvailable[LanguageEnglish] = true;
    }
    // English is set without asking the lists. A language that is not offered is replaced only in
    // ValidateLanguages, which ReadFromRegistry calls when it finds stored settings.
    SetOutputLanguage(LanguageEnglish);
    SetInterfaceLanguage(LanguageEnglish);
    ProgramVersion.clear();
    FExternalVersions->SetMarkers("[VERSION EXTERNALS]", "[END OF VERSION EXTERNALS]");
    FNoStoredSettings = true;
}

void TDProgramSettings::Reset()
{
    // The virtual call also restores a derived class's defaults. The feasibility user ID and
    // password survive a reset.
    SetDefaults();
    BatchDirectoryList.clear();
}

void TDProgramSettings::SetInterfaceLanguage(int Index)
{
    // The index is not checked here. Any value is stored, and one without a case below gets the
    // system's default locale; ValidateLanguages does the checking.
    FInterfaceLanguage = Index;
    InterfaceLanguageIndex = Index;
    int locale = LocaleSystemDefault;
    switch (Index) {
        case LanguageDutch:
            locale = LocaleDutchNetherlands;
            break;
        case LanguageEnglish:
            locale = LocaleEnglishUnitedStates;
            break;
        case LanguageGerman:
            locale = LocaleGermanGermany;
            break;
        case LanguageFrench:
            locale = LocaleFrenchFrance;
            break;
        default:
            break;
    }
    // When the system refuses the language's locale, the thread goes to the system default instead
    // of keeping the previous language's locale.
    if (!SetThreadLocale(locale)) SetThreadLocale(LocaleSystemDefault);
}

void TDProgramSettings::SetOutputLanguage(int Index)
{
    // Only the index changes; the thread locale follows the interface language alone.
    FOutputLanguage = Index;
    OutputLanguageIndex = Index;
}

bool TDProgramSettings::IsInterfaceLanguageAvailable(int Index) const
{
    return Available(FInterfaceLanguageAvailable, Index);
}

bool TDProgramSettings::IsOutputLanguageAvailable(int Index) const
{
    return Available(FOutputLanguageAvailable, Index);
}

void TDProgramSettings::ValidateLanguages()
{
    // The two languages are corrected separately, so a valid one stays when the other is replaced.
    // If languages 1 and 3 are available, a stored 2 or 7 becomes 1. With none available the index
    // is left alone.
    if (!IsInterfaceLanguageAvailable(FInterfaceLanguage)) {
        const int first = FirstAvailable(FInterfaceLanguageAvailable);
        if (first >= 0) SetInterfaceLanguage(first);
    }
    if (!IsOutputLanguageAvailable(FOutputLanguage)) {
        const int first = FirstAvailable(FOutputLanguageAvailable);
        if (first >= 0) SetOutputLanguage(first);
    }
}

void TDProgramSettings::ReadFromRegistry()
{
    // The full work area is the starting point, so it holds both when there is no key and when
    // single window values are missing from it.
    const TWorkArea area = ScreenWorkArea();
    WindowLeft = 0;
    WindowTop = 0;
    WindowWidth = area.Width;
    WindowHeight = area.Height;

    TDRegistry registry(FStore);
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    // Opened without creating it, so a mere read leaves no empty key behind. Without a key the
    // other fields keep what they held, and only the window is adjusted below.
    if (!registry.OpenKey(PreferencesKey(), false)) {
        FNoStoredSettings = true;
    } else {
        FNoStoredSettings = false;
        // Passing a field as its own default leaves it unchanged when the value is missing, which
        // is why the fields must already hold sensible values.
        Toolbar = registry.ReadBoolDef("Toolbar", Toolbar);
        Statusbar = registry.ReadBoolDef("Statusbar", Statusbar);
        Titlepanel = registry.ReadBoolDef("Titlepanel", Titlepanel);
        // Byte fields: a stored 300 reads as 44.
        ProjectOnStartup = static_cast<std::uint8_t>(registry.ReadIntegerDef("Project on startup", 0));
        WindowLeft = registry.ReadIntegerDef("Window left", WindowLeft);
        WindowWidth = registry.ReadIntegerDef("Window width", WindowWidth);
        WindowTop = registry.ReadIntegerDef("Window top", WindowTop);
        WindowHeight = registry.ReadIntegerDef("Window height", WindowHeight);
        WindowsStyleEnterKey = registry.ReadBoolDef("Windows style Enter key", WindowsStyleEnterKey);
        SaveOnCalculation = static_cast<std::uint8_t>(registry.ReadIntegerDef("Save on calculation", 0));
        SaveCurrentDirAsWorkingDir =
            registry.ReadBoolDef("Save current dir as working dir", SaveCurrentDirAsWorkingDir);
        WorkingDirectory = registry.ReadStringDef("Working directory", WorkingDirectory);
        RecursiveBatch = registry.ReadBoolDef("Recursive batch", RecursiveBatch);
        // The current list is joined to serve as the default, so a missing value gives back the
        // list already in memory.
        BatchDirectoryList =
            SplitDelimited(registry.ReadStringDef("Batch directory list", JoinDelimited(BatchDirectoryList)));
        BatchDirectory = registry.ReadStringDef("Batch directory", BatchDirectory);
        // After reading, this is the version of the program that last saved the settings, not
        // necessarily the running one.
        ProgramVersion = registry.ReadStringDef("Program version", ProgramVersion);
        TerrumDatabaseDirectory =
            registry.ReadStringDef("Terrum database directory", TerrumDatabaseDirectory);
        UseTerrumDatabase = registry.ReadBoolDef("Use Terrum database", UseTerrumDatabase);
        TerrumDatabase = registry.ReadStringDef("Terrum database", TerrumDatabase);
        ExperienceDatabaseDirectory =
            registry.ReadStringDef("Experience database directory", ExperienceDatabaseDirectory);
        UseExperienceDatabase = registry.ReadBoolDef("Use experience database", UseExperienceDatabase);
        ExperienceDatabase = registry.ReadStringDef("Experience database", ExperienceDatabase);
        // Read through the setter so that the thread locale and the mirrored index follow the
        // stored language.
        SetInterfaceLanguage(registry.ReadIntegerDef("Language Interface", FInterfaceLanguage));
        SetOutputLanguage(registry.ReadIntegerDef("Language Output", FOutputLanguage));
        HaltOnWarnings = registry.ReadBoolDef("Halt on warnings", HaltOnWarnings);
        FeasibilityUserID = registry.ReadStringDef("FeasibilityUserID", "");
        FeasibilityPassWord = UnprotectPassword(registry.ReadStringDef("FeasibilityPassWord", ""));
        // Has to come after both indexes are read: a language stored earlier may no longer be
        // offered.
        ValidateLanguages();
        registry.CloseKey();
    }

    // Keep the window on the work area: the size first, then the position. Stored values may
    // lie anywhere in the integer range, so the far edge is summed wide.
    WindowWidth = std::min(std::max(WindowWidth, MinimumWindowSize), area.Width);
    WindowHeight = std::min(std::max(WindowHeight, MinimumWindowSize), area.Height);
    // On an area 1920 wide, a window 800 wide stored at 1500 would end at 2300, so it moves to
    // 1120. This needs the final size, hence the order.
    if (std::int64_t{WindowLeft} + WindowWidth > area.Width) WindowLeft = area.Width - WindowWidth;
    if (std::int64_t{WindowTop} + WindowHeight > area.Height) WindowTop = area.Height - WindowHeight;
    // Done last, so the left and top edges take precedence over the far ones.
    WindowLeft = std::max(WindowLeft, area.Left);
    WindowTop = std::max(WindowTop, area.Top);
}

void TDProgramSettings::WriteToRegistry()
{
    // Protected before anything is written, so that a failure leaves the stored values whole.
    const std::string password = ProtectPassword(FeasibilityPassWord);
    TDRegistry registry(FStore);
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    // Creates the key on the first save. If it cannot be opened, nothing is written and
    // WorkingDirectory keeps its value.
    if (!registry.OpenKey(PreferencesKey(), true)) return;
    // Changes the field too, so memory and registry agree after a save.
    if (SaveCurrentDirAsWorkingDir) WorkingDirectory = CurrentDirectory();
    registry.WriteBool("Toolbar", Toolbar);
    registry.WriteBool("Statusbar", Statusbar);
    registry.WriteBool("Titlepanel", Titlepanel);
    registry.WriteInteger("Project on startup", ProjectOnStartup);
    registry.WriteInteger("Window left", WindowLeft);
    registry.WriteInteger("Window width", WindowWidth);
    registry.WriteInteger("Window top", WindowTop);
    registry.WriteInteger("Window height", WindowHeight);
    registry.WriteBool("Windows style Enter key", WindowsStyleEnterKey);
    registry.WriteInteger("Save on calculation", SaveOnCalculation);
    registry.WriteBool("Save current dir as working dir", SaveCurrentDirAsWorkingDir);
    registry.WriteString("Working directory", WorkingDirectory);
    registry.WriteBool("Recursive batch", RecursiveBatch);
    registry.WriteString("Batch directory list", JoinDelimited(BatchDirectoryList));
    registry.WriteString("Batch directory", BatchDirectory);
    // The running program's own version is stored, not the ProgramVersion field, which keeps what
    // was last read.
    registry.WriteString("Program version", FVersion ? FVersion->GetFileVersion() : std::string());
    registry.WriteString("Terrum database directory", TerrumDatabaseDirectory);
    registry.WriteBool("Use Terrum database", UseTerrumDatabase);
    registry.WriteString("Terrum database", TerrumDatabase);
    registry.WriteString("Experience database directory", ExperienceDatabaseDirectory);
    registry.WriteBool("Use experience database", UseExperienceDatabase);
    registry.WriteString("Experience database", ExperienceDatabase);
    registry.WriteInteger("Language Interface", FInterfaceLanguage);
    registry.WriteInteger("Language Output", FOutputLanguage);
    registry.WriteBool("Halt on warnings", HaltOnWarnings);
    registry.WriteString("FeasibilityUserID", FeasibilityUserID);
    registry.WriteString("FeasibilityPassWord", password);
    registry.CloseKey();
}

void TDProgramSettings::ListSettings(std::vector<std::string>& List, const std::string& Prefix) const
{
    const auto add = [&](const char* Name, int Value) {
        // Lines are appended to whatever List holds. Prefix stays outside the format text, so a
        // percent sign in it is harmless, and booleans print as numbers, as in "Toolbar = 1".
        List.push_back(Prefix + Format("%s = %d", {Name, Value}));
    };
    add("Toolbar", Toolbar);
    add("Statusbar", Statusbar);
    add("Titlepanel", Titlepanel);
    add("Project on startup", ProjectOnStartup);
    add("Window left", WindowLeft);
    add("Window width", WindowWidth);
    add("Window top", WindowTop);
    add("Window height", WindowHeight);
    add("Windows style Enter key", WindowsStyleEnterKey);
    add("Save on calculation", SaveOnCalculation);
    add("Save current dir as working dir", SaveCurrentDirAsWorkingDir);
    add("Language Interface", FInterfaceLanguage);
    add("Language Output", FOutputLanguage);
}

}  // namespace vlk
