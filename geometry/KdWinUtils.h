#pragma once
// The installation check of the product family's three controls, the comparison of dotted
// version texts, messages centred over the main form, and the command-line rules.

#include "MessageDialog.h"
#include "RunTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vlk {

// A control is not installed, or older than required.
class EOCXError : public Exception {
public:
    using Exception::Exception;
};

// The controls in the order they are checked.
enum class TActiveXControl { Corvane, Plimsor, Wendrix };

// The class identifier, in registry form with braces, under which the control registers.
const char* ControlClassID(TActiveXControl Control) noexcept;
// The version that CheckOcxVersions requires of it, as "1,3,6,2".
const char* RequiredControlVersion(TActiveXControl Control) noexcept;

// Control states.
inline constexpr int ControlNotInstalled = 0;
inline constexpr int ControlOlder = 1;
inline constexpr int ControlEqual = 2;
inline constexpr int ControlNewer = 3;

// Raises EOCXError with the control's "not installed" or "newer version" text (interface
// language) for the first control that is missing or too old.
void CheckOcxVersions();
// CompareControlVersion (InstalledControlVersion (Control), RequiredVersion).
int ControlVersionState(TActiveXControl Control, const std::string& RequiredVersion);
// The file version ("a.b.c.d") of the control's registered server file; empty when the
// control is not registered.
std::string InstalledControlVersion(TActiveXControl Control);

// Where installed control versions come from, by class identifier. Tests hand in their own;
// none restores the registered server files.
using TInstalledVersionSource = std::string (*)(const std::string& ClassID);
void SetInstalledVersionSource(TInstalledVersionSource Source) noexcept;

// Packs a version text: MS = first << 16 + second, LS = third, or third << 16 + fourth when
// there is a fourth; parts after the fourth are ignored and the arithmetic wraps at 32 bits.
// Only digits, "," and "." count. A number that is empty where it ends (a separator at the
// start or after another, or a last character that is no digit right after a separator)
// raises the integer conversion error, as does one beyond 32-bit signed range.
void ParseControlVersion(std::string_view Text, std::uint32_t& MS, std::uint32_t& LS);
// 0 for an empty Installed; else 1 older, 2 equal or 3 newer than Required.
int CompareControlVersion(const std::string& Installed, const std::string& Required);

// -1, 0 or 1 as A's version is below, equal to or above B's, by Major and Minor and, when
// Full, by Release and Build too (a missing part counts as -1). 0 when either text is empty,
// so it is no ordering: whoever sorts with it must set empty texts apart first. A part that
// is no integer raises the conversion error.
int CompareVersionStrings(std::string_view A, std::string_view B, bool Full);

// The text before the first ":", else before the first ".", else all of Msg; then without
// blanks and with "-" and "/" turned into ".".
std::string MessageLeadText(std::string_view Msg);

// Keeps MessageLeadText (Msg) as the message text of Globals when HelpCtx is not 0, then
// shows the dialog, centred over the main form when the program has one, and answers it.
TModalResult CenteredMessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                std::int32_t HelpCtx);

struct TWindowRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

struct TWindowPosition {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// Where Window goes to stand in the middle of Parent: kept within the screen's right and
// bottom edge first, then not left of or above its origin.
TWindowPosition CenterWindowOver(const TWindowRect& Parent, const TWindowRect& Window,
                                 std::int32_t ScreenWidth, std::int32_t ScreenHeight) noexcept;

// The first command-line parameter that does not begin with "/" (an empty one counts);
// empty when there is none.
std::string FirstNonSwitchParam();
// One of the command-line parameters equals Switch, ASCII case ignored.
bool HasSwitch(std::string_view Switch);
// With the switch "/B" and a parameter that is no switch, the main form is not shown at start.
void ApplyStartSwitches();

// Start-up: ApplyStartSwitches. Shut-down: nothing.
void InitializeKdWinUtils();
void FinalizeKdWinUtils();

}  // namespace vlk
