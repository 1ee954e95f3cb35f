/*
 * Turns the common-files directory of the settings and the path of the running program into
 * prefixes to which a file name can be appended directly.
 */
#include "KdDataFileFolders.h"

#include "KdGlobals.h"
#include "ProgramFile.h"

namespace vlk {

std::string WithTrailingSeparator(const std::string& Folder)
{
    if (Folder.empty() || Folder.back() == '/') return Folder;
    return Folder + '/';
}

std::string CommonFilesFolder()
{
    if (!Globals) return std::string();
    return WithTrailingSeparator(Globals->GetCommonFilesDirectory());
}

std::string ProgramFolder()
{
    const std::string program = ProgramFilePath();
    const std::size_t slash = program.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    // The slash itself is kept: "/opt/soil/app" gives "/opt/soil/", and "/app" gives "/".
    return program.substr(0, slash + 1);
}

TDataFileFolders ProcessDataFileFolders() { return TDataFileFolders{CommonFilesFolder(), ProgramFolder()}; }

}  // namespace vlk
