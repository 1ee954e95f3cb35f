/*
 * Checks the two process-wide parameter tables, the genetic algorithm's and the slope stability
 * one: their order, limits, formats, key lookup, captions and units. The fixture builds both
 * before each test and removes them afterwards, so no test sees another's tables. Most tests run
 * through a list of cases whose Genetic flag picks the table through Set, and then ask it by key
 * or by index.
 */
#include "KdGeneticAlgorithmParameters.h"
#include "KqParameters.h"

#include "KdStrings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace vlk;

namespace {

class SlopeStabilityParameterSets : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, which would otherwise use null tables, but
    // TearDown still runs.
    void SetUp() override
    {
        // A definition that fails its check raises here, as it would stop the library's start-up.
        ASSERT_NO_THROW(InitializeKdGeneticAlgorithmParameters());
        ASSERT_NO_THROW(InitializeKqParameters());
        ASSERT_TRUE(GeneticAlgorithmParameters && TqParameters);
    }
    void TearDown() override
    {
        // Takes the tables down in the reverse order of SetUp.
        FinalizeKqParameters();
        FinalizeKdGeneticAlgorithmParameters();
    }

    // The reference is good only until TearDown, so a test must not keep it longer.
    static const TDParameters& Set(bool Genetic)
    {
        if (Genetic) return *GeneticAlgorithmParameters;
        return *TqParameters;
    }
};

TEST_F(SlopeStabilityParameterSets, HoldEveryDefinitionInTableOrder)
{
    const struct {
        bool Genetic;
        int Count;
        const char* First;
        const char* Tenth;
        const char* Last;
    } cases[] = {
        {true, 11, "PopulationCount", "MutationInverseFraction", "MutationCreepReduction"},
        {false, 78, "IsAlternativeStrength", "CohesionVariationTotal", "XEntryMax"},
    };
    for (const auto& c : cases) {
        const TDParameters& p = Set(c.Genetic);
        // Stops on a wrong count, because the index of the last entry is derived from it: 78
        // definitions make 77 the last index.
        ASSERT_EQ(p.Count(), c.Count);
        EXPECT_EQ(p.Parameters(0).Name, c.First);
        // Index 9 is the tenth entry. Together with the first and the last it shows up a
        // definition that was moved or swapped in between, even if the count stays right.
        EXPECT_EQ(p.Parameters(9).Name, c.Tenth);
        EXPECT_EQ(p.Parameters(c.Count - 1).Name, c.Last);
    }
}

TEST_F(SlopeStabilityParameterSets, LimitsFormatsAndKindsAsDefined)
{
    // The decimals go with the format: "12.2f" gives 2, "3.0f" gives 0 and "3.2e" gives 2, while
    // the formats "6d", "t" and "b" have none. The "t" and "b" entries also have empty limits but
    // still a default.
    const struct {
        bool Genetic;
        const char* Key;
        const char* Minimum;
        const char* Maximum;
        const char* Default;
        const char* Format;
        int Decimals;
    } cases[] = {
        {false, "XEntryMin", "-99999999.999", "99999999.999", "0", "12.2f", 2},
        {false, "NailXCoordinateHead", "-99999999.999", "99999999.999", "0", "13.3f", 3},
        {false, "HorizontalBalanceXRight", "-99999999.999", "99999999.999", "0", "13.3f", 3},
        {false, "DegreeOfConsolidation", "0", "100", "100", "3.0f", 0},
        {false, "width of root zone", "0.20", "1000", "10", "5.2f", 2},
        // Limits and defaults stay the texts they were given.
        {false, "CompressionRatioDesignStdDev", "-1e6", "0", "0.00", "12.2f", 2},
        {false, "ConsolidationCoefTotalStdDev", "0", "1e2", "20.00", "12.2f", 2},
        {false, "CohesionDesignStdDev", "-1e6", "0", "-1.65", "12.2f", 2},
        {false, "NailTypeBendingStiffnessNail", "0", "1e12", "0", "3.2e", 2},
        {false, "SearchMethod", "", "", "0", "t", 0},
        {false, "NailUseNailTypeDefaults", "", "", "1", "b", 0},
        {true, "MutationCreepReduction", "0.00", "1.00", "0.05", "8.3f", 3},
        {true, "PopulationCount", "2", "1000", "40", "6d", 0},
    };
    for (const auto& c : cases) {
        const TDParameters& p = Set(c.Genetic);
        EXPECT_EQ(p.GetMinimum(c.Key), c.Minimum) << c.Key;
        EXPECT_EQ(p.GetMaximum(c.Key), c.Maximum) << c.Key;
        EXPECT_EQ(p.GetDefault(c.Key), c.Default) << c.Key;
        EXPECT_EQ(p.GetFormat(c.Key), c.Format) << c.Key;
        EXPECT_EQ(p.GetDecimals(c.Key), c.Decimals) << c.Key;
    }
    // A parameter can be of the set kind without having any set information attached.
    EXPECT_EQ(TqParameters->GetParameterKind("SearchMethod"), pkSet);
    EXPECT_TRUE(TqParameters->GetSetInfo("SearchMethod").IsNone());
    // The limit is kept as text and converted to a number on request.
    EXPECT_DOUBLE_EQ(TqParameters->GetMinimumAsFloat("XEntryMin"), -99999999.999);
}

