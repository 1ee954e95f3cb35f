/*
 * Sets, loads and saves the drawing preferences of the slope-stability view, and builds four
 * process-wide sets of them. Each override lets the base class handle its values first and then
 * treats the members added here, in the same registry key or ini section. The registry and ini
 * methods use the same value names, which form the stored format. Reading passes the current value
 * as the fallback, so an absent entry leaves the member as it was.
 */
#include "KqGeometrySettings.h"

#include "IniFiles.h"
#include "KdRegistry.h"
#include "RunTime.h"

#include <memory>
#include <utility>

namespace vlk {

TProcessInstance<TTqGeometrySettings> TqGeometrySettings1;
TProcessInstance<TTqGeometrySettings> TqGeometrySettings2;
TProcessInstance<TTqGeometrySettings> TqGeometrySettings3;
TProcessInstance<TTqGeometrySettings> TqGeometrySettings4;

namespace {

// The deviation that the second, third and fourth set share. These members come from the base
// class, so SetTqDefaults does not touch them.
void PointsGridAndSnapOff(TTqGeometrySettings& S)
{
    S.PointsOn = false;
    S.Grid = false;
    S.Snap = false;
}

}  // namespace

void InitializeKqGeometrySettings()
{
    // All four are built before a global changes. If one construction throws, the unique_ptrs free
    // what was already made and the globals keep what they held.
    auto first = std::make_unique<TTqGeometrySettings>();
    auto second = std::make_unique<TTqGeometrySettings>();
    PointsGridAndSnapOff(*second);
    auto third = std::make_unique<TTqGeometrySettings>();
    PointsGridAndSnapOff(*third);
    // Nails and isolines are not listed here, so with their numbering they stay on in the third
    // set, as SetTqDefaults left them.
    third->LegendOn = false;
    third->PointNumbersOn = false;
    third->Origin = false;
    third->Loads = false;
    third->LoadsNumbering = false;
    third->ForbiddenLines = false;
    third->ForbiddenLinesNumbering = false;
    third->GeoTextiles = false;
    third->GeoTextilesNumbering = false;
    auto fourth = std::make_unique<TTqGeometrySettings>();
    PointsGridAndSnapOff(*fourth);
    // Ownership passes to the globals here; the local pointers must not be used afterwards.
    TqGeometrySettings1.Reset(std::move(first));
    TqGeometrySettings2.Reset(std::move(second));
    TqGeometrySettings3.Reset(std::move(third));
    TqGeometrySettings4.Reset(std::move(fourth));
}

void FinalizeKqGeometrySettings()
{
    // Freed in the reverse of the order in which they were filled.
    TqGeometrySettings4.Free();
    TqGeometrySettings3.Free();
    TqGeometrySettings2.Free();
    TqGeometrySettings1.Free();
}

// The added members have no initialisers in the class, so without this call they would hold
// indeterminate values. The virtual SetDefaults is not needed for that and would run the base
// class's defaults as well.
TTqGeometrySettings::TTqGeometrySettings() { SetTqDefaults(); }

// The members added here start from their defaults whatever Store holds; ReadFromRegistry has to
// be called to load them.
TTqGeometrySettings::TTqGeometrySettings(TRegistryStore& Store, std::string ProgramName)
    : TDGeometrySettings(Store, std::move(ProgramName))
{
    SetTqDefaults();
}

// Must assign every member that this class adds, because both constructors rely on it. A new
// member needs a line here and one in each of the four read and write methods.
void TTqGeometrySettings::SetTqDefaults()
{
    Loads = true;
    LoadsNumbering = true;
    ForbiddenLines = true;
    ForbiddenLinesNumbering = true;
    GeoTextiles = true;
    GeoTextilesNumbering = true;
    Nails = true;
    NailsNumbering = true;
    IsoLines = true;
    LoadsDefault = true;
    LoadsSize = 0.5;
    UnitsInNmm = false;
    IsolinesNumbering = true;
    IsolinesValues = false;
    // Spread evenly with both ends included, 11 lines from 1.0 to 1.5 lie 0.05 apart (0.5 / 10).
    NrOfIsolines = 11;
    IsolinesMinValue = 1.0;
    IsolinesMaxValue = 1.5;
    // The two limits start equal to the ends of the isoline range but are separate values:
    // changing the range does not move them.
    SaveLimit = 1.5;
    FailLimit = 1.0;
}

// Changes the members added here in memory only; their stored values stay until one of the write
// methods runs.
void TTqGeometrySettings::SetDefaults()
{
    TDGeometrySettings::SetDefaults();
    SetTqDefaults();
}

void TTqGeometrySettings::ReadFromRegistry(const std::string& SubKey)
{
    TDGeometrySettings::ReadFromRegistry(SubKey);
    // The key is opened anew for the added members, so this part does not depend on how the base
    // class left its own access.
    TDRegistry registry(SettingsStore());
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    // The false keeps reading from creating the key. When the key is absent, the added members
    // stay as they are; the base class has had its turn by then.
    if (!registry.OpenKey(PreferencesKey(SubKey), false)) return;
    // The fallback is the value held now, not the factory default. To fall back on defaults after
    // an earlier load, call SetDefaults before reading.
    Loads = registry.ReadBoolDef("Loads", Loads);
    LoadsNumbering = registry.ReadBoolDef("Loads Numbering", LoadsNumbering);
    ForbiddenLines = registry.ReadBoolDef("Forbidden Lines", ForbiddenLines);
    ForbiddenLinesNumbering = registry.ReadBoolDef("Forbidden Lines Numbering", ForbiddenLinesNumbering);
    GeoTextiles = registry.ReadBoolDef("GeoTextiles", GeoTextiles);
    GeoTextilesNumbering = registry.ReadBoolDef("GeoTextiles Numbering", GeoTextilesNumbering);
    Nails = registry.ReadBoolDef("Nails", Nails);
    NailsNumbering = registry.ReadBoolDef("Nails Numbering", NailsNumbering);
    IsoLines = registry.ReadBoolDef("IsoLines", IsoLines);
    LoadsDefault = registry.ReadBoolDef("Loads Default", LoadsDefault);
    LoadsSize = registry.ReadFloatDef("Loads Size", LoadsSize);
    // Stored names do not always follow the member names, as here and with "Nr of Isolines". A
    // renamed entry would no longer be found in settings already saved.
    UnitsInNmm = registry.ReadBoolDef("Units in N_mm", UnitsInNmm);
    IsolinesNumbering = registry.ReadBoolDef("Isolines Numbering", IsolinesNumbering);
    IsolinesValues = registry.ReadBoolDef("Isolines Values", IsolinesValues);
    NrOfIsolines = registry.ReadIntegerDef("Nr of Isolines", NrOfIsolines);
    IsolinesMinValue = registry.ReadFloatDef("Isolines Min Value", IsolinesMinValue);
    IsolinesMaxValue = registry.ReadFloatDef("Isolines Max Value", IsolinesMaxValue);
    SaveLimit = registry.ReadFloatDef("Save Limit", SaveLimit);
    FailLimit = registry.ReadFloatDef("Fail Limit", FailLimit);
}

void TTqGeometrySettings::WriteToRegistry(const std::string& SubKey)
{
    TDGeometrySettings::WriteToRegistry(SubKey);
    TDRegistry registry(SettingsStore());
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    // The true creates the key on the first save. If it still cannot be opened, the method returns
    // without raising, after the base class has already done its writing.
    if (!registry.OpenKey(PreferencesKey(SubKey), true)) return;
    // Names and value types must match ReadFromRegistry exactly; a value written under another
    // name would be ignored on the next load.
    registry.WriteBool("Loads", Loads);
    registry.WriteBool("Loads Numbering", LoadsNumbering);
    registry.WriteBool("Forbidden Lines", ForbiddenLines);
    registry.WriteBool("Forbidden Lines Numbering", ForbiddenLinesNumbering);
    registry.WriteBool("GeoTextiles", GeoTextiles);
    registry.WriteBool("GeoTextiles Numbering", GeoTextilesNumbering);
    registry.WriteBool("Nails", Nails);
    registry.WriteBool("Nails Numbering", NailsNumbering);
    registry.WriteBool("IsoLines", IsoLines);
    registry.WriteBool("Loads Default", LoadsDefault);
    registry.WriteFloat("Loads Size", LoadsSize);
    registry.WriteBool("Units in N_mm", UnitsInNmm);
    registry.WriteBool("Isolines Numbering", IsolinesNumbering);
    registry.WriteBool("Isolines Values", IsolinesValues);
    registry.WriteInteger("Nr of Isolines", NrOfIsolines);
    registry.WriteFloat("Isolines Min Value", IsolinesMinValue);
    registry.WriteFloat("Isolines Max Value", IsolinesMaxValue);
    registry.WriteFloat("Save Limit", SaveLimit);
    registry.WriteFloat("Fail Limit", FailLimit);
}

void TTqGeometrySettings::ReadFromIni(const std::string& Section, const TMemIniFile& Ini)
{
    TDGeometrySettings::ReadFromIni(Section, Ini);
    // Holds the separator at '.' until the method returns, so that "0.5" is also read properly
    // where the system uses a decimal comma. It begins after the base class call and so covers
    // only the reads below.
    const TDecimalSeparatorGuard dot('.');
    // As with the registry, an absent entry keeps the current value, so a partial section changes
    // only what it names.
    Loads = Ini.ReadBool(Section, "Loads", Loads);
    LoadsNumbering = Ini.ReadBool(Section, "Loads Numbering", LoadsNumbering);
    ForbiddenLines = Ini.ReadBool(Section, "Forbidden Lines", ForbiddenLines);
    ForbiddenLinesNumbering = Ini.ReadBool(Section, "Forbidden Lines Numbering", ForbiddenLinesNumbering);
    GeoTextiles = Ini.ReadBool(Section, "GeoTextiles", GeoTextiles);
    GeoTextilesNumbering = Ini.ReadBool(Section, "GeoTextiles Numbering", GeoTextilesNumbering);
    Nails = Ini.ReadBool(Section, "Nails", Nails);
    NailsNumbering = Ini.ReadBool(Section, "Nails Numbering", NailsNumbering);
    IsoLines = Ini.ReadBool(Section, "IsoLines", IsoLines);
    LoadsDefault = Ini.ReadBool(Section, "Loads Default", LoadsDefault);
    LoadsSize = Ini.ReadFloat(Section, "Loads Size", LoadsSize);
    UnitsInNmm = Ini.ReadBool(Section, "Units in N_mm", UnitsInNmm);
    IsolinesNumbering = Ini.ReadBool(Section, "Isolines Numbering", IsolinesNumbering);
    IsolinesValues = Ini.ReadBool(Section, "Isolines Values", IsolinesValues);
    NrOfIsolines = Ini.ReadInteger(Section, "Nr of Isolines", NrOfIsolines);
    IsolinesMinValue = Ini.ReadFloat(Section, "Isolines Min Value", IsolinesMinValue);
    IsolinesMaxValue = Ini.ReadFloat(Section, "Isolines Max Value", IsolinesMaxValue);
    SaveLimit = Ini.ReadFloat(Section, "Save Limit", SaveLimit);
    FailLimit = Ini.ReadFloat(Section, "Fail Limit", FailLimit);
}

void TTqGeometrySettings::WriteToIni(const std::string& Section, TMemIniFile& Ini)
{
    TDGeometrySettings::WriteToIni(Section, Ini);
    // Floats are written with the separator in force: LoadsSize goes out as 0.5 and not as 0,5,
    // which is the form ReadFromIni expects under any system setting.
    const TDecimalSeparatorGuard dot('.');
    // The names equal those in the registry, so an entry renamed here must be renamed in
    // ReadFromIni too.
    Ini.WriteBool(Section, "Loads", Loads);
    Ini.WriteBool(Section, "Loads Numbering", LoadsNumbering);
    Ini.WriteBool(Section, "Forbidden Lines", ForbiddenLines);
    Ini.WriteBool(Section, "Forbidden Lines Numbering", ForbiddenLinesNumbering);
    Ini.WriteBool(Section, "GeoTextiles", GeoTextiles);
    Ini.WriteBool(Section, "GeoTextiles Numbering", GeoTextilesNumbering);
    Ini.WriteBool(Section, "Nails", Nails);
    Ini.WriteBool(Section, "Nails Numbering", NailsNumbering);
    Ini.WriteBool(Section, "IsoLines", IsoLines);
    Ini.WriteBool(Section, "Loads Default", LoadsDefault);
    Ini.WriteFloat(Section, "Loads Size", LoadsSize);
    Ini.WriteBool(Section, "Units in N_mm", UnitsInNmm);
    Ini.WriteBool(Section, "Isolines Numbering", IsolinesNumbering);
    Ini.WriteBool(Section, "Isolines Values", IsolinesValues);
    Ini.WriteInteger(Section, "Nr of Isolines", NrOfIsolines);
    Ini.WriteFloat(Section, "Isolines Min Value", IsolinesMinValue);
    Ini.WriteFloat(Section, "Isolines Max Value", IsolinesMaxValue);
    Ini.WriteFloat(Section, "Save Limit", SaveLimit);
    Ini.WriteFloat(Section, "Fail Limit", FailLimit);
}

}  // namespace vlk
