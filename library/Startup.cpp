#include "Startup.h"

#include "KdVersionInfo.h"

#include <exception>

namespace {

constexpr char StartupFailed[] = "The library could not be started.";

// Dependency order: the foundation first. Later units add their steps in their place.
constexpr TStartupStep LibrarySteps[] = {
    {InitializeKdVersionInfo, FinalizeKdVersionInfo},
};

TStartupList& LibraryList()
{
    static TStartupList list(LibrarySteps);
    return list;
}

}  // namespace

void TStartupList::Start()
{
    FError.clear();
    try {
        while (FStarted < FSteps.size()) {
            FSteps[FStarted].Initialize();
            ++FStarted;
        }
    } catch (const std::exception& e) {
        FError = e.what();
        if (FError.empty()) FError = StartupFailed;
    } catch (...) {
        FError = StartupFailed;
    }
}

void TStartupList::Stop()
{
    while (FStarted > 0) {
        --FStarted;
        try {
            FSteps[FStarted].Finalize();
        } catch (...) {
            // Unloading goes on whatever one unit does.
        }
    }
}

void Startup() { LibraryList().Start(); }

void Shutdown() { LibraryList().Stop(); }

const std::string& StartupError() { return LibraryList().Error(); }
