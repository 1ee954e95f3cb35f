#include "ProgramFile.h"

#if defined(_WIN32)
#include "WindowsApi.h"
#include "WindowsText.h"
#endif

#include <system_error>
#include <filesystem>

namespace vlk {

namespace {

std::string& Override()
{
    static std::string path;
    return path;
}

}  // namespace

void SetProgramFilePathOverride(std::string Path) { Override() = std::move(Path); }

std::string ProgramFilePath()
{
    if (!Override().empty()) return Override();
#if defined(__linux__)
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::string();
    return path.string();
#elif defined(_WIN32)
    std::wstring name(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::string();
        if (length < name.size()) return Utf8FromWide(std::wstring_view(name.data(), length));
        name.resize(name.size() * 2);
    }
    return std::string();
#else
    return std::string();
#endif
}

}  // namespace vlk
