#pragma once
// The user's company name and address for file headers.

#include <memory>
#include <string>

#include "KdRegistry.h"
#include "ProcessInstance.h"

namespace vlk {

class TDCompanyData {
public:
    // Over the process-wide registry.
    TDCompanyData();
    // Opens the machine's company-data key read-only, or the current user's when the
    // machine's says "RootKeyIsCurrentUser".
    explicit TDCompanyData(TRegistryStore& Store);

    // Name + " " + address; a single blank while both are empty.
    std::string GetCompanyText() const;
    bool KeyOpened() const noexcept { return FKeyOpened; }

    // Nothing in the library fills them.
    std::string CompanyName;
    std::string CompanyAddress;

private:
    std::unique_ptr<TDRegistry> FRegistry;
    bool FKeyOpened = false;
};

extern TProcessInstance<TDCompanyData> CompanyData;

void InitializeKdCompanyData();
void FinalizeKdCompanyData();

}  // namespace vlk
