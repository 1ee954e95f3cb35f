/*
 * Checks the start and stop of the library in two parts: first TStartupList with small steps that
 * write marks into a shared trace, then the library's own list through Startup and Shutdown,
 * judged by the global instances that appear and vanish. Start runs the initializers in order
 * until one fails, and Stop runs the finalizers of the started steps in reverse. A failure in a
 * tolerant step goes to the faults and does not end the start. The globals belong to the whole
 * process, so each library test shuts down what it started.
 */
#include "Startup.h"

#include "RunTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

std::string Trace;

void InitA() { Trace += "+A"; }
void FinalA() { Trace += "-A"; }
void InitB() { Trace += "+B"; }
void FinalB() { Trace += "-B"; }
// Throws before it leaves a mark, so in a trace only the finalizer paired with it can show whether
// the failed step was undone.
void InitFails() { throw Exception("The language file cannot be read."); }
void FinalNever() { Trace += "-X"; }
void InitC() { Trace += "+C"; }
void FinalC() { Trace += "-C"; }
void FinalThrows() { throw Exception("ignored"); }

TEST(StartupList, StartsInOrderAndStopsInReverse)
{
    const TStartupStep steps[] = {{InitA, FinalA}, {InitB, FinalB}, {InitC, FinalC}};
    TStartupList list(steps);
    Trace.clear();
    list.Start();
    list.Stop();
    EXPECT_EQ(Trace, "+A+B+C-C-B-A");
    EXPECT_TRUE(list.Error().empty());
}

TEST(StartupList, AFailureIsKeptAndOnlyStartedStepsAreUndone)
{
    // The failing step stands in the middle: A before it has to be undone, while C after it must
    // be neither started nor stopped.
    const TStartupStep steps[] = {{InitA, FinalA}, {InitFails, FinalNever}, {InitC, FinalC}};
    TStartupList list(steps);
    Trace.clear();
    EXPECT_NO_THROW(list.Start());
    EXPECT_EQ(list.Error(), "The language file cannot be read.");
    list.Stop();
    EXPECT_EQ(Trace, "+A-A");
}

TEST(StartupList, AFailingFinalizerDoesNotStopTheOthers)
{
    // The throwing finalizer belongs to the last step and so runs first, which leaves A's
    // finalizer still to come when it fails.
    const TStartupStep steps[] = {{InitA, FinalA}, {InitB, FinalThrows}};
    TStartupList list(steps);
    Trace.clear();
    list.Start();
    EXPECT_NO_THROW(list.Stop());
    EXPECT_EQ(Trace, "+A+B-A");
}

TEST(StartupList, ATolerantStepsFailureIsRecordedAndStartUpGoesOn)
{
    // The third value, true, makes the step tolerant. FinalB is paired with it so that "-B" in the
    // trace comes from the failed step.
    const TStartupStep steps[] = {{InitA, FinalA}, {InitFails, FinalB, true}, {InitC, FinalC}};
    TStartupList list(steps);
    Trace.clear();
    list.Start();
    EXPECT_EQ(list.Error(), "");
    EXPECT_EQ(list.Faults(), std::vector<std::string>{"The language file cannot be read."});
    list.Stop();
    // The failed step counts as started: what it left behind is freed.
    EXPECT_EQ(Trace, "+A+C-C-B-A");

    // A new start forgets the faults of the last one.
    const TStartupStep good[] = {{InitA, FinalA}};
    TStartupList again(good);
    again.Start();
    EXPECT_TRUE(again.Faults().empty());
}

TEST(StartupList, StopTwiceUndoesOnce)
{
    const TStartupStep steps[] = {{InitA, FinalA}};
    TStartupList list(steps);
    Trace.clear();
    list.Start();
    list.Stop();
    // A second round of finalizers would make the trace "+A-A-A".
    list.Stop();
    EXPECT_EQ(Trace, "+A-A");
}

}  // namespace

#include "KdCPTClassification.h"
#include "KdFileVersion.h"
#include "KdGeometry.h"
#include "KdLanguageRepository.h"
#include "KdLoadDefinition.h"
#include "KdLoadParameters.h"
#include "KdProgramSettings.h"
#include "KdShapeList.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "KdStressCurveList.h"
#include "KdStrings.h"
#include "KdVelmarDefinition.h"
#include "KdVersionInfo.h"
#include "KdZarnGlobals.h"
#include "KdGeneticAlgorithmParameters.h"
#include "KdGeometrySettings.h"
#include "KdProjectSettings.h"
#include "KqCalculationSettings.h"
#include "KqGeometrySettings.h"
#include "KqPLLineList.h"
#include "KqParameters.h"
#include "ProgramFile.h"
#include "TestSupport.h"
#include "XmlNodes.h"

