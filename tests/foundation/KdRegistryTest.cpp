/*
 * Checks a registry emulation that keeps its values in ini files. A TRegistryStore holds the data
 * and its files, and a TDRegistry works on a borrowed store through one open key at a time, so
 * OpenKey comes before the reads and writes. Persistence is tested by letting one store go out of
 * scope and reading the same folder through a second one. Failures are compared by message text,
 * while writes to a read-only root or key are expected to be dropped silently.
 */
#include "KdRegistry.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

using namespace vlk;

namespace {

const std::string Preferences = "Software\\Vandrel\\Lerk\\Preferences";

std::string RegistryMessage(const std::function<void()>& Action)
{
    return MessageOf<ERegistryException>(Action);
}

TEST(Registry, MissingValuesGiveTheDefaults)
{
    TTestFolder folder;
    const auto store = TRegistryStore::InFolder(folder.Path());
    TDRegistry registry(*store);
    // The order matters: the first call must find nothing, and the second creates the key that the
    // reads below work on.
    EXPECT_FALSE(registry.OpenKey(Preferences, false));
    EXPECT_TRUE(registry.OpenKey(Preferences, true));
    // Each default differs from a plain zero, false or empty result, so a read that ignored its
    // default would be noticed.
    EXPECT_EQ(registry.ReadBoolDef("Toolbar", true), true);
    EXPECT_EQ(registry.ReadIntegerDef("Window width", 640), 640);
    EXPECT_EQ(registry.ReadFloatDef("Zoom", 1.5), 1.5);
    EXPECT_EQ(registry.ReadStringDef("Working directory", "/home"), "/home");
    // Without a default: a missing string is empty, a missing number is an error.
    EXPECT_EQ(registry.ReadString("Working directory"), "");
    EXPECT_EQ(RegistryMessage([&] { registry.ReadInteger("Window width"); }),
              "Failed to get data for 'Window width'");
}

TEST(Registry, AValueOfAnotherTypeRaises)
{
    // No folder is needed, because everything is read back through this same instance.
    TRegistryStore store;
    TDRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(Preferences, true));
    // The data would convert without loss (the text "5" to 5, the float 5.0 to 5), so a refusal
    // can come from the stored type alone.
    registry.WriteString("Text", "5");
    registry.WriteInteger("Number", 5);
    registry.WriteFloat("Float", 5.0);
    registry.WriteBool("Flag", true);
    // Each row reads a value through a method of another type. The Def variants are used to show
    // that a default covers a missing value, not one of the wrong type.
    const struct {
        const char* Name;
        std::function<void(const TDRegistry&)> Read;
    } wrong[] = {
        {"Text", [](const TDRegistry& R) { R.ReadIntegerDef("Text", 0); }},
        {"Text", [](const TDRegistry& R) { R.ReadBoolDef("Text", false); }},
        {"Number", [](const TDRegistry& R) { R.ReadFloatDef("Number", 0); }},
        {"Number", [](const TDRegistry& R) { R.ReadStringDef("Number", ""); }},
        {"Float", [](const TDRegistry& R) { R.ReadIntegerDef("Float", 0); }},
        {"Flag", [](const TDRegistry& R) { R.ReadStringDef("Flag", ""); }},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RegistryMessage([&] { c.Read(registry); }),
                  std::string("Invalid data type for '") + c.Name + "'");
    }
    // A Boolean is a double word, so integers and Booleans read as each other.
    EXPECT_EQ(registry.ReadIntegerDef("Flag", 0), 1);
    EXPECT_TRUE(registry.ReadBoolDef("Number", false));
}

