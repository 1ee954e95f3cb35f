/*
 * Passes each call to the dynamic loader and turns a failed load into a reason.
 */
#include "DynamicLibrary.h"

#include <dlfcn.h>

namespace vlk {

void* LoadDynamicLibrary(const std::string& Name, std::string& Reason)
{
    // RTLD_NOW makes unresolved symbols fail here, not at a later call.
    void* handle = ::dlopen(Name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        Reason = why ? why : "unknown reason";
    }
    return handle;
}

void* DynamicLibrarySymbol(void* Library, const char* Name) { return ::dlsym(Library, Name); }

void FreeDynamicLibrary(void* Library) { ::dlclose(Library); }

}  // namespace vlk
