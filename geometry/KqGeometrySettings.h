#pragma once
// The drawing preferences of the slope-stability geometry view: the geometry settings and the
// switches of loads, forbidden lines, geotextiles, nails and isolines, the isoline range and
// two limits of the safety factor, stored where the geometry settings are.

#include "KdGeometrySettings.h"
#include "ProcessInstance.h"

#include <cstdint>

namespace vlk {

class TTqGeometrySettings : public TDGeometrySettings {
public:
    TTqGeometrySettings();
    TTqGeometrySettings(TRegistryStore& Store, std::string ProgramName);

    // The geometry defaults, then these.
    void SetDefaults() override;
    // The geometry values first, then these from the same key.
    void ReadFromRegistry(const std::string& SubKey) override;
    void WriteToRegistry(const std::string& SubKey) override;
    // The geometry values first, then these, with '.' as decimal separator.
    void ReadFromIni(const std::string& Section, const TMemIniFile& Ini) override;
    void WriteToIni(const std::string& Section, TMemIniFile& Ini) override;

    bool Loads;
    bool LoadsNumbering;
    bool ForbiddenLines;
    bool ForbiddenLinesNumbering;
    bool GeoTextiles;
    bool GeoTextilesNumbering;
    bool Nails;
    bool NailsNumbering;
    bool IsoLines;
    bool LoadsDefault;
    double LoadsSize;
    bool UnitsInNmm;
    bool IsolinesNumbering;
    bool IsolinesValues;
    std::int32_t NrOfIsolines;
    double IsolinesMinValue;
    double IsolinesMaxValue;
    double SaveLimit;
    double FailLimit;

private:
    void SetTqDefaults();
};

// The four views of the slope-stability module; nothing reads them. The first keeps every
// default; the second and the fourth have points, grid and snap off; the third also has the
// legend, point numbers, origin, loads, forbidden lines and geotextiles with their numbering
// off.
extern TProcessInstance<TTqGeometrySettings> TqGeometrySettings1;
extern TProcessInstance<TTqGeometrySettings> TqGeometrySettings2;
extern TProcessInstance<TTqGeometrySettings> TqGeometrySettings3;
extern TProcessInstance<TTqGeometrySettings> TqGeometrySettings4;

// Creates the four with their defaults and deviations; the registry is not read.
void InitializeKqGeometrySettings();
void FinalizeKqGeometrySettings();

}  // namespace vlk
