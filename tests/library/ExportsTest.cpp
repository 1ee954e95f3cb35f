/*
 * Calls the exported functions through the public header and checks their return codes and texts.
 * A failed conversion answers 6 and leaves its message for GetErrorMessage, where it stays until
 * another conversion call replaces it. The inputs differ in how far they get: some cannot be read,
 * others read well but lack a profile, and the message tells the two apart.
 */
#include "VorqLerkSlopeW.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Exports, DescriptionIsConstant)
{
    const char* first = GetDescription();
    EXPECT_STREQ(first, "Lerk SlopeW DLL");
    // This compares addresses, not characters: a second call has to return the same pointer, so an
    // equal copy would fail.
    EXPECT_EQ(GetDescription(), first);
}

constexpr const char* Unreadable = "Could not deserialize XML Input file";
constexpr const char* NoProfile = "No profile found";

// Well-formed, but without the soil database name that the input requires.
constexpr const char* WithoutSoilDBName =
    "<tns:LerkTralkDoc xmlns:tns=\"http://www.vandrel.com/2008/LerkTralkDocDefinition\">"
    "<tns:LerkTralkInput TralkFileName=\"out.xml\"/></tns:LerkTralkDoc>";

TEST(Exports, UnreadableInputsFailWithTheDeserializeMessage)
{
    const char* const inputs[] = {nullptr, "", "not xml at all", "<tns:LerkTralkDoc><tns:LerkTralkInput>",
                                  WithoutSoilDBName};
    for (const char* input : inputs) {
        SCOPED_TRACE(input ? input : "(null)");
        EXPECT_EQ(CreateSlopeWProject(input), 6);
        EXPECT_STREQ(GetErrorMessage(), Unreadable);
    }
}

TEST(Exports, ReadableInputsWithoutProfileAreRefused)
{
    // A root without parts reads: every part is optional, and the values stay initial, so the
    // soil geometry is the one-dimensional profile, which the input lacks.
    const char* const inputs[] = {
        "<LerkTralkDoc/>",
        "<tns:LerkTralkDoc xmlns:tns=\"http://www.vandrel.com/2008/LerkTralkDocDefinition\">"
        "<tns:LerkTralkInput SoilDBName=\"soils.mdb\" TralkFileName=\"out.xml\"/></tns:LerkTralkDoc>",
    };
    // The second document is WithoutSoilDBName with that one attribute added, which moves the
    // failure from reading to the missing profile.
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        EXPECT_EQ(CreateSlopeWProject(input), 6);
        EXPECT_STREQ(GetErrorMessage(), NoProfile);
    }
}

TEST(Exports, EachFailureReplacesTheMessageOfTheCallBefore)
{
    EXPECT_EQ(CreateSlopeWProject("<LerkTralkDoc/>"), 6);
    EXPECT_STREQ(GetErrorMessage(), NoProfile);
    EXPECT_EQ(CreateSlopeWProject(WithoutSoilDBName), 6);
    EXPECT_STREQ(GetErrorMessage(), Unreadable);
    EXPECT_EQ(CreateSlopeWProject("<LerkTralkDoc/>"), 6);
    EXPECT_STREQ(GetErrorMessage(), NoProfile);
}

TEST(Exports, ErrorMessageDoesNotChangeWhenRead)
{
    CreateSlopeWProject("");
    // The copy keeps the text even if the next call were to change the buffer behind the pointer.
    const std::string first = GetErrorMessage();
    EXPECT_EQ(GetErrorMessage(), std::string(first));
    EXPECT_EQ(first, Unreadable);
}

TEST(Exports, DllGetVersionIgnoresTheCallersSize)
{
    // The size is written, not read: too small, exact or huge, it comes back as 20.
    for (std::uint32_t size : {0u, 4u, 20u, 0xFFFFFFFFu}) {
        VorqLerkSlopeWDllVersionInfo info{};
        info.cbSize = size;
        EXPECT_EQ(DllGetVersion(&info), 0);
        EXPECT_EQ(info.cbSize, 20u);
        EXPECT_EQ(info.dwMajorVersion, 1u);
        EXPECT_EQ(info.dwMinorVersion, 0u);
        EXPECT_EQ(info.dwBuildNumber, 0u);
        EXPECT_EQ(info.dwPlatformID, 1u);
    }
}

TEST(Exports, DllGetVersionRefusesANullStructure) { EXPECT_NE(DllGetVersion(nullptr), 0); }

// Five fields of four bytes without padding, 5 x 4 = 20, the same number that DllGetVersion writes
// into cbSize.
TEST(Exports, StructureIsTwentyBytes) { EXPECT_EQ(sizeof(VorqLerkSlopeWDllVersionInfo), 20u); }

}  // namespace
