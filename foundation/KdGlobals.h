#pragma once
// The maker's shared folders and the company-data settings of the machine.

#include <string>

#include "ProcessInstance.h"
#include "RegistryStore.h"

namespace vlk {

class TDVersionInfo;

class TDGlobals {
public:
    // Over the process-wide registry and VersionInfo.
    TDGlobals();
    // Reads the settings from Store; Version gives the program name (none: empty).
    TDGlobals(TRegistryStore& Store, const TDVersionInfo* Version);
    // Writes the company-data settings back where it may; never raises.
    ~TDGlobals();
    TDGlobals(const TDGlobals&) = delete;
    TDGlobals& operator=(const TDGlobals&) = delete;

    // "Last Root folder" of the machine's "Path" key + "/Common Files"; empty when the key
    // cannot be opened.
    std::string GetCommonFilesDirectory() const;
    std::string GetProgramName() const;

    const std::string& InterbaseDataFolder() const noexcept { return FInterbaseDataFolder; }
    bool ReadFromClientRegistry() const noexcept { return FReadFromClientRegistry; }
    const std::string& CompanyDataFile() const noexcept { return FCompanyDataFile; }
    // The text that the message routine keeps here.
    std::string MessageText;

private:
    void WriteCompanyDataSettings();

    TRegistryStore& FStore;
    const TDVersionInfo* FVersion;
    std::string FInterbaseDataFolder;
    bool FReadFromClientRegistry = false;
    std::string FCompanyDataFile;
};

extern TProcessInstance<TDGlobals> Globals;

void InitializeKdGlobals();
void FinalizeKdGlobals();

}  // namespace vlk
