/*
 * Checks how TDSoil keeps its fields, takes values by key, and writes and reads its "[SOIL]"
 * section as text. A soil gets its defaults and formats from the process-wide SoilParameters, so
 * these must be set up before a soil is made. Text passes through an in-memory TextFile, which
 * lets a test see both the exact bytes written and what a reader leaves behind. The round trip
 * walks the table that SoilFields() returns, while other tests pin single rules with rows of input
 * and expected outcome. A test that replaces or removes the shared parameters has to put them back
 * for those that follow.
 */
#include "KdSoil.h"
#include "TestSupport.h"

#include "KdSoilDefinition.h"
#include "KdSoilParameters.h"
#include "KdUtils.h"
#include "RunTime.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace vlk;

namespace {

// Every key that a "[SOIL]" section can carry, in the order of its lines.
constexpr std::string_view WriteOrder[] = {
    "SoilColor",
    "SoilSoilType",
    "SoilUseSoilType",
    "SoilBelgianSoilType",
    "SoilGrainType",
    "SoilExcessPorePressure",
    "SoilPorePressureFactor",
    "SoilSelected",
    "SoilGamDry",
    "SoilGamWet",
    "SoilInitialVoidRatio",
    "SoilPorosity",
    "SoilMinPorosity",
    "SoilMaxPorosity",
    "SoilRestSlope",
    "SoilCapillaryHeight",
    "SoilDiameterD50",
    "SoilDiameterD60",
    "SoilDiameterD70",
    "SoilMinVoidRatio",
    "SoilMaxVoidRatio",
    "SoilRelativeDensity",
    "SoilKASNumber",
    "SoilUniformity",
    "SoilEModSoil",
    "SoilEModSoilBottom",
    "SoilEModMenard",
    "SoilNu",
    "SoilCohesion",
    "SoilAdhesion",
    "SoilPhi",
    "SoilDilatancy",
    "SoilDelta",
    "SoilCu",
    "SoilCuTop",
    "SoilCuBottom",
    "SoilCuGradient",
    "SoilStressTableName",
    "SoilBondStressTableName",
    "SoilMatStrengthType",
    "SoilProbInputValues",
    "SoilRatioCuPc",
    "SoilMaxConeResistType",
    "SoilMaxConeResist",
    "SoilUseTension",
    "SoilPreconsolidationType",
    "SoilPreconIsotacheType",
    "SoilPreconKoppejanType",
    "SoilUseEquivalentAge",
    "SoilEquivalentAge",
    "SoilPc",
    "SoilOCR",
    "StrengthIncreaseExponent",
    "SoilPOP",
    "SoilK0",
    "SoilLimitStress",
    "SoilDrained",
    "ApAsApproximationByCpCs",
    "SoilRheologicalCoefficient",
    "SecondarySwellingReduced",
    "SecondarySwellingFactor",
    "UnloadingStressRatio",
    "xCoorSoilPc",
    "yCoorSoilPc",
    "IsPopCalculated",
    "IsOCRCalculated",
    "SoilPermeabKx",
    "SoilPermeabKy",
    "SoilCv",
    "SoilPermeabilityVer",
    "SoilPermeabilityHorFactor",
    "SoilStorageType",
    "SoilPermeabilityStrainModulus",
    "SoilIsAquifer",
    "SoilBeddingAngle",
    "SoilWhitesConstant",
    "SoilUseProbDefaults",
    "SoilStdCohesion",
    "SoilStdPhi",
    "SoilStdRatioCuPc",
    "SoilStdRatioCuPcPassive",
    "SoilStdRatioCuPcActive",
    "SoilStdCu",
    "SoilStdCuTop",
    "SoilStdCuGradient",
    "SoilStdPn",
    "SoilDistCohesion",
    "SoilDistPhi",
    "SoilDistStressTable",
    "SoilDistRatioCuPc",
    "SoilDistRatioCuPcPassive",
    "SoilDistRatioCuPcActive",
    "SoilDistCu",
    "SoilDistCuTop",
    "SoilDistCuGradient",
    "SoilDistPn",
    "SoilCorrelationCPhi",
    "SoilRatioCuPcPassive",
    "SoilRatioCuPcActive",
    "SoilCuPassiveTop",
    "SoilCuPassiveBottom",
    "SoilCuActiveTop",
    "SoilCuActiveBottom",
    "SoilUniformRatioCuPc",
    "SoilUniformCu",
    "SoilDesignPartialCohesion",
    "SoilDesignStdCohesion",
    "SoilDesignPartialPhi",
    "SoilDesignStdPhi",
    "SoilDesignPartialStressTable",
    "SoilDesignStdStressTable",
    "SoilDesignPartialRatioCuPc",
    "SoilDesignStdRatioCuPc",
    "SoilDesignPartialCu",
    "SoilDesignStdCu",
    "SoilDesignPartialPOP",
    "SoilDesignStdPOP",
    "SoilDesignPartialRRatio",
    "SoilDesignStdRRatio",
    "SoilDistribution",
    "SoilSoilGroup",
    "SoilStdGamDry",
    "SoilStdGamWet",
    "SoilStdCv",
    "SoilStdPc",
    "SoilStdPriCompIndex",
    "SoilStdSecCompIndex",
    "SoilStdSecCompRate",
    "SoilStdOCR",
    "SoilStdPermeabilityVer",
    "SoilStdPOP",
    "SoilStdPermeabilityHor",
    "SoilStdPermeabilityHorFactor",
    "SoilStdPorosity",
    "SoilStdCapillaryHeight",
    "SoilStdInitialVoidRatio",
    "SoilStdPermeabilityStrainFactor",
    "SoilStdPermeabilityStrainModulus",
    "SoilStdLimitStress",
    "SoilStdC",
    "SoilStdCp",
    "SoilStdCp1",
    "SoilStdCs",
    "SoilStdCs1",
    "SoilStdAp",
    "SoilStdAsec",
    "SoilStdCar",
    "SoilStdCa",
    "SoilStdRRatio",
    "SoilStdCRatio",
    "SoilStdSRatio",
    "SoilStdCrIndex",
    "SoilStdCcIndex",
    "SoilStdCswIndex",
    "SoilDistGamDry",
    "SoilDistGamWet",
    "SoilDistCv",
    "SoilDistdPc",
    "SoilDistPriCompIndex",
    "SoilDistSecCompIndex",
    "SoilDistSecCompRate",
    "SoilDistOCR",
    "SoilDistPermeabilityVer",
    "SoilDistPOP",
    "SoilDistPermeabilityHor",
    "SoilDistPermeabilityHorFactor",
    "SoilDistPorosity",
    "SoilDistCapillaryHeight",
    "SoilDistInitialVoidRatio",
    "SoilDistPermeabilityStrainFactor",
    "SoilDistPermeabilityStrainModulus",
    "SoilDistLimitStress",
    "SoilDistCp",
    "SoilDistCp1",
    "SoilDistCs",
    "SoilDistCs1",
    "SoilDistAp",
    "SoilDistAsec",
    "SoilDistCar",
    "SoilDistCa",
    "SoilDistRRatio",
    "SoilDistCRatio",
    "SoilDistSRatio",
    "SoilDistCrIndex",
    "SoilDistCcIndex",
    "SoilDistCswIndex",
    "SoilCorCpCp1",
    "SoilCorCsCp1",
    "SoilCorCs1Cp1",
    "SoilCorApCp1",
    "SoilCorASecCp1",
    "SoilCorCrIndexCcIndex",
    "SoilCorRRatioCRatio",
    "SoilCorCaCcIndexOrCRatio",
    "SoilCorPriCompIndexSecCompIndex",
    "SoilCorSecCompRateSecCompIndex",
    "SoilHorFluctScaleCoh",
    "SoilVertFluctScaleCoh",
    "SoilNumberOfTestsCoh",
    "SoilVarianceRatioCoh",
    "SoilHorFluctScalePhi",
    "SoilVertFluctScalePhi",
    "SoilNumberOfTestsPhi",
    "SoilVarianceRatioPhi",
    "SoilC",
    "SoilCp",
    "SoilCp1",
    "SoilCs",
    "SoilCs1",
    "SoilAp",
    "SoilAsec",
    "SoilCar",
    "SoilCa",
    "SoilCompRatio",
    "SoilRRatio",
    "SoilCRatio",
    "SoilSRatio",
    "SoilCrIndex",
    "SoilCcIndex",
    "SoilCswIndex",
    "SoilPriCompIndex",
    "SoilSecCompIndex",
    "SoilSecCompRate",
    "SoilLa",
    "SoilLn",
    "SoilLp",
    "SoilUseFormulas",
    "SoilUseMenard",
    "SoilUseBrinchHansen",
    "SoilShellFactor",
    "SoilLambdaType",
    "SoilLam1",
    "SoilLam2",
    "SoilLam3",
    "SoilKb0",
    "SoilKb1",
    "SoilKb2",
    "SoilKb3",
    "SoilKb4",
    "SoilKo0",
    "SoilKo1",
    "SoilKo2",
    "SoilKo3",
    "SoilKo4",
    "SoilCurKb1",
    "SoilCurKb2",
    "SoilCurKb3",
    "SoilCurKo1",
    "SoilCurKo2",
    "SoilCurKo3",
    "SoilHorizontalBehaviour",
    "SoilElasticity",
    "SoilDefaultElasticity",
    "SoilDistDiameterD70",
    "SoilStdDiameterD70",
    "SoilDistPermeabKx",
    "SoilStdPermeabKx",
    "SoilDistWhitesConstant",
    "SoilStdWhitesConstant",
    "SoilDistBeddingAngle",
    "SoilStdBeddingAngle",
};

// Fields whose WriteOrder is 0, in the order in which SoilFields() lists them, since they are
// compared as a sequence. With the 261 keys of the list above they make up the 271 fields. Not
// being written does not mean not being settable: SetValue still takes SoilPermeabilityHor and
// SoilPermType, but ignores the table numbers and the linear fields.
constexpr std::string_view NeverWritten[] = {
    "SoilStressTableNr",
    "SoilBondStressTableNr",
    "SoilPermeabilityHor",
    "SoilPermHorAsFactor",
    "SoilPermType",
    "SoilPermeabilityStrainFactor",
    "SoilIsPermeabilityStrainDependent",
    "SoilLinearPriCompIndex",
    "SoilLinearSecCompIndex",
    "SoilLinearSecCompRate",
};

// Splits with TextFile itself, so that lines end here where they end for the soil reader. The line
// end after the last line adds no empty element, which the line counts in the tests rely on.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    TextFile F;
    F.ResetText(Text);
    while (!F.Eof()) lines.push_back(F.ReadLine());
    return lines;
}

