#pragma once
// The code-list definition: the sorted lines of the code-list file "VxVelmarNL.dat". Nothing
// on the conversion's path reads it.

#include "ProcessInstance.h"

#include <string>
#include <vector>

namespace vlk {

inline constexpr char VelmarCodeFileName[] = "VxVelmarNL.dat";

// Where code files are looked for, in order: the common-files folder of the settings (the
// folder the NEN 6740 table is read from), the system's data folder of the maker's programs,
// then the folder of the running program. Folders that are unknown are left out.
std::vector<std::string> DefaultCodeFileFolders();
// The first Folder + Name that names an existing file; empty when none does. Empty folders
// are skipped.
std::string FindCodeFile(const std::string& Name, const std::vector<std::string>& Folders);

class TDVelmarDefinition {
public:
    // Over DefaultCodeFileFolders().
    TDVelmarDefinition();
    // Loads the code file found in Folders. A missing file leaves Codes empty; a file that
    // cannot be read raises EInOutError and leaves Codes empty.
    explicit TDVelmarDefinition(const std::vector<std::string>& Folders);

    // A line of Codes is "[Codes]", ASCII case ignored.
    bool HasCodes;
    // The lines of the file, sorted without regard to ASCII case (lines equal but for case
    // keep their file order).
    std::vector<std::string> Codes;
};

extern TProcessInstance<TDVelmarDefinition> VelmarDefinition;

// Creates VelmarDefinition. When the code file cannot be read, an empty definition takes its
// place and the error is raised again for the start-up record.
void InitializeKdVelmarDefinition();
void FinalizeKdVelmarDefinition();

}  // namespace vlk
