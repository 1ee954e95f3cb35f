#pragma once
// Where the soil model looks for its data files (the NEN 6740 table, the code list): the
// maker's common-files folder, which the machine's settings name, and the folder of the
// running program.

#include <string>

namespace vlk {

// The common-files folder of the process-wide settings with a trailing '/'; empty when the
// settings name none or do not exist yet. An empty folder is never searched: it would put the
// file at the root of the file system.
std::string CommonFilesFolder();
// The folder of the running program with a trailing '/'; empty when it is unknown.
std::string ProgramFolder();
// The two folders, each with a trailing '/' or empty for none; tests set their own.
struct TDataFileFolders {
    std::string CommonFiles;
    std::string Program;
};

// CommonFilesFolder() and ProgramFolder().
TDataFileFolders ProcessDataFileFolders();
// Folder, with a '/' added when it has none at its end; empty stays empty.
std::string WithTrailingSeparator(const std::string& Folder);

}  // namespace vlk