// The default version 1001 lies just above 1000, the last one for which reading turns a stored
// isotache type 1 into 2. An error from the writer passes through, and the text written up to then
// is lost; a test that needs that text has to hold its own TextFile.
std::string Written(TDSoil& Soil, std::int32_t Version = 1001)
{
    TextFile F;
    F.RewriteText("soil");
    Soil.WriteToFile(F, Version);
    return F.Text();
}

// Reads one section from Text; answers what is left after it.
std::string ReadInto(TDSoil& Soil, std::string Text, std::int32_t Version = 1001)
{
    TextFile F;
    F.ResetText(std::move(Text), "soil");
    Soil.ReadFromFile(F, Version);
    // The "|" after each remaining line keeps the line borders visible. An empty line left over
    // still shows as "|", so an empty answer means that the reader took the file to its end.
    std::string rest;
    while (!F.Eof()) rest += F.ReadLine() + "|";
    return rest;
}

// Needs SoilParameters to be set up. The result holds more keys than a section has lines, because
// keys such as SoilName are part of a definition but never give a key line.
TDSoilDefinition EveryKey()
{
    TDSoilDefinition definition;
    for (int i = 0; i < SoilParameters->Count(); ++i) definition.AddKey(SoilParameters->Parameters(i).Name);
    return definition;
}

// The parameters are set up once for the whole suite, not before each test, because making a soil
// without them raises EParameterError. A test that changes them therefore affects the ones after
// it unless it restores them itself.
class SoilTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }
};

// Guards the field table against the parameter definitions. A field added to one side only, or
// given a type that its key's format cannot carry, fails here under its own key.
TEST_F(SoilTest, FieldsAgreeWithTheirDefinitions)
{
    ASSERT_EQ(SoilFields().size(), 271u);
    std::set<std::string_view> keys;
    std::vector<std::string_view> unwritten;
    for (const TSoilField& field : SoilFields()) {
        SCOPED_TRACE(std::string(field.Key));
        keys.insert(field.Key);
        // Comparing addresses proves more than that the key is known: if two fields shared a key,
        // the lookup could give only one of them, and the other would fail.
        EXPECT_EQ(FindSoilField(field.Key), &field);
        if (field.WriteOrder == 0) unwritten.push_back(field.Key);
        // A field's type must suit how its key's format writes and reads it.
        const TParameterKind kind = SoilParameters->GetParameterKind(field.Key);
        switch (field.Type) {
            case sftReal:
                // A real may have an integer format too. SoilLam1 is such a field: it holds 50.5
                // in memory but its line reads SoilLam1=50.
                EXPECT_TRUE(kind == pkFixed || kind == pkExponent || kind == pkInteger);
                break;
            case sftInteger:
            case sftColor:
                EXPECT_EQ(kind, pkInteger);
                break;
            case sftBoolean:
                EXPECT_EQ(kind, pkBoolean);
                break;
            case sftText:
                EXPECT_EQ(kind, pkString);
                break;
            case sftEnumeration:
                EXPECT_EQ(kind, pkSet);
                break;
        }
    }
    // A set drops duplicates, so its size equals the number of fields only when all keys differ.
    EXPECT_EQ(keys.size(), 271u);
    EXPECT_EQ(unwritten, (std::vector<std::string_view>(std::begin(NeverWritten), std::end(NeverWritten))));
    // The lookup is exact in case, unlike the keys of a TDSoilDefinition. SoilName finds no field
    // because the name is kept apart and has its own line below "[SOIL]".
    EXPECT_EQ(FindSoilField("soilphi"), nullptr);
    EXPECT_EQ(FindSoilField("SoilName"), nullptr);
    EXPECT_EQ(FindSoilField("SoilMatType"), nullptr);
}

