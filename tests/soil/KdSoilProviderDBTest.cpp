/*
 * Tests the provider that reads soils from an Access database and finds them by name. A test
 * writes a small database into a test folder, sets DatabaseName and calls Load, which opens the
 * file, fills the soil list and closes the connection again; lookups then use that list. Other
 * tests cover files that cannot be opened, where the type of the error and its message tell the
 * causes apart. The fixture sets up the shared parameters and soil definition for the suite.
 */
#include "KdSoilProviderDB.h"
#include "FirebirdAvailable.h"

#include "FileSystem.h"
#include "KdSoil.h"
#include "KdSoilDataModule.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "SoilDatabaseFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

class SoilProviderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitializeKdSoilParameters();
        InitializeKdSoilDefinition();
    }
    static void TearDownTestSuite()
    {
        // Taken down in the reverse order of the set-up: the definition first, then the
        // parameters.
        FinalizeKdSoilDefinition();
        FinalizeKdSoilParameters();
    }

    // Three soils: Klei, Zand, Veen.
    std::string ThreeSoils(const std::string& Base = "soils")
    {
        TSoilDbRows rows;
        rows.Materials = {{1, "Klei", 2}, {2, "Zand", 1}, {3, "Veen", 3}};
        rows.ParameterNames = {{"SoilGamDry", 1}, {"SoilPhi", 2}};
        // A row holds material number, parameter number and value: {1, 2, 22.5} gives Klei a
        // SoilPhi of 22.5. Zand has no SoilGamDry and Veen has no values, which lets a test see
        // what a soil holds when the database gives nothing.
        rows.Values = {{1, 1, 17}, {1, 2, 22.5}, {2, 2, 32}};
        // No separator is added here, so the folder path must already end in one.
        const std::string file = Folder.Path() + Base + ".mdb";
        WriteSoilDbMdb(file, rows);
        return file;
    }

    TTestFolder Folder;
};

// The base class works without a database or soil definition: Load succeeds, and a lookup gives
// null instead of raising.
TEST(SoilProviderBase, HasNoSoils)
{
    TDSoilProviderBase provider;
    provider.Load();
    EXPECT_EQ(provider.GetSoilCount(), 0);
    EXPECT_EQ(provider.GetSoilByName("Klei"), nullptr);
}

TEST_F(SoilProviderTest, FindsTheSoilsOfADatabaseWithoutRegardToCase)
{
    TDSoilProviderDB provider;
    EXPECT_EQ(provider.GetSoilCount(), 0);
    EXPECT_EQ(provider.GetSoilByName("Klei"), nullptr);

    // Setting the name reads nothing yet; the soils appear with Load.
    provider.DatabaseName = ThreeSoils();
    provider.Load();
    EXPECT_EQ(provider.GetSoilCount(), 3);
    const TDSoil* klei = provider.GetSoilByName("KLEI");
    ASSERT_NE(klei, nullptr);
    EXPECT_EQ(klei->Name(), "Klei");
    EXPECT_EQ(klei->Number, 1);
    EXPECT_EQ(klei->SoilGamDry, 17.0);
    EXPECT_EQ(klei->SoilPhi, 22.5);
    EXPECT_EQ(klei->SoilDefinition, CurrentSoilDefinition.get());
    ASSERT_NE(provider.GetSoilByName("zand"), nullptr);
    EXPECT_EQ(provider.GetSoilByName("zand")->SoilPhi, 32.0);
    // Veen has no value rows, so it keeps what a new TDSoil starts with.
    EXPECT_EQ(provider.GetSoilByName("veen")->SoilGamDry, TDSoil().SoilGamDry);
    // Case is ignored but blanks are not trimmed.
    EXPECT_EQ(provider.GetSoilByName(" Klei "), nullptr);
    EXPECT_EQ(provider.GetSoilByName(""), nullptr);
    EXPECT_EQ(provider.GetSoilByName("Leem"), nullptr);
    // Read, then closed again.
    EXPECT_FALSE(provider.DataModule().Connection().GetConnected());
}

