/*
 * Checks the table of geometry parameter definitions that is reached through the global
 * GeometryParameters. The fixture creates the table before each of its tests and releases it
 * afterwards, and the tests then read it by position or by parameter name. They pin down the order
 * of the definitions, the defaults, the limits and formats, the texts in each language slot and
 * the choices of an enumerated parameter. The last test does without the fixture, because it
 * follows the global itself from creation to release.
 */
#include "KdGeometryParameters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

// The tests read a global, so it must exist before a test body runs and must be gone before the
// next test sets it up again.
class GeometryParametersTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeKdGeometryParameters(); }
    void TearDown() override { FinalizeKdGeometryParameters(); }
};

TEST_F(GeometryParametersTest, HoldsTheThirteenDefinitionsInOrder)
{
    std::vector<std::string> names;
    // Positions count from 0. ElementsAre compares length as well as order, so adding, removing or
    // moving a definition fails here.
    for (int i = 0; i < GeometryParameters->Count(); ++i)
        names.push_back(GeometryParameters->Parameters(i).Name);
    EXPECT_THAT(names, ::testing::ElementsAre("XRDCoordinate", "YRDCoordinate", "ZCoordinate", "LCoordinate",
                                              "PointIndex", "LayerIndex", "PLAtTop", "PLAtBottom",
                                              "LayerUseProbDefaults", "LayerStandardDeviation",
                                              "LayerDistribution", "1DLayerTopLevel", "1DBottomLevel"));
}

TEST_F(GeometryParametersTest, TheDefaultsOfANewLayer)
{
    // Each default is read through the getter of its own type: a boolean, a float and an integer.
    EXPECT_TRUE(GeometryParameters->GetDefaultAsBoolean("LayerUseProbDefaults"));
    EXPECT_EQ(GeometryParameters->GetDefaultAsFloat("LayerStandardDeviation"), 0.0);
    EXPECT_EQ(GeometryParameters->GetDefaultAsInteger("LayerDistribution"), 0);
}

TEST_F(GeometryParametersTest, LimitsFormatsAndTexts)
{
    // Limits are compared as text, not as numbers, so "10" and "10.0" would count as different
    // here.
    struct Case {
        const char* Name;
        const char* Minimum;
        const char* Maximum;
        const char* Format;
        const char* Caption;
        const char* Description;
    };
    const Case cases[] = {
        {"XRDCoordinate", "-10000000.0", "10000000.0", "12.3f", "X Co-ordinate", "X Co-ordinate"},
        {"LCoordinate", "-10000000.0", "10000000.0", "12.3f", "L Co-ordinate", "L Co-ordinate"},
        {"PointIndex", "0", "1001", "4d", "PointNumber", ""},
        {"LayerIndex", "0", "100", "3d", "LayerNumber", ""},
        {"PLAtTop", "-90", "99", "4d", "PL-lineat top", ""},
        {"PLAtBottom", "-90", "99", "4d", "PL-lineat bottom", ""},
        {"LayerUseProbDefaults", "", "", "b", "N??LayerUseProbDefaults??", ""},
        {"LayerStandardDeviation", "0", "10", "12.3f", "N??LayerStandardDeviation??", ""},
        {"1DLayerTopLevel", "-10000", "10000", "12.3f", "1D Geometry Layer Top Level",
         "1D Geometry Layer Top Level"},
        {"1DBottomLevel", "-10000", "10000", "12.3f", "1D Geometry Bottom Level", "1D Geometry Bottom Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GeometryParameters->GetMinimum(c.Name), c.Minimum);
        EXPECT_EQ(GeometryParameters->GetMaximum(c.Name), c.Maximum);
        EXPECT_EQ(GeometryParameters->GetFormat(c.Name), c.Format);
        // Every language slot carries the English text.
        for (int language = 0; language < LanguageSlotCount; ++language) {
            EXPECT_EQ(GeometryParameters->GetCaptionText(c.Name, language), c.Caption);
            EXPECT_EQ(GeometryParameters->GetDescription(c.Name, language), c.Description);
        }
    }
    EXPECT_EQ(GeometryParameters->GetUnit("ZCoordinate", LanguageDutch), "m");
    // GetCaption keeps the '@' in the text, while GetCaptionText above gives the same caption
    // without it, as "PL-lineat top".
    EXPECT_EQ(GeometryParameters->GetCaption("PLAtTop", LanguageEnglish), "PL-line@at top");
}

TEST_F(GeometryParametersTest, TheDistributionChoices)
{
    const TParameterSetInfoType* info = GeometryParameters->GetSetInfo("LayerDistribution").SetInfo();
    // The loop below dereferences the pointer, so a null must end the test here.
    ASSERT_NE(info, nullptr);
    std::vector<int> numbers;
    std::vector<std::string> captions;
    for (const TParameterSetInfoTypeItem& item : info->Items) {
        numbers.push_back(item.Number);
        captions.push_back(item.Caption[LanguageEnglish]);
    }
    // The items are compared in stored order, with the slots that have an empty caption included;
    // those carry number 0.
    EXPECT_THAT(numbers, ::testing::ElementsAre(1, 0, 3, 0, 0));
    EXPECT_THAT(captions, ::testing::ElementsAre("None", "", "Normal", "", ""));
}

TEST(GeometryParametersLifetime, FinalizeFreesTheInstance)
{
    // Called directly rather than by a fixture, whose TearDown would finalize a second time.
    InitializeKdGeometryParameters();
    ASSERT_TRUE(GeometryParameters);
    FinalizeKdGeometryParameters();
    EXPECT_FALSE(GeometryParameters);
}

}  // namespace