// The first half pins the values of a new soil, the second what SetDefaults puts back on a used
// one. Changing a default in the parameter definitions means changing the expectations here as
// well.
TEST_F(SoilTest, NewSoilHasTheDefaults)
{
    TDSoil soil;
    EXPECT_TRUE(soil.Name().empty());
    EXPECT_EQ(soil.SoilDefinition, nullptr);
    EXPECT_EQ(soil.Number, -1);
    EXPECT_FALSE(soil.SkipNameLine);
    EXPECT_EQ(soil.SoilColor, 0x94FFF5);  // DefaultColor(1), not the definition's 0
    EXPECT_EQ(soil.SoilGamDry, 0.01);
    EXPECT_EQ(soil.SoilPorosity, 0.4);
    EXPECT_EQ(soil.SoilStressTableNr, -1);
    EXPECT_EQ(soil.SoilSoilType, 2);      // the default is an ordinal: Loam
    EXPECT_EQ(soil.SoilDistCohesion, 3);  // log normal
    EXPECT_EQ(soil.SoilDistribution, 2);  // normal
    EXPECT_EQ(soil.SoilHorizontalBehaviour, 2);
    EXPECT_TRUE(soil.SoilUseTension);
    EXPECT_FALSE(soil.SoilIsAquifer);
    EXPECT_EQ(soil.SoilLam1, 50.0);
    EXPECT_EQ(soil.SoilNumberOfTestsCoh, 1);
    EXPECT_TRUE(soil.SoilStressTableName.empty());
    EXPECT_TRUE(soil.SoilBondStressTableName.empty());

    TDSoilDefinition definition;
    soil.SetName("Clay");
    soil.Number = 12;
    soil.SkipNameLine = true;
    soil.SoilDefinition = &definition;
    soil.SoilPhi = 30;
    // SetDefaults clears the name and lets go of the definition along with resetting the fields,
    // so a caller that goes on using the soil must set both again. Number and SkipNameLine stay,
    // the same two that Assign leaves alone.
    soil.SetDefaults();
    EXPECT_TRUE(soil.Name().empty());
    EXPECT_EQ(soil.SoilDefinition, nullptr);
    EXPECT_EQ(soil.SoilPhi, 0.0);
    EXPECT_EQ(soil.Number, 12);
    EXPECT_TRUE(soil.SkipNameLine);
}

