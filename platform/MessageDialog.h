#pragma once
// Stands in for the class library's modal message dialog. Nobody is shown it: the text goes to
// the message sink, and the answer comes from the installed answerer. Without one the answer
// is the offered button that changes least: No, else Cancel, else OK, else none.

#include <cstdint>
#include <functional>
#include <string>

namespace vlk {

enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };

// The buttons of a dialog, as a set of these bits.
using TMsgDlgButtons = std::uint32_t;
inline constexpr TMsgDlgButtons mbYes = 0x001;
inline constexpr TMsgDlgButtons mbNo = 0x002;
inline constexpr TMsgDlgButtons mbOK = 0x004;
inline constexpr TMsgDlgButtons mbCancel = 0x008;
inline constexpr TMsgDlgButtons mbAbort = 0x010;
inline constexpr TMsgDlgButtons mbRetry = 0x020;
inline constexpr TMsgDlgButtons mbIgnore = 0x040;
inline constexpr TMsgDlgButtons mbAll = 0x080;
inline constexpr TMsgDlgButtons mbNoToAll = 0x100;
inline constexpr TMsgDlgButtons mbYesToAll = 0x200;
inline constexpr TMsgDlgButtons mbHelp = 0x400;

// The answer of a dialog: the button that closed it.
using TModalResult = std::int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

struct TMessageDialogRequest {
    std::string Msg;
    TMsgDlgType DlgType = TMsgDlgType::Information;
    TMsgDlgButtons Buttons = mbOK;
    std::int32_t HelpCtx = 0;
    // The dialog would stand centred over the program's main form.
    bool CenteredOverMainForm = false;
};

using TMessageDialogAnswerer = std::function<TModalResult(const TMessageDialogRequest&)>;

// Sends Request.Msg to the message sink and answers for the dialog.
TModalResult ShowMessageDialog(const TMessageDialogRequest& Request);
// Answers every later dialog; an empty function restores the default answer.
void SetMessageDialogAnswerer(TMessageDialogAnswerer Answerer);
// The default answer for a dialog with these buttons.
TModalResult DefaultDialogAnswer(TMsgDlgButtons Buttons) noexcept;

}  // namespace vlk
