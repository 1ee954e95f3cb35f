/*
 * Checks which button answers a message dialog when no user is there to press one. An installed
 * answerer decides from the request; without one, the set of buttons does. Each dialog is also
 * recorded among the shown messages, a list shared by the process, so the tests clear it.
 */
#include "MessageDialog.h"

#include "MessageSink.h"

#include <gtest/gtest.h>

using namespace vlk;

namespace {

TEST(MessageDialog, WithoutAnAnswererTheButtonThatChangesLeastAnswers)
{
    struct TCase {
        TMsgDlgButtons Buttons;
        TModalResult Answer;
    };
    // No wins over Cancel, Cancel over OK, and a lone OK answers itself. Abort, Retry and Ignore
    // are never picked.
    const TCase cases[] = {
        {mbYes | mbNo | mbAbort, mrNo},
        {mbYes | mbNo | mbCancel, mrNo},
        {mbOK | mbCancel, mrCancel},
        {mbOK, mrOk},
        {mbAbort | mbRetry | mbIgnore, mrNone},
        {0, mrNone},
    };
    ClearShownMessages();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Buttons);
        EXPECT_EQ(ShowMessageDialog({"Proceed?", TMsgDlgType::Confirmation, c.Buttons, 0, false}), c.Answer);
    }
    EXPECT_EQ(ShownMessages().size(), std::size(cases));
    ClearShownMessages();
}

TEST(MessageDialog, AnInstalledAnswererDecidesUntilRemoved)
{
    SetMessageDialogAnswerer(
        [](const TMessageDialogRequest& Request) { return Request.HelpCtx == 7 ? mrYes : mrAbort; });
    EXPECT_EQ(ShowMessageDialog({"a", TMsgDlgType::Error, mbYes | mbNo, 7, false}), mrYes);
    EXPECT_EQ(ShowMessageDialog({"b", TMsgDlgType::Error, mbYes | mbNo, 0, false}), mrAbort);
    SetMessageDialogAnswerer(nullptr);
    EXPECT_EQ(ShowMessageDialog({"c", TMsgDlgType::Error, mbYes | mbNo, 7, false}), mrNo);
    ClearShownMessages();
}

}  // namespace