// SetValue rounds the number if the field's type asks for it, then keeps as many bits as the field
// has. For enumerations it takes the ordinal itself, unlike SetEnumValue, which takes a code
// counted from 1. An unknown key is ignored without an error.
TEST_F(SoilTest, SetValueConvertsByTheFieldsType)
{
    struct Case {
        const char* Key;
        double Value;
        std::int32_t Version;
        // Answers a double whatever the field's type, so that booleans, integers, enumerations and
        // reals fit in one table.
        std::function<double(const TDSoil&)> Get;
        double Expected;
    };
    const auto aquifer = [](const TDSoil& S) { return double(S.SoilIsAquifer); };
    const auto group = [](const TDSoil& S) { return double(S.SoilSoilGroup); };
    const auto type = [](const TDSoil& S) { return double(S.SoilSoilType); };
    const auto isotache = [](const TDSoil& S) { return double(S.SoilPreconIsotacheType); };
    const auto phi = [](const TDSoil& S) { return S.SoilPhi; };
    // Rounding comes first in each conversion. So -0.6 becomes -1, which is not 0 and gives true,
    // and 0.6 in version 1000 becomes isotache type 1 and only then 2. Keeping the low bits turns
    // 4294967295 into -1 in 32 bits, and -1 into 255 in 8 bits. Where a key is ignored, the
    // expected value is the field's default, such as -1 for the table numbers.
    const Case cases[] = {
        // Booleans: the rounded value is not 0.
        {"SoilIsAquifer", 0.4, 1001, aquifer, 0},
        {"SoilIsAquifer", 0.5, 1001, aquifer, 0},
        {"SoilIsAquifer", 0.6, 1001, aquifer, 1},
        {"SoilIsAquifer", 1.5, 1001, aquifer, 1},
        {"SoilIsAquifer", -0.6, 1001, aquifer, 1},
        {"SoilUseTension", 0.5, 1001, [](const TDSoil& S) { return double(S.SoilUseTension); }, 0},
        // Integers and colours round halves to even and keep 32 bits.
        {"SoilSoilGroup", 2.5, 1001, group, 2},
        {"SoilSoilGroup", 3.5, 1001, group, 4},
        {"SoilSoilGroup", -2.5, 1001, group, -2},
        {"SoilColor", 4294967295.0, 1001, [](const TDSoil& S) { return double(S.SoilColor); }, -1},
        // Enumerations take ordinals in 8 bits.
        {"SoilSoilType", 3, 1001, type, 3},
        {"SoilSoilType", -1, 1001, type, 255},
        {"SoilSoilType", 256, 1001, type, 0},
        {"SoilSoilType", 2.5, 1001, type, 2},
        // Old data stored the isotache type 2 as 1.
        {"SoilPreconIsotacheType", 1, 1000, isotache, 2},
        {"SoilPreconIsotacheType", 1, 999, isotache, 2},
        {"SoilPreconIsotacheType", 1, 1001, isotache, 1},
        {"SoilPreconIsotacheType", 2, 1000, isotache, 2},
        {"SoilPreconIsotacheType", 0.6, 1000, isotache, 2},
        // Reals as they are; keys compare exactly.
        {"SoilPhi", 30, 1001, phi, 30},
        {"SoilLam1", 50.5, 1001, [](const TDSoil& S) { return S.SoilLam1; }, 50.5},
        {"soilphi", 30, 1001, phi, 0},
        {"SoilPhi ", 30, 1001, phi, 0},
        // Read, though never written.
        {"SoilPermeabilityHor", 3.25, 1001, [](const TDSoil& S) { return S.SoilPermeabilityHor; }, 3.25},
        {"SoilPermType", 2, 1001, [](const TDSoil& S) { return double(S.SoilPermType); }, 2},
        // Set only by the soil database, never by value.
        {"SoilStressTableNr", 5, 1001, [](const TDSoil& S) { return double(S.SoilStressTableNr); }, -1},
        {"SoilBondStressTableNr", 5, 1001, [](const TDSoil& S) { return double(S.SoilBondStressTableNr); },
         -1},
        {"SoilLinearPriCompIndex", 3, 1001, [](const TDSoil& S) { return S.SoilLinearPriCompIndex; }, 0.010},
        {"SoilLinearSecCompIndex", 3, 1001, [](const TDSoil& S) { return S.SoilLinearSecCompIndex; }, 0.100},
        {"SoilLinearSecCompRate", 3, 1001, [](const TDSoil& S) { return S.SoilLinearSecCompRate; }, 0.005},
        {"SoilStressTableName", 3, 1001,
         [](const TDSoil& S) { return double(S.SoilStressTableName.Text().size()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " " + std::to_string(c.Value) + " v" + std::to_string(c.Version));
        // A new soil for each row, because the rows for ignored keys expect the default and would
        // otherwise see what an earlier row has set.
        TDSoil soil;
        soil.SetValue(c.Key, c.Value, c.Version);
        EXPECT_EQ(c.Get(soil), c.Expected);
    }
}

// Rounding must raise rather than give some arbitrary integer. The limit is not that of the field:
// 4294967295 is accepted for SoilColor above, but 1e19 lies beyond 2^63, about 9.22e18, and raises
// like NaN and the infinities.
TEST_F(SoilTest, SetValueRaisesForNumbersThatCannotBeRounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* Key;
        double Value;
    };
    const Case cases[] = {{"SoilColor", nan},
                          {"SoilColor", 1e300},
                          {"SoilSoilType", -inf},
                          {"SoilIsAquifer", inf},
                          {"SoilSoilGroup", 1e19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        TDSoil soil;
        EXPECT_THROW(soil.SetValue(c.Key, c.Value, 1001), EConvertError);
        // The conversion fails before the field is assigned, so the colour and the soil type still
        // have their defaults after the error.
        EXPECT_EQ(soil.SoilColor, DefaultColor(1));
        EXPECT_EQ(soil.SoilSoilType, 2);
    }
}

// A code is the place in the key's list counted from 1, and the field gets the matching ordinal:
// code 4 gives ordinal 3. A code outside the list leaves the field as it was, without an error.
// SoilPreconIsotacheType departs from the plain "code minus 1", and SoilHorizontalBehaviour has no
// range check.
TEST_F(SoilTest, SetEnumValueTranslatesCodes)
{
    struct Case {
        const char* Key;
        int Start;  // ordinal before
        double Code;
        int Expected;
    };
    // Start differs from Expected where a change is meant, and equals it where the code must be
    // refused. Codes are rounded with halves to even before the translation, so 2.5 becomes code 2
    // and ordinal 1. For SoilHorizontalBehaviour code 300 gives 299, of which 8 bits keep 43, and
    // code 0 gives -1, kept as 255.
    const Case cases[] = {
        {"SoilSoilType", 0, 4, 3},
        {"SoilSoilType", 0, 5, 4},
        {"SoilSoilType", 3, 1, 0},
        {"SoilSoilType", 2, 0, 2},
        {"SoilSoilType", 2, 6, 2},
        {"SoilSoilType", 0, 3.5, 3},  // rounds to 4
        {"SoilSoilType", 0, 2.5, 1},  // rounds to 2
        {"SoilBelgianSoilType", 0, 8, 7},
        {"SoilBelgianSoilType", 0, 9, 0},
        {"SoilGrainType", 0, 2, 1},
        {"SoilGrainType", 0, 3, 0},
        {"SoilMatStrengthType", 3, 0, 3},
        {"SoilMatStrengthType", 0, 6, 5},
        {"SoilMatStrengthType", 3, 7, 3},
        // The permuted list: 1, 2, 3 give 0, 2, 1.
        {"SoilPreconIsotacheType", 5, 1, 0},
        {"SoilPreconIsotacheType", 5, 2, 2},
        {"SoilPreconIsotacheType", 5, 3, 1},
        {"SoilPreconIsotacheType", 5, 4, 5},
        {"SoilPreconIsotacheType", 5, 0, 5},
        // Every code, kept in 8 bits.
        {"SoilHorizontalBehaviour", 2, 0, 255},
        {"SoilHorizontalBehaviour", 2, 300, 43},
        {"SoilHorizontalBehaviour", 2, -1, 254},
        {"SoilHorizontalBehaviour", 2, 4, 3},
        // Distributions take the five codes, though their list offers three.
        {"SoilDistCohesion", 0, 5, 4},
        {"SoilDistCohesion", 0, 2, 1},
        {"SoilDistCohesion", 0, 6, 0},
        {"SoilDistBeddingAngle", 0, 5, 4},
        {"SoilPermType", 0, 3, 2},
        {"soilsoiltype", 2, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " " + std::to_string(c.Code));
        TDSoil soil;
        // SetValue takes the start as an ordinal. Version 1001 matters, as an older one would turn
        // an isotache ordinal of 1 into 2.
        soil.SetValue(c.Key, c.Start, 1001);
        soil.SetEnumValue(c.Key, c.Code);
        const TSoilField* field = FindSoilField(c.Key);
        // The misspelt key "soilsoiltype" has no field to read through, so the real SoilSoilType
        // is checked instead. SetValue ignored the key as well, which is why its 2 is simply the
        // default.
        const int ordinal = field ? soil.*field->Enumeration : soil.SoilSoilType;
        EXPECT_EQ(ordinal, c.Expected);
    }
    // Keys that are no enumeration change nothing.
    TDSoil soil;
    soil.SetEnumValue("SoilIsAquifer", 2);
    soil.SetEnumValue("SoilPhi", 5);
    soil.SetEnumValue("SoilSoilGroup", 5);
    EXPECT_FALSE(soil.SoilIsAquifer);
    EXPECT_EQ(soil.SoilPhi, 0.0);
    EXPECT_EQ(soil.SoilSoilGroup, 0);
    // NaN is not treated like a code outside the list: it raises, because it cannot be rounded,
    // and the old ordinal stays.
    EXPECT_THROW(soil.SetEnumValue("SoilSoilType", std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_EQ(soil.SoilSoilType, 2);
}

// The indexed getters and setters are views on the separately named fields. Lam, CurKb and CurKo
// run from 1 to 3, Kb and Ko from 0 to 4; outside these ranges a setter does nothing and a getter
// answers 0, without an error.
TEST_F(SoilTest, IndexedGroupsAndTheirRanges)
{
    TDSoil soil;
    struct Group {
        const char* Name;
        int First, Last;
        std::function<double(const TDSoil&, int)> Get;
        std::function<void(TDSoil&, int, double)> Set;
        // Listed by rising index starting at First, so index i belongs to Fields[i - First]. For
        // Lam, index 1 is at place 0.
        std::vector<double TDSoil::*> Fields;
    };
    const Group groups[] = {
        {"Lam",
         1,
         3,
         &TDSoil::Lam,
         &TDSoil::SetLam,
         {&TDSoil::SoilLam1, &TDSoil::SoilLam2, &TDSoil::SoilLam3}},
        {"Kb",
         0,
         4,
         &TDSoil::Kb,
         &TDSoil::SetKb,
         {&TDSoil::SoilKb0, &TDSoil::SoilKb1, &TDSoil::SoilKb2, &TDSoil::SoilKb3, &TDSoil::SoilKb4}},
        {"Ko",
         0,
         4,
         &TDSoil::Ko,
         &TDSoil::SetKo,
         {&TDSoil::SoilKo0, &TDSoil::SoilKo1, &TDSoil::SoilKo2, &TDSoil::SoilKo3, &TDSoil::SoilKo4}},
        {"CurKb",
         1,
         3,
         &TDSoil::CurKb,
         &TDSoil::SetCurKb,
         {&TDSoil::SoilCurKb1, &TDSoil::SoilCurKb2, &TDSoil::SoilCurKb3}},
        {"CurKo",
         1,
         3,
         &TDSoil::CurKo,
         &TDSoil::SetCurKo,
         {&TDSoil::SoilCurKo1, &TDSoil::SoilCurKo2, &TDSoil::SoilCurKo3}},
    };
    // Goes on rising from one group to the next, so each field gets a value of its own, from 1.25
    // to 19.25. A setter that reached a field of another group would not pass by having the same
    // number there.
    double value = 1.25;
    for (const Group& g : groups) {
        SCOPED_TRACE(g.Name);
        for (int i = g.First; i <= g.Last; ++i, value += 1) {
            g.Set(soil, i, value);
            // The named field is read directly as well as through the getter. A setter and a
            // getter that were wrong in the same way would otherwise confirm each other.
            EXPECT_EQ(soil.*g.Fields[static_cast<std::size_t>(i - g.First)], value);
            EXPECT_EQ(g.Get(soil, i), value);
        }
        // Holds the group's values from before the two calls outside the range, so that a setter
        // that clamps or wraps its index is caught: SetLam with 0 or 4 must not put 99 into
        // SoilLam1 or SoilLam3.
        TDSoil before;
        before.Assign(soil);
        g.Set(soil, g.First - 1, 99);
        g.Set(soil, g.Last + 1, 99);
        EXPECT_EQ(g.Get(soil, g.First - 1), 0.0);
        EXPECT_EQ(g.Get(soil, g.Last + 1), 0.0);
        for (int i = g.First; i <= g.Last; ++i) EXPECT_EQ(g.Get(soil, i), g.Get(before, i));
    }
}

// Number and SkipNameLine belong to the single soil and not to its contents, so a copy starts with
// its own -1 and false. The fields that are never written as text, such as SoilStressTableNr, are
// copied all the same.
TEST_F(SoilTest, AssignCopiesAllButNumberAndSkipNameLine)
{
    TDSoilDefinition definition;
    TDSoil source;
    source.SetName("Clay");
    source.Number = 7;
    source.SkipNameLine = true;
    source.SoilDefinition = &definition;
    source.SoilPhi = 30;
    source.SoilStressTableNr = 4;
    source.SoilLinearSecCompRate = 0.25;
    source.SoilStressTableName = "Curve A";
    source.SoilIsAquifer = true;
    source.SoilColor = 0x102030;

    const auto copy = TDSoil::CreateCopy(&source);
    EXPECT_EQ(copy->Name(), "Clay");
    // The copy points to the same definition object, it does not get one of its own. The
    // definition must therefore live as long as either soil still uses it.
    EXPECT_EQ(copy->SoilDefinition, &definition);
    EXPECT_EQ(copy->SoilPhi, 30.0);
    EXPECT_EQ(copy->SoilStressTableNr, 4);
    EXPECT_EQ(copy->SoilLinearSecCompRate, 0.25);
    EXPECT_EQ(copy->SoilStressTableName, "Curve A");
    EXPECT_TRUE(copy->SoilIsAquifer);
    EXPECT_EQ(copy->SoilColor, 0x102030);
    EXPECT_EQ(copy->SoilGamDry, 0.01);
    EXPECT_EQ(copy->Number, -1);
    EXPECT_FALSE(copy->SkipNameLine);

    // Without a source CreateCopy gives a soil with the defaults rather than a null result or an
    // error.
    const auto fresh = TDSoil::CreateCopy(nullptr);
    EXPECT_EQ(fresh->SoilColor, DefaultColor(1));
    EXPECT_EQ(fresh->SoilStressTableNr, -1);

    // Anything but a soil is refused before a field changes.
    TDObject other;
    // Gives the other object a name that differs from "Clay", so that a name copied ahead of the
    // type check would show in the expectation below.
    other.SetName("Other");
    EXPECT_THROW(source.Assign(other), EInvalidCast);
    EXPECT_EQ(source.Name(), "Clay");
    EXPECT_EQ(source.SoilPhi, 30.0);
}

// A distinct value per field that the key's format writes exactly. Booleans take bit Pass of
// their running number, so over all passes each boolean field has a pattern of its own.
void FillDistinct(TDSoil& Soil, int Pass)
{
    int booleans = 0, enums = 0, index = 0;
    for (const TSoilField& field : SoilFields()) {
        ++index;
        switch (field.Type) {
            case sftReal: {
                // The sign alternates and the size grows with the place in the table: field 1 gets
                // 2.5, field 2 gets -3.5, field 3 gets 4.5.
                const double seed = (index % 2 ? 1 : -1) * (index + 1.5);
                // The seed goes through the key's own format and back before it is stored. An
                // integer format turns 2.5 into 2, for example, and without this step the round
                // trip would fail on rounding alone and not on a real loss.
                Soil.*field.Real = StrToFloat(SoilParameters->FloatToTextDot(field.Key, seed), '.');
                break;
            }
            case sftInteger:
                Soil.*field.Integer = 1000 + index;
                break;
            case sftColor:
                Soil.*field.Integer = 0x123456;
                break;
            case sftBoolean:
                // The count starts at 1, so each boolean is true in at least one pass as long as
                // the passes cover its bits. Number 5, binary 101, is true in passes 0 and 2 and
                // false in pass 1.
                Soil.*field.Boolean = (((++booleans) >> Pass) & 1) != 0;
                break;
            // Runs through 255, which the text form writes as -1.
            case sftEnumeration:
                // The first enumeration gets 200, the 56th gets 255, and the cast would let the
                // next go on at 0. These ordinals lie outside the lists on purpose of range: the
                // text form has to carry all 8 bits, not just the offered choices.
                Soil.*field.Enumeration = static_cast<std::uint8_t>(200 + enums++);
                break;
            case sftText:
                // At most nine characters for the 271 fields, well below the 25 bytes at which a
                // table name is cut.
                Soil.*field.Text = "Table " + std::to_string(index);
                break;
        }
    }
}

// Compares exactly, for reals too. This works because FillDistinct stores only reals that their
// format has already rounded. A new field type needs a branch here and in FillDistinct, or its
// values go unchecked.
void ExpectSameField(const TDSoil& Actual, const TDSoil& Expected, const TSoilField& Field)
{
    SCOPED_TRACE(std::string(Field.Key));
    switch (Field.Type) {
        case sftReal:
            EXPECT_EQ(Actual.*Field.Real, Expected.*Field.Real);
            break;
        case sftInteger:
        case sftColor:
            EXPECT_EQ(Actual.*Field.Integer, Expected.*Field.Integer);
            break;
        case sftBoolean:
            EXPECT_EQ(Actual.*Field.Boolean, Expected.*Field.Boolean);
            break;
        case sftEnumeration:
            EXPECT_EQ(Actual.*Field.Enumeration, Expected.*Field.Enumeration);
            break;
        case sftText:
            EXPECT_EQ(Actual.*Field.Text, Expected.*Field.Text);
            break;
    }
}

// Writes all fields, checks the keys against WriteOrder, reads the text into a new soil and
// compares field by field. With distinct values a mix-up between two keys shows up, which equal
// values would hide.
TEST_F(SoilTest, EveryKeyRoundTripsInWriteOrder)
{
    const TDSoilDefinition definition = EveryKey();
    // Of these 282 keys only 261 lead to a line. The others either belong to a field that is never
    // written or to no field at all.
    ASSERT_EQ(definition.Keys().size(), 282u);
    // Six passes give the booleans six bits, enough to tell the numbers 1 to 63 apart. More
    // booleans than that would need another pass.
    for (int pass = 0; pass < 6; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        TDSoil original;
        original.SetName("Round trip");
        original.SoilDefinition = &definition;
        FillDistinct(original, pass);
        if (pass == 0) {
            // The fixture only proves something when the values differ.
            std::set<double> reals;
            std::size_t count = 0;
            for (const TSoilField& field : SoilFields())
                if (field.Type == sftReal) reals.insert(original.*field.Real), ++count;
            // Rounding by the formats could have made two seeds equal, so this is checked on the
            // stored values. One pass is enough, since only the booleans depend on the pass.
            ASSERT_EQ(reals.size(), count);
        }

        const std::vector<std::string> lines = Lines(Written(original, 1001));
        // The three extra lines are the section line, the name and the end marker.
        ASSERT_EQ(lines.size(), 261u + 3u);
        EXPECT_EQ(lines.front(), "[SOIL]");
        EXPECT_EQ(lines[1], "Round trip");
        EXPECT_EQ(lines.back(), "[END OF SOIL]");
        std::vector<std::string_view> keys;
        // Skips the section line and the name at the front and the end marker at the back. The
        // keys are views into the strings of lines, so that vector must stay unchanged until they
        // have been compared.
        for (std::size_t i = 2; i + 1 < lines.size(); ++i)
            keys.push_back(std::string_view(lines[i]).substr(0, lines[i].find('=')));
        EXPECT_EQ(keys, (std::vector<std::string_view>(std::begin(WriteOrder), std::end(WriteOrder))));

        TDSoil read;
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        EXPECT_EQ(ReadInto(read, text), "");
        EXPECT_EQ(read.Name(), "Round trip");
        // Fields that are never written must come back with their defaults, although the original
        // holds other values for them; the others must match the original.
        const TDSoil fresh;
        for (const TSoilField& field : SoilFields())
            ExpectSameField(read, field.WriteOrder ? original : fresh, field);
    }
}

// Pins the exact layout, CRLF line ends included. SoilName is in the definition but gives no key
// line, and the enumeration set by code 4 is written as its ordinal 3. The colour is the default
// 0x94FFF5 as a decimal number.
TEST_F(SoilTest, SmallExampleByteForByte)
{
    TDSoilDefinition definition;
    definition.AddKey("SoilColor");
    definition.AddKey("SoilName");
    definition.AddKey("SoilSoilType");
    TDSoil soil;
    soil.SetName("Clay");
    soil.SoilDefinition = &definition;
    soil.SetEnumValue("SoilSoilType", 4);
    EXPECT_EQ(Written(soil), "[SOIL]\r\nClay\r\nSoilColor=9764853\r\nSoilSoilType=3\r\n[END OF SOIL]\r\n");

    // The definition's keys fold case; the line carries the key as defined.
    TDSoilDefinition folded;
    folded.AddKey("soilphi");
    soil.SoilDefinition = &folded;
    soil.SoilPhi = 30;
    // With SkipNameLine the line is left out altogether. An empty name without it would still take
    // a line, and a reader expects one there.
    soil.SkipNameLine = true;
    EXPECT_EQ(Written(soil), "[SOIL]\r\nSoilPhi=30.00\r\n[END OF SOIL]\r\n");

    // Without a definition the section carries no key lines.
    soil.SoilDefinition = nullptr;
    soil.SkipNameLine = false;
    EXPECT_EQ(Written(soil), "[SOIL]\r\nClay\r\n[END OF SOIL]\r\n");
}

// The definition holds one key per row, so a section has a single value line. Each row checks that
// line and then what a new soil reads from it, which may differ from what was set, because the
// format rounds.
TEST_F(SoilTest, ValueLinesFollowTheKeysFormat)
{
    struct Case {
        const char* Key;
        std::function<void(TDSoil&)> Set;
        const char* Line;
        std::function<double(const TDSoil&)> Get;
        double ReadBack;
    };
    // Fixed formats round to their decimals, 17.126 to 17.13. Integer formats take halves to even,
    // so 50.5 gives 50 but 51.5 gives 52. The exponent format keeps three digits, and 123.4 comes
    // back as 123. Enumeration 255 is written as a signed byte, -1, and reading keeps the low 8
    // bits, which gives 255 again. Table names keep their commas and their blanks at both ends.
    const Case cases[] = {
        {"SoilPhi", [](TDSoil& S) { S.SoilPhi = 30; }, "SoilPhi=30.00",
         [](const TDSoil& S) { return S.SoilPhi; }, 30},
        {"SoilCohesion", [](TDSoil& S) { S.SoilCohesion = 17.126; }, "SoilCohesion=17.13",
         [](const TDSoil& S) { return S.SoilCohesion; }, 17.13},
        {"SoilLam1", [](TDSoil& S) { S.SoilLam1 = 50.5; }, "SoilLam1=50",
         [](const TDSoil& S) { return S.SoilLam1; }, 50},
        {"SoilLam2", [](TDSoil& S) { S.SoilLam2 = 51.5; }, "SoilLam2=52",
         [](const TDSoil& S) { return S.SoilLam2; }, 52},
        {"SoilPc", [](TDSoil& S) { S.SoilPc = 123.4; }, "SoilPc=1.23E+02",
         [](const TDSoil& S) { return S.SoilPc; }, 123},
        {"SoilHorizontalBehaviour", [](TDSoil& S) { S.SoilHorizontalBehaviour = 255; },
         "SoilHorizontalBehaviour=-1", [](const TDSoil& S) { return double(S.SoilHorizontalBehaviour); },
         255},
        {"SoilSoilType", [](TDSoil& S) { S.SoilSoilType = 3; }, "SoilSoilType=3",
         [](const TDSoil& S) { return double(S.SoilSoilType); }, 3},
        {"SoilColor", [](TDSoil& S) { S.SoilColor = 0x94FFF5; }, "SoilColor=9764853",
         [](const TDSoil& S) { return double(S.SoilColor); }, 9764853},
        {"SoilIsAquifer", [](TDSoil& S) { S.SoilIsAquifer = true; }, "SoilIsAquifer=1",
         [](const TDSoil& S) { return double(S.SoilIsAquifer); }, 1},
        {"SoilUseTension", [](TDSoil& S) { S.SoilUseTension = false; }, "SoilUseTension=0",
         [](const TDSoil& S) { return double(S.SoilUseTension); }, 0},
        {"SoilNumberOfTestsCoh", [](TDSoil& S) { S.SoilNumberOfTestsCoh = -12; }, "SoilNumberOfTestsCoh=-12",
         [](const TDSoil& S) { return double(S.SoilNumberOfTestsCoh); }, -12},
        {"SoilStressTableName", [](TDSoil& S) { S.SoilStressTableName = " Curve, 1 "; },
         "SoilStressTableName= Curve, 1 ",
         [](const TDSoil& S) { return double(S.SoilStressTableName == " Curve, 1 "); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        TDSoilDefinition definition;
        definition.AddKey(c.Key);
        TDSoil soil;
        soil.SoilDefinition = &definition;
        c.Set(soil);
        const std::string text = Written(soil);
        // The soil has no name, but its empty name line still counts: section, name, value, end
        // marker. That puts the value line at place 2.
        ASSERT_EQ(Lines(text).size(), 4u);
        EXPECT_EQ(Lines(text)[2], c.Line);
        TDSoil read;
        ReadInto(read, text);
        EXPECT_NEAR(c.Get(read), c.ReadBack, 1e-12);
    }
}

// Pins three things for each input: how the reading ends, what the soil holds then, and which
// lines are still unread. The last matters to a caller that wants to go on in the same file after
// a section or an error.
TEST_F(SoilTest, ReaderEdgeCases)
{
    // ConvertError stands for a line that cannot be understood, InOutError for a file that stops
    // before the end marker has come.
    enum TOutcome { Reads, ConvertError, InOutError };
    struct Case {
        const char* What;
        std::string Text;
        TOutcome Outcome;
        std::function<void(const TDSoil&)> Check;
        // Lines still in the file afterwards, each followed by "|". Empty means that the reader
        // reached the end.
        std::string Rest = "";
        std::int32_t Version = 1001;
    };
    const std::string head = "[SOIL]\r\nClay\r\n";
    const std::string end = "[END OF SOIL]\r\n";
    // A line that fails to convert has been consumed, and reading resumes behind it. The start of
    // another section or the end of the collection stays in the file instead, so that a caller can
    // still find it. Keys that match no field are skipped if their value is a number, as with
    // "soilphi=30", but "SoilName=Sand" raises, since its value is text. Nothing is trimmed around
    // a key, whereas blanks around the end marker do not matter.
    const Case cases[] = {
        {"comma decimal", head + "SoilPhi=30,5\r\n" + end, Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 30.5); }},
        {"LF line ends and a padded name", "[SOIL]\n  Clay \t\nSoilPhi=30.5\n[END OF SOIL]\n", Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 30.5); }},
        {"blank before the key", head + " SoilPhi=30\r\n" + end, Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 0.0); }},
        {"blank before =", head + "SoilPhi =30\r\n" + end, Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 0.0); }},
        {"key in lower case", head + "soilphi=30\r\n" + end, Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 0.0); }},
        {"last line wins", head + "SoilPhi=1\r\nSoilPhi=2\r\n" + end, Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 2.0); }},
        {"end marker between blanks, nothing read after it",
         head + "SoilPhi=1\r\n  [END OF SOIL] \t\r\nSoilPhi=2\r\n", Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 1.0); }, "SoilPhi=2|"},
        {"end marker in lower case is no end", head + "SoilPhi=12\r\n[end of soil]\r\nSoilGamDry=5\r\n" + end,
         ConvertError,
         [](const TDSoil& S) {
             // Reading does not undo anything: values from before the bad line stay in the soil,
             // and lines after it have no effect, so SoilGamDry keeps its default.
             EXPECT_EQ(S.SoilPhi, 12.0);
             EXPECT_EQ(S.SoilGamDry, 0.01);
         },
         "SoilGamDry=5|[END OF SOIL]|"},
        {"empty value", head + "SoilPhi=12\r\nSoilGamDry=\r\n" + end, ConvertError,
         [](const TDSoil& S) {
             // An empty value raises and is not taken as 0, so the field keeps its default of
             // 0.01.
             EXPECT_EQ(S.SoilPhi, 12.0);
             EXPECT_EQ(S.SoilGamDry, 0.01);
         },
         "[END OF SOIL]|"},
        {"empty line", head + "\r\n" + end, ConvertError, [](const TDSoil&) {}, "[END OF SOIL]|"},
        {"text for a number", head + "SoilName=Sand\r\n" + end, ConvertError,
         [](const TDSoil& S) { EXPECT_EQ(S.Name(), "Clay"); }, "[END OF SOIL]|"},
        {"nan", head + "SoilPhi=nan\r\n" + end, ConvertError, [](const TDSoil&) {}, "[END OF SOIL]|"},
        {"hexadecimal", head + "SoilPhi=0x1A\r\n" + end, ConvertError, [](const TDSoil&) {},
         "[END OF SOIL]|"},
        {"colour beyond every integer", head + "SoilColor=1e300\r\n" + end, ConvertError,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilColor, DefaultColor(1)); }, "[END OF SOIL]|"},
        {"table names of 30 characters",
         head + "SoilStressTableName=ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\r\n" +
             "SoilBondStressTableName=abcdefghijklmnopqrstuvwxyz1234\r\n" + end,
         Reads,
         [](const TDSoil& S) {
             // The 30 characters are cut to the first 25, which ends the alphabet at Y. Both table
             // name fields follow the same limit.
             EXPECT_EQ(S.SoilStressTableName, "ABCDEFGHIJKLMNOPQRSTUVWXY");
             EXPECT_EQ(S.SoilBondStressTableName, "abcdefghijklmnopqrstuvwxy");
         }},
        {"numbers and linear fields are not read",
         head + "SoilStressTableNr=5\r\nSoilLinearPriCompIndex=3\r\n" + end, Reads,
         [](const TDSoil& S) {
             // Lines for these keys are passed over without an error, and the fields keep their
             // defaults, just as with SetValue.
             EXPECT_EQ(S.SoilStressTableNr, -1);
             EXPECT_EQ(S.SoilLinearPriCompIndex, 0.010);
         }},
        {"isotache 1 in old data", head + "SoilPreconIsotacheType=1\r\n" + end, Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPreconIsotacheType, 2); }, "", 1000},
        {"isotache 1 in current data", head + "SoilPreconIsotacheType=1\r\n" + end, Reads,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPreconIsotacheType, 1); }},
        {"next section before the end marker", head + "SoilPhi=12\r\n [SOIL]\r\nSand\r\n" + end, ConvertError,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 12.0); }, " [SOIL]|Sand|[END OF SOIL]|"},
        {"end of the collection before the end marker",
         head + "SoilPhi=12\r\n[END OF SOIL COLLECTION]\r\n[X]\r\n", ConvertError,
         [](const TDSoil& S) { EXPECT_EQ(S.SoilPhi, 12.0); }, "[END OF SOIL COLLECTION]|[X]|"},
        {"end of file without end marker", head + "SoilPhi=12\r\n", InOutError,
         [](const TDSoil& S) {
             // A missing end marker is noticed only when the file runs out, by which time the name
             // and the values are already in the soil. A caller that catches the error holds a
             // partly read soil.
             EXPECT_EQ(S.Name(), "Clay");
             EXPECT_EQ(S.SoilPhi, 12.0);
         }},
        {"end of file after the section line", "[SOIL]\r\n", InOutError, [](const TDSoil&) {}},
        {"empty file", "", InOutError, [](const TDSoil&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDSoil soil;
        TextFile F;
        F.ResetText(c.Text, "soil");
        std::int32_t version = c.Version;
        switch (c.Outcome) {
            case Reads:
                EXPECT_NO_THROW(soil.ReadFromFile(F, version));
                break;
            case ConvertError:
                EXPECT_THROW(soil.ReadFromFile(F, version), EConvertError);
                break;
            case InOutError:
                EXPECT_THROW(soil.ReadFromFile(F, version), EInOutError);
                break;
        }
        // Runs after an error as well, which is how the state of a partly read soil is checked.
        c.Check(soil);
        std::string rest;
        while (!F.Eof()) rest += F.ReadLine() + "|";
        EXPECT_EQ(rest, c.Rest);
    }
}

