#include "Startup.h"

#include "KdCompanyData.h"
#include "KdDragDrop.h"
#include "KdFileVersion.h"
#include "KdGeometry.h"
#include "KdGeometryParameters.h"
#include "KdGlobals.h"
#include "KdLanguageRepository.h"
#include "KdProgramSettings.h"
#include "KdSetUp.h"
#include "KdShapeList.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "KdVersionInfo.h"
#include "KdWinPrinter.h"
#include "KdWinUtils.h"
#include "KdZarnGlobals.h"
#include "Registry.h"

#include <exception>

namespace {

constexpr char StartupFailed[] = "The library could not be started.";

// Dependency order: the foundation first, the SLOPE/W model last. Units that come later take
// their place in this order.
constexpr TStartupStep LibrarySteps[] = {
    {InitializeKdVersionInfo, FinalizeKdVersionInfo},
    {InitializeKdLanguageRepository, FinalizeKdLanguageRepository},
    {InitializeKdSoilParameters, FinalizeKdSoilParameters},
    {InitializeKdFileVersion, FinalizeKdFileVersion},
    // The registry store that the settings below read.
    {InitializeRegistry, FinalizeRegistry},
    {InitializeKdGlobals, FinalizeKdGlobals},
    {InitializeKdProgramSettings, FinalizeKdProgramSettings},
    {InitializeKdCompanyData, FinalizeKdCompanyData},
    {InitializeKdSoilDefinition, FinalizeKdSoilDefinition},
    {InitializeKdWinPrinter, FinalizeKdWinPrinter},
    {InitializeKdWinUtils, FinalizeKdWinUtils},
    {InitializeKdSetUp, FinalizeKdSetUp},
    {InitializeKdShapeList, FinalizeKdShapeList},
    {InitializeKdDragDrop, FinalizeKdDragDrop},
    {InitializeKdSoilList, FinalizeKdSoilList},
    {InitializeKdGeometryParameters, FinalizeKdGeometryParameters},
    {InitializeKdGeometry, FinalizeKdGeometry},
    {InitializeKdZarnGlobals, FinalizeKdZarnGlobals},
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

void ReplaceStartupSteps(std::span<const TStartupStep> steps)
{
    LibraryList().Stop();
    LibraryList() = TStartupList(steps.empty() ? std::span<const TStartupStep>(LibrarySteps) : steps);
}
