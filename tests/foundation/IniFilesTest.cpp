/*
 * Exercises the typed reads and writes of an ini file held in memory. SetText and Text carry its
 * content without touching the disk, and each typed call converts one text value, floats by way of
 * the process-wide decimal separator. The last test uses real paths to show which step raises on a
 * file error.
 */
#include "IniFiles.h"

#include "RunTime.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vlk;

namespace {

TEST(MemIniFile, TypedReadsFallBackToTheDefaultForTextTheyCannotTake)
{
    TMemIniFile ini;
    ini.SetText(
        "[S]\nint=-12\nbig=2147483648\nword=twelve\nempty=\none=1\ntwo=2\nzero=0\nyes=true\n"
        "dot=1.5\ncomma=1,5\nexp=2.5E3\n");
    // The default is 7 or true, which makes a fallback visible. 2147483648 is one more than a
    // 32-bit integer holds, so it counts as unreadable and is not cut down. A Boolean is true for
    // any integer shown here except 0.
    const struct {
        const char* Name;
        std::int32_t Integer;
        bool Boolean;
    } cases[] = {
        {"int", -12, true},
        {"big", 7, true},
        {"word", 7, true},
        {"empty", 7, true},
        {"missing", 7, true},
        {"one", 1, true},
        {"two", 2, true},
        {"zero", 0, false},
        // A Boolean is an integer in these files; "true" is none.
        {"yes", 7, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.ReadInteger("S", c.Name, 7), c.Integer) << c.Name;
        EXPECT_EQ(ini.ReadBool("S", c.Name, true), c.Boolean) << c.Name;
    }
    // With a default of true the table cannot tell a parsed "true" from the fallback; a default of
    // false can.
    EXPECT_FALSE(ini.ReadBool("S", "yes", false));

    const TDecimalSeparatorGuard dot('.');
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "dot", 9), 1.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "comma", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "exp", 9), 2500);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "word", 9), 9);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "empty", 9), 9);
    // This guard takes over from the one above while both are alive, so the text "1,5" that just
    // gave the default now reads as 1.5.
    const TDecimalSeparatorGuard comma(',');
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "comma", 9), 1.5);
}

TEST(MemIniFile, WritesIntegersBooleansAndFloatsAsTheRunTimeSpellsThem)
{
    TMemIniFile ini;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied after the literal gets its type.
    ini.WriteInteger("S", "int", -2147483647 - 1);
    ini.WriteBool("S", "on", true);
    ini.WriteBool("S", "off", false);
    {
        // The separator counts at the moment of writing. The value is stored as the text "1,5" and
        // stays so after the guard is gone.
        const TDecimalSeparatorGuard comma(',');
        ini.WriteFloat("S", "comma", 1.5);
    }
    const TDecimalSeparatorGuard dot('.');
    ini.WriteFloat("S", "third", 1.0 / 3);
    // The double sum is slightly above 0.3; fifteen significant digits round that away.
    ini.WriteFloat("S", "sum", 0.1 + 0.2);
    EXPECT_EQ(ini.Text(),
              "[S]\r\nint=-2147483648\r\non=1\r\noff=0\r\ncomma=1,5\r\nthird=0.333333333333333\r\n"
              "sum=0.3\r\n\r\n");
}

TEST(MemIniFile, FileErrorsRaiseTheInputOutputError)
{
    TTestFolder folder;
    // The folder itself serves as a path that exists but cannot be read as a file, and the
    // constructor already raises for it.
    const std::string unreadable = folder.Path();
    EXPECT_EQ(MessageOf<EInOutError>([&] { TMemIniFile ini(unreadable); }),
              "Cannot open file \"" + unreadable + "\". Is a directory");

    const std::string unwritable = folder.Path() + "missing/settings.ini";
    // A missing file is no error for the constructor. The folder is missing too, which comes to
    // light when UpdateFile tries to create the file.
    TMemIniFile ini(unwritable);
    ini.WriteInteger("S", "a", 1);
    EXPECT_EQ(MessageOf<EInOutError>([&] { ini.UpdateFile(); }),
              "Cannot create file \"" + unwritable + "\". No such file or directory");
}

}  // namespace
