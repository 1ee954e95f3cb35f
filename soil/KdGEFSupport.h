#pragma once
// The part of the GEF (CPT file) support that the library carries: at start-up it removes the
// temporary file that an earlier session of the GEF reader may have left behind.

#include <string>

namespace vlk {

inline constexpr char GEFTempFileName[] = "TempGef.$$$";

// Deletes TempFolder + "TempGef.$$$" when it exists; a file that cannot be deleted stays,
// without error.
void RemoveGEFTempFile(const std::string& TempFolder);

// RemoveGEFTempFile over the user's temporary folder.
void InitializeKdGEFSupport();
void FinalizeKdGEFSupport();

}  // namespace vlk
