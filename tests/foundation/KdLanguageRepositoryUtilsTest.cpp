#include "KdLanguageRepositoryUtils.h"

#include <gtest/gtest.h>

#include <string>

using namespace vlk;

namespace {

TEST(KdLanguageRepositoryUtilsTest, MakeStringIDWrapsTheIdentifier)
{
    EXPECT_EQ(MakeStringID("A"), "[*A#]");
    EXPECT_EQ(MakeStringID("Soil.Name"), "[*Soil.Name#]");
    EXPECT_EQ(MakeStringID(""), "[*#]");
    for (const char* id : {"A", "12", "x y", "#", "*"}) EXPECT_TRUE(IsStringID(MakeStringID(id))) << id;
    EXPECT_FALSE(IsStringID(MakeStringID("")));
}

TEST(KdLanguageRepositoryUtilsTest, IsStringIDCases)
{
    struct Case {
        std::string Text;
        bool Expected;
    };
    const Case cases[] = {
        {"[*A#]", true},
        {"  [*A#]  ", true},
        {"\t[*A#]\t", true},
        {"\r\n [*A#]\r\n", true},
        {std::string("\0[*A#]\0", 7), true},  // NUL is a control character too
        {"[*A B#]", true},                    // inner blanks belong to the identifier
        {"[**#]", true},
        {"[*#]", false},  // length 4: no identifier
        {"", false},
        {"   ", false},
        {"[*A#", false},
        {"*A#]", false},
        {"[A*#]", false},
        {"[*A]#", false},
        {"[*A#] x", false},
        {"x [*A#]", false},
        {"[*A#]\x7F", false},  // DEL is above the blank and stays
        {"\xA0[*A#]", false},  // a high byte is no control character
    };
    for (const auto& c : cases) EXPECT_EQ(IsStringID(c.Text), c.Expected) << '"' << c.Text << '"';
}

}  // namespace
