/*
 * Checks how TDSetUp reports a faulty installation: missing controls lead to an offer of the
 * support tool, an outdated DLL to a message and the end of the program. The tests swap in a
 * dialog answerer, a source of installed versions and a DLL check, then read the outcome from the
 * dialogs, messages, open requests and termination request that were recorded. Those records,
 * except the dialogs, live outside the fixture, so it clears them before and after a test. The
 * installation text is tested without the fixture, on a registry store in its own folder.
 */
#include "KdSetUp.h"

#include "FileSystem.h"
#include "HostApplication.h"
#include "KdDllExceptionClasses.h"
#include "KdStrings.h"
#include "KdWinUtils.h"
#include "MessageDialog.h"
#include "MessageSink.h"
#include "RegistryStore.h"
#include "ShellOpen.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// Records the dialogs, answers them with Answer, and puts the host's state back at the end.
class THostFixture : public ::testing::Test {
protected:
    THostFixture()
    {
        // The answerer captures this fixture and reads Answer at the moment a dialog opens, so a
        // test may change Answer at any time. The destructor has to remove it, or a later dialog
        // would call into a fixture that is gone.
        SetMessageDialogAnswerer([this](const TMessageDialogRequest& Request) {
            Asked.push_back(Request);
            return Answer;
        });
        Reset();
    }
    ~THostFixture() override
    {
        SetMessageDialogAnswerer(nullptr);
        SetInstalledVersionSource(nullptr);
        Reset();
    }
    void Reset()
    {
        // Answer and the version source are left as they are; a test that loops over cases sets
        // Answer itself.
        Asked.clear();
        ClearShownMessages();
        ClearShellOpenRequests();
        ClearHostTerminationRequest();
    }

    TRegistryStore Store;
    std::vector<TMessageDialogRequest> Asked;
    TModalResult Answer = mrNo;

private:
    // The expected texts are English, so the language is fixed before the constructor body runs
    // and released after the destructor body.
    const TLanguageGuard FLanguage{LanguageEnglish};
};

using SetUp_ = THostFixture;

// An empty version stands for a control that is not installed, here for whichever class identifier
// is asked.
std::string NoControl(const std::string&) { return std::string(); }
std::string AllControls(const std::string&) { return "9.0.0.0"; }

void OldDll(const std::string& DllName, const std::string& RequiredVersion)
{
    // The text is built from both arguments, so the message in the dialog also proves which DLL
    // name and which version TDSetUp asked for.
    throw EGEFLibError("Version " + RequiredVersion + " or higher of " + DllName + " required");
}
void GoodDll(const std::string&, const std::string&) {}
void BrokenDll(const std::string&, const std::string&)
{
    throw EDllGeneralError("The dll could not be found.");
}

TEST_F(SetUp_, MissingControlOffersTheSupportTool)
{
    const std::string message =
        "This application is not properly installed (Corvane control not installed).\r\r"
        "Do you want to download the support tool 'Common Files - 4.1' from our website and install it on "
        "your "
        "system.";
    struct TCase {
        const char* Name;
        TModalResult Answer;
        bool Opened;
        bool Terminated;
    };
    // Only mrNo lets the program go on. Closing the dialog without a choice counts as Abort, and
    // mrYes both opens the tool's address and ends the program.
    const TCase cases[] = {
        {"No runs on", mrNo, false, false},
        {"Yes fetches the tool and ends", mrYes, true, true},
        {"Abort ends", mrAbort, false, true},
        {"closed without an answer ends", mrNone, false, true},
    };
    SetInstalledVersionSource(&NoControl);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        Answer = c.Answer;
        TDSetUp setUp(Store);
        setUp.CheckActiveXControls();
        ASSERT_EQ(Asked.size(), 1u);
        // All three controls are missing here, yet there is one dialog and it names Corvane alone,
        // because the check stops at the first failure.
        EXPECT_EQ(Asked[0].Msg, message);
        EXPECT_EQ(Asked[0].DlgType, TMsgDlgType::Error);
        EXPECT_EQ(Asked[0].Buttons, mbYes | mbNo | mbAbort);
        EXPECT_EQ(Asked[0].HelpCtx, 0);
        EXPECT_EQ(ShownMessages(), std::vector<std::string>{message});
        EXPECT_EQ(ShellOpenRequests().size(), c.Opened ? 1u : 0u);
        if (c.Opened) {
            EXPECT_EQ(ShellOpenRequests()[0].Target, SupportToolAddress);
            EXPECT_TRUE(ShellOpenRequests()[0].Maximized);
        }
        EXPECT_EQ(HostTerminationRequested(), c.Terminated);
    }
}

