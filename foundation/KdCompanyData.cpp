/*
 * Creates and frees the process-wide company data, and finds the registry key behind it.
 */
#include "KdCompanyData.h"

namespace vlk {

TProcessInstance<TDCompanyData> CompanyData;

void InitializeKdCompanyData() { CompanyData.Create(); }

void FinalizeKdCompanyData() { CompanyData.Free(); }

namespace {

constexpr const char* CompanyDataKey = "\\Software\\Vandrel\\CompanyData";

}  // namespace

TDCompanyData::TDCompanyData() : TDCompanyData(ProcessRegistryStore()) {}

TDCompanyData::TDCompanyData(TRegistryStore& Store) : FRegistry(std::make_unique<TDRegistry>(Store))
{
    FRegistry->SetRootKey(TRegistryRoot::LocalMachine);
    FKeyOpened = FRegistry->OpenKeyReadOnly(CompanyDataKey);
    // The machine's key is opened first because it alone can redirect to the current user's. After
    // a redirect FKeyOpened tells of the user's key, even if the machine's did open.
    if (FKeyOpened && FRegistry->ReadBoolDef("RootKeyIsCurrentUser", false)) {
        FRegistry->SetRootKey(TRegistryRoot::CurrentUser);
        FKeyOpened = FRegistry->OpenKeyReadOnly(CompanyDataKey);
    }
}

std::string TDCompanyData::GetCompanyText() const { return CompanyName + " " + CompanyAddress; }

}  // namespace vlk
