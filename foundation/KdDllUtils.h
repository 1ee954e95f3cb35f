#pragma once
// The version-resource texts and numbers of DLLs loaded in the process. The only module the
// process knows by a DLL name is this library, "VorqLerkSlopeW.dll" (ASCII case ignored);
// its version record stands in for the version resource. Any other name is not loaded.

#include <string>
#include <string_view>

#include "VersionRecord.h"

namespace vlk {

// The name by which this library answers.
inline constexpr const char* OwnDllName = "VorqLerkSlopeW.dll";

// The version record of the module loaded under DllName; none when no such module is loaded.
const TVersionRecord* LoadedModuleRecord(std::string_view DllName);
// Tests only: this library answers with Record from now on in place of its generated one;
// none makes it unknown, as a DLL that is not loaded. RestoreOwnModuleRecord undoes it.
void ReplaceOwnModuleRecord(const TVersionRecord* Record);
void RestoreOwnModuleRecord();

// Fills FullPath and the five texts from the module's record; a text that the record lacks
// leaves its variable as it is. Raises EDllGeneralError "The dll could not be found.: " +
// DllName when no such module is loaded.
void GetDllVersionInfo(const std::string& DllName, std::string& FullPath, std::string& CompanyName,
                       std::string& FileVersion, std::string& LegalCopyright, std::string& LegalTrademarks,
                       std::string& ProductName);

// The four numbers of a version text, each part read as an integer (0 when it is none,
// blanks before digits allowed). A text without "." has its commas taken as dots. Parts that
// the text lacks are 0: "7" gives 7, 0, 0, 0.
void SplitDllVersion(std::string Text, int& Major, int& Minor, int& Release, int& Build);

}  // namespace vlk
