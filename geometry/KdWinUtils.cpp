/*
 * Checks installed control versions, compares version texts, places messages and windows, and
 * applies the command-line switches. CheckOcxVersions walks the Controls table: for each record
 * the installed version text goes through CompareControlVersion, which packs both texts into two
 * 32-bit words, and the resulting state picks the error text. InstalledVersionSource is state
 * shared by these calls and must be set before the check if it is to have an effect.
 * CompareVersionStrings is a separate comparison that works part by part and treats missing parts
 * differently.
 */
#include "KdWinUtils.h"

#include "HostApplication.h"
#include "KdFileUtils.h"
#include "KdGlobals.h"
#include "KdStrings.h"
#include "KdUtils.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vlk {

namespace {

// Five texts of one message: Dutch first, French fourth, English in the other three places. The
// tables below keep the same order.
constinit const TMultiLanguageText TextCorvaneNotInstalled{{
    "Corvane component niet geïnstalleerd",
    "Corvane control not installed",
    "Corvane control not installed",
    "Corvane n'est pas installé",
    "Corvane control not installed",
}};
constinit const TMultiLanguageText TextCorvaneNeedsNewer{{
    "Deze applicatie heeft een nieuwere versie van Corvane nodig",
    "This application needs a newer version of the Corvane control",
    "This application needs a newer version of the Corvane control",
    "Cette application a besoin d'une version plus récente de Corvane",
    "This application needs a newer version of the Corvane control",
}};
constinit const TMultiLanguageText TextPlimsorNotInstalled{{
    "Plimsor component niet geïnstalleerd",
    "Plimsor control not installed",
    "Plimsor control not installed",
    "Plimsor n'est pas installé",
    "Plimsor control not installed",
}};
constinit const TMultiLanguageText TextPlimsorNeedsNewer{{
    "Deze applicatie heeft een nieuwere versie van Plimsor nodig",
    "This application needs a newer version of the Plimsor control",
    "This application needs a newer version of the Plimsor control",
    "Cette application a besoin d'une version plus récente de Plimsor",
    "This application needs a newer version of the Plimsor control",
}};
constinit const TMultiLanguageText TextWendrixNotInstalled{{
    "Wendrix component niet geïnstalleerd",
    "Wendrix control not installed",
    "Wendrix control not installed",
    "Wendrix n'est pas installé",
    "Wendrix control not installed",
}};
constinit const TMultiLanguageText TextWendrixNeedsNewer{{
    "Deze applicatie heeft een nieuwere versie van Wendrix nodig",
    "This application needs a newer version of the Wendrix control",
    "This application needs a newer version of the Wendrix control",
    "Cette application a besoin d'une version plus récente de Wendrix",
    "This application needs a newer version of the Wendrix control",
}};

// Ties a control to its class identifier, its lowest accepted version and its two error texts. The
// texts are pointers to the constants above, which live as long as the program, so a record owns
// nothing.
struct TControlRecord {
    TActiveXControl Control;
    const char* ClassID;
    const char* RequiredVersion;
    const TMultiLanguageText* NotInstalled;
    const TMultiLanguageText* NeedsNewer;
};

// In the order of the check.
constexpr TControlRecord Controls[] = {
    {TActiveXControl::Corvane, "{3F2A6C41-8D1E-4B7A-9C05-1E6D2B8A4F10}", "1,3,6,2", &TextCorvaneNotInstalled,
     &TextCorvaneNeedsNewer},
    {TActiveXControl::Plimsor, "{3F2A6C42-8D1E-4B7A-9C05-1E6D2B8A4F10}", "1,3,4,1", &TextPlimsorNotInstalled,
     &TextPlimsorNeedsNewer},
    {TActiveXControl::Wendrix, "{3F2A6C43-8D1E-4B7A-9C05-1E6D2B8A4F10}", "1,3,1,1", &TextWendrixNotInstalled,
     &TextWendrixNeedsNewer},
};

// Searches by value, so the table may be reordered without touching the enum. A control without a
// record gets the first record's data, so a new enum value needs its own record.
const TControlRecord& Record(TActiveXControl Control) noexcept
{
    for (const TControlRecord& record : Controls)
        if (record.Control == Control) return record;
    return Controls[0];
}

// Null selects RegisteredServerVersion. Being constinit, it has its value before any dynamic
// initialisation runs, so a source set during start-up is not overwritten.
constinit TInstalledVersionSource InstalledVersionSource = nullptr;

// Goes from class identifier to server path to file version. A blank path gives an empty text,
// which CompareControlVersion turns into ControlNotInstalled.
std::string RegisteredServerVersion(const std::string& ClassID)
{
    const std::string path = Trim(GetComServerPath(ClassID));
    if (path.empty()) return std::string();
    return GetFileVersionString(path);
}

bool IsDigit(char C) noexcept { return C >= '0' && C <= '9'; }

}  // namespace

