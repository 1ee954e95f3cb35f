/*
 * Checks the helpers for control versions, version strings, message dialogs, window placement and
 * start switches, mostly with tables of cases. Version checks run from the text of an installed
 * control through ParseControlVersion and CompareControlVersion to the error text of
 * CheckOcxVersions. What the helpers read from their surroundings, such as installed versions,
 * language, command line and main form, is host-wide state; the tests set it, largely through
 * guard objects, and must put it back so that the next test starts from the defaults.
 */
#include "KdWinUtils.h"
#include "TestSupport.h"

#include "HostApplication.h"
#include "KdGlobals.h"
#include "KdStrings.h"
#include "MessageSink.h"
#include "RegistryStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The versions that the injected source answers, by class identifier.
std::map<std::string, std::string> Installed;

// An identifier that is not in the map gives an empty version, which reads as not installed.
std::string InjectedVersion(const std::string& ClassID)
{
    const auto found = Installed.find(ClassID);
    return found == Installed.end() ? std::string() : found->second;
}

// Makes the three given versions the installed ones for as long as the object lives; an empty
// string means that the control is missing. Two objects must not overlap, because they share one
// map and the first to go removes the source for both.
class TInstalledControls {
public:
    TInstalledControls(std::string Corvane, std::string Plimsor, std::string Wendrix)
    {
        Installed = {{ControlClassID(TActiveXControl::Corvane), std::move(Corvane)},
                     {ControlClassID(TActiveXControl::Plimsor), std::move(Plimsor)},
                     {ControlClassID(TActiveXControl::Wendrix), std::move(Wendrix)}};
        SetInstalledVersionSource(&InjectedVersion);
    }
    ~TInstalledControls() { SetInstalledVersionSource(nullptr); }
};

// Replaces the command line while it lives. The main form flag is set at both ends, because
// InitializeKdWinUtils may clear it and the next case must not inherit that.
class TParamsGuard {
public:
    explicit TParamsGuard(std::vector<std::string> Params)
    {
        SetHostCommandLineParamsOverride(std::move(Params));
        SetHostShowMainForm(true);
    }
    ~TParamsGuard()
    {
        // No value removes the override; an empty list would instead stand for a command line
        // without parameters.
        SetHostCommandLineParamsOverride(std::nullopt);
        SetHostShowMainForm(true);
    }
};

// Gives "(nothing raised)" when the check passes, so the tables can hold that text as an ordinary
// result.
std::string CheckOcxMessage()
{
    return MessageOf<EOCXError>([] { CheckOcxVersions(); });
}

TEST(WinUtils, ParseControlVersionPacksFourNumbers)
{
    struct TCase {
        const char* Text;
        std::uint32_t MS;
        std::uint32_t LS;
    };
    // The first two numbers fill the high and low half of MS, the last two those of LS. With three
    // numbers the third lands in the low half: "1,3,6" gives LS 6, but "1,3,6,0" gives 0x00060000.
    // Letters and spaces around digits are skipped, and a fifth number is ignored. In the last
    // case 65537 shifted by 16 bits loses its top bit, leaving 0x00010000.
    const TCase cases[] = {
        {"1,3,6,2", 0x00010003, 0x00060002},
        {"1.3.6.2", 0x00010003, 0x00060002},
        {"", 0, 0},
        {"1,3", 0x00010003, 0},
        {"1,3,6", 0x00010003, 6},
        {"1,3,6,0", 0x00010003, 0x00060000},
        {"v1, 3, 6, 2 beta", 0x00010003, 0x00060002},
        {"1,3,6,2,9", 0x00010003, 0x00060002},
        {"1,3,", 0x00010003, 0},
        {"65537,0,0,65537", 0x00010000, 0x00010001},  // beyond 16 bits the halves run into each other
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Starting from 99 proves that the zeros expected for an empty or short text are really
        // written.
        std::uint32_t ms = 99, ls = 99;
        ParseControlVersion(c.Text, ms, ls);
        EXPECT_EQ(ms, c.MS);
        EXPECT_EQ(ls, c.LS);
    }
    // A number without digits is an error, except after a trailing comma as in "1,3,". The last
    // text holds 4294967296, one more than 32 bits can take.
    for (const char* bad : {"1,,3", ",1", "1,x", "1,3,4294967296"}) {
        SCOPED_TRACE(bad);
        std::uint32_t ms = 0, ls = 0;
        EXPECT_THROW(ParseControlVersion(bad, ms, ls), EConvertError);
    }
}

