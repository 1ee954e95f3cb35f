#pragma once
// The version-resource texts and file-version numbers of a loaded DLL.

#include <string>

namespace vlk {

class TDDllVersionInfo {
public:
    // Reads the texts of DllName; raises as GetDllVersionInfo does when it is not loaded.
    // The numbers come from the "FileVersion" text and are 0 when it is empty.
    explicit TDDllVersionInfo(const std::string& DllName);

    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    int PlatformID = 1;
    std::string CompanyName;
    std::string FileVersion;
    std::string LegalCopyright;
    std::string LegalTrademarks;
    std::string ProductName;
    std::string FullPath;
};

}  // namespace vlk
