// The exports driven from inside the library, where tests can put a version record, a start-up
// list or a conversion of their own in place of the library's.
#include "KdDllUtils.h"
#include "KdZarnInterface.h"
#include "RunTime.h"
#include "Startup.h"
#include "VorqLerkSlopeW.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

using namespace vlk;

namespace {

// Both replacements hold for the whole process, so tests that swap the module record or the
// start-up list rely on this fixture to undo it. TearDown also runs after a fatal assertion, so a
// failed test does not pass its replacement on to the next.
class ExportsSeam : public ::testing::Test {
protected:
    void TearDown() override
    {
        RestoreOwnModuleRecord();
        ReplaceStartupSteps({});
    }
};

struct TVersionCase {
    const char* FileVersion;  // none: the record has no such text
    std::uint32_t Major, Minor, Build;
};

TEST_F(ExportsSeam, DllGetVersionReportsTheFirstSecondAndFourthNumber)
{
    const TVersionCase cases[] = {
        {"4.3.2.1", 4, 3, 1}, {"10.20.30.40", 10, 20, 40}, {"2.7", 2, 7, 0},
        {"9", 9, 0, 0},       {nullptr, 0, 0, 0},
    };
    for (const TVersionCase& c : cases) {
        SCOPED_TRACE(c.FileVersion ? c.FileVersion : "(no FileVersion)");
        TVersionRecord record;
        record.Texts.push_back({"ProductName", "VorqLerkSlopeW"});
        if (c.FileVersion) record.Texts.push_back({"FileVersion", c.FileVersion});
        ReplaceOwnModuleRecord(&record);
        // A field that the call leaves unwritten keeps its 7 and fails the checks; only the minor
        // number of "2.7" would match by chance.
        VorqLerkSlopeWDllVersionInfo info{7, 7, 7, 7, 7};
        EXPECT_EQ(DllGetVersion(&info), 0);
        EXPECT_EQ(info.cbSize, 20u);
        EXPECT_EQ(info.dwMajorVersion, c.Major);
        EXPECT_EQ(info.dwMinorVersion, c.Minor);
        EXPECT_EQ(info.dwBuildNumber, c.Build);
        EXPECT_EQ(info.dwPlatformID, 1u);
    }
}

TEST_F(ExportsSeam, DllGetVersionWithoutItsOwnModuleIsAGeneralFailure)
{
    ReplaceOwnModuleRecord(nullptr);
    VorqLerkSlopeWDllVersionInfo info{0, 7, 7, 7, 7};
    // The structure is filled in even on failure: the size and platform are set and the 7s become
    // 0. The cast allows a comparison with the unsigned form of the code.
    EXPECT_EQ(static_cast<std::uint32_t>(DllGetVersion(&info)), 0x80004005u);
    EXPECT_EQ(info.cbSize, 20u);
    EXPECT_EQ(info.dwMajorVersion, 0u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwBuildNumber, 0u);
    EXPECT_EQ(info.dwPlatformID, 1u);
    // A null structure is still the caller's fault.
    EXPECT_EQ(static_cast<std::uint32_t>(DllGetVersion(nullptr)), 0x80070057u);
}

std::string Trace;
void InitA() { Trace += "+A"; }
void FinalA() { Trace += "-A"; }
void InitFails() { throw Exception("The language file cannot be read."); }
void InitFailsSilently() { throw 42; }
void FinalNever() { Trace += "-X"; }

TEST_F(ExportsSeam, AfterAFailedStartUpEveryCallAnswersSixWithItsMessage)
{
    struct TCase {
        TStartupStep Failing;
        const char* Message;
    };
    const TCase cases[] = {
        {{InitFails, FinalNever}, "The language file cannot be read."},
        {{InitFailsSilently, FinalNever}, "The library could not be started."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // InitA succeeds first, so there is one finished step to undo; "+A-A" then shows that the
        // failed step's own finalizer did not run.
        const TStartupStep steps[] = {{InitA, FinalA}, c.Failing};
        ReplaceStartupSteps(steps);
        Trace.clear();
        Startup();
        ASSERT_EQ(StartupError(), c.Message);
        // A start-up failure wins over whatever is wrong with the input. The cast gives the list
        // one element type, which a bare nullptr would keep from being deduced.
        for (const char* input : {"<LerkTralkDoc/>", "", static_cast<const char*>(nullptr)}) {
            EXPECT_EQ(CreateSlopeWProject(input), 6);
            EXPECT_STREQ(GetErrorMessage(), c.Message);
        }
        // The other exports do not depend on the start-up.
        EXPECT_STREQ(GetDescription(), "Lerk SlopeW DLL");
        VorqLerkSlopeWDllVersionInfo info{};
        EXPECT_EQ(DllGetVersion(&info), 0);
        Shutdown();
        EXPECT_EQ(Trace, "+A-A");
    }
}

TEST_F(ExportsSeam, AFailureWithoutATextStillLeavesAMessage)
{
    constexpr const char* Fixed = "The conversion failed with an error that carries no message.";
    using TBody = void (*)(const char*);
    // A thrown int has no text at all, the other two have an empty one. The lambdas capture
    // nothing, so they convert to the plain function pointer TBody.
    const TBody silentFailures[] = {
        [](const char*) { throw 42; },
        [](const char*) { throw std::runtime_error(""); },
        [](const char*) { throw Exception(""); },
    };
    for (TBody body : silentFailures) {
        EXPECT_EQ(RunConversionCall("<LerkTralkDoc/>", body), 6);
        EXPECT_STREQ(GetErrorMessage(), Fixed);
    }
    EXPECT_EQ(RunConversionCall("<LerkTralkDoc/>", [](const char*) { throw Exception("Disk full"); }), 6);
    EXPECT_STREQ(GetErrorMessage(), "Disk full");
    // A call that succeeds leaves no message behind.
    EXPECT_EQ(RunConversionCall("<LerkTralkDoc/>", [](const char*) {}), 0);
    EXPECT_STREQ(GetErrorMessage(), "");
}

}  // namespace
