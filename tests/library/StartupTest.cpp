#include "Startup.h"

#include "RunTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Trace;

void InitA() { Trace += "+A"; }
void FinalA() { Trace += "-A"; }
void InitB() { Trace += "+B"; }
void FinalB() { Trace += "-B"; }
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
    const TStartupStep steps[] = {{InitA, FinalA}, {InitB, FinalThrows}};
    TStartupList list(steps);
    Trace.clear();
    list.Start();
    EXPECT_NO_THROW(list.Stop());
    EXPECT_EQ(Trace, "+A+B-A");
}

TEST(StartupList, StopTwiceUndoesOnce)
{
    const TStartupStep steps[] = {{InitA, FinalA}};
    TStartupList list(steps);
    Trace.clear();
    list.Start();
    list.Stop();
    list.Stop();
    EXPECT_EQ(Trace, "+A-A");
}

}  // namespace

#include "KdFileVersion.h"
#include "KdGeometry.h"
#include "KdLanguageRepository.h"
#include "KdProgramSettings.h"
#include "KdShapeList.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "KdStrings.h"
#include "KdVersionInfo.h"
#include "KdZarnGlobals.h"

namespace {

TEST(LibraryStartup, CreatesEveryInstanceAndFreesThemAgain)
{
    Startup();
    EXPECT_EQ(StartupError(), "");
    EXPECT_TRUE(VersionInfo);
    EXPECT_TRUE(LanguageRepository);
    EXPECT_EQ(SoilParameters->Count(), 282);
    EXPECT_TRUE(FileVersionData);
    EXPECT_TRUE(ProgramSettings);
    EXPECT_EQ(InterfaceLanguageIndex, 1);
    EXPECT_EQ(OutputLanguageIndex, 1);
    EXPECT_TRUE(CurrentSoilDefinition);
    EXPECT_TRUE(ShapeList);
    EXPECT_TRUE(GlobalSoilList);
    EXPECT_TRUE(GeometryInstance);
    EXPECT_TRUE(ZarnGlobals);
    Shutdown();
    EXPECT_FALSE(VersionInfo);
    EXPECT_FALSE(LanguageRepository);
    EXPECT_FALSE(SoilParameters);
    EXPECT_FALSE(GlobalSoilList);
    EXPECT_FALSE(GeometryInstance);
    EXPECT_FALSE(ZarnGlobals);
}

}  // namespace