TEST(Registry, TheLocalMachineIsReadOnly)
{
    TTestFolder folder;
    const std::string machine = folder.Path() + "local-machine.ini";
    // A section header holds the key path, and each line below it has the form name=type:data.
    const std::string seeded =
        "[Software\\Vandrel\\Path]\nInterbase Data=string:/srv/ib\nLast Root folder=string:/opt/vandrel\n";
    PutFile(machine, seeded);
    const auto store = TRegistryStore::InFolder(folder.Path());
    TDRegistry registry(*store);
    registry.SetRootKey(TRegistryRoot::LocalMachine);
    // Key and value names are matched without regard to case. Asking to create a key that already
    // exists succeeds even under this read-only root.
    ASSERT_TRUE(registry.OpenKey("software\\VANDREL\\path", true));
    EXPECT_EQ(registry.ReadString("interbase data"), "/srv/ib");
    // Writes here do not throw, so callers get no signal; the reads that follow show the old value
    // kept and the new name absent.
    EXPECT_NO_THROW(registry.WriteString("Interbase Data", "/tmp/elsewhere"));
    EXPECT_NO_THROW(registry.WriteBool("ReadFromClientRegistry", true));
    EXPECT_EQ(registry.ReadString("Interbase Data"), "/srv/ib");
    EXPECT_FALSE(registry.ValueExists("ReadFromClientRegistry"));
    // Creating a key is refused through the return value, not through an exception.
    EXPECT_FALSE(registry.OpenKey("\\Software\\Vandrel\\CompanyData", true));
    // A fresh store reads the folder again, so this looks at what reached the disk and not at the
    // state of the first store.
    EXPECT_FALSE(TRegistryStore::InFolder(folder.Path())
                     ->KeyExists(TRegistryRoot::LocalMachine, "Software\\Vandrel\\CompanyData"));
    EXPECT_EQ(FileBytes(machine), seeded);
    EXPECT_FALSE(FileExists(folder.Path() + "current-user.ini"));
}

