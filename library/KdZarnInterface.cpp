#include "KdZarnInterface.h"

#include "KdDllUtils.h"
#include "KdDllVersionInfo.h"
#include "KdZarnCalculationContainer.h"
#include "Startup.h"
#include "VorqLerkSlopeW.h"

#include <cstdint>
#include <exception>
#include <string>

namespace vlk {

TProcessInstance<std::string> LastErrorMessage;

void FinalizeKdZarnInterface() { LastErrorMessage.Free(); }

namespace {

constexpr std::int32_t ResultSuccess = 0;
constexpr std::int32_t ResultFailure = 6;
// E_INVALIDARG, the platform's answer to a bad argument.
constexpr std::int32_t ResultInvalidArgument = static_cast<std::int32_t>(0x80070057u);
// E_FAIL, the platform's answer to a failure that is not the caller's.
constexpr std::int32_t ResultGeneralFailure = static_cast<std::int32_t>(0x80004005u);

// A failed call always leaves a text, also when what failed carried none.
constexpr char UnknownFailure[] = "The conversion failed with an error that carries no message.";

constexpr char Description[] = "Lerk SlopeW DLL";

// Keeps the message of a failed call; out of memory, it keeps none rather than raise.
void KeepMessage(const char* Message) noexcept
{
    try {
        if (!LastErrorMessage) LastErrorMessage.Create();
        *LastErrorMessage = Message;
    } catch (...) {
        if (LastErrorMessage) LastErrorMessage->clear();
    }
}

void ExecuteContainer(const char* Input)
{
    TDZarnCalculationContainer container;
    container.Execute(Input);
}

}  // namespace

std::int32_t RunConversionCall(const char* Input, void (*Body)(const char*)) noexcept
{
    std::int32_t result = ResultSuccess;
    try {
        if (LastErrorMessage) LastErrorMessage->clear();
        if (!StartupError().empty()) {
            KeepMessage(StartupError().c_str());
            return ResultFailure;
        }
        Body(Input);
    } catch (const std::exception& e) {
        result = ResultFailure;
        KeepMessage(*e.what() != '\0' ? e.what() : UnknownFailure);
    } catch (...) {
        result = ResultFailure;
        KeepMessage(UnknownFailure);
    }
    return result;
}

}  // namespace vlk

using namespace vlk;

extern "C" {

VORQLERKSLOPEW_API std::int32_t VORQLERKSLOPEW_CALL CreateSlopeWProject(const char* Input)
{
    return RunConversionCall(Input, ExecuteContainer);
}

VORQLERKSLOPEW_API const char* VORQLERKSLOPEW_CALL GetErrorMessage(void)
{
    return LastErrorMessage ? LastErrorMessage->c_str() : "";
}

VORQLERKSLOPEW_API const char* VORQLERKSLOPEW_CALL GetDescription(void) { return Description; }

VORQLERKSLOPEW_API std::int32_t VORQLERKSLOPEW_CALL DllGetVersion(VorqLerkSlopeWDllVersionInfo* Info)
{
    if (!Info) return ResultInvalidArgument;
    Info->cbSize = sizeof(VorqLerkSlopeWDllVersionInfo);
    // The platform identifier is always 1, whatever the version record says.
    Info->dwPlatformID = 1;
    try {
        const TDDllVersionInfo version(OwnDllName);
        Info->dwMajorVersion = static_cast<std::uint32_t>(version.Major);
        Info->dwMinorVersion = static_cast<std::uint32_t>(version.Minor);
        // The third number is not reported.
        Info->dwBuildNumber = static_cast<std::uint32_t>(version.Build);
    } catch (...) {
        Info->dwMajorVersion = Info->dwMinorVersion = Info->dwBuildNumber = 0;
        return ResultGeneralFailure;
    }
    return ResultSuccess;
}

}  // extern "C"