const char* ControlClassID(TActiveXControl Control) noexcept { return Record(Control).ClassID; }

const char* RequiredControlVersion(TActiveXControl Control) noexcept
{
    return Record(Control).RequiredVersion;
}

void SetInstalledVersionSource(TInstalledVersionSource Source) noexcept { InstalledVersionSource = Source; }

std::string InstalledControlVersion(TActiveXControl Control)
{
    const std::string classID = ControlClassID(Control);
    return InstalledVersionSource ? InstalledVersionSource(classID) : RegisteredServerVersion(classID);
}

int ControlVersionState(TActiveXControl Control, const std::string& RequiredVersion)
{
    return CompareControlVersion(InstalledControlVersion(Control), RequiredVersion);
}

void CheckOcxVersions()
{
    // Equal and newer both pass: an installed 1,3,7,0 satisfies a required 1,3,6,2. The first
    // failure throws, so the controls after it are not looked at.
    for (const TControlRecord& record : Controls) {
        const int state = ControlVersionState(record.Control, record.RequiredVersion);
        if (state == ControlNotInstalled) throw EOCXError(InterfaceText(*record.NotInstalled));
        if (state == ControlOlder) throw EOCXError(InterfaceText(*record.NeedsNewer));
    }
}

void ParseControlVersion(std::string_view Text, std::uint32_t& MS, std::uint32_t& LS)
{
    // Cleared first because a short text fills only some parts: "1" gives MS 65536 and LS 0, and
    // an empty text leaves both 0.
    MS = 0;
    LS = 0;
    std::string number;
    int part = 1;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        // Other characters are dropped without ending the number, so "1, 3" reads as 1 and 3.
        if (IsDigit(c)) number += c;
        // The last character ends a number even without a separator; otherwise the 2 of "1,3,6,2"
        // would be lost. The digit is added above before this test so that it still counts.
        if (c == ',' || c == '.' || i + 1 == Text.size()) {
            // Converted before the part is looked at, so even an ignored fifth part must be a
            // valid integer.
            const auto n = static_cast<std::uint32_t>(StrToInt(number));
            switch (part) {
                case 1:
                    MS = n << 16;
                    break;
                case 2:
                    MS += n;
                    break;
                case 3:
                    LS = n;
                    break;
                case 4:
                    // The third part moves up only when a fourth arrives: "1,3,6,2" gives MS 65539
                    // (1 * 65536 + 3) and LS 393218 (6 * 65536 + 2), while "1,3,6" leaves LS at 6.
                    LS = (LS << 16) + n;
                    break;
                default:
                    break;
            }
            ++part;
            number.clear();
        }
    }
}

int CompareControlVersion(const std::string& Installed, const std::string& Required)
{
    // Must come before the parsing: an empty text would parse to zeros and be reported as older
    // instead of not installed.
    if (Installed.empty()) return ControlNotInstalled;
    std::uint32_t installedMS = 0, installedLS = 0, requiredMS = 0, requiredLS = 0;
    ParseControlVersion(Installed, installedMS, installedLS);
    ParseControlVersion(Required, requiredMS, requiredLS);
    if (installedMS == requiredMS && installedLS == requiredLS) return ControlEqual;
    // LS counts only when MS is equal. The words are unsigned, so a first part of 32768, which
    // sets the top bit, still ranks above 32767.
    if (installedMS > requiredMS || (installedMS == requiredMS && installedLS > requiredLS))
        return ControlNewer;
    return ControlOlder;
}

