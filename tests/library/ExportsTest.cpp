#include "VorqLerkSlopeW.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Exports, DescriptionIsConstant)
{
    const char* first = GetDescription();
    EXPECT_STREQ(first, "Lerk SlopeW DLL");
    EXPECT_EQ(GetDescription(), first);
}

TEST(Exports, UnreadableInputsFailWithTheDeserializeMessage)
{
    const char* const inputs[] = {nullptr, "", "not xml at all", "<LerkTralkDoc/>"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input ? input : "(null)");
        EXPECT_EQ(CreateSlopeWProject(input), 6);
        EXPECT_STREQ(GetErrorMessage(), "Could not deserialize XML Input file");
    }
}

TEST(Exports, ErrorMessageDoesNotChangeWhenRead)
{
    CreateSlopeWProject("");
    const std::string first = GetErrorMessage();
    EXPECT_EQ(GetErrorMessage(), std::string(first));
    EXPECT_EQ(first, "Could not deserialize XML Input file");
}

TEST(Exports, DllGetVersionIgnoresTheCallersSize)
{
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

TEST(Exports, StructureIsTwentyBytes) { EXPECT_EQ(sizeof(VorqLerkSlopeWDllVersionInfo), 20u); }

}  // namespace
