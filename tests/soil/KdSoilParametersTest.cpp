/*
 * Checks the built-in table of soil parameters: keys, limits, defaults, captions, units and value
 * lists. The table hangs on the global SoilParameters, which exists between
 * InitializeKdSoilParameters and FinalizeKdSoilParameters. The fixture makes these two calls once
 * around its group of tests, which read the table through P() and leave it unchanged. The startup
 * test stands outside the fixture and builds and drops the table itself, while the tests at the
 * end fill small parameter sets of their own. Several expected values are totals over the whole
 * table, so adding one parameter can shift more than one of them.
 */
#include "KdSoilParameters.h"
#include "TestSupport.h"

#include "KdSoilStrings.h"
#include "RunTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The table is built once for the suite rather than per test, so a test that altered it would
// change what later tests see.
class SoilParametersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }

    // Dereferences the global without a check, so it may be used in test bodies and their lambdas
    // but not in static initialisers, which run before the table exists.
    static const TDSoilParameters& P() { return *SoilParameters; }
};

// Keeps the order of the list, so a comparison with the result also fixes the order of the items.
// An item with an empty caption still gets an entry.
std::vector<std::string> EnglishCaptions(const TParameterSetInfoType& Info)
{
    std::vector<std::string> captions;
    for (const TParameterSetInfoTypeItem& item : Info.Items)
        captions.push_back(item.Caption[LanguageEnglish]);
    return captions;
}

// Collects the stored Number of the items, which need not follow their position: a distribution
// list gives 1, 3, 4.
std::vector<int> Numbers(const TParameterSetInfoType& Info)
{
    std::vector<int> numbers;
    for (const TParameterSetInfoTypeItem& item : Info.Items) numbers.push_back(item.Number);
    return numbers;
}

// Has a suite name of its own because TEST and TEST_F may not share one, and because the fixture
// would already have built the table. It ends with the table dropped, so the fixture suite starts
// from nothing.
TEST(SoilParametersStartup, BuildsEveryDefinitionAndCanBeRepeated)
{
    // Every limit and default passes its range and precision check, or this raises.
    ASSERT_NO_THROW(InitializeKdSoilParameters());
    // Ends the test here when the global is empty, since the next line dereferences it.
    ASSERT_TRUE(SoilParameters);
    EXPECT_EQ(SoilParameters->Count(), 282);
    FinalizeKdSoilParameters();
    EXPECT_FALSE(SoilParameters);
    ASSERT_NO_THROW(InitializeKdSoilParameters());
    EXPECT_EQ(SoilParameters->Count(), 282);
    // Five again after the second build: a list that was appended to instead of refilled would
    // hold 10.
    EXPECT_EQ(SoilParameters->GetSetInfo("SoilSoilType").SetInfo()->Items.size(), 5u);
    FinalizeKdSoilParameters();
}

