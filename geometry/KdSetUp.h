#pragma once
// The installation prerequisite checks (the controls, "Dod2.dll", "OleDBExpress.dll") and the
// installation text that file headers carry.

#include "ProcessInstance.h"
#include "RegistryStore.h"

#include <string>

namespace vlk {

class TDSetUp {
public:
    // Checks a loaded DLL's version; raises EGEFLibError when it is older than required.
    using TDllVersionCheck = void (*)(const std::string& DllName, const std::string& RequiredVersion);

    // Over the process-wide registry and the loaded modules.
    TDSetUp();
    // Reads the registry from Store and checks DLLs with DllCheck (none: the loaded modules).
    explicit TDSetUp(TRegistryStore& Store, TDllVersionCheck DllCheck = nullptr);
    virtual ~TDSetUp() = default;
    TDSetUp(const TDSetUp&) = delete;
    TDSetUp& operator=(const TDSetUp&) = delete;

    // CheckOcxVersions; a missing or old control is offered the support tool, with the text
    // "not properly installed" and the download question. Other errors pass.
    virtual void CheckActiveXControls();
    // A loaded "Dod2.dll" older than "2.2.3.1", or "OleDBExpress.dll" older than "2.0.0.3",
    // shows "not properly installed" and asks the program to end. A DLL that is not loaded is
    // not checked.
    virtual void CheckDod2();
    virtual void CheckOleDBExpress();

    // The value "Common Files" of the machine's key "Software\Vandrel\Path"; "Unknown" when the
    // value is missing and empty when the key is.
    void GetInstallationText(std::string& Text) const;
    // Asks whether to fetch the support tool: Yes opens its download address; every answer but
    // No asks the program to end. Nothing for an empty Msg.
    void OfferSupportTool(const std::string& Msg);

private:
    void CheckDll(const std::string& DllName, const std::string& RequiredVersion);

    TRegistryStore& FStore;
    TDllVersionCheck FDllCheck;
};

// Where OfferSupportTool fetches the support tool.
extern const char* const SupportToolAddress;

extern TProcessInstance<TDSetUp> SetUp;

void InitializeKdSetUp();
void FinalizeKdSetUp();

}  // namespace vlk
