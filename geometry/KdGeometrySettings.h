#pragma once
// The drawing preferences of a geometry view: the graph settings and the switches of points,
// point numbers, scaling, legend and layers, stored where the graph settings are.

#include "KdGraphSettings.h"
#include "ProcessInstance.h"

#include <cstdint>

namespace vlk {

class TDGeometrySettings : public TDGraphSettings {
public:
    TDGeometrySettings();
    TDGeometrySettings(TRegistryStore& Store, std::string ProgramName);

    // The graph defaults, then these.
    void SetDefaults() override;
    // The graph settings; these too when Source is geometry settings.
    void Assign(const TDGraphSettings& Source) override;
    // The graph values first, then six switches and two integers of the same key.
    void ReadFromRegistry(const std::string& SubKey) override;
    void WriteToRegistry(const std::string& SubKey) override;
    // The graph values first, then the six switches, "Layerlabels as" and "Settlement factor".
    void ReadFromIni(const std::string& Section, const TMemIniFile& Ini) override;
    void WriteToIni(const std::string& Section, TMemIniFile& Ini) override;

    bool PointsOn;
    bool PointNumbersOn;
    bool AutoScale;
    bool LegendOn;
    bool LayerLabelsOn;
    bool LayerColorsOn;
    std::int32_t SettlementFactor;
    std::int32_t LayerLabelsAs;

private:
    void SetGeometryDefaults();
};

// The process's drawing preferences of geometry views; nothing on the conversion's path
// reads them.
extern TProcessInstance<TDGeometrySettings> GeometrySettings;

// Creates GeometrySettings with its defaults; the registry is not read.
void InitializeKdGeometrySettings();
void FinalizeKdGeometrySettings();

}  // namespace vlk