TEST(Registry, CurrentUserValuesSurviveInANewStore)
{
    TTestFolder folder;
    const std::string user = folder.Path() + "current-user.ini";
    // Holds characters that could break a line-based format: quotes, a line break, a tab,
    // brackets, a semicolon and a non-ASCII letter.
    const std::string awkward = "50% = \"done\"\r\n\ttab [x] ; ü";
    {
        // This store ends with the block, so the values read further down must come from the file.
        const auto store = TRegistryStore::InFolder(folder.Path());
        TDRegistry registry(*store);
        EXPECT_TRUE(registry.OpenKeyReadOnly(""));
        EXPECT_FALSE(FileExists(user));  // nothing is written before the first change
        ASSERT_TRUE(registry.OpenKey(Preferences, true));
        registry.WriteInteger("Low", std::numeric_limits<std::int32_t>::min());
        registry.WriteInteger("High", std::numeric_limits<std::int32_t>::max());
        // Has no exact binary form and is compared with plain equality later, so the stored text
        // must carry enough digits to restore the same double.
        registry.WriteFloat("Tenth", 0.1);
        registry.WriteFloat("Tiny", -1e-300);
        registry.WriteBool("Toolbar", false);
        registry.WriteString("Batch directory list", awkward);
        // The name starts with a space and contains the separator and a bracket, and the data has
        // outer spaces; both must return unchanged.
        registry.WriteString(" =[odd name", "  padded  ");
        // The name "@" and the empty name are two different values and must not overwrite each
        // other.
        registry.WriteString("@", "at");
        registry.WriteString("", "default");
        // A path without a leading backslash is opened below the current key, as CurrentPath
        // confirms.
        ASSERT_TRUE(registry.OpenKey("Sub", true));
        EXPECT_EQ(registry.CurrentPath(), Preferences + "\\Sub");
    }
    // The file must be readable and writable by its owner and by nobody else.
    EXPECT_EQ(std::filesystem::status(user).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto store = TRegistryStore::InFolder(folder.Path());
    TDRegistry registry(*store);
    // This parent key was not opened by itself; it exists because a deeper key was created.
    EXPECT_TRUE(registry.KeyExists("SOFTWARE\\vandrel"));
    EXPECT_TRUE(registry.KeyExists(Preferences + "\\sub"));
    ASSERT_TRUE(registry.OpenKeyReadOnly("software\\vandrel\\lerk\\preferences"));
    EXPECT_EQ(registry.ReadInteger("low"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(registry.ReadInteger("HIGH"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(registry.ReadFloat("Tenth"), 0.1);
    EXPECT_EQ(registry.ReadFloat("Tiny"), -1e-300);
    EXPECT_FALSE(registry.ReadBoolDef("Toolbar", true));
    EXPECT_EQ(registry.ReadString("Batch directory list"), awkward);
    EXPECT_EQ(registry.ReadString(" =[odd name"), "  padded  ");
    EXPECT_EQ(registry.ReadString("@"), "at");
    EXPECT_EQ(registry.ReadString(""), "default");
    // Opened read-only, writes are skipped.
    registry.WriteString("Low", "x");
    EXPECT_EQ(registry.ReadIntegerDef("Low", 0), std::numeric_limits<std::int32_t>::min());
}

TEST(Registry, HandEditedFiles)
{
    TTestFolder folder;
    const std::string user = folder.Path() + "current-user.ini";
    // Spaces around the name, type and number are tolerated, as are comments and lines without an
    // equals sign.
    PutFile(user,
            "; a comment\r\n"
            "[Software\\Vandrel\\X]\r\n"
            "  Width = integer: 300 \r\n"
            "Colour=rgb:12,3,4\r\n"
            "no equals sign\r\n"
            "Bad=integer:12x\r\n");
    {
        const auto store = TRegistryStore::InFolder(folder.Path());
        TDRegistry registry(*store);
        ASSERT_TRUE(registry.OpenKey("Software\\Vandrel\\X", false));
        EXPECT_EQ(registry.ReadInteger("Width"), 300);
        // Values the store cannot type are kept, and reading them is a type error.
        EXPECT_EQ(RegistryMessage([&] { registry.ReadStringDef("Colour", ""); }),
                  "Invalid data type for 'Colour'");
        EXPECT_EQ(RegistryMessage([&] { registry.ReadIntegerDef("Bad", 0); }), "Invalid data type for 'Bad'");
        // This change saves the file again; the second store then shows that the two untypable
        // values were carried over.
        registry.WriteInteger("Width", 400);
    }
    const auto store = TRegistryStore::InFolder(folder.Path());
    TDRegistry registry(*store);
    ASSERT_TRUE(registry.OpenKey("Software\\Vandrel\\X", false));
    EXPECT_EQ(registry.ReadInteger("Width"), 400);
    EXPECT_TRUE(registry.ValueExists("Colour"));
    EXPECT_TRUE(registry.ValueExists("Bad"));
}

TEST(Registry, AFailedSaveRaisesAndChangesNothing)
{
    TTestFolder folder;
    // A file where the store's folder should be makes every save fail.
    PutFile(folder.Path() + "blocked", "");
    TRegistryStore store(folder.Path() + "blocked/current-user.ini", "");
    TDRegistry registry(store);
    // Creating a key needs a save, so the failure already shows here as false.
    EXPECT_FALSE(registry.OpenKey(Preferences, true));
    EXPECT_NE(
        RegistryMessage([&] { registry.WriteInteger("Width", 1); }).find("Failed to set data for 'Width'"),
        std::string::npos);
    // The failed write must not stay behind in memory either, or the store would differ from its
    // file.
    EXPECT_FALSE(registry.ValueExists("Width"));
}

TEST(Registry, TheEnvironmentChoosesTheFiles)
{
    TTestFolder folder;
    {
        // The inner block ends this guard before the same variable is cleared below.
        TEnvironmentGuard dir("VANDREL_REGISTRY_DIR", folder.Path() + "reg");
        const auto store = TRegistryStore::FromEnvironment();
        EXPECT_EQ(store->FileName(TRegistryRoot::CurrentUser), folder.Path() + "reg/current-user.ini");
        EXPECT_EQ(store->FileName(TRegistryRoot::LocalMachine), folder.Path() + "reg/local-machine.ini");
    }
    // With the variable unset, the user file moves to the configuration folder and the machine
    // file to a fixed system path.
    TEnvironmentGuard dir("VANDREL_REGISTRY_DIR", std::nullopt);
    TEnvironmentGuard config("XDG_CONFIG_HOME", folder.Path() + "config");
    const auto store = TRegistryStore::FromEnvironment();
    EXPECT_EQ(store->FileName(TRegistryRoot::CurrentUser), folder.Path() + "config/vandrel/registry.ini");
    EXPECT_EQ(store->FileName(TRegistryRoot::LocalMachine), "/etc/vandrel/registry.ini");
    EXPECT_TRUE(store->IsReadOnly(TRegistryRoot::LocalMachine));
    EXPECT_TRUE(store->IsReadOnly(TRegistryRoot::ClassesRoot));
    EXPECT_FALSE(store->IsReadOnly(TRegistryRoot::CurrentUser));
}

}  // namespace
