#pragma once
// Stands in for the host program's application object, as far as the library asks it: the
// command line, the main form, the setting that shows the main form at start, and ending the
// program. A library has no say over the program that loaded it, so nothing here shows or
// ends anything: what the library asks for is kept, and whoever wants to know reads it.

#include <optional>
#include <string>
#include <vector>

namespace vlk {

// The program's parameters after its own name, in order; none when they cannot be read.
std::vector<std::string> HostCommandLineParams();
// Replaces the parameters until called with none (tests).
void SetHostCommandLineParamsOverride(std::optional<std::vector<std::string>> Params);

// Whether the program has a main form that dialogs centre over; false unless a host says so.
bool HostHasMainForm() noexcept;
void SetHostHasMainForm(bool Value) noexcept;

// The program's setting that shows its main form at start; true until turned off.
bool HostShowMainForm() noexcept;
void SetHostShowMainForm(bool Value) noexcept;

// The program is asked to end. The request is only recorded: the library never ends its host.
void RequestHostTermination() noexcept;
bool HostTerminationRequested() noexcept;
void ClearHostTerminationRequest() noexcept;

// Works off the program's pending messages; there is no message queue, so nothing happens.
void ProcessHostMessages() noexcept;

}  // namespace vlk