TEST(WinUtils, CompareControlVersionGivesTheState)
{
    struct TCase {
        const char* Installed;
        const char* Required;
        int State;
    };
    // MS decides before LS: "0.9" packs to 0x00000009 and is older than 0x00010003. An empty
    // installed version means not installed, even when nothing is required.
    const TCase cases[] = {
        {"1.3.6.2", "1,3,6,2", ControlEqual}, {"1.3.5.9", "1,3,6,2", ControlOlder},
        {"1.4.0.0", "1,3,6,2", ControlNewer}, {"", "1,3,6,2", ControlNotInstalled},
        {"1.3.6.3", "1,3,6,2", ControlNewer}, {"0.9", "1,3,6,2", ControlOlder},
        {"", "", ControlNotInstalled},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Installed) + " / " + c.Required);
        EXPECT_EQ(CompareControlVersion(c.Installed, c.Required), c.State);
    }
}

TEST(WinUtils, ControlCheckStopsAtTheFirstMissingOrOldControl)
{
    struct TCase {
        const char* Corvane;
        const char* Plimsor;
        const char* Wendrix;
        const char* English;
        const char* Dutch;
    };
    // The order is Corvane, Plimsor, Wendrix. In the fourth row Corvane is too old and the others
    // are missing, yet only Corvane is reported. The first row holds exactly the required
    // versions, which are enough.
    const TCase cases[] = {
        {"1.3.6.2", "1.3.4.1", "1.3.1.1", "(nothing raised)", "(nothing raised)"},
        {"1.4.0.0", "2.0.0.0", "1.3.1.2", "(nothing raised)", "(nothing raised)"},
        {"", "1.3.4.1", "1.3.1.1", "Corvane control not installed", "Corvane component niet geïnstalleerd"},
        {"1.3.5.9", "", "", "This application needs a newer version of the Corvane control",
         "Deze applicatie heeft een nieuwere versie van Corvane nodig"},
        {"1.3.6.2", "", "1.3.1.1", "Plimsor control not installed", "Plimsor component niet geïnstalleerd"},
        {"1.3.6.2", "1.3.4.1", "1.3.1.0", "This application needs a newer version of the Wendrix control",
         "Deze applicatie heeft een nieuwere versie van Wendrix nodig"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Corvane) + " " + c.Plimsor + " " + c.Wendrix);
        const TInstalledControls installed(c.Corvane, c.Plimsor, c.Wendrix);
        // Comparing against the literal text ties RequiredControlVersion for Plimsor to 1,3,4,1.
        EXPECT_EQ(
            ControlVersionState(TActiveXControl::Plimsor, RequiredControlVersion(TActiveXControl::Plimsor)),
            CompareControlVersion(c.Plimsor, "1,3,4,1"));
        {
            const TLanguageGuard english(LanguageEnglish);
            EXPECT_EQ(CheckOcxMessage(), c.English);
        }
        const TLanguageGuard dutch(LanguageDutch);
        EXPECT_EQ(CheckOcxMessage(), c.Dutch);
    }
    const TInstalledControls installed("", "", "");
    const TLanguageGuard french(LanguageFrench);
    EXPECT_EQ(CheckOcxMessage(), "Corvane n'est pas installé");
}

TEST(WinUtils, NothingIsRegisteredWithoutAnInjectedSource)
{
    // Relies on earlier tests having removed their version source.
    EXPECT_EQ(InstalledControlVersion(TActiveXControl::Wendrix), "");
    const TLanguageGuard english(LanguageEnglish);
    EXPECT_EQ(CheckOcxMessage(), "Corvane control not installed");
}

TEST(WinUtils, CompareVersionStrings)
{
    struct TCase {
        const char* A;
        const char* B;
        bool Full;
        int Result;
    };
    const TCase cases[] = {
        {"2.1", "2.1.0.0", true, -1},
        {"2.1", "2.1.0.0", false, 0},
        {"3.0", "2.9.9.9", true, 1},
        {"2.9.9.9", "3.0", false, -1},
        {"5.3.1.7", "5.3.1.7", true, 0},
        {"5.3.1.8", "5.3.1.7", true, 1},
        {"5.3.1.8", "5.3.1.7", false, 0},
        {"5..1", "5", true, 0},
        {"", "2.0", true, 0},
        {"2.0", "", false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B + (c.Full ? " full" : ""));
        EXPECT_EQ(CompareVersionStrings(c.A, c.B, c.Full), c.Result);
    }
    EXPECT_THROW((void)CompareVersionStrings("5.x", "5.1", true), EConvertError);
}

TEST(WinUtils, MessageLeadText)
{
    struct TCase {
        const char* Msg;
        const char* Lead;
    };
    // The text is cut at the colon, or at the first period if there is no colon, and spaces are
    // dropped. Dashes and slashes turn into periods after the cut; done earlier, "Read a-b / c"
    // would end as "Reada".
    const TCase cases[] = {
        {"Error: file missing", "Error"},
        {"Version 1.2 is old", "Version1"},
        {"Read a-b / c", "Reada.b.c"},
        {"a.b: c", "a.b"},
        {"", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Msg);
        EXPECT_EQ(MessageLeadText(c.Msg), c.Lead);
    }
}

