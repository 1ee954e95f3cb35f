#include "KdZarnInterface.h"

#include "KdVersionInfo.h"
#include "KdZarnCalculationContainer.h"
#include "Startup.h"
#include "VorqLerkSlopeW.h"

#include <cstdint>
#include <exception>
#include <string>

std::string LastErrorMessage;

namespace {

constexpr std::int32_t ResultSuccess = 0;
constexpr std::int32_t ResultFailure = 6;
// E_INVALIDARG, the platform's answer to a bad argument.
constexpr std::int32_t ResultInvalidArgument = static_cast<std::int32_t>(0x80070057u);

constexpr char Description[] = "Lerk SlopeW DLL";

// The numbers of a dotted version text; a missing or unreadable part is 0.
std::uint32_t VersionPart(const std::string& version, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = version.find('.', start);
        if (start == std::string::npos) return 0;
        ++start;
    }
    std::uint32_t value = 0;
    for (std::size_t i = start; i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(version[i] - '0');
        if (value > 0xFFFFu) return 0;
    }
    return value;
}

}  // namespace

extern "C" {

VORQLERKSLOPEW_API std::int32_t VORQLERKSLOPEW_CALL CreateSlopeWProject(const char* input)
{
    std::int32_t result = ResultSuccess;
    try {
        LastErrorMessage.clear();
        if (!StartupError().empty()) {
            LastErrorMessage = StartupError();
            return ResultFailure;
        }
        TDZarnCalculationContainer container;
        container.Execute(input);
    } catch (const std::exception& e) {
        result = ResultFailure;
        try {
            LastErrorMessage = e.what();
        } catch (...) {
            LastErrorMessage.clear();
        }
    } catch (...) {
        result = ResultFailure;
        LastErrorMessage.clear();
    }
    return result;
}

VORQLERKSLOPEW_API const char* VORQLERKSLOPEW_CALL GetErrorMessage(void) { return LastErrorMessage.c_str(); }

VORQLERKSLOPEW_API const char* VORQLERKSLOPEW_CALL GetDescription(void) { return Description; }

VORQLERKSLOPEW_API std::int32_t VORQLERKSLOPEW_CALL DllGetVersion(VorqLerkSlopeWDllVersionInfo* info)
{
    if (!info) return ResultInvalidArgument;
    try {
        info->cbSize = sizeof(VorqLerkSlopeWDllVersionInfo);
        std::string version;
        if (VersionInfo) version = VersionInfo->GetFileVersion();
        info->dwMajorVersion = VersionPart(version, 0);
        info->dwMinorVersion = VersionPart(version, 1);
        info->dwBuildNumber = VersionPart(version, 3);
        info->dwPlatformID = 1;
    } catch (...) {
        return ResultInvalidArgument;
    }
    return ResultSuccess;
}

}  // extern "C"
