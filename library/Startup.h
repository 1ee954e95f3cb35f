#pragma once
// The one start-up list of the library's process-wide instances.

#include <span>
#include <string>
#include <vector>

namespace vlk {

struct TStartupStep {
    void (*Initialize)();
    void (*Finalize)();
    // The library does without what the step makes (data files that nothing on the conversion's
    // path reads): a failure of it is recorded among the faults and start-up goes on. The step
    // counts as started, so its Finalize runs.
    bool Tolerant = false;
};

// Runs steps in order and undoes them in reverse. A failing step does not raise: its message
// is kept, the steps after it do not run, and those before it stay until Stop. A tolerant
// step's failure only joins Faults.
class TStartupList {
public:
    explicit TStartupList(std::span<const TStartupStep> Steps) : FSteps(Steps) {}

    void Start();
    void Stop();
    const std::string& Error() const { return FError; }
    const std::vector<std::string>& Faults() const { return FFaults; }

private:
    std::span<const TStartupStep> FSteps;
    std::size_t FStarted = 0;
    std::string FError;
    std::vector<std::string> FFaults;
};

// The library's own list, in dependency order.
void Startup();
void Shutdown();
// The message of a failed start-up; empty when it went well.
const std::string& StartupError();
// Tests only: Startup runs these steps from now on in place of the library's own, which an
// empty list puts back. Whatever was started is stopped first.
void ReplaceStartupSteps(std::span<const TStartupStep> Steps);
// The messages of the tolerant steps that failed, in start-up order.
const std::vector<std::string>& StartupFaults();

}  // namespace vlk
