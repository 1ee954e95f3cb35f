#pragma once
// The project texts and the two page set-ups of a printed drawing, written into the "Frame"
// and "Page" sections of a name=value file.

#include "ProcessInstance.h"

#include <array>
#include <cstdint>
#include <string>

namespace vlk {

class TMemIniFile;

// One page set-up; sizes and margins in millimetres.
struct TPageSetup {
    std::int32_t PrintAxes = 0;
    // 1 landscape, 0 portrait.
    std::int32_t Orientation = 0;
    double MarginLeft = 0;
    double MarginRight = 0;
    double MarginTop = 0;
    double MarginBottom = 0;
    double Width = 0;
    double Height = 0;
};

class TDProjectSettings {
public:
    // Reset.
    TDProjectSettings();
    virtual ~TDProjectSettings() = default;
    TDProjectSettings(const TDProjectSettings&) = delete;
    TDProjectSettings& operator=(const TDProjectSettings&) = delete;

    // Empty texts, the current date in use, page 1 landscape A4 and page 2 portrait A4.
    void Reset();
    // With '.' as decimal separator: "Frame" gets the four texts and "UseCurrentDate"; "Page"
    // gets each page's values under their names followed by the two-digit page number
    // ("PageMarginLeft01"). The titles are not written.
    virtual void WriteToIni(TMemIniFile& Ini) const;

    // The titles of the project's geometry file; not part of the name=value file.
    std::string Title1;
    std::string Title2;
    std::string ExtraTitle;
    std::string ProjectId;
    std::string AnnexNum;
    std::string DrawnBy;
    std::string DateStamp;
    bool UseCurrentDate;
    // Pages[0] is page 1.
    std::array<TPageSetup, 2> Pages;
};

// The process's project settings; nothing on the conversion's path reads them.
extern TProcessInstance<TDProjectSettings> ProjectSettings;

void InitializeKdProjectSettings();
void FinalizeKdProjectSettings();

}  // namespace vlk
