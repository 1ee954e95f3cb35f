#pragma once
// The file of the running program (the host executable, not this library).

#include <string>

namespace vlk {

// Full path of the running program's executable file; empty when it cannot be found.
std::string ProgramFilePath();

// Replaces the path until called again with an empty text (tests).
void SetProgramFilePathOverride(std::string Path);

}  // namespace vlk
