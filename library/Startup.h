#pragma once
// The one start-up list of the library's process-wide instances.

#include <span>
#include <string>

struct TStartupStep {
    void (*Initialize)();
    void (*Finalize)();
};

// Runs steps in order and undoes them in reverse. A failing step does not raise: its message
// is kept, the steps after it do not run, and those before it stay until Stop.
class TStartupList {
public:
    explicit TStartupList(std::span<const TStartupStep> steps) : FSteps(steps) {}

    void Start();
    void Stop();
    const std::string& Error() const { return FError; }

private:
    std::span<const TStartupStep> FSteps;
    std::size_t FStarted = 0;
    std::string FError;
};

// The library's own list, in dependency order.
void Startup();
void Shutdown();
// The message of a failed start-up; empty when it went well.
const std::string& StartupError();
// Tests only: Startup runs these steps from now on in place of the library's own, which an
// empty list puts back. Whatever was started is stopped first.
void ReplaceStartupSteps(std::span<const TStartupStep> steps);
