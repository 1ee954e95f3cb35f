/*
 * Brings up the library's units in a fixed order and takes them down in reverse. One counter,
 * FStarted, links the two directions: Start moves it up past each step that is done, and Stop
 * walks it back to zero. Loading the library triggers Startup, and each conversion call first
 * looks at StartupError and refuses to run when it holds a text. Tolerant steps never block a
 * conversion, as their messages go to a separate list.
 */
#include "Startup.h"

#include "AccessEngine.h"
#include "KdCPTClassification.h"
#include "KdCompanyData.h"
#include "KdDragDrop.h"
#include "KdFileVersion.h"
#include "KdGEFSupport.h"
#include "KdGeneticAlgorithmParameters.h"
#include "KdGeometry.h"
#include "KdGeometryParameters.h"
#include "KdGeometrySettings.h"
#include "KdGlobals.h"
#include "KdLanguageRepository.h"
#include "KdLoadDefinition.h"
#include "KdLoadParameters.h"
#include "KdProgramSettings.h"
#include "KdProjectSettings.h"
#include "KdSetUp.h"
#include "KdShapeList.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "KdStressCurveList.h"
#include "KdVelmarDefinition.h"
#include "KdVersionInfo.h"
#include "KdWinPrinter.h"
#include "KdWinUtils.h"
#include "KdZarnGlobals.h"
#include "KqCalculationSettings.h"
#include "KqGeometrySettings.h"
#include "KqPLLineList.h"
#include "KqParameters.h"
#include "Registry.h"
#include "XmlNodes.h"

#include <exception>

namespace vlk {

namespace {

constexpr char StartupFailed[] = "The library could not be started.";

// Dependency order: the foundation first, the SLOPE/W model last. Units that come later take
// their place in this order.
constexpr TStartupStep LibrarySteps[] = {
    // The soil database copies that conversions share.
    {InitializeAccessSnapshots, FinalizeAccessSnapshots},
    // The spare blocks of XML document trees.
    {InitializeXmlSpareBlocks, FinalizeXmlSpareBlocks},
    {InitializeKdVersionInfo, FinalizeKdVersionInfo},
    {InitializeKdLanguageRepository, FinalizeKdLanguageRepository},
    {InitializeKdSoilParameters, FinalizeKdSoilParameters},
    {InitializeKdFileVersion, FinalizeKdFileVersion},
    // The registry store that the settings below read.
    {InitializeRegistry, FinalizeRegistry},
    {InitializeKdGlobals, FinalizeKdGlobals},
    {InitializeKdProgramSettings, FinalizeKdProgramSettings},
    {InitializeKdCompanyData, FinalizeKdCompanyData},
    {InitializeKdGeometrySettings, FinalizeKdGeometrySettings},
    {InitializeKdSoilDefinition, FinalizeKdSoilDefinition},
    {InitializeKdStressCurveList, FinalizeKdStressCurveList},
    {InitializeKdWinPrinter, FinalizeKdWinPrinter},
    {InitializeKdWinUtils, FinalizeKdWinUtils},
    {InitializeKdSetUp, FinalizeKdSetUp},
    {InitializeKdGEFSupport, FinalizeKdGEFSupport},
    {InitializeKdShapeList, FinalizeKdShapeList},
    {InitializeKdDragDrop, FinalizeKdDragDrop},
    // Reads the NEN 6740 table file and the registry; nothing on the conversion's path needs it.
    {InitializeKdCPTClassification, FinalizeKdCPTClassification, true},
    {InitializeKdSoilList, FinalizeKdSoilList},
    {InitializeKdGeometryParameters, FinalizeKdGeometryParameters},
    {InitializeKdProjectSettings, FinalizeKdProjectSettings},
    {InitializeKdGeometry, FinalizeKdGeometry},
    {InitializeKdGeneticAlgorithmParameters, FinalizeKdGeneticAlgorithmParameters},
    {InitializeKqParameters, FinalizeKqParameters},
    {InitializeKqPLLineList, FinalizeKqPLLineList},
    {InitializeKqCalculationSettings, FinalizeKqCalculationSettings},
    {InitializeKqGeometrySettings, FinalizeKqGeometrySettings},
    // Reads the code-list file; nothing on the conversion's path needs it.
    {InitializeKdVelmarDefinition, FinalizeKdVelmarDefinition, true},
    {InitializeKdLoadParameters, FinalizeKdLoadParameters},
    {InitializeKdLoadDefinition, FinalizeKdLoadDefinition},
    {InitializeKdZarnGlobals, FinalizeKdZarnGlobals},
};

// Built on first use, because Startup is called from a static constructor in another source file,
// when a namespace-level list might not exist yet. As that first use falls inside the constructor,
// the list is also destroyed only after the matching destructor has called Shutdown.
TStartupList& LibraryList()
{
    static TStartupList list(LibrarySteps);
    return list;
}

}  // namespace

namespace {

// The message of the exception being handled.
std::string CurrentMessage()
{
    std::string message;
    try {
        // Rethrows the exception in flight to find its type, so this may be called only from
        // within a catch block; elsewhere it would terminate the process.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {}
    // Never empty, because an empty error text is how callers recognise a good start.
    return message.empty() ? std::string(StartupFailed) : message;
}

}  // namespace

// Continues at FStarted and not at the first step: after a full start a second call runs nothing,
// and after a failure it tries the failed step again. If the third step fails, FStarted stays 2,
// and Stop undoes the second step and then the first.
void TStartupList::Start()
{
    FError.clear();
    FFaults.clear();
    while (FStarted < FSteps.size()) {
        const TStartupStep& step = FSteps[FStarted];
        try {
            step.Initialize();
        } catch (...) {
            if (!step.Tolerant) {
                FError = CurrentMessage();
                return;
            }
            FFaults.push_back(CurrentMessage());
        }
        // Reached after a tolerated failure too, which is why that step is finalised as well.
        ++FStarted;
    }
}

void TStartupList::Stop()
{
    while (FStarted > 0) {
        // Lowered before the call, so a Finalize that throws is not run again and the loop still
        // ends.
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

void ReplaceStartupSteps(std::span<const TStartupStep> Steps)
{
    // Has to come before the assignment, which sets the count back to zero and with it forgets
    // what needs undoing. The new steps do not run until Startup is called, and their array must
    // outlive the list, which keeps only a view of it.
    LibraryList().Stop();
    LibraryList() = TStartupList(Steps.empty() ? std::span<const TStartupStep>(LibrarySteps) : Steps);
}
const std::vector<std::string>& StartupFaults() { return LibraryList().Faults(); }

}  // namespace vlk
