/*
 * Tests how the folders, the company file name and the company texts follow from registry keys,
 * which a store reads from two ini files in a test folder: one for the machine, one for the user.
 * A test first writes the ini text, then opens a store on the folder and builds TDGlobals or
 * TDCompanyData on that store. The order matters, because the text has to be in place before the
 * store that must see it is opened. Inner blocks end the life of the globals object, since it
 * writes back when it goes, and the files are checked after that.
 */
#include "KdGlobals.h"

#include "TestSupport.h"
#include "KdCompanyData.h"
#include "KdVersionInfo.h"

#include <gtest/gtest.h>

#include <string>

using namespace vlk;

namespace {

class GlobalsTest : public ::testing::Test {
protected:
    std::string MachineFile() const { return Folder.Path() + "local-machine.ini"; }
    std::string UserFile() const { return Folder.Path() + "current-user.ini"; }
    // Opens a new store at each call. The caller must hold the result in a variable declared
    // before the globals object, so that the store outlives it and can still take what is written
    // back.
    std::unique_ptr<TRegistryStore> Store() const { return TRegistryStore::InFolder(Folder.Path()); }

    TTestFolder Folder;
    const TDVersionInfo Version{TVersionRecord{{{"ProductName", "Lerk"}, {"FileVersion", "3.2.1.0"}}}};
};

TEST_F(GlobalsTest, WithoutKeysTheFoldersAreEmpty)
{
    const auto store = Store();
    {
        const TDGlobals globals(*store, &Version);
        EXPECT_EQ(globals.InterbaseDataFolder(), "");
        EXPECT_EQ(globals.GetCommonFilesDirectory(), "");
        // The file name is joined to the empty folder with a slash, so "" gives
        // "/CompanyData.set".
        EXPECT_EQ(globals.CompanyDataFile(), "/CompanyData.set");
        EXPECT_FALSE(globals.ReadFromClientRegistry());
        EXPECT_EQ(globals.GetProgramName(), "Lerk");
    }
    // Writing back goes to the machine's keys, which are read-only: nothing reaches a file.
    EXPECT_FALSE(FileExists(UserFile()));
    EXPECT_FALSE(FileExists(MachineFile()));
}

TEST_F(GlobalsTest, TheMachineKeysGiveTheFolders)
{
    // The presence of a key counts, not just its values: an empty Path key already gives "/Common
    // Files", while no Path key gives "". In the same way a CompanyData key without inifilename
    // gives an empty file name and not the default. Blanks around the stored name are dropped.
    const struct {
        const char* Name;
        std::string Machine;
        const char* Interbase;
        const char* CommonFiles;
        const char* CompanyFile;
    } cases[] = {
        {"both folders",
         "[Software\\Vandrel\\Path]\nInterbase Data=string:/srv/ib\nLast Root folder=string:/opt/vandrel\n",
         "/srv/ib", "/opt/vandrel/Common Files", "/opt/vandrel/Common Files/CompanyData.set"},
        {"root folder with its slash", "[Software\\Vandrel\\Path]\nLast Root folder=string:/opt/v/\n", "",
         "/opt/v/Common Files", "/opt/v/Common Files/CompanyData.set"},
        {"path key without values", "[Software\\Vandrel\\Path]\n", "", "/Common Files",
         "/Common Files/CompanyData.set"},
        {"company key without file name", "[Software\\Vandrel\\CompanyData]\n", "", "", ""},
        {"company file name", "[Software\\Vandrel\\CompanyData]\ninifilename=string:  /etc/vandrel/c.set  \n",
         "", "", "/etc/vandrel/c.set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PutFile(MachineFile(), c.Machine);
        const auto store = Store();
        const TDGlobals globals(*store, &Version);
        EXPECT_EQ(globals.InterbaseDataFolder(), c.Interbase);
        EXPECT_EQ(globals.GetCommonFilesDirectory(), c.CommonFiles);
        EXPECT_EQ(globals.CompanyDataFile(), c.CompanyFile);
    }
}

TEST_F(GlobalsTest, TheClientRegistrySwitchMovesTheCompanyFileToTheUser)
{
    // The switch itself is read from the machine's key. Once it is on, the machine's own /m.set no
    // longer counts.
    PutFile(
        MachineFile(),
        "[Software\\Vandrel\\CompanyData]\nReadFromClientRegistry=boolean:1\ninifilename=string:/m.set\n");
    PutFile(UserFile(), "[Software\\Vandrel\\CompanyData]\ninifilename=string:/home/u/c.set\n");
    {
        const auto store = Store();
        const TDGlobals globals(*store, &Version);
        EXPECT_TRUE(globals.ReadFromClientRegistry());
        EXPECT_EQ(globals.CompanyDataFile(), "/home/u/c.set");
    }
    // With the switch still on but no key for the user, the default name is used; there is no way
    // back to /m.set.
    PutFile(UserFile(), "");
    {
        const auto store = Store();
        const TDGlobals globals(*store, &Version);
        EXPECT_EQ(globals.CompanyDataFile(), "/CompanyData.set");
    }
    // The user's key is writable, so unloading kept the file name there.
    const auto store = Store();
    // The key is spelt in lower case and the value name in capitals, unlike the ini texts above,
    // and the entry must still be found.
    EXPECT_EQ(
        store->GetValue(TRegistryRoot::CurrentUser, "software\\vandrel\\companydata", "INIFILENAME")->Text,
        "/CompanyData.set");
    EXPECT_EQ(
        FileBytes(MachineFile()),
        "[Software\\Vandrel\\CompanyData]\nReadFromClientRegistry=boolean:1\ninifilename=string:/m.set\n");
}

TEST_F(GlobalsTest, CompanyData)
{
    {
        const auto store = Store();
        const TDCompanyData data(*store);
        EXPECT_FALSE(data.KeyOpened());
        // The blank between name and address stays even when both are empty.
        EXPECT_EQ(data.GetCompanyText(), " ");
    }
    PutFile(MachineFile(), "[Software\\Vandrel\\CompanyData]\n");
    EXPECT_TRUE(TDCompanyData(*Store()).KeyOpened());
    // The switch to the user's key: opened only when the user has it.
    PutFile(MachineFile(), "[Software\\Vandrel\\CompanyData]\nRootKeyIsCurrentUser=boolean:1\n");
    // The machine's key exists here, yet it does not stand in for the user's missing one.
    EXPECT_FALSE(TDCompanyData(*Store()).KeyOpened());
    PutFile(UserFile(), "[Software\\Vandrel\\CompanyData]\n");
    const auto store = Store();
    TDCompanyData data(*store);
    EXPECT_TRUE(data.KeyOpened());
    data.CompanyName = "Vandrel";
    data.CompanyAddress = "Delft";
    EXPECT_EQ(data.GetCompanyText(), "Vandrel Delft");
}

}  // namespace
