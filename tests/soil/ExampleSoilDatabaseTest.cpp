// The example soil database: made from its description by the fixture writer, and holding
// every soil that the example inputs name.
#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilParameters.h"
#include "KdSoilProviderDB.h"
#include "MdbWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

using namespace vlk;

namespace {

const std::string Examples = VLK_EXAMPLES;

// The parameters are initialised before the definition and torn down in reverse order. This
// happens once for the suite, so both tests share that global state and neither may finalise it.
class ExampleSoilDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitializeKdSoilParameters();
        InitializeKdSoilDefinition();
    }
    static void TearDownTestSuite()
    {
        FinalizeKdSoilDefinition();
        FinalizeKdSoilParameters();
    }
};

TEST_F(ExampleSoilDatabase, IsWhatTheFixtureWriterMakesOfItsDescription)
{
    std::vector<TMdbTable> tables;
    std::string reason;
    ASSERT_TRUE(ReadMdbDescription(FileBytes(Examples + "/soils.txt"), tables, reason)) << reason;
    std::string bytes;
    ASSERT_TRUE(MakeMdbFile(tables, bytes, reason)) << reason;
    // The comparison is byte for byte. It is wrapped in EXPECT_TRUE because EXPECT_EQ would print
    // both binary strings on a mismatch.
    EXPECT_TRUE(FileBytes(Examples + "/soils.mdb") == bytes)
        << "examples/soils.mdb is out of date: build/tools/make-mdb-fixture examples/soils.txt "
           "examples/soils.mdb";
}

TEST_F(ExampleSoilDatabase, HoldsEverySoilThatTheExampleInputsName)
{
    TDSoilProviderDB provider;
    provider.DatabaseName = Examples + "/soils.mdb";
    provider.Load();

    std::set<std::string> names;
    // The group captures what stands between the quotes, so SoilID="Sand" yields Sand.
    const std::regex soil(R"((?:SoilID|MaterialForDike)="([^"]*)\")");
    for (const auto& entry : std::filesystem::directory_iterator(Examples)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string text = FileBytes(entry.path().string());
        // The iterators point into text, so it has to be a named string that outlives the loop.
        // The set drops names that occur in several inputs.
        for (std::sregex_iterator m(text.begin(), text.end(), soil), end; m != end; ++m)
            names.insert((*m)[1]);
    }
    // The exact set also guards the loop below, which would pass without checking anything if the
    // pattern matched nothing. An example that names a new soil has to be added here.
    EXPECT_EQ(names, (std::set<std::string>{"Dike clay", "Peat", "Sand"}));
    for (const std::string& name : names) EXPECT_NE(provider.GetSoilByName(name), nullptr) << name;

    const TDSoil& sand = *provider.GetSoilByName("Sand");
    EXPECT_TRUE(sand.SoilIsAquifer);
    EXPECT_EQ(sand.SoilSoilType, 1);
    EXPECT_EQ(sand.SoilPhi, 32.5);
    const TDSoil& clay = *provider.GetSoilByName("Dike clay");
    EXPECT_FALSE(clay.SoilIsAquifer);
    EXPECT_EQ(clay.SoilSoilType, 3);
    EXPECT_EQ(clay.SoilGamWet, 18.0);
    EXPECT_EQ(clay.SoilCohesion, 7.5);
    EXPECT_EQ(provider.GetSoilByName("Peat")->SoilSoilType, 4);
}

}  // namespace