TEST(WinUtils, CenteredMessageKeepsTheLeadTextOnlyWithAHelpContext)
{
    // The globals are built on this store, so they are freed at the end of the test while it still
    // exists.
    auto store = std::make_unique<TRegistryStore>();
    Globals.Reset(std::make_unique<TDGlobals>(*store, nullptr));
    std::vector<TMessageDialogRequest> asked;
    SetMessageDialogAnswerer([&asked](const TMessageDialogRequest& Request) {
        asked.push_back(Request);
        return mrRetry;
    });
    ClearShownMessages();

    // Help context 0 leaves MessageText empty; the second call passes 12 and stores the lead text.
    EXPECT_EQ(CenteredMessageDlg("Error: disk", TMsgDlgType::Warning, mbRetry | mbCancel, 0), mrRetry);
    EXPECT_EQ(Globals->MessageText, "");
    SetHostHasMainForm(true);
    EXPECT_EQ(CenteredMessageDlg("Error: disk", TMsgDlgType::Error, mbOK, 12), mrRetry);
    SetHostHasMainForm(false);
    EXPECT_EQ(Globals->MessageText, "Error");

    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[0].CenteredOverMainForm);
    EXPECT_EQ(asked[0].Buttons, mbRetry | mbCancel);
    EXPECT_TRUE(asked[1].CenteredOverMainForm);
    EXPECT_EQ(asked[1].HelpCtx, 12);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"Error: disk", "Error: disk"}));

    // The answerer refers to the local list of requests and must be gone before the test returns.
    SetMessageDialogAnswerer(nullptr);
    ClearShownMessages();
    Globals.Free();
}

TEST(WinUtils, CenterWindowOverStaysOnTheScreen)
{
    struct TCase {
        const char* Name;
        TWindowRect Parent;
        TWindowRect Window;
        std::int32_t X;
        std::int32_t Y;
    };
    // In the first case X is 100 + (801 - 400) / 2 = 300 and Y is 50 + (600 - 301) / 2 = 199. A
    // window past the right edge moves back to 1920 - 300 = 1620. The limit at 0 has the last
    // word: a width of 2500 would otherwise give -580. In the last case (100 - 103) / 2 is -1, so
    // X is 9.
    const TCase cases[] = {
        {"centred", {100, 50, 801, 600}, {0, 0, 400, 301}, 300, 199},
        {"wider than the screen", {0, 0, 1920, 1080}, {0, 0, 2500, 200}, 0, 440},
        {"past the right and bottom", {1700, 900, 400, 400}, {0, 0, 300, 300}, 1620, 780},
        {"left of the screen", {-500, -300, 200, 100}, {0, 0, 300, 200}, 0, 0},
        {"odd difference truncates toward zero", {10, 10, 100, 100}, {0, 0, 103, 101}, 9, 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TWindowPosition position = CenterWindowOver(c.Parent, c.Window, 1920, 1080);
        EXPECT_EQ(position.X, c.X);
        EXPECT_EQ(position.Y, c.Y);
    }
}

TEST(WinUtils, StartSwitchKeepsTheMainFormHiddenOnlyWithAFile)
{
    struct TCase {
        std::vector<std::string> Params;
        const char* FirstNonSwitch;
        bool HasB;
        bool Shown;
    };
    // The form stays hidden only if /B, in either case, comes with a parameter that is neither
    // empty nor a switch. The switch must match as a whole, so "/Bx" does not count.
    const TCase cases[] = {
        {{"/B", "dike.geo"}, "dike.geo", true, false},
        {{"dike.geo", "/b"}, "dike.geo", true, false},
        {{"/b"}, "", true, true},
        {{"/B", "/X"}, "", true, true},
        {{"dike.geo"}, "dike.geo", false, true},
        {{"/Bx", "dike.geo"}, "dike.geo", false, true},
        // An absolute path begins with "/" and so reads as a switch.
        {{"/B", "/home/u/dike.geo"}, "", true, true},
        {{"/B", ""}, "", true, true},
        {{}, "", false, true},
    };
    for (const TCase& c : cases) {
        std::string trace;
        for (const std::string& p : c.Params) trace += "[" + p + "]";
        SCOPED_TRACE(trace);
        const TParamsGuard params(c.Params);
        EXPECT_EQ(FirstNonSwitchParam(), c.FirstNonSwitch);
        EXPECT_EQ(HasSwitch("/B"), c.HasB);
        // Runs after the guard has set the parameters and raised the flag, so a hidden form can
        // only come from this call.
        InitializeKdWinUtils();
        EXPECT_EQ(HostShowMainForm(), c.Shown);
    }
}

}  // namespace