namespace {

TEST(LibraryStartup, CreatesTheSettingsAndTheSlopeStabilitySetsAndFreesThemAgain)
{
    Startup();
    EXPECT_EQ(StartupError(), "");
    EXPECT_TRUE(GeometrySettings);
    EXPECT_TRUE(ProjectSettings);
    // A fatal check, because the next line dereferences the pointer. The counts are exact, so
    // adding a parameter to a set means changing them here.
    ASSERT_TRUE(GeneticAlgorithmParameters);
    EXPECT_EQ(GeneticAlgorithmParameters->Count(), 11);
    ASSERT_TRUE(TqParameters);
    EXPECT_EQ(TqParameters->Count(), 78);
    EXPECT_TRUE(TqPLLineList);
    EXPECT_TRUE(TqCalculationSettings);
    EXPECT_TRUE(TqGeometrySettings1 && TqGeometrySettings2 && TqGeometrySettings3 && TqGeometrySettings4);
    Shutdown();
    // Passes only if every pointer named is null again.
    EXPECT_FALSE(GeometrySettings || ProjectSettings || GeneticAlgorithmParameters || TqParameters);
    EXPECT_FALSE(TqPLLineList || TqCalculationSettings || TqGeometrySettings1 || TqGeometrySettings4);
}

TEST(LibraryStartup, CreatesEveryInstanceAndFreesThemAgain)
{
    TTestFolder temp;
    PutFile(temp.Path() + "TempGef.$$$", "left behind");
    {
        // The temp folder is redirected only while the library starts, which is when the leftover
        // file has to be found and deleted.
        const TEnvironmentGuard tmp(TempFolderVariable, temp.Path());
        Startup();
    }
    EXPECT_EQ(StartupError(), "");
    // An empty error is not enough, since tolerant steps report their failures only here.
    EXPECT_TRUE(StartupFaults().empty());
    EXPECT_FALSE(FileExists(temp.Path() + "TempGef.$$$"));
    EXPECT_TRUE(VersionInfo);
    EXPECT_TRUE(LanguageRepository);
    EXPECT_EQ(SoilParameters->Count(), 282);
    EXPECT_TRUE(FileVersionData);
    EXPECT_TRUE(ProgramSettings);
    EXPECT_EQ(InterfaceLanguageIndex, 1);
    EXPECT_EQ(OutputLanguageIndex, 1);
    EXPECT_TRUE(CurrentSoilDefinition);
    ASSERT_TRUE(GlobalStressCurveList);
    EXPECT_EQ(GlobalStressCurveList->Count(), 0);
    EXPECT_TRUE(ShapeList);
    ASSERT_TRUE(CPTClassification);
    EXPECT_EQ(CPTClassification->RuleSet(0).Count(), 14);
    EXPECT_TRUE(GlobalSoilList);
    EXPECT_TRUE(VelmarDefinition);
    EXPECT_EQ(LoadParameters->Count(), 11);
    EXPECT_TRUE(LoadDefinition);
    EXPECT_TRUE(GeometryInstance);
    EXPECT_TRUE(ZarnGlobals);
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
    Shutdown();
    // Start-up leaves the pool of spare blocks full; shutting down has to empty it, not just
    // refill it.
    EXPECT_EQ(XmlSpareBlocksFree(), 0u);
    EXPECT_FALSE(VersionInfo);
    EXPECT_FALSE(LanguageRepository);
    EXPECT_FALSE(SoilParameters);
    EXPECT_FALSE(GlobalSoilList);
    EXPECT_FALSE(GlobalStressCurveList);
    EXPECT_FALSE(CPTClassification);
    EXPECT_FALSE(VelmarDefinition);
    EXPECT_FALSE(LoadParameters);
    EXPECT_FALSE(LoadDefinition);
    EXPECT_FALSE(GeometryInstance);
    EXPECT_FALSE(ZarnGlobals);
}

TEST(LibraryStartup, AnUnreadableTableFileIsRecordedAndTheLibraryStarts)
{
    TTestFolder program;
    PutFile(program.Path() + "NEN6740Table1.dat",
            std::string(8, '\n') + std::string(26, '=') + "\nClay Clean Weak Psi 1 2\n");
    // Only the folder part matters: the table is looked for beside the program file, and no file
    // named "host" is created.
    SetProgramFilePathOverride(program.Path() + "host");
    Startup();
    SetProgramFilePathOverride("");
    EXPECT_EQ(StartupError(), "");
    EXPECT_EQ(StartupFaults(),
              std::vector<std::string>{"Error reading " + program.Path() +
                                       "NEN6740Table1.dat\r\nLine 1\r\nUnknown parameter: Psi"});
    ASSERT_TRUE(CPTClassification);
    // A table that fails leaves no rules behind, against 14 in the test above.
    EXPECT_EQ(CPTClassification->RuleSet(0).Count(), 0);
    EXPECT_FALSE(CPTClassification->TableLoaded);
    // The steps after it ran.
    EXPECT_TRUE(GlobalSoilList);
    EXPECT_TRUE(LoadParameters);
    EXPECT_TRUE(ZarnGlobals);
    Shutdown();
    // The step that failed is still undone, so its instance is freed with the others.
    EXPECT_FALSE(CPTClassification);
}

}  // namespace