// The limit counts bytes, not characters. If it falls inside a UTF-8 character, the whole
// character goes: 24 letters and a two-byte character make 26 bytes and leave 24. Bytes that form
// no UTF-8 sequence are cut plainly at 25. No soil is made here, so the test does without the
// fixture and its parameters.
TEST(SoilTableName, CutsAt25BytesWithoutSplittingACharacter)
{
    struct Case {
        std::string Text;
        std::string Expected;
    };
    const std::string a24(24, 'a');
    const std::string a23(23, 'a');
    const Case cases[] = {
        {std::string(25, 'x'), std::string(25, 'x')},
        {std::string(30, 'x'), std::string(25, 'x')},
        {a24 + "\xC3\xA9", a24},                             // é would be cut after its first byte
        {a23 + "\xC3\xA9", a23 + "\xC3\xA9"},                // ends exactly at 25
        {a23 + "\xE2\x82\xAC", a23},                         // € would keep two of three bytes
        {a24 + "\xF0\x9F\x98\x80" + "z", a24},               // a four-byte character across the cut
        {std::string(30, '\x80'), std::string(25, '\x80')},  // no UTF-8 at all: by byte
    };
    for (const Case& c : cases) {
        TSoilTableName name;
        name = c.Text;
        EXPECT_EQ(name.Text(), c.Expected);
        EXPECT_LE(name.Text().size(), 25u);
        // A comparison takes the other text whole.
        EXPECT_EQ(name == c.Text, c.Text == c.Expected);
    }
}

