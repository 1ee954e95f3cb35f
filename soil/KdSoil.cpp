/*
 * Holds a soil's many values as plain members and describes them in one table of keys, member
 * pointers and write ranks, which drives defaults, copying, reading and writing alike. Two index
 * arrays built at compile time give the write order and the search by key. The definitions in
 * SoilParameters must exist before a soil is made with defaults, and their defaults are kept as a
 * snapshot shared by later soils. Text from a file goes through SetValue into the members; writing
 * turns members back into values and lets the soil's definition decide which keys appear.
 */
#include "KdSoil.h"

#include "KdNumUtils.h"
#include "KdSoilDefinition.h"
#include "KdSoilParameters.h"
#include "RunTime.h"
#include "TextFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <variant>

namespace vlk {

// --- Table names ---------------------------------------------------------------------------

std::string TSoilTableName::Cut(std::string_view Text)
{
    // A text that fits is returned as it is, so below this line Text[MaxLength] exists and may be
    // inspected.
    if (Text.size() <= MaxLength) return std::string(Text);
    std::size_t n = MaxLength;
    // A UTF-8 character has at most three continuation bytes; the first byte not kept being
    // one means the character across the cut would be split.
    for (int i = 0; i < 3 && n > 0 && (static_cast<unsigned char>(Text[n]) & 0xC0) == 0x80; ++i) --n;
    // Still on a continuation byte after three steps back, which no valid UTF-8 gives. For a
    // three-byte character split after its second byte, by contrast, the loop steps back twice and
    // the cut falls before its first byte.
    if ((static_cast<unsigned char>(Text[n]) & 0xC0) == 0x80) n = MaxLength;  // not UTF-8: cut by byte
    return std::string(Text.substr(0, n));
}

// --- The field table -----------------------------------------------------------------------

namespace {

// Like the other builders below, it sets exactly one of the member pointers and leaves the rest
// null; Type tells which one may be followed. Order 0 keeps a field out of the written file, and
// TakesValue false makes SetValue pass it over.
constexpr TSoilField RealField(std::string_view Key, double TDSoil::*Member, std::uint16_t Order,
                               bool TakesValue = true)
{
    return {Key, sftReal, Member, nullptr, nullptr, nullptr, nullptr, scrNone, 0, Order, TakesValue};
}

constexpr TSoilField IntegerField(std::string_view Key, std::int32_t TDSoil::*Member, std::uint16_t Order,
                                  bool TakesValue = true)
{
    return {Key, sftInteger, nullptr, Member, nullptr, nullptr, nullptr, scrNone, 0, Order, TakesValue};
}

// A colour shares the Integer pointer, which compiles only while TColor is the same type as
// std::int32_t.
constexpr TSoilField ColorField(std::string_view Key, TColor TDSoil::*Member, std::uint16_t Order)
{
    return {Key, sftColor, nullptr, Member, nullptr, nullptr, nullptr, scrNone, 0, Order, true};
}

constexpr TSoilField BooleanField(std::string_view Key, bool TDSoil::*Member, std::uint16_t Order)
{
    return {Key, sftBoolean, nullptr, nullptr, Member, nullptr, nullptr, scrNone, 0, Order, true};
}

// CodeCount matters only under scrRange, where it is the highest code accepted; the other rules do
// not look at it.
constexpr TSoilField EnumField(std::string_view Key, std::uint8_t TDSoil::*Member, TSoilCodeRule Rule,
                               std::uint8_t CodeCount, std::uint16_t Order)
{
    return {Key, sftEnumeration, nullptr, nullptr, nullptr, Member, nullptr, Rule, CodeCount, Order, true};
}

// TakesValue is false because SetValue carries a number; ReadFromFile assigns the table names
// itself.
constexpr TSoilField TextField(std::string_view Key, TSoilTableName TDSoil::*Member, std::uint16_t Order)
{
    return {Key, sftText, nullptr, nullptr, nullptr, nullptr, Member, scrNone, 0, Order, false};
}

// The key is the member's own name, so the two cannot drift apart.
#define VLK_REAL(Name, Order) RealField(#Name, &TDSoil::Name, Order)
// Such a field gets its default and is copied with the soil, but is neither set through SetValue
// nor written.
#define VLK_REAL_NOT_SET(Name) RealField(#Name, &TDSoil::Name, 0, false)
#define VLK_INTEGER(Name, Order) IntegerField(#Name, &TDSoil::Name, Order)
// The number that goes with a table name is likewise kept out of the file and out of SetValue; the
// name is what gets written.
#define VLK_TABLE_NUMBER(Name) IntegerField(#Name, &TDSoil::Name, 0, false)
#define VLK_BOOLEAN(Name, Order) BooleanField(#Name, &TDSoil::Name, Order)
#define VLK_ENUM(Name, Codes, Order) EnumField(#Name, &TDSoil::Name, scrRange, Codes, Order)
// Five codes, 1 to 5, stored as ordinals 0 to 4.
#define VLK_DIST(Name, Order) EnumField(#Name, &TDSoil::Name, scrRange, 5, Order)

// Row order does not set the order in the file; the rank does. SoilSelected stands first here but
// is written eighth, and SoilColor with rank 1 leads. A new written field needs the next free
// rank, and both counts below must be raised with it. A member without a row gets no default here,
// is not copied and is not written.
constexpr TSoilField SoilFieldTable[] = {
    VLK_BOOLEAN(SoilSelected, 8),
    ColorField("SoilColor", &TDSoil::SoilColor, 1),
    VLK_ENUM(SoilSoilType, 5, 2),
    VLK_BOOLEAN(SoilUseSoilType, 3),
    VLK_ENUM(SoilBelgianSoilType, 8, 4),
    VLK_ENUM(SoilGrainType, 2, 5),
    VLK_REAL(SoilExcessPorePressure, 6),
    VLK_REAL(SoilPorePressureFactor, 7),
    VLK_REAL(SoilGamDry, 9),
    VLK_REAL(SoilGamWet, 10),
    VLK_REAL(SoilInitialVoidRatio, 11),
    VLK_REAL(SoilPorosity, 12),
    VLK_REAL(SoilMinPorosity, 13),
    VLK_REAL(SoilMaxPorosity, 14),
    VLK_ENUM(SoilRestSlope, 2, 15),
    VLK_REAL(SoilCapillaryHeight, 16),
    VLK_REAL(SoilDiameterD50, 17),
    VLK_REAL(SoilDiameterD60, 18),
    VLK_REAL(SoilDiameterD70, 19),
    VLK_REAL(SoilMinVoidRatio, 20),
    VLK_REAL(SoilMaxVoidRatio, 21),
    VLK_REAL(SoilRelativeDensity, 22),
    VLK_REAL(SoilKASNumber, 23),
    VLK_REAL(SoilUniformity, 24),
    VLK_REAL(SoilEModSoil, 25),
    VLK_REAL(SoilEModSoilBottom, 26),
    VLK_REAL(SoilEModMenard, 27),
    VLK_REAL(SoilNu, 28),
    VLK_REAL(SoilCohesion, 29),
    VLK_REAL(SoilAdhesion, 30),
    VLK_REAL(SoilPhi, 31),
    VLK_REAL(SoilDilatancy, 32),
    VLK_REAL(SoilDelta, 33),
    VLK_REAL(SoilCu, 34),
    VLK_REAL(SoilCuTop, 35),
    VLK_REAL(SoilCuBottom, 36),
    VLK_REAL(SoilCuGradient, 37),
    TextField("SoilStressTableName", &TDSoil::SoilStressTableName, 38),
    VLK_TABLE_NUMBER(SoilStressTableNr),
    TextField("SoilBondStressTableName", &TDSoil::SoilBondStressTableName, 39),
    VLK_TABLE_NUMBER(SoilBondStressTableNr),
    VLK_ENUM(SoilMatStrengthType, 6, 40),
    VLK_ENUM(SoilProbInputValues, 3, 41),
    VLK_REAL(SoilRatioCuPc, 42),
    VLK_ENUM(SoilMaxConeResistType, 2, 43),
    VLK_REAL(SoilMaxConeResist, 44),
    VLK_BOOLEAN(SoilUseTension, 45),
    VLK_ENUM(SoilPreconsolidationType, 3, 46),
    EnumField("SoilPreconIsotacheType", &TDSoil::SoilPreconIsotacheType, scrIsotache, 3, 47),
    VLK_ENUM(SoilPreconKoppejanType, 3, 48),
    VLK_BOOLEAN(SoilUseEquivalentAge, 49),
    VLK_REAL(SoilEquivalentAge, 50),
    VLK_REAL(SoilPc, 51),
    VLK_REAL(SoilOCR, 52),
    VLK_REAL(StrengthIncreaseExponent, 53),
    VLK_REAL(SoilPOP, 54),
    VLK_REAL(SoilK0, 55),
    VLK_REAL(SoilLimitStress, 56),
    VLK_BOOLEAN(SoilDrained, 57),
    VLK_BOOLEAN(ApAsApproximationByCpCs, 58),
    VLK_REAL(SoilRheologicalCoefficient, 59),
    VLK_BOOLEAN(SecondarySwellingReduced, 60),
    VLK_REAL(SecondarySwellingFactor, 61),
    VLK_REAL(UnloadingStressRatio, 62),
    VLK_REAL(xCoorSoilPc, 63),
    VLK_REAL(yCoorSoilPc, 64),
    VLK_BOOLEAN(IsPopCalculated, 65),
    VLK_BOOLEAN(IsOCRCalculated, 66),
    VLK_REAL(SoilBeddingAngle, 75),
    VLK_REAL(SoilWhitesConstant, 76),
    VLK_REAL(SoilPermeabKx, 67),
    VLK_REAL(SoilPermeabKy, 68),
    VLK_REAL(SoilCv, 69),
    VLK_REAL(SoilPermeabilityVer, 70),
    // These five are read but never written, as files have always been.
    VLK_REAL(SoilPermeabilityHor, 0),
    VLK_REAL(SoilPermeabilityHorFactor, 71),
    VLK_BOOLEAN(SoilPermHorAsFactor, 0),
    VLK_ENUM(SoilPermType, 3, 0),
    VLK_ENUM(SoilStorageType, 3, 72),
    VLK_REAL(SoilPermeabilityStrainFactor, 0),
    VLK_REAL(SoilPermeabilityStrainModulus, 73),
    VLK_BOOLEAN(SoilIsPermeabilityStrainDependent, 0),
    VLK_BOOLEAN(SoilIsAquifer, 74),
    VLK_BOOLEAN(SoilUseProbDefaults, 77),
    VLK_REAL(SoilStdCohesion, 78),
    VLK_REAL(SoilStdPhi, 79),
    VLK_REAL(SoilStdRatioCuPc, 80),
    VLK_REAL(SoilStdRatioCuPcPassive, 81),
    VLK_REAL(SoilStdRatioCuPcActive, 82),
    VLK_REAL(SoilStdCu, 83),
    VLK_REAL(SoilStdCuTop, 84),
    VLK_REAL(SoilStdCuGradient, 85),
    VLK_REAL(SoilStdPn, 86),
    VLK_DIST(SoilDistCohesion, 87),
    VLK_DIST(SoilDistPhi, 88),
    VLK_DIST(SoilDistStressTable, 89),
    VLK_DIST(SoilDistRatioCuPc, 90),
    VLK_DIST(SoilDistRatioCuPcPassive, 91),
    VLK_DIST(SoilDistRatioCuPcActive, 92),
    VLK_DIST(SoilDistCu, 93),
    VLK_DIST(SoilDistCuTop, 94),
    VLK_DIST(SoilDistCuGradient, 95),
    VLK_DIST(SoilDistPn, 96),
    VLK_REAL(SoilCorrelationCPhi, 97),
    VLK_REAL(SoilRatioCuPcPassive, 98),
    VLK_REAL(SoilRatioCuPcActive, 99),
    VLK_REAL(SoilCuPassiveTop, 100),
    VLK_REAL(SoilCuPassiveBottom, 101),
    VLK_REAL(SoilCuActiveTop, 102),
    VLK_REAL(SoilCuActiveBottom, 103),
    VLK_BOOLEAN(SoilUniformRatioCuPc, 104),
    VLK_BOOLEAN(SoilUniformCu, 105),
    VLK_REAL(SoilDesignPartialCohesion, 106),
    VLK_REAL(SoilDesignStdCohesion, 107),
    VLK_REAL(SoilDesignPartialPhi, 108),
    VLK_REAL(SoilDesignStdPhi, 109),
    VLK_REAL(SoilDesignPartialStressTable, 110),
    VLK_REAL(SoilDesignStdStressTable, 111),
    VLK_REAL(SoilDesignPartialRatioCuPc, 112),
    VLK_REAL(SoilDesignStdRatioCuPc, 113),
    VLK_REAL(SoilDesignPartialCu, 114),
    VLK_REAL(SoilDesignStdCu, 115),
    VLK_REAL(SoilDesignPartialPOP, 116),
    VLK_REAL(SoilDesignStdPOP, 117),
    VLK_REAL(SoilDesignPartialRRatio, 118),
    VLK_REAL(SoilDesignStdRRatio, 119),
    VLK_DIST(SoilDistribution, 120),
    VLK_INTEGER(SoilSoilGroup, 121),
    VLK_REAL(SoilHorFluctScaleCoh, 197),
    VLK_REAL(SoilVertFluctScaleCoh, 198),
    VLK_INTEGER(SoilNumberOfTestsCoh, 199),
    VLK_REAL(SoilVarianceRatioCoh, 200),
    VLK_REAL(SoilHorFluctScalePhi, 201),
    VLK_REAL(SoilVertFluctScalePhi, 202),
    VLK_INTEGER(SoilNumberOfTestsPhi, 203),
    VLK_REAL(SoilVarianceRatioPhi, 204),
    VLK_REAL(SoilStdGamDry, 122),
    VLK_REAL(SoilStdGamWet, 123),
    VLK_REAL(SoilStdCv, 124),
    VLK_REAL(SoilStdPc, 125),
    VLK_REAL(SoilStdPriCompIndex, 126),
    VLK_REAL(SoilStdSecCompIndex, 127),
    VLK_REAL(SoilStdSecCompRate, 128),
    VLK_REAL(SoilStdOCR, 129),
    VLK_REAL(SoilStdPermeabilityVer, 130),
    VLK_REAL(SoilStdPOP, 131),
    VLK_REAL(SoilStdPermeabilityHor, 132),
    VLK_REAL(SoilStdPermeabilityHorFactor, 133),
    VLK_REAL(SoilStdPorosity, 134),
    VLK_REAL(SoilStdCapillaryHeight, 135),
    VLK_REAL(SoilStdInitialVoidRatio, 136),
    VLK_REAL(SoilStdPermeabilityStrainFactor, 137),
    VLK_REAL(SoilStdPermeabilityStrainModulus, 138),
    VLK_REAL(SoilStdLimitStress, 139),
    VLK_REAL(SoilStdC, 140),
    VLK_REAL(SoilStdCp, 141),
    VLK_REAL(SoilStdCp1, 142),
    VLK_REAL(SoilStdCs, 143),
    VLK_REAL(SoilStdCs1, 144),
    VLK_REAL(SoilStdAp, 145),
    VLK_REAL(SoilStdAsec, 146),
    VLK_REAL(SoilStdCar, 147),
    VLK_REAL(SoilStdCa, 148),
    VLK_REAL(SoilStdRRatio, 149),
    VLK_REAL(SoilStdCRatio, 150),
    VLK_REAL(SoilStdSRatio, 151),
    VLK_REAL(SoilStdCrIndex, 152),
    VLK_REAL(SoilStdCcIndex, 153),
    VLK_REAL(SoilStdCswIndex, 154),
    VLK_DIST(SoilDistGamDry, 155),
    VLK_DIST(SoilDistGamWet, 156),
    VLK_DIST(SoilDistCv, 157),
    VLK_DIST(SoilDistdPc, 158),
    VLK_DIST(SoilDistPriCompIndex, 159),
    VLK_DIST(SoilDistSecCompIndex, 160),
    VLK_DIST(SoilDistSecCompRate, 161),
    VLK_DIST(SoilDistOCR, 162),
    VLK_DIST(SoilDistPermeabilityVer, 163),
    VLK_DIST(SoilDistPOP, 164),
    VLK_DIST(SoilDistPermeabilityHor, 165),
    VLK_DIST(SoilDistPermeabilityHorFactor, 166),
    VLK_DIST(SoilDistPorosity, 167),
    VLK_DIST(SoilDistCapillaryHeight, 168),
    VLK_DIST(SoilDistInitialVoidRatio, 169),
    VLK_DIST(SoilDistPermeabilityStrainFactor, 170),
    VLK_DIST(SoilDistPermeabilityStrainModulus, 171),
    VLK_DIST(SoilDistLimitStress, 172),
    VLK_DIST(SoilDistCp, 173),
    VLK_DIST(SoilDistCp1, 174),
    VLK_DIST(SoilDistCs, 175),
    VLK_DIST(SoilDistCs1, 176),
    VLK_DIST(SoilDistAp, 177),
    VLK_DIST(SoilDistAsec, 178),
    VLK_DIST(SoilDistCar, 179),
    VLK_DIST(SoilDistCa, 180),
    VLK_DIST(SoilDistRRatio, 181),
    VLK_DIST(SoilDistCRatio, 182),
    VLK_DIST(SoilDistSRatio, 183),
    VLK_DIST(SoilDistCrIndex, 184),
    VLK_DIST(SoilDistCcIndex, 185),
    VLK_DIST(SoilDistCswIndex, 186),
    VLK_REAL(SoilCorCpCp1, 187),
    VLK_REAL(SoilCorCsCp1, 188),
    VLK_REAL(SoilCorCs1Cp1, 189),
    VLK_REAL(SoilCorApCp1, 190),
    VLK_REAL(SoilCorASecCp1, 191),
    VLK_REAL(SoilCorCrIndexCcIndex, 192),
    VLK_REAL(SoilCorRRatioCRatio, 193),
    VLK_REAL(SoilCorCaCcIndexOrCRatio, 194),
    VLK_REAL(SoilCorPriCompIndexSecCompIndex, 195),
    VLK_REAL(SoilCorSecCompRateSecCompIndex, 196),
    VLK_REAL(SoilC, 205),
    VLK_REAL(SoilCp, 206),
    VLK_REAL(SoilCp1, 207),
    VLK_REAL(SoilCs, 208),
    VLK_REAL(SoilCs1, 209),
    VLK_REAL(SoilAp, 210),
    VLK_REAL(SoilAsec, 211),
    VLK_REAL(SoilCar, 212),
    VLK_REAL(SoilCa, 213),
    VLK_BOOLEAN(SoilCompRatio, 214),
    VLK_REAL(SoilRRatio, 215),
    VLK_REAL(SoilCRatio, 216),
    VLK_REAL(SoilSRatio, 217),
    VLK_REAL(SoilCrIndex, 218),
    VLK_REAL(SoilCcIndex, 219),
    VLK_REAL(SoilCswIndex, 220),
    VLK_REAL(SoilPriCompIndex, 221),
    VLK_REAL(SoilSecCompIndex, 222),
    VLK_REAL(SoilSecCompRate, 223),
    VLK_REAL_NOT_SET(SoilLinearPriCompIndex),
    VLK_REAL_NOT_SET(SoilLinearSecCompIndex),
    VLK_REAL_NOT_SET(SoilLinearSecCompRate),
    VLK_REAL(SoilLa, 224),
    VLK_REAL(SoilLn, 225),
    VLK_REAL(SoilLp, 226),
    VLK_BOOLEAN(SoilUseFormulas, 227),
    VLK_BOOLEAN(SoilUseMenard, 228),
    VLK_BOOLEAN(SoilUseBrinchHansen, 229),
    VLK_REAL(SoilShellFactor, 230),
    VLK_ENUM(SoilLambdaType, 3, 231),
    VLK_REAL(SoilLam1, 232),
    VLK_REAL(SoilLam2, 233),
    VLK_REAL(SoilLam3, 234),
    VLK_REAL(SoilKb0, 235),
    VLK_REAL(SoilKb1, 236),
    VLK_REAL(SoilKb2, 237),
    VLK_REAL(SoilKb3, 238),
    VLK_REAL(SoilKb4, 239),
    VLK_REAL(SoilKo0, 240),
    VLK_REAL(SoilKo1, 241),
    VLK_REAL(SoilKo2, 242),
    VLK_REAL(SoilKo3, 243),
    VLK_REAL(SoilKo4, 244),
    VLK_REAL(SoilCurKb1, 245),
    VLK_REAL(SoilCurKb2, 246),
    VLK_REAL(SoilCurKb3, 247),
    VLK_REAL(SoilCurKo1, 248),
    VLK_REAL(SoilCurKo2, 249),
    VLK_REAL(SoilCurKo3, 250),
    VLK_DIST(SoilDistDiameterD70, 254),
    VLK_REAL(SoilStdDiameterD70, 255),
    VLK_DIST(SoilDistPermeabKx, 256),
    VLK_REAL(SoilStdPermeabKx, 257),
    VLK_DIST(SoilDistWhitesConstant, 258),
    VLK_REAL(SoilStdWhitesConstant, 259),
    VLK_DIST(SoilDistBeddingAngle, 260),
    VLK_REAL(SoilStdBeddingAngle, 261),
    EnumField("SoilHorizontalBehaviour", &TDSoil::SoilHorizontalBehaviour, scrEveryCode, 0, 251),
    VLK_REAL(SoilElasticity, 252),
    VLK_BOOLEAN(SoilDefaultElasticity, 253),
};

#undef VLK_REAL
#undef VLK_REAL_NOT_SET
#undef VLK_INTEGER
#undef VLK_TABLE_NUMBER
#undef VLK_BOOLEAN
#undef VLK_ENUM
#undef VLK_DIST

constexpr std::size_t SoilFieldCount = std::size(SoilFieldTable);
// Catches a row dropped or added by accident; change the number together with the table.
static_assert(SoilFieldCount == 271);

// The 271 fields less the ten with rank 0: two table numbers, three linear indices and five
// permeability fields that are only read.
constexpr std::size_t WrittenFieldCount = 261;

// Field indices in write order; checked here so that a wrong or doubled rank cannot build.
constexpr std::array<std::uint16_t, WrittenFieldCount> WriteSequence = [] {
    std::array<std::uint16_t, WrittenFieldCount> sequence{};
    std::array<bool, WrittenFieldCount> taken{};
    for (std::size_t i = 0; i < SoilFieldCount; ++i) {
        const std::uint16_t order = SoilFieldTable[i].WriteOrder;
        // Rank 0 marks a field that is not written, so it takes no slot.
        if (order == 0) continue;
        // The range test comes first, so the slot test never indexes outside the array. A throw
        // reached during constant evaluation is a compile error, which is how a bad rank stops the
        // build.
        if (order > WrittenFieldCount || taken[order - 1u]) throw "write order out of range or taken twice";
        taken[order - 1u] = true;
        sequence[order - 1u] = static_cast<std::uint16_t>(i);
    }
    // With doubles already refused, a slot still free means that a rank was skipped, for example 5
    // followed by 7.
    for (bool t : taken)
        if (!t) throw "write order with a gap";
    return sequence;
}();

// Field indices sorted by key, for the look-up by key.
constexpr std::array<std::uint16_t, SoilFieldCount> KeyIndex = [] {
    std::array<std::uint16_t, SoilFieldCount> index{};
    for (std::size_t i = 0; i < SoilFieldCount; ++i) index[i] = static_cast<std::uint16_t>(i);
    // Plain byte order, so upper and lower case differ. FindSoilField searches with the same
    // comparison and would miss keys if the two ever disagreed.
    std::sort(index.begin(), index.end(),
              [](std::uint16_t A, std::uint16_t B) { return SoilFieldTable[A].Key < SoilFieldTable[B].Key; });
    // After sorting, equal keys stand next to each other, so comparing neighbours finds every
    // double.
    for (std::size_t i = 1; i < SoilFieldCount; ++i)
        if (SoilFieldTable[index[i - 1]].Key == SoilFieldTable[index[i]].Key)
            throw "key twice in the field table";
    return index;
}();

constexpr char StressTableNameKey[] = "SoilStressTableName";
constexpr char BondStressTableNameKey[] = "SoilBondStressTableName";

// Data of this version or older stored the isotache type 2 as 1.
constexpr std::int32_t LastVersionWithOldIsotacheType = 1000;

// The ordinal of code C, or -1 when the field does not take C.
int OrdinalOfCode(const TSoilField& Field, std::int64_t C)
{
    switch (Field.CodeRule) {
        case scrRange:
            // Codes count from 1 and ordinals from 0: with a CodeCount of 5, code 5 gives 4, while
            // codes 0 and 6 give -1.
            return (C >= 1 && C <= Field.CodeCount) ? static_cast<int>(C - 1) : -1;
        case scrIsotache:
            // Codes 2 and 3 are crossed over: code 2 is stored as ordinal 2 and code 3 as ordinal
            // 1.
            switch (C) {
                case 1:
                    return 0;
                case 2:
                    return 2;
                case 3:
                    return 1;
                default:
                    return -1;
            }
        case scrEveryCode:
            // Nothing is refused; the result wraps into one byte. Code 1 gives 0, code 0 gives 255
            // and code 257 gives 0 again, so this rule never returns -1.
            return static_cast<std::uint8_t>(static_cast<std::uint64_t>(C) - 1u);
        case scrNone:
            break;
    }
    // Reached by fields that are no enumeration, which take no code at all.
    return -1;
}

// Picks the pointer by Type and returns the value in the kind that WriteKeyValue hands to the
// parameter writer. Integers and colours share a branch because they share a pointer.
TParameterValue ValueOf(const TDSoil& Soil, const TSoilField& Field)
{
    switch (Field.Type) {
        case sftReal:
            return Soil.*Field.Real;
        case sftInteger:
        case sftColor:
            return Soil.*Field.Integer;
        case sftBoolean:
            return Soil.*Field.Boolean;
        // The text form carries the ordinal as a signed byte: 255 reads "-1".
        case sftEnumeration:
            return static_cast<std::int8_t>(Soil.*Field.Enumeration);
        case sftText:
            return (Soil.*Field.Text).Text();
    }
    return 0;
}

// Covers the table fields alone; the name and SoilDefinition are not in the table, so callers
// handle those themselves.
void CopyField(TDSoil& Target, const TDSoil& Source, const TSoilField& Field)
{
    switch (Field.Type) {
        case sftReal:
            Target.*Field.Real = Source.*Field.Real;
            break;
        case sftInteger:
        case sftColor:
            Target.*Field.Integer = Source.*Field.Integer;
            break;
        case sftBoolean:
            Target.*Field.Boolean = Source.*Field.Boolean;
            break;
        case sftEnumeration:
            Target.*Field.Enumeration = Source.*Field.Enumeration;
            break;
        case sftText:
            Target.*Field.Text = Source.*Field.Text;
            break;
    }
}

// N comes from the array, so the bounds follow its length. With three members and First 1, Index 3
// reads Members[2], while 0 and 4 give 0.0 instead of reading outside the array.
template <std::size_t N>
double IndexedGet(const TDSoil& Soil, double TDSoil::*const (&Members)[N], int First, int Index) noexcept
{
    if (Index < First || Index >= First + static_cast<int>(N)) return 0.0;
    return Soil.*Members[Index - First];
}

// The counterpart of IndexedGet with the same bounds: an index outside them changes nothing and is
// not reported.
template <std::size_t N>
void IndexedSet(TDSoil& Soil, double TDSoil::*const (&Members)[N], int First, int Index,
                double Value) noexcept
{
    if (Index < First || Index >= First + static_cast<int>(N)) return;
    Soil.*Members[Index - First] = Value;
}

// Counted from 1 by the accessors at the end, so position 0 here is SoilLam1.
constexpr double TDSoil::*LamFields[] = {&TDSoil::SoilLam1, &TDSoil::SoilLam2, &TDSoil::SoilLam3};
// This array and the next start at member 0 and are used with First 0, unlike the ones counted
// from 1.
constexpr double TDSoil::*KbFields[] = {&TDSoil::SoilKb0, &TDSoil::SoilKb1, &TDSoil::SoilKb2,
                                        &TDSoil::SoilKb3, &TDSoil::SoilKb4};
constexpr double TDSoil::*KoFields[] = {&TDSoil::SoilKo0, &TDSoil::SoilKo1, &TDSoil::SoilKo2,
                                        &TDSoil::SoilKo3, &TDSoil::SoilKo4};
constexpr double TDSoil::*CurKbFields[] = {&TDSoil::SoilCurKb1, &TDSoil::SoilCurKb2, &TDSoil::SoilCurKb3};
constexpr double TDSoil::*CurKoFields[] = {&TDSoil::SoilCurKo1, &TDSoil::SoilCurKo2, &TDSoil::SoilCurKo3};

// A section must end with its end line, not with the file.
void CheckSectionGoesOn(TextFile& F)
{
    if (F.Eof()) throw EInOutError("Read beyond end of file \"" + F.FileName() + "\"");
}

// The definitions every soil takes its defaults and formats from. Without them no soil can be
// made or written; that is a fault of the start-up order, named as such.
const TDSoilParameters& Parameters()
{
    if (!SoilParameters) throw EParameterError("The soil parameters are not set up; a soil needs them");
    return *SoilParameters;
}

// NaN and infinity are written as texts that no reader takes back.
void CheckFinite(std::string_view Key, double Value)
{
    if (!std::isfinite(Value))
        throw EConvertError("The value of " + std::string(Key) + " is not a finite number");
}

}  // namespace

// The table is static, so the span and pointers into it stay valid for the whole run.
std::span<const TSoilField> SoilFields() noexcept { return SoilFieldTable; }

const TSoilField* FindSoilField(std::string_view Key) noexcept
{
    const auto at =
        std::lower_bound(KeyIndex.begin(), KeyIndex.end(), Key,
                         [](std::uint16_t I, std::string_view K) { return SoilFieldTable[I].Key < K; });
    // The search stops at the first key that is not smaller, which may be a different one or the
    // end, so equality is tested before the field is returned.
    if (at == KeyIndex.end() || SoilFieldTable[*at].Key != Key) return nullptr;
    return &SoilFieldTable[*at];
}

// --- TDSoil --------------------------------------------------------------------------------

TDSoil::TDSoil() { SetDefaults(); }

// A null Source gives a soil with defaults, so the caller receives an object either way. Otherwise
// Assign overwrites every table field, and filling in defaults first would be wasted work.
std::unique_ptr<TDSoil> TDSoil::CreateCopy(const TDSoil* Source)
{
    if (!Source) return std::make_unique<TDSoil>();
    std::unique_ptr<TDSoil> copy(new TDSoil(TNoDefaults{}));
    copy->Assign(*Source);
    return copy;
}

namespace {

// The defaults of the definitions last asked, by their stamp: every soil starts from them, and
// each is otherwise found by name and read from its text anew.
struct TKnownDefaults {
    // Guards Revision and Soil together; read apart, a stamp could be paired with the defaults of
    // another one.
    std::mutex Lock;
    // Soil is null at the start, so even a request for revision 0 finds nothing until defaults
    // have been remembered.
    std::uint64_t Revision = 0;
    // Shared, so a thread still copying from a snapshot keeps it alive while another thread puts a
    // newer one in its place.
    std::shared_ptr<const TDSoil> Soil;
};

TKnownDefaults& KnownDefaults()
{
    // Never freed: a soil may still be made while the process ends.
    static auto* known = new TKnownDefaults;
    return *known;
}

std::shared_ptr<const TDSoil> DefaultsOf(std::uint64_t Revision)
{
    TKnownDefaults& known = KnownDefaults();
    const std::lock_guard<std::mutex> hold(known.Lock);
    // Null means that the caller must read the defaults itself. The pointer is copied under the
    // lock, and the fields are read after it is released, which works because the snapshot is
    // const.
    return known.Revision == Revision ? known.Soil : nullptr;
}

void RememberDefaults(std::uint64_t Revision, std::shared_ptr<const TDSoil> Soil)
{
    TKnownDefaults& known = KnownDefaults();
    const std::lock_guard<std::mutex> hold(known.Lock);
    // Only one revision is remembered; the newer pair replaces the older.
    known.Revision = Revision;
    known.Soil = std::move(Soil);
}

}  // namespace

// Fills the soil either from the remembered snapshot or by asking the definitions field by field,
// and in the second case leaves a snapshot for the next soil. Raises EParameterError when the
// definitions are not set up.
void TDSoil::SetDefaults()
{
    // Neither the name nor the definition is a table field, so both are reset here, ahead of the
    // two paths that follow.
    FName.clear();
    SoilDefinition = nullptr;
    const TDSoilParameters& parameters = Parameters();
    // Taken before any value is read, so the snapshot is filed under the stamp that held when
    // reading began.
    const std::uint64_t revision = parameters.Revision();
    // The copy of the shared pointer lasts for the whole loop, so the snapshot cannot vanish
    // halfway.
    if (const std::shared_ptr<const TDSoil> known = DefaultsOf(revision)) {
        for (const TSoilField& field : SoilFieldTable) CopyField(*this, *known, field);
        return;
    }
    for (const TSoilField& field : SoilFieldTable) {
        switch (field.Type) {
            case sftReal:
                this->*field.Real = parameters.GetDefaultAsFloat(field.Key);
                break;
            case sftInteger:
                this->*field.Integer = parameters.GetDefaultAsInteger(field.Key);
                break;
            // Whatever the definitions say, the first soil colour.
            case sftColor:
                this->*field.Integer = DefaultColor(1);
                break;
            case sftBoolean:
                this->*field.Boolean = parameters.GetDefaultAsBoolean(field.Key);
                break;
            // The default is an ordinal already, not a code.
            case sftEnumeration:
                this->*field.Enumeration =
                    static_cast<std::uint8_t>(parameters.GetDefaultAsInteger(field.Key));
                break;
            case sftText:
                this->*field.Text = parameters.GetDefault(field.Key);
                break;
        }
    }
    // A separate object, because this soil belongs to its caller and will change. It is made only
    // after the loop has finished, so a default that raises leaves no half-filled snapshot behind.
    std::shared_ptr<TDSoil> defaults(new TDSoil(TNoDefaults{}));
    for (const TSoilField& field : SoilFieldTable) CopyField(*defaults, *this, field);
    RememberDefaults(revision, std::move(defaults));
}

void TDSoil::Assign(const TDObject& Source)
{
    const TDSoil* source = dynamic_cast<const TDSoil*>(&Source);
    // Tested before anything is changed, so a source of another class leaves this soil as it was.
    if (!source) RaiseInvalidClassCast();
    TDObject::Assign(Source);
    // Only the reference to the definition is taken over; both soils then write by the same one.
    SoilDefinition = source->SoilDefinition;
    for (const TSoilField& field : SoilFieldTable) CopyField(*this, *source, field);
}

// For an enumeration the value is the stored ordinal, not the code that SetEnumValue takes.
// Version matters for the isotache type alone.
void TDSoil::SetValue(std::string_view Key, double Value, std::int32_t Version)
{
    const TSoilField* field = FindSoilField(Key);
    // An unknown key is passed over without error, so a file with extra keys can still be read.
    if (!field || !field->TakesValue) return;
    if (field->Type == sftReal) {
        // NaN or infinity raises before the assignment, and the field keeps its former value.
        CheckFinite(Key, Value);
        this->*field->Real = Value;
        return;
    }
    const std::int64_t rounded = Round(Value);
    switch (field->Type) {
        case sftInteger:
        case sftColor:
            // Keeps the low 32 bits: 4294967295 is stored as -1.
            this->*field->Integer = static_cast<std::int32_t>(rounded);
            break;
        case sftBoolean:
            this->*field->Boolean = rounded != 0;
            break;
        case sftEnumeration:
            // At version 1000 a stored 1 becomes 2, while at version 1001 it stays 1. Other values
            // go through the byte cast below, where -1 becomes 255, the reverse of what ValueOf
            // does.
            if (field->CodeRule == scrIsotache && Version <= LastVersionWithOldIsotacheType && rounded == 1)
                this->*field->Enumeration = 2;
            else
                this->*field->Enumeration = static_cast<std::uint8_t>(rounded);
            break;
        // Reals have returned above and texts do not take values; the cases are named so that the
        // switch covers every type.
        case sftReal:
        case sftText:
            break;
    }
}

// Takes a code counted from 1 and stores its ordinal: code 3 becomes 2 under scrRange but 1 under
// scrIsotache. Unknown keys, other field types and codes outside the rule leave the soil
// unchanged.
void TDSoil::SetEnumValue(std::string_view Key, double Code)
{
    const TSoilField* field = FindSoilField(Key);
    if (!field || field->Type != sftEnumeration) return;
    const int ordinal = OrdinalOfCode(*field, Round(Code));
    if (ordinal >= 0) this->*field->Enumeration = static_cast<std::uint8_t>(ordinal);
}

void TDSoil::WriteKeyValue(TextFile& F, std::string_view Key, const TParameterValue& Value) const
{
    // A soil without a definition writes none of its table fields, and one with a definition
    // writes only the keys it lists. The finite test comes after this, so a NaN in a field that is
    // not written does no harm.
    if (!SoilDefinition || !SoilDefinition->HasKey(Key)) return;
    if (const double* number = std::get_if<double>(&Value.Value())) CheckFinite(Key, *number);
    Parameters().WriteNameValue(F, Key, Value);
}

// Reads one section, from its opening line through its end line. Fields are not reset first, so a
// key absent from the section keeps the value the soil already had. An error halfway leaves the
// values read so far in place.
void TDSoil::ReadFromFile(TextFile& F, std::int32_t& Version)
{
    CheckSectionGoesOn(F);
    // Passes the opening line without comparing it; the caller must have positioned the file
    // there.
    F.SkipLine();
    TDObject::ReadFromFile(F, Version);
    for (;;) {
        CheckSectionGoesOn(F);
        // Only peeked at, so that a line belonging to the next section can be left in place.
        const std::string line = F.PeekLine();
        const std::string trimmed = Trim(line);
        if (trimmed == SoilSectionEndLine) break;
        // This section lost its end line: the next one begins, or the collection ends. The line
        // is no value and fails as such, but stays for whoever reads on.
        if (trimmed == SoilSectionLine || trimmed == SoilCollectionEndLine)
            throw EConvertError("'" + line + "' is not a valid floating point value");
        // Taken before the value is converted, so after a conversion error the file already stands
        // on the following line.
        F.SkipLine();
        std::string key, value;
        TDParameters::SplitNameValue(line, key, value);
        // The two table names are texts and must be caught before the number conversion. Every
        // other value is converted before SetValue looks at its key, so even an unknown key needs
        // a readable number.
        if (key == StressTableNameKey)
            SoilStressTableName = value;
        else if (key == BondStressTableNameKey)
            SoilBondStressTableName = value;
        else
            SetValue(key, StrToFloatAnySeparator(value), Version);
    }
    // Takes the end line, which the loop left in place when it stopped.
    F.SkipLine();
}

void TDSoil::WriteToFile(TextFile& F, std::int32_t Version)
{
    // Made whole first: a value that cannot be written must not leave half a section behind.
    TextFile section;
    section.RewriteText(F.FileName());
    section.WriteLine(SoilSectionLine);
    TDObject::WriteToFile(section, Version);
    // Goes by rank, from SoilColor at 1 to SoilStdBeddingAngle at 261. A value that is not finite
    // raises here, while F is still untouched.
    for (std::uint16_t index : WriteSequence) {
        const TSoilField& field = SoilFieldTable[index];
        WriteKeyValue(section, field.Key, ValueOf(*this, field));
    }
    section.WriteLine(SoilSectionEndLine);
    // The finished section goes out in one piece, and this is the first change made to F.
    F.Write(section.Text());
}

// Valid from 1 to 3; outside that range reading gives 0.0 and setting does nothing, so a caller
// cannot tell a bad index from a stored zero.
double TDSoil::Lam(int Index) const noexcept { return IndexedGet(*this, LamFields, 1, Index); }
void TDSoil::SetLam(int Index, double Value) noexcept { IndexedSet(*this, LamFields, 1, Index, Value); }
// Index 0 is valid here and for Ko, with 4 as the highest.
double TDSoil::Kb(int Index) const noexcept { return IndexedGet(*this, KbFields, 0, Index); }
void TDSoil::SetKb(int Index, double Value) noexcept { IndexedSet(*this, KbFields, 0, Index, Value); }
double TDSoil::Ko(int Index) const noexcept { return IndexedGet(*this, KoFields, 0, Index); }
void TDSoil::SetKo(int Index, double Value) noexcept { IndexedSet(*this, KoFields, 0, Index, Value); }
// Back to counting from 1, up to 3: CurKb(1) reads SoilCurKb1, and CurKb(0) gives 0.0 although
// Kb(0) is a real member.
double TDSoil::CurKb(int Index) const noexcept { return IndexedGet(*this, CurKbFields, 1, Index); }
void TDSoil::SetCurKb(int Index, double Value) noexcept { IndexedSet(*this, CurKbFields, 1, Index, Value); }
double TDSoil::CurKo(int Index) const noexcept { return IndexedGet(*this, CurKoFields, 1, Index); }
void TDSoil::SetCurKo(int Index, double Value) noexcept { IndexedSet(*this, CurKoFields, 1, Index, Value); }

}  // namespace vlk
