/*
 * Holds the preferences of a drawing area and moves them between memory, the registry and sections
 * of an ini file. Construction fills in the defaults, and a load then overwrites just the values
 * it finds, so defaults must be set before loading. The load and save methods without a subkey,
 * and those taking a file name, are thin wrappers that end in the virtual read and write methods,
 * where a derived class can add its own values. The value names are repeated in four methods and
 * have to stay the same in all of them, or a saved value is not found again.
 */
#include "KdGraphSettings.h"

#include "IniFiles.h"
#include "KdRegistry.h"
#include "KdVersionInfo.h"
#include "Registry.h"
#include "RunTime.h"

#include <cstdint>
#include <utility>

namespace vlk {

// The key has no leading backslash because it is opened relative to the root key. "Demo" with
// subkey "View" ends in Demo\Preferences\View, and with an empty subkey in Demo\Preferences.
std::string PreferencesKeyOf(const std::string& ProgramName, const std::string& SubKey)
{
    std::string key = "Software\\Vandrel\\" + ProgramName + "\\Preferences";
    if (!SubKey.empty()) key += "\\" + SubKey;
    return key;
}

// The null store and the absent program name are markers that make SettingsStore and
// PreferencesKey look up the process-wide ones on each use.
TDGraphSettings::TDGraphSettings() : FStore(nullptr), FProgramName() { SetGraphDefaults(); }

// Keeps the address of Store, not a copy, so Store must outlive this object.
TDGraphSettings::TDGraphSettings(TRegistryStore& Store, std::string ProgramName)
    : FStore(&Store), FProgramName(std::move(ProgramName))
{
    SetGraphDefaults();
}

TRegistryStore& TDGraphSettings::SettingsStore() const { return FStore ? *FStore : ProcessRegistryStore(); }

// Tests whether a name was given, not whether it has text: an empty name passed to the constructor
// is still used and does not fall back to the product name.
std::string TDGraphSettings::PreferencesKey(const std::string& SubKey) const
{
    if (FProgramName) return PreferencesKeyOf(*FProgramName, SubKey);
    return PreferencesKeyOf(VersionInfo ? VersionInfo->GetProductName() : std::string(), SubKey);
}

// The fields have no initializers of their own, so a new field must be given its value here. Not
// virtual, since the constructors call it and an override would not be reached from there.
void TDGraphSettings::SetGraphDefaults()
{
    ViewValue = 0.5;
    GridDistance = 1.0;
    SelectionAccuracy = 2.0;
    LimitLeft = -100.0;
    LimitRight = 100.0;
    LimitBottom = -20.0;
    LimitTop = 20.0;
    HorizontalRuler = true;
    VerticalRuler = true;
    Grid = true;
    Snap = false;
    InfoBar = true;
    Cursor = false;
    Origin = true;
    Deform = true;
}

void TDGraphSettings::SetDefaults() { SetGraphDefaults(); }

// Copies the two rulers separately, so a state with just one of them on survives here, though not
// in storage. The target goes on saving under its own key.
void TDGraphSettings::Assign(const TDGraphSettings& Source)
{
    ViewValue = Source.ViewValue;
    GridDistance = Source.GridDistance;
    SelectionAccuracy = Source.SelectionAccuracy;
    LimitLeft = Source.LimitLeft;
    LimitRight = Source.LimitRight;
    LimitBottom = Source.LimitBottom;
    LimitTop = Source.LimitTop;
    HorizontalRuler = Source.HorizontalRuler;
    VerticalRuler = Source.VerticalRuler;
    Grid = Source.Grid;
    Snap = Source.Snap;
    InfoBar = Source.InfoBar;
    Cursor = Source.Cursor;
    Origin = Source.Origin;
    Deform = Source.Deform;
}

// Goes through the virtual method, so the defaults of a derived class are restored too.
void TDGraphSettings::Reset() { SetDefaults(); }

// An empty subkey selects the Preferences key itself.
void TDGraphSettings::LoadFromRegistry() { ReadFromRegistry(std::string()); }

void TDGraphSettings::SaveToRegistry() { WriteToRegistry(std::string()); }

void TDGraphSettings::ReadFromRegistry(const std::string& SubKey)
{
    TDRegistry registry(SettingsStore());
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    // False means that the key is not created by a mere read.
    if (!registry.OpenKey(PreferencesKey(SubKey), false)) return;
    // Each current value is passed as its own fallback. Values are assigned one by one, so if a
    // later read raises, the earlier fields have already changed.
    GridDistance = registry.ReadFloatDef("Grid Distance", GridDistance);
    SelectionAccuracy = registry.ReadFloatDef("Selection accuracy", SelectionAccuracy);
    LimitLeft = registry.ReadFloatDef("Limit Left", LimitLeft);
    LimitRight = registry.ReadFloatDef("Limit Right", LimitRight);
    LimitBottom = registry.ReadFloatDef("Limit Bottom", LimitBottom);
    LimitTop = registry.ReadFloatDef("Limit Top", LimitTop);
    // With one ruler off, a default of GetRulers would switch the other off as well.
    if (registry.ValueExists("Rulers")) SetRulers(registry.ReadBool("Rulers"));
    Grid = registry.ReadBoolDef("Grid", Grid);
    Snap = registry.ReadBoolDef("Snap", Snap);
    InfoBar = registry.ReadBoolDef("InfoBar", InfoBar);
    Cursor = registry.ReadBoolDef("Cursor", Cursor);
    Origin = registry.ReadBoolDef("Origin", Origin);
    Deform = registry.ReadBoolDef("Deform", Deform);
}

void TDGraphSettings::WriteToRegistry(const std::string& SubKey)
{
    TDRegistry registry(SettingsStore());
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    if (!registry.OpenKey(PreferencesKey(SubKey), true)) return;
    registry.WriteFloat("Grid Distance", GridDistance);
    registry.WriteFloat("Selection accuracy", SelectionAccuracy);
    registry.WriteFloat("Limit Left", LimitLeft);
    registry.WriteFloat("Limit Right", LimitRight);
    registry.WriteFloat("Limit Bottom", LimitBottom);
    registry.WriteFloat("Limit Top", LimitTop);
    // One flag stands for two rulers: with the horizontal on and the vertical off, false is
    // written, and the next load turns both off.
    registry.WriteBool("Rulers", GetRulers());
    registry.WriteBool("Grid", Grid);
    registry.WriteBool("Snap", Snap);
    registry.WriteBool("InfoBar", InfoBar);
    registry.WriteBool("Cursor", Cursor);
    registry.WriteBool("Origin", Origin);
    registry.WriteBool("Deform", Deform);
}

void TDGraphSettings::LoadFromIniFile(const std::string& Section, const std::string& FileName)
{
    const TMemIniFile ini(FileName);
    ReadFromIni(Section, ini);
}

void TDGraphSettings::SaveToIniFile(const std::string& Section, const std::string& FileName)
{
    TMemIniFile ini(FileName);
    WriteToIni(Section, ini);
    // Until this call the new values exist only in memory; the file is written here.
    ini.UpdateFile();
}

void TDGraphSettings::ReadFromIni(const std::string& Section, const TMemIniFile& Ini)
{
    // Must precede the first ReadFloat and stay in scope to the end, so that 2.5 is read alike in
    // a process that uses a decimal comma.
    const TDecimalSeparatorGuard dot('.');
    GridDistance = Ini.ReadFloat(Section, "Grid Distance", GridDistance);
    SelectionAccuracy = Ini.ReadFloat(Section, "Selection accuracy", SelectionAccuracy);
    LimitLeft = Ini.ReadFloat(Section, "Limit Left", LimitLeft);
    LimitRight = Ini.ReadFloat(Section, "Limit Right", LimitRight);
    LimitBottom = Ini.ReadFloat(Section, "Limit Bottom", LimitBottom);
    LimitTop = Ini.ReadFloat(Section, "Limit Top", LimitTop);
    std::int32_t rulers = 0;
    // Text that is not an integer leaves both rulers as they are; 0 turns them off and any other
    // integer, such as 2, turns them on.
    if (TryStrToInt(Ini.ReadString(Section, "Rulers", ""), rulers)) SetRulers(rulers != 0);
    Grid = Ini.ReadBool(Section, "Grid", Grid);
    Snap = Ini.ReadBool(Section, "Snap", Snap);
    InfoBar = Ini.ReadBool(Section, "InfoBar", InfoBar);
    Cursor = Ini.ReadBool(Section, "Cursor", Cursor);
    Origin = Ini.ReadBool(Section, "Origin", Origin);
    Deform = Ini.ReadBool(Section, "Deform", Deform);
}

void TDGraphSettings::WriteToIni(const std::string& Section, TMemIniFile& Ini)
{
    // Matches the guard in ReadFromIni, which keeps files exchangeable between processes with
    // different separators.
    const TDecimalSeparatorGuard dot('.');
    Ini.WriteFloat(Section, "Grid Distance", GridDistance);
    Ini.WriteFloat(Section, "Selection accuracy", SelectionAccuracy);
    Ini.WriteFloat(Section, "Limit Left", LimitLeft);
    Ini.WriteFloat(Section, "Limit Right", LimitRight);
    Ini.WriteFloat(Section, "Limit Bottom", LimitBottom);
    Ini.WriteFloat(Section, "Limit Top", LimitTop);
    Ini.WriteBool(Section, "Rulers", GetRulers());
    Ini.WriteBool(Section, "Grid", Grid);
    Ini.WriteBool(Section, "Snap", Snap);
    Ini.WriteBool(Section, "InfoBar", InfoBar);
    Ini.WriteBool(Section, "Cursor", Cursor);
    Ini.WriteBool(Section, "Origin", Origin);
    Ini.WriteBool(Section, "Deform", Deform);
}

}  // namespace vlk
