// The registry store of the Windows build over the registry itself (the test's own Wine
// prefix, or the user's registry on Windows: everything goes below a key of the test's own).
#include "RegistryStore.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace vlk;

namespace {

// Every test has a key of its own, since CTest runs them side by side.
class SystemRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        Base = std::string("Software\\Vandrel\\RegistryStoreWinTest\\") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Key = Base + "\\Preferences";
        Clear();
    }
    void TearDown() override { Clear(); }
    void Clear() const { ::RegDeleteTreeW(HKEY_CURRENT_USER, Wide(Base).c_str()); }
    static std::wstring Wide(const std::string& Text) { return std::wstring(Text.begin(), Text.end()); }

    // The type the registry itself keeps for a value.
    DWORD RawType(const wchar_t* Name) const
    {
        DWORD type = REG_NONE;
        ::RegGetValueW(HKEY_CURRENT_USER, Wide(Key).c_str(), Name, RRF_RT_ANY, &type, nullptr, nullptr);
        return type;
    }

    std::string Base;
    std::string Key;
    std::unique_ptr<TRegistryStore> Store = SystemRegistryStore();
};

TEST_F(SystemRegistry, ValuesGoInWithTheClassLibrarysTypesAndComeBack)
{
    std::string reason;
    EXPECT_FALSE(Store->KeyExists(TRegistryRoot::CurrentUser, Key));
    const std::string text = "Grond \xC3\xA9 \xE2\x82\xAC";
    const struct {
        const char* Name;
        const wchar_t* WideName;
        TRegistryValue Value;
        DWORD Type;
    } cases[] = {
        {"Text", L"Text", TRegistryValue::OfString(text), REG_SZ},
        {"Empty", L"Empty", TRegistryValue::OfString(""), REG_SZ},
        {"Low", L"Low", TRegistryValue::OfInteger(std::numeric_limits<std::int32_t>::min()), REG_DWORD},
        {"Toolbar", L"Toolbar", TRegistryValue::OfBoolean(true), REG_DWORD},
        {"Tenth", L"Tenth", TRegistryValue::OfFloat(0.1), REG_BINARY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Store->SetValue(TRegistryRoot::CurrentUser, "\\" + Key + "\\", c.Name, c.Value, reason))
            << reason;
        EXPECT_EQ(RawType(c.WideName), c.Type);
    }
    // A fresh store reads what the registry keeps; key and value names ignore case.
    const auto again = SystemRegistryStore();
    EXPECT_TRUE(again->KeyExists(TRegistryRoot::CurrentUser, "software\\VANDREL\\RegistryStoreWinTest"));
    EXPECT_TRUE(again->KeyExists(TRegistryRoot::CurrentUser, Base));
    EXPECT_EQ(again->GetValue(TRegistryRoot::CurrentUser, Key, "TEXT")->Text, text);
    EXPECT_EQ(again->GetValue(TRegistryRoot::CurrentUser, Key, "Empty")->Text, "");
    EXPECT_EQ(again->GetValue(TRegistryRoot::CurrentUser, Key, "Low")->Integer,
              std::numeric_limits<std::int32_t>::min());
    // A Boolean is an integer in the registry, as the class library writes it.
    const auto toolbar = again->GetValue(TRegistryRoot::CurrentUser, Key, "Toolbar");
    EXPECT_EQ(toolbar->Type, TRegistryDataType::Integer);
    EXPECT_EQ(toolbar->Integer, 1);
    EXPECT_EQ(again->GetValue(TRegistryRoot::CurrentUser, Key, "Tenth")->Float, 0.1);
    EXPECT_FALSE(again->GetValue(TRegistryRoot::CurrentUser, Key, "Missing"));
    EXPECT_EQ(again->ValueNames(TRegistryRoot::CurrentUser, Key).size(), 5u);

    EXPECT_TRUE(again->DeleteValue(TRegistryRoot::CurrentUser, Key, "Text", reason));
    EXPECT_FALSE(again->DeleteValue(TRegistryRoot::CurrentUser, Key, "Text", reason));
    EXPECT_FALSE(Store->GetValue(TRegistryRoot::CurrentUser, Key, "Text"));
}

TEST_F(SystemRegistry, ValuesOfOtherShapesAreUnknown)
{
    std::string reason;
    ASSERT_TRUE(Store->CreateKey(TRegistryRoot::CurrentUser, Key, reason)) << reason;
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(Key).c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    const BYTE three[3] = {1, 2, 3};
    ::RegSetValueExW(key, L"Short", 0, REG_BINARY, three, sizeof three);
    const wchar_t lines[] = L"a\0b\0";
    ::RegSetValueExW(key, L"Lines", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(lines), sizeof lines);
    ::RegCloseKey(key);
    for (const char* name : {"Short", "Lines"}) {
        SCOPED_TRACE(name);
        const auto value = Store->GetValue(TRegistryRoot::CurrentUser, Key, name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Type, TRegistryDataType::Unknown);
    }
}

// The local machine and the classes root are read, never written, as for a user without
// administrator rights.
TEST_F(SystemRegistry, OnlyTheCurrentUserIsWritten)
{
    std::string reason;
    for (const TRegistryRoot root : {TRegistryRoot::LocalMachine, TRegistryRoot::ClassesRoot}) {
        EXPECT_TRUE(Store->IsReadOnly(root));
        EXPECT_FALSE(Store->SetValue(root, Key, "X", TRegistryValue::OfInteger(1), reason));
        EXPECT_FALSE(Store->CreateKey(root, Key, reason));
        EXPECT_FALSE(Store->KeyExists(root, Key));
    }
    EXPECT_EQ(reason, "");
    EXPECT_FALSE(Store->IsReadOnly(TRegistryRoot::CurrentUser));
    // What the system keeps there is read.
    EXPECT_TRUE(Store->KeyExists(TRegistryRoot::LocalMachine, "Software\\Microsoft"));
    EXPECT_EQ(Store->FileName(TRegistryRoot::CurrentUser), "");
}

}  // namespace
