/*
 * Checks that the controls and DLLs the program needs are properly installed, and reads the
 * installation text from the registry. Each check turns a version error into a message in the
 * interface language and shows it. A DLL failure always asks the host to end, while a control
 * failure goes through OfferSupportTool, where the user can choose to carry on. The registry store
 * and the DLL check come in through the constructor, so both can be replaced.
 */
#include "KdSetUp.h"

#include "HostApplication.h"
#include "KdDllExceptionClasses.h"
#include "KdFileUtils.h"
#include "KdRegistry.h"
#include "KdStrings.h"
#include "KdWinUtils.h"
#include "Registry.h"
#include "ShellOpen.h"

namespace vlk {

TProcessInstance<TDSetUp> SetUp;

void InitializeKdSetUp() { SetUp.Create(); }

void FinalizeKdSetUp() { SetUp.Free(); }

const char* const SupportToolAddress =
    "https://www.vandrel.com/Applications/Intraweb/QzDownload/QzDownload.dll";

namespace {

// One text per interface language, in the order InterfaceText expects. No blank stands before %s,
// because NotProperlyInstalled supplies it with the reason: "old" gives "This application is not
// properly installed (old)."
constinit const TMultiLanguageText TextNotProperlyInstalled{{
    "Deze applicatie is niet goed geïnstalleerd%s.",
    "This application is not properly installed%s.",
    "This application is not properly installed%s.",
    "Cette application n'est pas correctement installée%s.",
    "This application is not properly installed%s.",
}};
constinit const TMultiLanguageText TextDownloadSupportTool{{
    "Wilt u het hulpprogramma 'Common Files - %s' van onze website downloaden en installeren?.",
    "Do you want to download the support tool 'Common Files - %s' from our website and install it on your "
    "system.",
    "Do you want to download the support tool 'Common Files - %s' from our website and install it on your "
    "system.",
    "Voulez-vous charger le programme d'aide 'Common Files - %s' depuis notre web site et l'installer sur "
    "votre "
    "système.",
    "Do you want to download the support tool 'Common Files - %s' from our website and install it on your "
    "system.",
}};

constexpr const char* SupportToolVersion = "4.1";
constexpr const char* PathKey = "Software\\Vandrel\\Path";

std::string NotProperlyInstalled(const std::string& Reason)
{
    return Format(InterfaceText(TextNotProperlyInstalled), {" (" + Reason + ")"});
}

}  // namespace

TDSetUp::TDSetUp() : TDSetUp(ProcessRegistryStore()) {}

// Store is kept by reference and must outlive this object. A null DllCheck is replaced here, so
// CheckDll can call FDllCheck without a test.
TDSetUp::TDSetUp(TRegistryStore& Store, TDllVersionCheck DllCheck)
    : FStore(Store), FDllCheck(DllCheck ? DllCheck : &CheckDllVersion)
{}

void TDSetUp::CheckActiveXControls()
{
    // Stays empty when the check passes, and OfferSupportTool then returns without a dialog.
    std::string message;
    try {
        CheckOcxVersions();
    } catch (const EOCXError& E) {
        message = NotProperlyInstalled(E.Message()) + "\r\r" +
                  Format(InterfaceText(TextDownloadSupportTool), {SupportToolVersion});
    }
    OfferSupportTool(message);
}

void TDSetUp::CheckDll(const std::string& DllName, const std::string& RequiredVersion)
{
    std::string message;
    try {
        FDllCheck(DllName, RequiredVersion);
        // Success leaves here; the dialog and the request to end below are reached only after an
        // EGEFLibError. Other exceptions pass to the caller.
        return;
    } catch (const EGEFLibError& E) {
        message = NotProperlyInstalled(E.Message());
    }
    CenteredMessageDlg(message, TMsgDlgType::Error, mbOK, 0);
    RequestHostTermination();
    ProcessHostMessages();
}

void TDSetUp::CheckDod2() { CheckDll("Dod2.dll", "2.2.3.1"); }

void TDSetUp::CheckOleDBExpress() { CheckDll("OleDBExpress.dll", "2.0.0.3"); }

void TDSetUp::GetInstallationText(std::string& Text) const
{
    TDRegistry registry(FStore);
    registry.SetRootKey(TRegistryRoot::LocalMachine);
    // A missing key and a missing value give different results: empty for the key, "Unknown" for
    // the value.
    Text =
        registry.OpenKeyReadOnly(PathKey) ? registry.ReadStringDef("Common Files", "Unknown") : std::string();
}

void TDSetUp::OfferSupportTool(const std::string& Msg)
{
    if (Msg.empty()) return;
    const TModalResult answer = CenteredMessageDlg(Msg, TMsgDlgType::Error, mbYes | mbNo | mbAbort, 0);
    if (answer == mrYes) ShellOpen({SupportToolAddress, true});
    // Yes opens the download and then ends the program too; No alone lets it go on. Testing for
    // "not No" makes Abort, or any other answer the dialog may give, end the program.
    if (answer != mrNo) {
        RequestHostTermination();
        ProcessHostMessages();
    }
}

}  // namespace vlk