// Runs a table of single lookups, with counts turned into text so that they fit the same
// comparison as limits and captions.
TEST_F(SoilParametersTest, SpotChecks)
{
    struct Case {
        const char* What;
        // Held as a function so that the lookup runs inside the loop, after the trace has named
        // its row. A plain string would be evaluated while the array is being built.
        std::function<std::string()> Actual;
        std::string Expected;
    };
    // Adds the result of the comparison, 0 or 1, per parameter, so a flag with another value does
    // not count.
    const auto flags = [] {
        int n = 0;
        for (int i = 0; i < P().Count(); ++i) n += P().Parameters(i).Flag == 1;
        return IntToStr(n);
    };
    const Case cases[] = {
        {"count", [] { return IntToStr(P().Count()); }, "282"},
        {"first key", [] { return P().Parameters(0).Name; }, "SoilName"},
        {"last key", [] { return P().Parameters(281).Name; }, "SoilHorizontalBehaviour"},
        {"keys with flag 1", flags, "103"},
        {"maximum as written", [] { return P().GetMaximum("SoilGamDry"); }, "100.00"},
        {"default as written", [] { return P().GetDefault("SoilPermeabKx"); }, "1.0e-3"},
        {"capital exponent kept", [] { return P().GetMaximum("SoilMaxConeResist"); }, "1E6"},
        {"colour minimum", [] { return P().GetMinimum("SoilColor"); }, "0"},
        {"colour maximum", [] { return P().GetMaximum("SoilColor"); }, "0"},
        {"caption without texts, Dutch", [] { return P().GetCaption("SoilStdGamDry", LanguageDutch); },
         "N??SoilStdGamDry??"},
        {"caption without texts, French", [] { return P().GetCaption("SoilStdGamDry", LanguageFrench); },
         "N??SoilStdGamDry??"},
        {"key with blank and slash", [] { return P().GetCaption("SoilPermeabilityVer m/s", 1); },
         "N??SoilPermeabilityVer m/s??"},
        {"description without texts", [] { return P().GetDescription("SoilStdGamDry", 1); }, ""},
        {"line-break mark held", [] { return P().GetCaption("SoilGamDry", 1); }, "Gamma-@unsat"},
        {"line-break mark removed", [] { return P().GetCaptionText("SoilGamDry", 1); }, "Gamma-unsat"},
        {"description mark removed", [] { return P().GetDescription("SoilDistWhitesConstant", 1); },
         "DistributionWhite's constant"},
        {"English description", [] { return P().GetDescription("SoilCu", 1); }, "Undrained shear strength"},
        {"degree, English", [] { return P().GetUnit("SoilPhi", LanguageEnglish); }, "deg"},
        {"degree, slot 2", [] { return P().GetUnit("SoilPhi", LanguageGerman); }, "grad"},
        {"degree, slot 3", [] { return P().GetUnit("SoilBeddingAngle", LanguageFrench); }, "deg"},
        {"unit with superscript", [] { return P().GetUnit("SoilGamDry", 1); }, "kN/m³"},
        {"OCR caption, English", [] { return P().GetCaption("IsOCRCalculated", LanguageEnglish); },
         "Is the OCR calculated"},
        {"OCR caption, slot 2", [] { return P().GetCaption("IsOCRCalculated", LanguageGerman); },
         "IIs the OCR calculated"},
        {"OCR caption, slot 3", [] { return P().GetCaption("IsOCRCalculated", LanguageFrench); },
         "Is the OCR calculated"},
        {"elastic, slot 2",
         [] { return P().GetSetInfo("SoilHorizontalBehaviour").SetInfo()->Items[2].Caption[LanguageGerman]; },
         "Elastisches "},
        {"elastic, slot 3",
         [] { return P().GetSetInfo("SoilHorizontalBehaviour").SetInfo()->Items[2].Caption[LanguageFrench]; },
         "Élastique"},
        {"surface, slot 2",
         [] { return P().GetSetInfo("SoilHorizontalBehaviour").SetInfo()->Items[0].Caption[LanguageGerman]; },
         "Oberfläche"},
        {"stiff, slot 4",
         [] { return P().GetSetInfo("SoilHorizontalBehaviour").SetInfo()->Items[1].Caption[LanguageFifth]; },
         "Stiff"},
        {"repository caption without a language file",
         [] { return P().GetCaption("SoilDefaultElasticity", 1); }, "---"},
        {"stress table string info", [] { return P().GetSetInfo("SoilStressTableName").StringInfo()->Text; },
         "ST"},
        {"bond-stress table string info",
         [] { return P().GetSetInfo("SoilBondStressTableName").StringInfo()->Text; }, ""},
        {"table-name format", [] { return P().GetFormat("SoilBondStressTableName"); }, "25s"},
        {"name=value whatever the separator",
         [] {
             // With a comma as decimal separator, 2.5 must still come out as 2.50, so the
             // name=value text does not depend on the local setting.
             TDecimalSeparatorGuard comma(',');
             return P().NameValueText("SoilCohesion", 2.5);
         },
         "SoilCohesion=2.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Actual(), c.Expected);
    }
}

// Reads definitions through the typed getters, which turn the stored text into a number or a
// boolean.
TEST_F(SoilParametersTest, DefaultsKindsAndFormats)
{
    EXPECT_DOUBLE_EQ(P().GetDefaultAsFloat("SoilGamDry"), 0.01);
    EXPECT_DOUBLE_EQ(P().GetMinimumAsFloat("SoilRRatio"), 1e-7);
    EXPECT_EQ(P().GetDefaultAsInteger("SoilStressTableNr"), -1);
    EXPECT_TRUE(P().GetDefaultAsBoolean("SoilUseTension"));
    EXPECT_FALSE(P().GetDefaultAsBoolean("SoilIsAquifer"));
    // Set defaults are enumeration values: 2 is the third item (Loam, Elastic, Normal).
    EXPECT_EQ(P().GetDefaultAsInteger("SoilSoilType"), 2);
    EXPECT_EQ(P().GetDefaultAsInteger("SoilHorizontalBehaviour"), 2);
    EXPECT_EQ(P().GetDefaultAsInteger("SoilDistribution"), 2);
    // A set default is one less than the Number of its item. In a distribution list 2 is therefore
    // Normal (Number 3) and 3 is Log normal (Number 4), whatever their position in the list.
    EXPECT_EQ(P().GetDefaultAsInteger("SoilDistCohesion"), 3);

    struct Kind {
        const char* Key;
        TParameterKind Kind;
    };
    // A few samples, so that a wrong kind is reported with its key; the histogram below gives
    // totals without names.
    for (const Kind& k :
         {Kind{"SoilName", pkString}, Kind{"SoilStressTableName", pkString}, Kind{"SoilSoilType", pkSet},
          Kind{"SoilPc", pkExponent}, Kind{"SoilColor", pkInteger}, Kind{"SoilGamDry", pkFixed},
          Kind{"SoilIsAquifer", pkBoolean}}) {
        SCOPED_TRACE(k.Key);
        EXPECT_EQ(P().GetParameterKind(k.Key), k.Kind);
    }
    EXPECT_EQ(P().GetDisplayWidth("SoilStressTableName"), 25);
    EXPECT_EQ(P().GetDecimals("SoilStdCar"), 7);
    EXPECT_EQ(P().GetParameterFlag("SoilExcessPorePressure"), 1);
    EXPECT_EQ(P().GetParameterFlag("SoilGamDry"), 0);

    std::map<TParameterKind, int> histogram;
    for (int i = 0; i < P().Count(); ++i) ++histogram[P().GetParameterKind(P().Parameters(i).Name)];
    // The six totals add up to 282, the full count. Comparing whole maps also fails on a kind that
    // is not listed here.
    const std::map<TParameterKind, int> expected = {{pkFixed, 146},  {pkExponent, 41}, {pkSet, 62},
                                                    {pkBoolean, 20}, {pkInteger, 10},  {pkString, 3}};
    EXPECT_EQ(histogram, expected);
}

TEST_F(SoilParametersTest, KeysCompareExactly)
{
    EXPECT_GE(P().IndexOf("SoilPermeabilityVer m/s"), 0);
    // One key is the start of the other and sits directly before it. A lookup that stopped at the
    // blank would find the same index for both.
    EXPECT_EQ(P().IndexOf("SoilPermeabilityVer"), P().IndexOf("SoilPermeabilityVer m/s") - 1);
    // Wrong case, a trailing blank and a doubled inner blank.
    for (const char* key : {"soilgamdry", "SoilGamDry ", "SoilPermeabilityVer  m/s"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(P().IndexOf(key), -1);
        // IndexOf reports an unknown key as -1, whereas GetDefault raises and repeats the key as
        // it was passed, blanks included.
        EXPECT_EQ(MessageOf<EParameterError>([&] { P().GetDefault(key); }),
                  std::string("Parameter name '") + key + "' not found");
    }
}

// Compares the contents of ten lists, then checks by address which keys share a list.
TEST_F(SoilParametersTest, ValueLists)
{
    struct Case {
        const char* Key;
        std::vector<int> Numbers;
        std::vector<std::string> Captions;
    };
    // A Number has to be read within its own list: "Preconsolidation pressure" is 2 for
    // SoilPreconKoppejanType but 3 for SoilPreconIsotacheType. The last item of
    // SoilMatStrengthType has number 0 and an empty caption and still counts as an item.
    const Case cases[] = {
        {"SoilSoilType", {1, 2, 3, 4, 5}, {"Gravel", "Sand", "Loam", "Clay", "Peat"}},
        {"SoilBelgianSoilType",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {"Gravel", "Sand", "Loam", "Clay", "Peat", "Tertiary clay", "Sandy loam", "Clayey sand"}},
        {"SoilRestSlope", {1, 2}, {"1:2", "1:4"}},
        {"SoilMatStrengthType",
         {1, 2, 3, 4, 5, 6, 0},
         {"No type", "C, Phi", "Stress table", "Pseudo values", "Measured Cu", "Calculated Cu", ""}},
        {"SoilProbInputValues", {1, 2, 3}, {"Default", "Mean", "Design"}},
        {"SoilPreconKoppejanType",
         {1, 2, 3},
         {"Overconsolidation ratio", "Preconsolidation pressure", "Pre-overburden pressure"}},
        {"SoilPreconIsotacheType",
         {1, 3, 2},
         {"Overconsolidation ratio", "Preconsolidation pressure", "Pre-overburden pressure"}},
        {"SoilHorizontalBehaviour", {1, 2, 3, 4}, {"Surface", "Stiff", "Elastic", "Foundation"}},
        {"SoilDistribution", {1, 3, 4}, {"None", "Normal", "Log normal"}},
        {"SoilDistCswIndex", {1, 3, 4}, {"None", "Normal", "Log normal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const TParameterSetInfoType* info = P().GetSetInfo(c.Key).SetInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Numbers(*info), c.Numbers);
        EXPECT_EQ(EnglishCaptions(*info), c.Captions);
    }

    // Which keys share a record: five distribution keys share one, every other set key has its own.
    const auto record = [](const char* Key) { return P().GetSetInfo(Key).SetInfo(); };
    // Equal addresses are required, not just equal contents, so a change to the list through one
    // of these keys would show in all five.
    for (const char* key :
         {"SoilDistWhitesConstant", "SoilDistBeddingAngle", "SoilDistPermeabKx", "SoilDistribution"})
        EXPECT_EQ(record(key), record("SoilDistDiameterD70")) << key;
    EXPECT_NE(record("SoilDistCohesion"), record("SoilDistDiameterD70"));
    EXPECT_NE(record("SoilPreconsolidationType"), record("SoilPreconKoppejanType"));
    // Holds addresses, so records with equal contents are still counted separately.
    std::set<const TParameterSetInfoType*> records;
    int setKeys = 0, distributionKeys = 0, logNormalDefaults = 0;
    for (int i = 0; i < P().Count(); ++i) {
        const TParameterData& p = P().Parameters(i);
        if (P().GetParameterKind(p.Name) != pkSet) continue;
        ++setKeys;
        ASSERT_NE(p.SetInfo.SetInfo(), nullptr) << p.Name;
        records.insert(p.SetInfo.SetInfo());
        // Recognises a distribution list by its numbers, including the gap at 2. Another set list
        // with exactly these numbers would be counted too.
        if (Numbers(*p.SetInfo.SetInfo()) == std::vector<int>{1, 3, 4}) {
            ++distributionKeys;
            // Compares the default as text; "3" is Log normal, so SoilDistribution with its 2 is
            // not counted.
            logNormalDefaults += p.Default == "3";
        }
    }
    EXPECT_EQ(setKeys, 62);
    EXPECT_EQ(distributionKeys, 47);
    EXPECT_EQ(logNormalDefaults, 14);
    // Of the 62 set keys 47 are distribution keys and 15 are others. Five distribution keys share
    // one record, so the 47 use 47 - 4 = 43 records, and the others have one each: 58 together.
    EXPECT_EQ(records.size(), 15u + 43u);
}

// Walks the whole table, so that a text gained or lost shows in a total even when no spot check
// covers its key.
TEST_F(SoilParametersTest, Texts)
{
    int withoutTexts = 0, withDescription = 0, slotsDiffer = 0;
    for (int i = 0; i < P().Count(); ++i) {
        const std::string& key = P().Parameters(i).Name;
        SCOPED_TRACE(key);
        withoutTexts += P().GetCaption(key, 1) == "N??" + key + "??";
        // SoilDefaultElasticity's description comes from the repository ("---" without a file).
        withDescription += P().Parameters(i).DescriptionID.empty() && !P().GetDescription(key, 1).empty();
        for (int language = 0; language < LanguageSlotCount; ++language) {
            // GetCaption may still hold the @ mark, so the check goes through GetCaptionText,
            // which has to remove it in each language slot.
            EXPECT_EQ(P().GetCaptionText(key, language).find('@'), std::string::npos);
            EXPECT_EQ(P().GetDescription(key, language).find('@'), std::string::npos);
            // A caption that exists in English exists in every slot.
            if (!P().GetCaption(key, 1).empty()) {
                EXPECT_FALSE(P().GetCaption(key, language).empty());
            }
        }
        slotsDiffer += P().GetCaption(key, 1) != P().GetCaption(key, 2);
    }
    EXPECT_EQ(withoutTexts, 75);
    EXPECT_EQ(withDescription, 68);
    EXPECT_EQ(slotsDiffer, 1);  // IsOCRCalculated
    // Of the 282 keys 75 have no texts, which leaves 207. SoilDefaultElasticity takes its caption
    // from the repository, so 206 remain.
    EXPECT_EQ(SoilParameterTexts().size(), 206u);
}

TEST(SoilParameterSet, ASetParameterNeedsAValueList)
{
    TDSoilParameters p;
    TParameterSetInfoType list;
    const TParameterStringInfoType text{"ST"};
    EXPECT_NO_THROW(p.AddSetParameter("WithList", "0", "t", &list));
    // A string record satisfies the check as well as a value list does; what counts is that the
    // pointer is not null.
    EXPECT_NO_THROW(p.AddSetParameter("WithText", "0", "t", &text));
    EXPECT_NO_THROW(p.AddSimpleParameter("Boolean", "0", "b"));
    EXPECT_EQ(MessageOf<EParameters>([&] { p.AddSetParameter("SoilBare", "0", "t", nullptr); }),
              "Parameter SoilBare of type set must have an infopointer");
    // The failing definition stays, as every failed check leaves it.
    EXPECT_EQ(p.Count(), 4);
    // A plain parameter list asks for no value list.
    TDParameters plain;
    EXPECT_NO_THROW(plain.AddSetParameter("SoilBare", "0", "t", nullptr));
}

TEST(SoilParameterSet, DistributionParameters)
{
    TDSoilParameters p;
    TParameterSetInfoType shared;
    // Without a default argument the key gets "3", Log normal. The call fills the list itself, so
    // it may be passed empty.
    AddDistributionParameter(p, shared, "First");
    AddDistributionParameter(p, shared, "Second", "2");
    // Refilling a shared list sets it, it does not append to it.
    EXPECT_EQ(Numbers(shared), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(EnglishCaptions(shared), (std::vector<std::string>{"None", "Normal", "Log normal"}));
    EXPECT_EQ(p.GetDefault("First"), "3");
    EXPECT_EQ(p.GetDefault("Second"), "2");
    // The key refers to the caller's own list and not to a copy, so a later change to that list
    // shows in the key.
    EXPECT_EQ(p.GetSetInfo("Second").SetInfo(), &shared);
    EXPECT_EQ(p.GetFormat("First"), "t");
}

}  // namespace
