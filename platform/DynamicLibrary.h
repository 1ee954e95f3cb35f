#pragma once
// Libraries loaded at run time (the database clients), by the system's own search.

#include <string>

namespace vlk {

// The loaded library, or none with the system's reason.
void* LoadDynamicLibrary(const std::string& Name, std::string& Reason);
// The address of an exported function; none when the library lacks it.
void* DynamicLibrarySymbol(void* Library, const char* Name);
void FreeDynamicLibrary(void* Library);

}  // namespace vlk
