/*
 * Keeps one process-wide record of what a host program and the library tell each other: a replaced
 * parameter list, two main form flags and a request to end. The setters write that record and the
 * getters read it back; nothing in this code acts on a flag. Parameters come from the override
 * when one is set, else from the operating system, asked afresh at each call.
 */
#include "HostApplication.h"

#include "WholeFile.h"

#if defined(_WIN32)
#include "WindowsApi.h"
#include "WindowsText.h"

#include <shellapi.h>
#endif

#include <cstddef>

namespace vlk {

namespace {

struct THostState {
    // An engaged but empty list means a program without parameters; only a disengaged one falls
    // back to the process's own.
    std::optional<std::vector<std::string>> ParamsOverride;
    bool HasMainForm = false;
    bool ShowMainForm = true;
    bool TerminationRequested = false;
};

THostState& State()
{
    static THostState state;
    return state;
}

// The process's own arguments: NUL-terminated texts, the program's name first.
std::vector<std::string> ProcessParams()
{
    std::vector<std::string> params;
#if defined(__linux__)
    std::string content;
    std::string reason;
    if (!ReadWholeFile("/proc/self/cmdline", content, reason)) return params;
    std::size_t start = 0;
    bool first = true;
    while (start < content.size()) {
        std::size_t end = content.find('\0', start);
        if (end == std::string::npos) end = content.size();
        // The program's name is skipped by position. An empty argument is kept: "prog\0\0x\0"
        // gives "" and "x".
        if (!first) params.emplace_back(content, start, end - start);
        first = false;
        start = end + 1;
    }
#elif defined(_WIN32)
    int count = 0;
    // Needs a LocalFree once the texts are converted, since the array is allocated by the call.
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!args) return params;
    for (int i = 1; i < count; ++i) params.push_back(Utf8FromWide(args[i]));
    ::LocalFree(args);
#endif
    return params;
}

}  // namespace

std::vector<std::string> HostCommandLineParams()
{
    if (State().ParamsOverride) return *State().ParamsOverride;
    return ProcessParams();
}

void SetHostCommandLineParamsOverride(std::optional<std::vector<std::string>> Params)
{
    State().ParamsOverride = std::move(Params);
}

bool HostHasMainForm() noexcept { return State().HasMainForm; }

void SetHostHasMainForm(bool Value) noexcept { State().HasMainForm = Value; }

bool HostShowMainForm() noexcept { return State().ShowMainForm; }

void SetHostShowMainForm(bool Value) noexcept { State().ShowMainForm = Value; }

void RequestHostTermination() noexcept { State().TerminationRequested = true; }

bool HostTerminationRequested() noexcept { return State().TerminationRequested; }

void ClearHostTerminationRequest() noexcept { State().TerminationRequested = false; }

void ProcessHostMessages() noexcept {}

}  // namespace vlk