TEST_F(SlopeStabilityParameterSets, KeysCompareExactlyBlanksIncluded)
{
    // IndexOf answers -1 for an unknown key, so a difference in case or blanks is enough to miss
    // the entry at index 1.
    EXPECT_EQ(TqParameters->IndexOf("width of root zone"), 1);
    EXPECT_EQ(TqParameters->IndexOf("widthofrootzone"), -1);
    EXPECT_EQ(TqParameters->IndexOf("Width of root zone"), -1);
    // Unlike IndexOf, a getter raises an error for an unknown key, and the message repeats the key
    // as it was asked for.
    EXPECT_EQ(MessageOf<EParameterError>([] { TqParameters->GetFormat("WidthOfRootZone"); }),
              "Parameter name 'WidthOfRootZone' not found");
}

TEST_F(SlopeStabilityParameterSets, CaptionsAndUnitsVerbatim)
{
    const struct {
        bool Genetic;
        const char* Key;
        const char* Caption;
        const char* Unit;
    } cases[] = {
        {false, "DegreeOfConsolidation", "Degree ofconsolidation", "%"},
        {false, "LimitValueBishopStdDev", "Std. dev.  limit value  Bishop", "-"},
        {false, "NailTypePlasticMomentNail", "Plastic momentnail", "kNm"},
        {false, "NailTypeBendingStiffnessNail", "Bending stiffnessnail", "kN/m\xC2\xB2"},
        {false, "LimitValueVanDistribution", "Distribution required factor of safety Van", "-"},
        {false, "ConsolidationCoefDesignStdDev",
         "Std. dev. design value factor consolidation coefficient 50%", "-"},
        {false, "NailTypeUseFacingOrBearingPlate", "Use facing/bearing plate", ""},
        {false, "IsAlternativeStrength", "N??IsAlternativeStrength??", ""},
        {false, "XEntryMax", "N??XEntryMax??", ""},
        {true, "MutationRate", "Mutation rate", "-"},
        {true, "CrossOverScatterFraction", "N??CrossOverScatterFraction??", ""},
    };
    // Each language gives the same caption and unit, and the description is empty in all three.
    for (int language : {LanguageDutch, LanguageEnglish, LanguageFrench}) {
        for (const auto& c : cases) {
            const TDParameters& p = Set(c.Genetic);
            EXPECT_EQ(p.GetCaptionText(c.Key, language), c.Caption) << c.Key;
            EXPECT_EQ(p.GetUnit(c.Key, language), c.Unit) << c.Key;
            EXPECT_EQ(p.GetDescription(c.Key, language), "") << c.Key;
        }
    }
}

TEST_F(SlopeStabilityParameterSets, FiftyTwoAndFourDefinitionsCarryTexts)
{
    for (const auto& [genetic, expected] : {std::pair{true, 4}, std::pair{false, 52}}) {
        const TDParameters& p = Set(genetic);
        int withTexts = 0;
        // HasTexts tells a definition with its own caption from one that falls back to the marked
        // key. With 52 of 78 and 4 of 11 carrying texts, 26 and 7 fall back.
        for (int i = 0; i < p.Count(); ++i) withTexts += p.Parameters(i).HasTexts ? 1 : 0;
        EXPECT_EQ(withTexts, expected);
    }
}

}  // namespace
