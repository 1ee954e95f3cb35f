/*
 * Loads shared-folder and company-data settings from the registry on construction and writes the
 * company-data ones back on destruction. A flag kept under LocalMachine decides whether the name
 * of the company data file is kept under LocalMachine or CurrentUser, and reading and writing
 * follow the same choice. The registry store is borrowed and used again by the destructor, so it
 * must outlive the instance.
 */
#include "KdGlobals.h"

#include "KdRegistry.h"
#include "KdVersionInfo.h"
#include "RunTime.h"

namespace vlk {

TProcessInstance<TDGlobals> Globals;

void InitializeKdGlobals() { Globals.Create(); }

void FinalizeKdGlobals() { Globals.Free(); }

namespace {

constexpr const char* PathKey = "Software\\Vandrel\\Path";
constexpr const char* CompanyDataKey = "Software\\Vandrel\\CompanyData";

std::string WithTrailingSlash(const std::string& Folder)
{
    return !Folder.empty() && Folder.back() == '/' ? Folder : Folder + '/';
}

}  // namespace

// The VersionInfo pointer is taken once, here, so a version object created later is not seen by
// GetProgramName.
TDGlobals::TDGlobals() : TDGlobals(ProcessRegistryStore(), VersionInfo.get()) {}

TDGlobals::TDGlobals(TRegistryStore& Store, const TDVersionInfo* Version) : FStore(Store), FVersion(Version)
{
    {
        TDRegistry registry(FStore);
        registry.SetRootKey(TRegistryRoot::LocalMachine);
        if (registry.OpenKeyReadOnly(PathKey))
            FInterbaseDataFolder = registry.ReadStringDef("Interbase Data", "");
    }
    // The default, "/opt/v/Common Files/CompanyData.set" for a root folder "/opt/v"; it stays when
    // the company-data key cannot be opened below.
    FCompanyDataFile = WithTrailingSlash(GetCommonFilesDirectory()) + "CompanyData.set";

    TDRegistry registry(FStore);
    registry.SetRootKey(TRegistryRoot::LocalMachine);
    if (registry.OpenKeyReadOnly(CompanyDataKey))
        FReadFromClientRegistry = registry.ReadBoolDef("ReadFromClientRegistry", false);
    // The flag must be read before the root changes, since it selects the root of the next open.
    // Once that open succeeds the stored name replaces the default, even when the value is absent
    // and the name becomes empty.
    if (FReadFromClientRegistry) registry.SetRootKey(TRegistryRoot::CurrentUser);
    if (registry.OpenKeyReadOnly(std::string("\\") + CompanyDataKey))
        FCompanyDataFile = Trim(registry.ReadStringDef("inifilename", ""));
}

TDGlobals::~TDGlobals()
{
    // An exception that left a destructor would end the process through std::terminate.
    try {
        WriteCompanyDataSettings();
    } catch (...) {
        // Unloading goes on; these settings are only kept for the next start.
    }
}

void TDGlobals::WriteCompanyDataSettings()
{
    TDRegistry registry(FStore);
    registry.SetRootKey(TRegistryRoot::LocalMachine);
    // Without write access (the machine's keys) the writes are skipped.
    if (registry.OpenKey(CompanyDataKey, true))
        registry.WriteBool("ReadFromClientRegistry", FReadFromClientRegistry);
    // Only the file name follows the flag; the flag itself stays under LocalMachine, where the
    // constructor looks for it first.
    if (FReadFromClientRegistry) registry.SetRootKey(TRegistryRoot::CurrentUser);
    if (registry.OpenKey(std::string("\\") + CompanyDataKey, true))
        registry.WriteString("inifilename", FCompanyDataFile);
}

std::string TDGlobals::GetCommonFilesDirectory() const
{
    TDRegistry registry(FStore);
    registry.SetRootKey(TRegistryRoot::LocalMachine);
    if (!registry.OpenKeyReadOnly(PathKey)) return std::string();
    return WithTrailingSlash(registry.ReadStringDef("Last Root folder", "")) + "Common Files";
}

std::string TDGlobals::GetProgramName() const
{
    return FVersion ? FVersion->GetProductName() : std::string();
}

}  // namespace vlk
