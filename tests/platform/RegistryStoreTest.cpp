/*
 * Checks how the registry store reads its files, one for the current user and one for the local
 * machine. Keys and values are matched without regard to case, and repeated ones are merged. A
 * file that is too large or has no end is not read; its root then turns read-only, so that a write
 * cannot replace content the store never saw.
 */
#include "RegistryStore.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vlk;

namespace {

TEST(RegistryStore, AValueNamedAgainKeepsItsFirstNameAndPlaceAndTakesTheLastValue)
{
    TTestFolder folder;
    const std::string user = folder.Path() + "current-user.ini";
    // The key appears twice in different case. A goes from 1 to 3 and b from 2 to 4, both in their
    // old places, and c is added at the end.
    PutFile(user,
            "[Software\\X]\nA=integer:1\nb=integer:2\n[software\\x]\na=integer:3\nB=integer:4\nc=string:z\n");
    const TRegistryStore store(user, std::string());
    EXPECT_EQ(store.ValueNames(TRegistryRoot::CurrentUser, "Software\\X"),
              (std::vector<std::string>{"A", "b", "c"}));
    const auto a = store.GetValue(TRegistryRoot::CurrentUser, "Software\\X", "A");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->Integer, 3);
    const auto b = store.GetValue(TRegistryRoot::CurrentUser, "software\\x", "B");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->Integer, 4);
}

TEST(RegistryStore, AFileBeyondTheBoundIsNotReadAndStaysAsItIs)
{
    TTestFolder folder;
    const std::string user = folder.Path() + "current-user.ini";
    const std::string head = "[Software\\X]\nA=integer:1\n";
    struct TCase {
        const char* Name;
        std::size_t Size;
        bool Read;
    };
    const TCase cases[] = {
        {"at the bound", TRegistryStore::MaximumFileSize, true},
        {"one byte beyond", TRegistryStore::MaximumFileSize + 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The 3 bytes are "; " and the line feed. With a head of 25 bytes, the filler is the size
        // less 28, which makes the file exactly c.Size long.
        const std::string bytes = head + "; " + std::string(c.Size - head.size() - 3, 'x') + "\n";
        ASSERT_EQ(bytes.size(), c.Size);
        PutFile(user, bytes);
        TRegistryStore store(user, std::string());
        EXPECT_EQ(store.IsReadOnly(TRegistryRoot::CurrentUser), !c.Read);
        EXPECT_EQ(store.GetValue(TRegistryRoot::CurrentUser, "Software\\X", "A").has_value(), c.Read);
        if (c.Read) continue;
        std::string reason;
        EXPECT_FALSE(store.SetValue(TRegistryRoot::CurrentUser, "Software\\X", "B",
                                    TRegistryValue::OfInteger(2), reason));
        // The refused write left every byte in place.
        EXPECT_EQ(FileBytes(user), bytes);
    }

    // A device without end is no file to read either.
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    // Reading this device to its end would never finish, so the constructor has to return without
    // trying.
    const TRegistryStore zero("/dev/zero", "/dev/zero");
    EXPECT_TRUE(zero.IsReadOnly(TRegistryRoot::CurrentUser));
    EXPECT_TRUE(zero.ValueNames(TRegistryRoot::LocalMachine, "").empty());
}

}  // namespace