// SetValue refuses NaN and the infinities for reals, where no rounding would have caught them. The
// message names the key, and the old value stays, both for a fixed format such as SoilPhi and for
// the integer format of SoilLam1.
TEST_F(SoilTest, RealsTakeNoValueThatTheTextFormCannotCarry)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        SCOPED_TRACE(value);
        TDSoil soil;
        soil.SoilPhi = 30;
        EXPECT_EQ(MessageOf<EConvertError>([&] { soil.SetValue("SoilPhi", value, 1001); }),
                  "The value of SoilPhi is not a finite number");
        EXPECT_EQ(soil.SoilPhi, 30.0);
        EXPECT_THROW(soil.SetValue("SoilLam1", value, 1001), EConvertError);
        EXPECT_EQ(soil.SoilLam1, 50.0);
    }
    // Large but finite reals are taken as they are.
    TDSoil soil;
    // Being finite is all that SetValue asks of a real. The integer format of SoilLam1 cannot
    // carry 1e20, but that is found only on writing, as the next test shows.
    soil.SetValue("SoilLam1", 1e20, 1001);
    EXPECT_EQ(soil.SoilLam1, 1e20);
}

// A value that cannot be written must not leave half a section behind, which a later reader would
// fail on. The fields are assigned directly because SetValue would refuse NaN and infinity, so the
// writer has to check for itself.
TEST_F(SoilTest, ASectionIsWrittenWholeOrNotAtAll)
{
    const TDSoilDefinition definition = EveryKey();
    struct Case {
        const char* What;
        std::function<void(TDSoil&)> Spoil;
    };
    const Case cases[] = {
        // Near the end of the section, so that most of it would be written before.
        {"beyond an integer format", [](TDSoil& S) { S.SoilLam1 = 1e20; }},
        {"NaN", [](TDSoil& S) { S.SoilStdBeddingAngle = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinity", [](TDSoil& S) { S.SoilPc = std::numeric_limits<double>::infinity(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TDSoil soil;
        soil.SetName("Clay");
        soil.SoilDefinition = &definition;
        c.Spoil(soil);
        TextFile F;
        F.RewriteText("soil");
        // A line that is already in the file shows both that the failed write added nothing, not
        // even "[SOIL]", and that it left the earlier text alone.
        F.WriteLine("before");
        EXPECT_THROW(soil.WriteToFile(F, 1001), EConvertError);
        EXPECT_EQ(F.Text(), "before\r\n");
        // A key the definition does not hold is not written, so its value does not matter.
        TDSoilDefinition few;
        // The same spoilt soil can now be written, since the definition decides which values are
        // looked at.
        few.AddKey("SoilName");
        soil.SoilDefinition = &few;
        EXPECT_EQ(Written(soil), "[SOIL]\r\nClay\r\n[END OF SOIL]\r\n");
    }
}

// A soil takes the defaults of the definitions in force when it is made, also when others were
// in force for the soil made just before.
TEST_F(SoilTest, DefaultsFollowTheDefinitionsInForce)
{
    // Made before the definitions change, so that defaults remembered from this soil would wrongly
    // turn up in the next one.
    EXPECT_EQ(TDSoil().SoilGamDry, 0.01);
    auto other = std::make_unique<TDSoilParameters>();
    for (int i = 0; i < SoilParameters->Count(); ++i) {
        // Refers into the set that is still in force, which is why the new set is completed before
        // Reset puts it in that place. Just the default of SoilGamDry differs; the rest is passed
        // on as it is.
        const TParameterData& p = SoilParameters->Parameters(i);
        other->AddParameter(p.Name, p.Minimum, p.Maximum, p.Name == "SoilGamDry" ? "0.02" : p.Default,
                            p.Format, p.Flag, p.SetInfo);
    }
    SoilParameters.Reset(std::move(other));
    TDSoil soil;
    EXPECT_EQ(soil.SoilGamDry, 0.02);
    EXPECT_EQ(soil.SoilPorosity, 0.4);
    soil.SoilGamDry = 5;
    // SetDefaults must look at the definitions in force as well, not at values kept from when the
    // soil was made.
    soil.SetDefaults();
    EXPECT_EQ(soil.SoilGamDry, 0.02);
    // Brings back the standard definitions. The fixture sets them up only once per suite, so
    // without this call later tests would see 0.02 for SoilGamDry.
    InitializeKdSoilParameters();
    EXPECT_EQ(TDSoil().SoilGamDry, 0.01);
}

// Without the process-wide soil parameters for the guard's life; afterwards they are there
// again exactly when they were before.
class TWithoutSoilParameters {
public:
    // The initialiser notes whether parameters exist before the body removes them. Noting it after
    // the removal would give false each time, and the destructor would then never bring them back.
    TWithoutSoilParameters() : FHad(static_cast<bool>(SoilParameters)) { FinalizeKdSoilParameters(); }
    ~TWithoutSoilParameters()
    {
        // Restores the standard definitions, not the very object that was there, so a customised
        // set is lost. The other branch removes parameters that were set up during the guard's
        // life.
        if (FHad)
            InitializeKdSoilParameters();
        else
            FinalizeKdSoilParameters();
    }
    // A copy would run the destructor a second time and could change the shared parameters at an
    // unexpected moment.
    TWithoutSoilParameters(const TWithoutSoilParameters&) = delete;
    TWithoutSoilParameters& operator=(const TWithoutSoilParameters&) = delete;

private:
    bool FHad;
};

// Stands outside the fixture because it needs the parameters to be absent. Making a soil, copying
// from null, writing key lines and resetting the defaults must all raise the same message.
TEST(SoilWithoutParameters, IsAClearErrorNotACrash)
{
    const std::string message = "The soil parameters are not set up; a soil needs them";
    // Makes the start independent of which tests ran before, and at the end puts the parameters
    // back as this test found them.
    TWithoutSoilParameters outside;
    EXPECT_EQ(MessageOf<EParameterError>([] { TDSoil soil; }), message);
    EXPECT_EQ(MessageOf<EParameterError>([] { TDSoil::CreateCopy(nullptr); }), message);

    // A soil made while they existed cannot write its key lines once they are gone.
    InitializeKdSoilParameters();
    TDSoil soil;
    soil.SetName("Clay");
    TDSoilDefinition definition;
    definition.AddKey("SoilPhi");
    soil.SoilDefinition = &definition;
    // Notes that parameters exist, as they have just been set up, and removes them while the soil
    // lives on. Locals are destroyed in reverse order, so this guard first brings them back and
    // the outer one then restores the state from before the test.
    TWithoutSoilParameters none;
    TextFile F;
    F.RewriteText("soil");
    EXPECT_EQ(MessageOf<EParameterError>([&] { soil.WriteToFile(F, 1001); }), message);
    // Not even the section line has been written, so this error too leaves the file as it was.
    EXPECT_EQ(F.Text(), "");
    EXPECT_EQ(MessageOf<EParameterError>([&] { soil.SetDefaults(); }), message);
}

}  // namespace