int CompareVersionStrings(std::string_view A, std::string_view B, bool Full)
{
    if (A.empty() || B.empty()) return 0;
    std::array<int, 4> a{};
    std::array<int, 4> b{};
    SplitVersionString(A, a[0], a[1], a[2], a[3]);
    SplitVersionString(B, b[0], b[1], b[2], b[3]);
    if (!Full) {
        a[2] = a[3] = -1;
        b[2] = b[3] = -1;
    }
    // The first differing part decides, as a number and not as text, so 1.10 is above 1.9.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

std::string MessageLeadText(std::string_view Msg)
{
    // A colon wins even when a full stop comes earlier: "Error 1.2: file" gives "Error1.2". With
    // neither mark, end stays npos and substr takes the whole text.
    std::size_t end = Msg.find(':');
    if (end == std::string_view::npos) end = Msg.find('.');
    return NormalizeDateText(Msg.substr(0, end));
}

TModalResult CenteredMessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                std::int32_t HelpCtx)
{
    // Stored before the dialog is shown, so that it is in place while the dialog is open. With
    // HelpCtx 0, an earlier MessageText stays as it was.
    if (HelpCtx != 0 && Globals) Globals->MessageText = MessageLeadText(Msg);
    return ShowMessageDialog({Msg, DlgType, Buttons, HelpCtx, HostHasMainForm()});
}

TWindowPosition CenterWindowOver(const TWindowRect& Parent, const TWindowRect& Window,
                                 std::int32_t ScreenWidth, std::int32_t ScreenHeight) noexcept
{
    // Wide enough that no sum of window co-ordinates overflows.
    const std::int64_t w = Window.Width;
    const std::int64_t h = Window.Height;
    // Half the difference in size is added to the parent's corner: a window 300 wide over a parent
    // at 100 and 800 wide goes to 100 + 250 = 350. The difference is negative when the window is
    // the larger one.
    std::int64_t x = Parent.Left + (std::int64_t{Parent.Width} - w) / 2;
    std::int64_t y = Parent.Top + (std::int64_t{Parent.Height} - h) / 2;
    // The far edges come first and the origin last, so a window larger than the screen shows its
    // top left corner. On a screen 600 wide, the 300 wide window at 350 moves to 300; one 700 wide
    // would get -100 and then 0.
    if (x + w > ScreenWidth) x = ScreenWidth - w;
    if (y + h > ScreenHeight) y = ScreenHeight - h;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    // Both values are at least 0 by now, so only the upper bound needs a check before narrowing to
    // 32 bits.
    const auto clamp32 = [](std::int64_t V) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(V, std::numeric_limits<std::int32_t>::max()));
    };
    return {clamp32(x), clamp32(y)};
}

// The test for an empty parameter comes before front(), which may not be called on an empty
// string. The caller cannot tell an empty parameter from none at all.
std::string FirstNonSwitchParam()
{
    for (const std::string& param : HostCommandLineParams())
        if (param.empty() || param.front() != '/') return param;
    return std::string();
}

// Compares whole parameters at any position, so "/Backup" does not count as "/B".
bool HasSwitch(std::string_view Switch)
{
    for (const std::string& param : HostCommandLineParams())
        if (SameText(param, Switch)) return true;
    return false;
}

void ApplyStartSwitches()
{
    // Both conditions are needed: "/B model" hides the main form in either order, "/B" alone does
    // not. The setting is never turned on here, so in other cases the host's own value stands.
    if (!HostCommandLineParams().empty() && HasSwitch("/B") && !FirstNonSwitchParam().empty())
        SetHostShowMainForm(false);
}

void InitializeKdWinUtils() { ApplyStartSwitches(); }

void FinalizeKdWinUtils() {}

}  // namespace vlk
