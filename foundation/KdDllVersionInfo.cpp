/*
 * Collects a loaded DLL's version texts on construction, then splits FileVersion, which must be
 * filled first, into numbers.
 */
#include "KdDllVersionInfo.h"

#include "KdDllUtils.h"

namespace vlk {

TDDllVersionInfo::TDDllVersionInfo(const std::string& DllName)
{
    GetDllVersionInfo(DllName, FullPath, CompanyName, FileVersion, LegalCopyright, LegalTrademarks,
                      ProductName);
    if (!FileVersion.empty()) SplitDllVersion(FileVersion, Major, Minor, Release, Build);
}

}  // namespace vlk