// Takes one provider through three databases; soils of the previous one must not linger.
TEST_F(SoilProviderTest, ASecondLoadReplacesTheSoils)
{
    TDSoilProviderDB provider;
    provider.DatabaseName = ThreeSoils();
    provider.Load();
    TSoilDbRows rows;
    rows.Materials = {{7, "Leem", 1}};
    WriteSoilDbMdb(Folder.Path() + "other.mdb", rows);
    provider.DatabaseName = Folder.Path() + "other.mdb";
    provider.Load();
    EXPECT_EQ(provider.GetSoilCount(), 1);
    EXPECT_EQ(provider.GetSoilByName("Klei"), nullptr);
    ASSERT_NE(provider.GetSoilByName("leem"), nullptr);
    // The number comes from the database row, not from the position in the list.
    EXPECT_EQ(provider.GetSoilByName("leem")->Number, 7);

    provider.DatabaseName = Folder.Path() + "empty.mdb";
    WriteSoilDbMdb(provider.DatabaseName, TSoilDbRows{});
    // A database without materials is no error: the load succeeds and the old soil is gone.
    provider.Load();
    EXPECT_EQ(provider.GetSoilCount(), 0);
    EXPECT_EQ(provider.GetSoilByName("leem"), nullptr);
}

TEST_F(SoilProviderTest, EveryFileIsOpenedAsAnAccessDatabase)
{
    // Has to come before the Firebird file is created below.
    VLK_SKIP_WITHOUT_FIREBIRD();
    // A Firebird database too: its extension does not count.
    const std::string firebird = Folder.Path() + "soils.fdb";
    CreateEmptyFirebird(firebird);
    PutFile(Folder.Path() + "soils.gdb", "no database at all");
    for (const std::string& file : {firebird, Folder.Path() + "soils.gdb"}) {
        SCOPED_TRACE(file);
        TDSoilProviderDB provider;
        provider.DatabaseName = file;
        const std::string message = MessageOf<EDataModuleError>([&] { provider.Load(); });
        // Searches within the message, because other text may surround this line.
        EXPECT_NE(message.find("  InitSQLConnection: \"" + file + "\" is not an Access database"),
                  std::string::npos)
            << message;
        EXPECT_EQ(provider.GetSoilCount(), 0);
        // The failed open must leave the kind as Access, even for the real Firebird file.
        EXPECT_EQ(provider.DataModule().DatabaseKind, TDatabaseKind::Access);
    }
}

TEST_F(SoilProviderTest, AMissingFileFailsAtTheConnection)
{
    TDSoilProviderDB provider;
    provider.DatabaseName = Folder.Path() + "missing.mdb";
    const std::string message = MessageOf<EDataModuleError>([&] { provider.Load(); });
    EXPECT_NE(message.find("  InitSQLConnection: Could not find file '" + provider.DatabaseName + "'."),
              std::string::npos)
        << message;
    // The failure must not leave the connection open.
    EXPECT_FALSE(provider.DataModule().Connection().GetConnected());
}

TEST_F(SoilProviderTest, NoDatabaseNameCannotBeOpened)
{
    TDSoilProviderDB provider;
    // Written out instead of using MessageOf because the type matters as well: an empty name has
    // to raise a general Exception. Handlers are tried in order, so the data module's error is
    // caught first and reported as a failure.
    try {
        provider.Load();
        ADD_FAILURE() << "nothing raised";
    } catch (const EDataModuleError& e) {
        ADD_FAILURE() << "the data module's error: " << e.Message();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot open database \"\"");
    }
    EXPECT_EQ(provider.GetSoilCount(), 0);
}

TEST_F(SoilProviderTest, ProvidersShareTheSlopeStabilityKeysAndLeaveNoFolderBehind)
{
    std::string folder;
    {
        TDSoilProviderDB first;
        TDSoilProviderDB second;
        EXPECT_EQ(CurrentSoilDefinition->Keys().size(), 86u);
        EXPECT_TRUE(CurrentSoilDefinition->HasKey("SoilPhi"));
        EXPECT_EQ(first.SoilList().SoilDefinition, CurrentSoilDefinition.get());
        // Copied to the outer string, because the provider is gone when the folder is checked.
        folder = second.DataModule().TempFolder();
        second.DatabaseName = Folder.Path() + "missing.mdb";
        EXPECT_THROW(second.Load(), EDataModuleError);
        // The log of the failed load can be read as long as the provider lives.
        EXPECT_TRUE(FileExists(second.DataModule().LogFileName()));
    }
    // Both providers are destroyed at the end of the block, and the folder must go with them even
    // after a failed load.
    EXPECT_FALSE(DirectoryExists(folder));
}

}  // namespace
