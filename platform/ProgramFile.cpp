/*
 * Answers with the override when one is set, else on Linux with the target of /proc/self/exe, and
 * elsewhere with an empty text.
 */
#include "ProgramFile.h"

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
    // The error code form reports a failure without throwing.
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::string();
    return path.string();
#else
    return std::string();
#endif
}

}  // namespace vlk
