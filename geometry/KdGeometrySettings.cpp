/*
 * Keeps the display switches and two integers of a geometry view on top of the inherited graph
 * settings, and moves them to and from the registry or an INI section. Each override calls its
 * base counterpart first and then handles the eight fields of this class, so a new field has to be
 * added to the defaults, to Assign and to all four read and write methods. One process-wide
 * instance is created and freed by the two free functions.
 */
#include "KdGeometrySettings.h"

#include "IniFiles.h"
#include "KdRegistry.h"

#include <utility>

namespace vlk {

TProcessInstance<TDGeometrySettings> GeometrySettings;

void InitializeKdGeometrySettings() { GeometrySettings.Create(); }

void FinalizeKdGeometrySettings() { GeometrySettings.Free(); }

TDGeometrySettings::TDGeometrySettings() { SetGeometryDefaults(); }

TDGeometrySettings::TDGeometrySettings(TRegistryStore& Store, std::string ProgramName)
    : TDGraphSettings(Store, std::move(ProgramName))
{
    SetGeometryDefaults();
}

// Not virtual and limited to this class's fields, so both constructors can call it once the base
// is built. The fields have no initializers in the class and would otherwise start out
// indeterminate.
void TDGeometrySettings::SetGeometryDefaults()
{
    PointsOn = true;
    PointNumbersOn = false;
    AutoScale = true;
    LegendOn = true;
    LayerLabelsOn = true;
    LayerColorsOn = true;
    SettlementFactor = 1000;
    LayerLabelsAs = 0;
}

void TDGeometrySettings::SetDefaults()
{
    TDGraphSettings::SetDefaults();
    SetGeometryDefaults();
}

void TDGeometrySettings::Assign(const TDGraphSettings& Source)
{
    TDGraphSettings::Assign(Source);
    // A source that is only graph settings gives null here: the base part is copied by then, and
    // the eight fields keep their present values.
    const auto* source = dynamic_cast<const TDGeometrySettings*>(&Source);
    if (!source) return;
    PointsOn = source->PointsOn;
    PointNumbersOn = source->PointNumbersOn;
    AutoScale = source->AutoScale;
    LegendOn = source->LegendOn;
    LayerLabelsOn = source->LayerLabelsOn;
    LayerColorsOn = source->LayerColorsOn;
    SettlementFactor = source->SettlementFactor;
    LayerLabelsAs = source->LayerLabelsAs;
}

void TDGeometrySettings::ReadFromRegistry(const std::string& SubKey)
{
    TDGraphSettings::ReadFromRegistry(SubKey);
    TDRegistry registry(SettingsStore());
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    // When the key does not open, these fields stay as they were and the caller is not told.
    if (!registry.OpenKeyReadOnly(PreferencesKey(SubKey))) return;
    // The present value of each field is passed as its default: on a freshly built object the
    // fallback for "Settlement factor" is 1000.
    PointsOn = registry.ReadBoolDef("Points on", PointsOn);
    PointNumbersOn = registry.ReadBoolDef("Point numbers on", PointNumbersOn);
    AutoScale = registry.ReadBoolDef("Auto scale setting", AutoScale);
    LegendOn = registry.ReadBoolDef("Legend on", LegendOn);
    LayerLabelsOn = registry.ReadBoolDef("Layerlabels on", LayerLabelsOn);
    LayerColorsOn = registry.ReadBoolDef("Layercolors on", LayerColorsOn);
    SettlementFactor = registry.ReadIntegerDef("Settlement factor", SettlementFactor);
    LayerLabelsAs = registry.ReadIntegerDef("Layerlabels as", LayerLabelsAs);
}

void TDGeometrySettings::WriteToRegistry(const std::string& SubKey)
{
    TDGraphSettings::WriteToRegistry(SubKey);
    TDRegistry registry(SettingsStore());
    registry.SetRootKey(TRegistryRoot::CurrentUser);
    if (!registry.OpenKey(PreferencesKey(SubKey), true)) return;
    // These names must match the ones in ReadFromRegistry, or a saved value would not be found
    // again.
    registry.WriteBool("Points on", PointsOn);
    registry.WriteBool("Point numbers on", PointNumbersOn);
    registry.WriteBool("Auto scale setting", AutoScale);
    registry.WriteBool("Legend on", LegendOn);
    registry.WriteBool("Layerlabels on", LayerLabelsOn);
    registry.WriteBool("Layercolors on", LayerColorsOn);
    registry.WriteInteger("Settlement factor", SettlementFactor);
    registry.WriteInteger("Layerlabels as", LayerLabelsAs);
}

void TDGeometrySettings::ReadFromIni(const std::string& Section, const TMemIniFile& Ini)
{
    TDGraphSettings::ReadFromIni(Section, Ini);
    // Same value names as in the registry, but no key to open, so no early return.
    PointsOn = Ini.ReadBool(Section, "Points on", PointsOn);
    PointNumbersOn = Ini.ReadBool(Section, "Point numbers on", PointNumbersOn);
    AutoScale = Ini.ReadBool(Section, "Auto scale setting", AutoScale);
    LegendOn = Ini.ReadBool(Section, "Legend on", LegendOn);
    LayerLabelsOn = Ini.ReadBool(Section, "Layerlabels on", LayerLabelsOn);
    LayerColorsOn = Ini.ReadBool(Section, "Layercolors on", LayerColorsOn);
    LayerLabelsAs = Ini.ReadInteger(Section, "Layerlabels as", LayerLabelsAs);
    SettlementFactor = Ini.ReadInteger(Section, "Settlement factor", SettlementFactor);
}

void TDGeometrySettings::WriteToIni(const std::string& Section, TMemIniFile& Ini)
{
    TDGraphSettings::WriteToIni(Section, Ini);
    Ini.WriteBool(Section, "Points on", PointsOn);
    Ini.WriteBool(Section, "Point numbers on", PointNumbersOn);
    Ini.WriteBool(Section, "Auto scale setting", AutoScale);
    Ini.WriteBool(Section, "Legend on", LegendOn);
    Ini.WriteBool(Section, "Layerlabels on", LayerLabelsOn);
    Ini.WriteBool(Section, "Layercolors on", LayerColorsOn);
    Ini.WriteInteger(Section, "Layerlabels as", LayerLabelsAs);
    Ini.WriteInteger(Section, "Settlement factor", SettlementFactor);
}

}  // namespace vlk
