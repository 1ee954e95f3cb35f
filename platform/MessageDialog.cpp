/*
 * Answers dialogs without showing them: the text goes to the message sink first, then the one
 * answerer kept for the process decides, or the offered buttons when none is installed.
 */
#include "MessageDialog.h"

#include "MessageSink.h"

namespace vlk {

namespace {

TMessageDialogAnswerer& CurrentAnswerer()
{
    static TMessageDialogAnswerer answerer;
    return answerer;
}

}  // namespace

TModalResult DefaultDialogAnswer(TMsgDlgButtons Buttons) noexcept
{
    // The order of the tests decides: mbYes with mbNo and mbCancel gives mrNo, while mbYes alone
    // gives mrNone.
    if (Buttons & mbNo) return mrNo;
    if (Buttons & mbCancel) return mrCancel;
    if (Buttons & mbOK) return mrOk;
    return mrNone;
}

TModalResult ShowMessageDialog(const TMessageDialogRequest& Request)
{
    ShowMessageText(Request.Msg);
    if (CurrentAnswerer()) return CurrentAnswerer()(Request);
    return DefaultDialogAnswer(Request.Buttons);
}

void SetMessageDialogAnswerer(TMessageDialogAnswerer Answerer) { CurrentAnswerer() = std::move(Answerer); }

}  // namespace vlk
