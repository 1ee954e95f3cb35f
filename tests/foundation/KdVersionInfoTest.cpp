/*
 * Checks how TDVersionInfo derives a file version, major version, product name and application
 * title from a version record, first with records handed in and then with the module's own. The
 * title lives outside the object, so each step of the title test starts from what the step before
 * it left.
 */
#include "Application.h"
#include "KdVersionInfo.h"

#include <gtest/gtest.h>

using namespace vlk;

namespace {

TEST(VersionInfo, ReadsAnInjectedRecord)
{
    // An absent field reads "Value Not Available", while a present but empty one stays empty.
    // Field names match in any case. The major version is the text before the first dot, so "7"
    // gives none.
    const struct {
        TVersionRecord Record;
        const char* FileVersion;
        const char* Major;
        const char* Product;
    } cases[] = {
        {{{{"FileVersion", "12.1.0.4"}, {"ProductName", "Lerk"}}}, "12.1.0.4", "12", "Lerk"},
        {{{{"fileversion", "7"}, {"ProductName", ""}}}, "7", "", ""},
        {{{{"ProductName", "Lerk"}}}, "Value Not Available", "", "Lerk"},
        {{{{"FileVersion", "1.0.0.0"}}}, "1.0.0.0", "1", "Value Not Available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FileVersion);
        const TDVersionInfo info(c.Record);
        EXPECT_EQ(info.GetFileVersion(), c.FileVersion);
        EXPECT_EQ(info.GetMajorVersion(), c.Major);
        EXPECT_EQ(info.GetProductName(), c.Product);
    }
}

TEST(VersionInfo, TitleIsTheProductNameUnlessEmpty)
{
    // This title acts as a witness: an empty product name must leave it standing.
    SetApplicationTitle("host");
    TDVersionInfo(TVersionRecord{{{"ProductName", ""}}}).SetApplicationTitle();
    EXPECT_EQ(ApplicationTitle(), "host");
    TDVersionInfo(TVersionRecord{}).SetApplicationTitle();
    EXPECT_EQ(ApplicationTitle(), "Value Not Available");
    TDVersionInfo(TVersionRecord{{{"ProductName", "VorqLerkSlopeW"}}}).SetApplicationTitle();
    EXPECT_EQ(ApplicationTitle(), "VorqLerkSlopeW");
}

TEST(VersionInfo, OwnRecordIsTheLibrarysAndFourDottedNumbers)
{
    const TDVersionInfo info;
    EXPECT_EQ(info.GetProductName(), "VorqLerkSlopeW");
    EXPECT_EQ(ModuleVersionRecord().Find("CompanyName").value_or(""), "Vandrel");
    const std::string version = info.GetFileVersion();
    // Counting starts at 1 because four numbers have three dots. Clearing digitSeen at each dot
    // makes an empty part such as "1..2" fail.
    int parts = 1;
    bool digitSeen = false;
    for (char c : version) {
        if (c == '.') {
            EXPECT_TRUE(digitSeen) << version;
            ++parts;
            digitSeen = false;
        } else {
            EXPECT_TRUE(c >= '0' && c <= '9') << version;
            digitSeen = true;
        }
    }
    EXPECT_TRUE(digitSeen) << version;
    EXPECT_EQ(parts, 4) << version;
}

}  // namespace
