/*
 * Loads libraries through the wide Windows calls, converting the UTF-8 name first; a name that
 * does not convert fails before the system is asked.
 */
#include "WindowsApi.h"

#include "DynamicLibrary.h"
#include "WindowsText.h"

namespace vlk {

void* LoadDynamicLibrary(const std::string& Name, std::string& Reason)
{
    const std::optional<std::wstring> wide = WideFromUtf8(Name);
    if (!wide) {
        Reason = WindowsErrorReason(ERROR_NO_UNICODE_TRANSLATION);
        return nullptr;
    }
    // No dialog of the system's when the library or one it needs is missing.
    const UINT mode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = ::LoadLibraryW(wide->c_str());
    // Taken before the error mode is restored, since that call may overwrite the thread's last
    // error. It is used only when no module came back.
    const DWORD error = ::GetLastError();
    ::SetErrorMode(mode);
    if (!module) Reason = WindowsErrorReason(error);
    return reinterpret_cast<void*>(module);
}

void* DynamicLibrarySymbol(void* Library, const char* Name)
{
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(Library), Name));
}

void FreeDynamicLibrary(void* Library) { ::FreeLibrary(static_cast<HMODULE>(Library)); }

}  // namespace vlk