TEST_F(SetUp_, WithoutAnAnswererNoDialogOpensOrEndsAnything)
{
    // Without an answerer the message is still recorded, but there is no answer that could open
    // the address or end the program.
    SetMessageDialogAnswerer(nullptr);
    TDSetUp setUp(Store);
    setUp.CheckActiveXControls();  // nothing is registered here
    EXPECT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShellOpenRequests().empty());
    EXPECT_FALSE(HostTerminationRequested());
}

TEST_F(SetUp_, InstalledControlsAndEmptyMessagesAskNothing)
{
    SetInstalledVersionSource(&AllControls);
    TDSetUp setUp(Store);
    setUp.CheckActiveXControls();
    // With mrYes a dialog for the empty message would end the program, so the last check would
    // catch it too.
    Answer = mrYes;
    setUp.OfferSupportTool("");
    EXPECT_TRUE(Asked.empty());
    EXPECT_FALSE(HostTerminationRequested());
}

TEST_F(SetUp_, OldDllShowsTheReasonAndEndsTheProgram)
{
    Answer = mrOk;
    // The second constructor argument takes the place of the real DLL check and is called with the
    // name and the required version.
    TDSetUp old(Store, &OldDll);
    old.CheckOleDBExpress();
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Msg,
              "This application is not properly installed (Version 2.0.0.3 or higher of OleDBExpress.dll "
              "required).");
    EXPECT_EQ(Asked[0].Buttons, mbOK);
    EXPECT_TRUE(HostTerminationRequested());

    // The records are cleared so that the count of one below belongs to CheckDod2 alone.
    Reset();
    old.CheckDod2();
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Msg,
              "This application is not properly installed (Version 2.2.3.1 or higher of Dod2.dll required).");

    Reset();
    TDSetUp good(Store, &GoodDll);
    good.CheckDod2();
    good.CheckOleDBExpress();
    EXPECT_TRUE(Asked.empty());
    EXPECT_FALSE(HostTerminationRequested());

    // Only the version error is caught.
    TDSetUp broken(Store, &BrokenDll);
    EXPECT_THROW(broken.CheckOleDBExpress(), EDllGeneralError);
    EXPECT_FALSE(HostTerminationRequested());
}

TEST_F(SetUp_, DllsThatAreNotLoadedAreNotChecked)
{
    TDSetUp setUp(Store);
    setUp.CheckDod2();
    setUp.CheckOleDBExpress();
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_FALSE(HostTerminationRequested());
}

TEST(SetUpInstallationText, ComesFromTheMachinesPathKey)
{
    struct TCase {
        const char* Name;
        const char* MachineFile;
        const char* Text;
    };
    // A missing key gives an empty text, while a key that lacks the value gives "Unknown".
    const TCase cases[] = {
        {"no key", "", ""},
        {"key without the value", "[Software\\Vandrel\\Path]\nLast Root folder=string:/opt/vandrel\n",
         "Unknown"},
        {"value", "[Software\\Vandrel\\Path]\nCommon Files=string:4.1.2 (site licence)\n",
         "4.1.2 (site licence)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own folder, so no key carries over from the case before. It is
        // declared ahead of the store and therefore outlives it.
        const TTestFolder folder;
        std::string reason;
        ASSERT_TRUE(WriteWholeFile(folder.Path() + "local-machine.ini", c.MachineFile, reason)) << reason;
        {
            const std::unique_ptr<TRegistryStore> store = TRegistryStore::InFolder(folder.Path());
            const TDSetUp setUp(*store);
            // The marker shows that the call overwrites the text even when the result is empty.
            std::string text = "(unchanged)";
            setUp.GetInstallationText(text);
            EXPECT_EQ(text, c.Text);
        }
    }
}

}  // namespace
