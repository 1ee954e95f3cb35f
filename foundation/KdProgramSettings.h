#pragma once
// The user's program preferences, kept in the current user's registry below
// "Software\Vandrel\<product>\Preferences", and the interface and output languages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KdFileVersion.h"
#include "ProcessInstance.h"
#include "RegistryStore.h"

namespace vlk {

class TDLanguageRepository;
class TDVersionInfo;

class TDProgramSettings {
public:
    // Over the process-wide registry, VersionInfo and LanguageRepository.
    TDProgramSettings();
    // Version gives the product name and file version, Languages the languages offered;
    // either may be none (no product name, no language file).
    TDProgramSettings(TRegistryStore& Store, const TDVersionInfo* Version,
                      const TDLanguageRepository* Languages);
    virtual ~TDProgramSettings() = default;
    TDProgramSettings(const TDProgramSettings&) = delete;
    TDProgramSettings& operator=(const TDProgramSettings&) = delete;

    // Every preference to its default (the batch list and the feasibility strings stay),
    // the languages offered, interface and output language 1.
    virtual void SetDefaults();
    // SetDefaults, and the batch list emptied.
    virtual void Reset();
    // Reads the stored preferences, then keeps the window on the work area.
    virtual void ReadFromRegistry();
    // Stores every preference; the password only in protected form.
    virtual void WriteToRegistry();
    // One line Prefix + "<name> = <value>" for each of the first window and language settings.
    virtual void ListSettings(std::vector<std::string>& List, const std::string& Prefix) const;

    // Stores Index, also as the built-in texts' language, and sets the thread locale.
    void SetInterfaceLanguage(int Index);
    void SetOutputLanguage(int Index);
    // A language that is not offered becomes the first that is.
    void ValidateLanguages();
    bool IsInterfaceLanguageAvailable(int Index) const;
    bool IsOutputLanguageAvailable(int Index) const;

    int InterfaceLanguage() const noexcept { return FInterfaceLanguage; }
    int OutputLanguage() const noexcept { return FOutputLanguage; }
    int LanguageCount() const noexcept { return FLanguageCount; }
    // True until ReadFromRegistry finds the preferences key.
    bool NoStoredSettings() const noexcept { return FNoStoredSettings; }
    // "Software\Vandrel\<product>\Preferences".
    std::string PreferencesKey() const;
    const TDFileVersion& ExternalVersions() const noexcept { return *FExternalVersions; }

    // --- The preferences ---
    bool Toolbar = true;
    bool Statusbar = true;
    bool Titlepanel = false;
    std::uint8_t ProjectOnStartup = 1;
    int WindowLeft = 0;
    int WindowWidth = 0;
    int WindowTop = 0;
    int WindowHeight = 0;
    bool WindowsStyleEnterKey = true;
    std::uint8_t SaveOnCalculation = 0;
    bool SaveCurrentDirAsWorkingDir = true;
    std::string WorkingDirectory;
    bool RecursiveBatch = false;
    std::vector<std::string> BatchDirectoryList;
    std::string BatchDirectory;
    std::string ProgramVersion;
    std::string TerrumDatabaseDirectory;
    bool UseTerrumDatabase = false;
    std::string TerrumDatabase;
    std::string ExperienceDatabaseDirectory;
    bool UseExperienceDatabase = false;
    std::string ExperienceDatabase;
    bool HaltOnWarnings = true;
    std::string FeasibilityUserID;
    // Plain in memory; stored only protected.
    std::string FeasibilityPassWord;

private:
    // The language file exists now and gave the repository its languages.
    bool LanguageFileExists() const;

    TRegistryStore& FStore;
    const TDVersionInfo* FVersion;
    const TDLanguageRepository* FLanguages;
    int FInterfaceLanguage = 1;
    int FOutputLanguage = 1;
    std::vector<bool> FInterfaceLanguageAvailable;
    std::vector<bool> FOutputLanguageAvailable;
    bool FNoStoredSettings = true;
    int FLanguageCount = 0;
    std::unique_ptr<TDFileVersion> FExternalVersions;
};

// The stored form of a password: "DP1:" + Base64 of the sealed bytes; empty stays empty.
// Raises EInOutError when the password cannot be protected.
std::string ProtectPassword(const std::string& Password);
// A stored value without "DP1:" as it stands; one with it opened, or "" when it does not open.
std::string UnprotectPassword(const std::string& Stored);

extern TProcessInstance<TDProgramSettings> ProgramSettings;

// Creates ProgramSettings with its defaults; the stored preferences are not read.
void InitializeKdProgramSettings();
void FinalizeKdProgramSettings();

}  // namespace vlk
