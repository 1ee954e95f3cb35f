/*
 * Fills the project texts and the two page set-ups with their defaults and writes most of them to
 * a name=value file. Reset is the one source of the defaults: the constructor calls it, and
 * UseCurrentDate has no value before that. WriteToIni only reads the object, so what it writes is
 * the defaults plus whatever callers have since put into the public fields.
 */
#include "KdProjectSettings.h"

#include "IniFiles.h"
#include "RunTime.h"

namespace vlk {

TProcessInstance<TDProjectSettings> ProjectSettings;

void InitializeKdProjectSettings() { ProjectSettings.Create(); }

void FinalizeKdProjectSettings() { ProjectSettings.Free(); }

namespace {

// The values follow the field order of TPageSetup: axes, orientation, left, right, top, bottom,
// width, height. The 30 mm margin is therefore on the right in landscape and on the left in
// portrait.
constexpr TPageSetup Landscape{0, 1, 10, 30, 10, 10, 297, 210};
constexpr TPageSetup Portrait{0, 0, 30, 10, 10, 10, 210, 297};

}  // namespace

TDProjectSettings::TDProjectSettings() { Reset(); }

void TDProjectSettings::Reset()
{
    Title1.clear();
    Title2.clear();
    ExtraTitle.clear();
    ProjectId.clear();
    AnnexNum.clear();
    DrawnBy.clear();
    DateStamp.clear();
    UseCurrentDate = true;
    Pages = {Landscape, Portrait};
}

void TDProjectSettings::WriteToIni(TMemIniFile& Ini) const
{
    // The guard has to outlive the last WriteFloat below, so that a margin or size is not written
    // with another separator.
    const TDecimalSeparatorGuard dot('.');
    Ini.WriteString("Frame", "ProjectId", ProjectId);
    Ini.WriteString("Frame", "AnnexNum", AnnexNum);
    Ini.WriteString("Frame", "DrawnBy", DrawnBy);
    Ini.WriteString("Frame", "DateStamp", DateStamp);
    Ini.WriteBool("Frame", "UseCurrentDate", UseCurrentDate);
    for (int page = 1; page <= 2; ++page) {
        const TPageSetup& p = Pages[static_cast<std::size_t>(page - 1)];
        const auto name = [page](const char* Base) { return Format("%s%.2d", {Base, page}); };
        Ini.WriteInteger("Page", name("PagePrintAxes"), p.PrintAxes);
        Ini.WriteInteger("Page", name("PageOrientation"), p.Orientation);
        Ini.WriteFloat("Page", name("PageMarginLeft"), p.MarginLeft);
        Ini.WriteFloat("Page", name("PageMarginRight"), p.MarginRight);
        Ini.WriteFloat("Page", name("PageMarginTop"), p.MarginTop);
        Ini.WriteFloat("Page", name("PageMarginBottom"), p.MarginBottom);
        Ini.WriteFloat("Page", name("PageWidth"), p.Width);
        Ini.WriteFloat("Page", name("PageHeight"), p.Height);
    }
}

}  // namespace vlk
