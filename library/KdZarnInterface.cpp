#include "KdZarnInterface.h"

#include "KdDllUtils.h"
#include "KdDllVersionInfo.h"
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
    info->cbSize = sizeof(VorqLerkSlopeWDllVersionInfo);
    info->dwPlatformID = 1;
    try {
        const TDDllVersionInfo version(OwnDllName);
        info->dwMajorVersion = static_cast<std::uint32_t>(version.Major);
        info->dwMinorVersion = static_cast<std::uint32_t>(version.Minor);
        // The third number is not reported.
        info->dwBuildNumber = static_cast<std::uint32_t>(version.Build);
        info->dwPlatformID = static_cast<std::uint32_t>(version.PlatformID);
    } catch (...) {
        info->dwMajorVersion = info->dwMinorVersion = info->dwBuildNumber = 0;
        return ResultInvalidArgument;
    }
    return ResultSuccess;
}

}  // extern "C"
