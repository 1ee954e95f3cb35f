/*
 * Clears one fixed-name leftover file out of a temporary folder at start-up; the finalizer has
 * nothing to undo.
 */
#include "KdGEFSupport.h"

#include "FileSystem.h"
#include "KdDataFileFolders.h"
#include "KdFileUtils.h"

namespace vlk {

void RemoveGEFTempFile(const std::string& TempFolder)
{
    // An empty folder would leave a bare name, relative to the current directory.
    if (TempFolder.empty()) return;
    const std::string name = WithTrailingSeparator(TempFolder) + GEFTempFileName;
    if (!FileExists(name)) return;
    std::string reason;
    DeleteFile(name, reason);
}

void InitializeKdGEFSupport() { RemoveGEFTempFile(GetTempDirectory()); }

void FinalizeKdGEFSupport() {}

}  // namespace vlk
