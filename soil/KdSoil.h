#pragma once
// One soil material: a name, the material number of the soil database and about 270
// parameters, each addressed by its soil key (SoilGamDry, SoilPhi, ...). Defaults, limits and
// formats of the keys are the soil parameter definitions; the soil's definition (the key set of
// one calculation module) decides which keys its "[SOIL]" section carries.
//
// Enumerations hold ordinals counted from 0, in memory and in the text form; the soil
// database speaks in codes counted from 1, which SetEnumValue translates.

#include "KdObject.h"
#include "KdParameters.h"
#include "KdUtils.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vlk {

class TDSoil;
class TDSoilDefinition;
class TextFile;

// A text of at most 25 bytes, cut on assignment. The cut never splits a UTF-8 character, so a
// long name loses its last character whole.
class TSoilTableName {
public:
    static constexpr std::size_t MaxLength = 25;

    TSoilTableName() = default;
    // Implicit, so that a text assigns as to a string field, and is cut on the way.
    TSoilTableName(std::string_view Text) : FText(Cut(Text)) {}
    TSoilTableName(const std::string& Text) : FText(Cut(Text)) {}
    TSoilTableName(const char* Text) : FText(Cut(Text)) {}

    const std::string& Text() const noexcept { return FText; }
    operator const std::string&() const noexcept { return FText; }
    bool empty() const noexcept { return FText.empty(); }

    // Compared with a text as it is, not with the text cut.
    friend bool operator==(const TSoilTableName& A, const TSoilTableName& B) noexcept
    {
        return A.FText == B.FText;
    }
    friend bool operator==(const TSoilTableName& A, std::string_view B) noexcept { return A.FText == B; }
    friend bool operator==(const TSoilTableName& A, const std::string& B) noexcept { return A.FText == B; }
    friend bool operator==(const TSoilTableName& A, const char* B) noexcept { return A.FText == B; }

    // Text itself when it fits; otherwise its first MaxLength bytes, less the bytes of a
    // character that would be cut through.
    static std::string Cut(std::string_view Text);

private:
    std::string FText;
};

// --- Field descriptors -------------------------------------------------------------------

enum TSoilFieldType : std::uint8_t {
    sftReal,     // double
    sftInteger,  // 32-bit signed
    sftBoolean,
    sftColor,        // TColor
    sftText,         // TSoilTableName
    sftEnumeration,  // 8-bit ordinal
};

// Which codes SetEnumValue takes for an enumeration.
enum TSoilCodeRule : std::uint8_t {
    scrNone,       // not an enumeration
    scrRange,      // codes 1..CodeCount give ordinals 0..CodeCount-1
    scrIsotache,   // codes 1, 2, 3 give ordinals 0, 2, 1
    scrEveryCode,  // every code c gives c-1 in 8 bits
};

// One parameter field: its key, its type and the member that holds it. Exactly the member
// pointer of the field's type is set (sftColor uses Integer).
struct TSoilField {
    std::string_view Key;
    TSoilFieldType Type;
    double TDSoil::*Real;
    std::int32_t TDSoil::*Integer;
    bool TDSoil::*Boolean;
    std::uint8_t TDSoil::*Enumeration;
    TSoilTableName TDSoil::*Text;
    TSoilCodeRule CodeRule;
    std::uint8_t CodeCount;
    // Rank of the key's line in the "[SOIL]" section, from 1; 0 for a field the text form
    // does not carry.
    std::uint16_t WriteOrder;
    // Whether SetValue (and therefore the reader's number lines) sets the field.
    bool TakesValue;
};

// Every parameter field of a soil, in declaration order (271 of them).
std::span<const TSoilField> SoilFields() noexcept;
// The field of Key (compared exactly, letter case included); none when no field has it.
const TSoilField* FindSoilField(std::string_view Key) noexcept;

// --- The soil ----------------------------------------------------------------------------

// The marker lines of the soil text form: a soil's section and its end, and the end of the
// collection the sections stand in.
inline constexpr std::string_view SoilSectionLine = "[SOIL]";
inline constexpr std::string_view SoilSectionEndLine = "[END OF SOIL]";
inline constexpr std::string_view SoilCollectionEndLine = "[END OF SOIL COLLECTION]";

class TDSoil : public TDObject {
public:
    // A soil with every parameter at its default and no definition. Raises EParameterError
    // when the process-wide soil parameters do not exist (yet).
    TDSoil();
    // A copy of Source made through Assign; for none, a soil with every default.
    static std::unique_ptr<TDSoil> CreateCopy(const TDSoil* Source);

    // Empty name, no definition, SoilColor DefaultColor(1) and every other field the default
    // of its key. Number and SkipNameLine stay as they are.
    void SetDefaults();
    // Source must be a soil (EInvalidCast otherwise, before anything is copied). Copies the
    // definition, the name and every parameter field; Number and SkipNameLine stay.
    void Assign(const TDObject& Source) override;
    // Sets the field of Key (compared exactly) from a number: reals unchanged; integers, colours
    // and enumerations rounded halves to even and kept in their width (so an enumeration takes
    // an ordinal, -1 giving 255); booleans true when the rounded value is not 0. In data of
    // Version 1000 or older a SoilPreconIsotacheType of 1 becomes 2. The table names and
    // numbers, the three SoilLinear fields and unknown keys change nothing. A value that cannot
    // be rounded (NaN, infinity, beyond 64 bits) raises EConvertError, and so does NaN or
    // infinity for a real, which no text form can carry; the field keeps its value.
    void SetValue(std::string_view Key, double Value, std::int32_t Version);
    // Sets an enumeration from a code of the soil database (rounded halves to even); a code
    // the key does not accept, and every key that is no enumeration, change nothing.
    void SetEnumValue(std::string_view Key, double Code);
    // The line Key=value when the soil's definition holds Key, in the key's format; else
    // nothing. A soil without a definition writes no key lines. A number the line cannot carry
    // so that it reads back (NaN, infinity, a value beyond an integer format) raises
    // EConvertError and writes nothing.
    void WriteKeyValue(TextFile& F, std::string_view Key, const TParameterValue& Value) const;
    // One "[SOIL]" section from the current line: the section line (not looked at), the name
    // line, then key=value lines up to the line that reads "[END OF SOIL]" once stripped. The
    // table names take the text (cut to 25 bytes); every other line is read as a number with
    // '.' or ',' and handed to SetValue with Version. A value that is no number raises
    // EConvertError, the end of the file before the end line EInOutError; what was read stays.
    // A "[SOIL]" or "[END OF SOIL COLLECTION]" line before the end line fails as no number
    // too, but stays unread: it belongs to whoever reads on.
    void ReadFromFile(TextFile& F, std::int32_t& Version) override;
    // "[SOIL]", the name line, the key lines in their fixed order, "[END OF SOIL]". The section
    // is written whole or not at all: a value that cannot be written raises before any line of
    // it reaches F.
    void WriteToFile(TextFile& F, std::int32_t Version) override;

    // The indexed groups. A read outside the range gives 0.0; a write there changes nothing.
    double Lam(int Index) const noexcept;  // 1..3
    void SetLam(int Index, double Value) noexcept;
    double Kb(int Index) const noexcept;  // 0..4
    void SetKb(int Index, double Value) noexcept;
    double Ko(int Index) const noexcept;  // 0..4
    void SetKo(int Index, double Value) noexcept;
    double CurKb(int Index) const noexcept;  // 1..3
    void SetCurKb(int Index, double Value) noexcept;
    double CurKo(int Index) const noexcept;  // 1..3
    void SetCurKo(int Index, double Value) noexcept;

    // The key set this soil writes by; not owned.
    const TDSoilDefinition* SoilDefinition = nullptr;

    // Parameter fields, in declaration order; each bears the name of its key.
    bool SoilSelected = false;
    TColor SoilColor = 0;
    std::uint8_t SoilSoilType = 0;  // 0 Gravel, 1 Sand, 2 Loam, 3 Clay, 4 Peat
    bool SoilUseSoilType = false;
    std::uint8_t SoilBelgianSoilType = 0;
    std::uint8_t SoilGrainType = 0;
    double SoilExcessPorePressure = 0;
    double SoilPorePressureFactor = 0;
    double SoilGamDry = 0;
    double SoilGamWet = 0;
    double SoilInitialVoidRatio = 0;
    double SoilPorosity = 0;
    double SoilMinPorosity = 0;
    double SoilMaxPorosity = 0;
    std::uint8_t SoilRestSlope = 0;
    double SoilCapillaryHeight = 0;
    double SoilDiameterD50 = 0;
    double SoilDiameterD60 = 0;
    double SoilDiameterD70 = 0;
    double SoilMinVoidRatio = 0;
    double SoilMaxVoidRatio = 0;
    double SoilRelativeDensity = 0;
    double SoilKASNumber = 0;
    double SoilUniformity = 0;
    double SoilEModSoil = 0;
    double SoilEModSoilBottom = 0;
    double SoilEModMenard = 0;
    double SoilNu = 0;
    double SoilCohesion = 0;
    double SoilAdhesion = 0;
    double SoilPhi = 0;
    double SoilDilatancy = 0;
    double SoilDelta = 0;
    double SoilCu = 0;
    double SoilCuTop = 0;
    double SoilCuBottom = 0;
    double SoilCuGradient = 0;
    TSoilTableName SoilStressTableName;
    std::int32_t SoilStressTableNr = 0;  // set by the soil database only
    TSoilTableName SoilBondStressTableName;
    std::int32_t SoilBondStressTableNr = 0;  // set by the soil database only
    std::uint8_t SoilMatStrengthType = 0;
    std::uint8_t SoilProbInputValues = 0;
    double SoilRatioCuPc = 0;
    std::uint8_t SoilMaxConeResistType = 0;
    double SoilMaxConeResist = 0;
    bool SoilUseTension = false;
    std::uint8_t SoilPreconsolidationType = 0;
    std::uint8_t SoilPreconIsotacheType = 0;
    std::uint8_t SoilPreconKoppejanType = 0;
    bool SoilUseEquivalentAge = false;
    double SoilEquivalentAge = 0;
    double SoilPc = 0;
    double SoilOCR = 0;
    double StrengthIncreaseExponent = 0;
    double SoilPOP = 0;
    double SoilK0 = 0;
    double SoilLimitStress = 0;
    bool SoilDrained = false;
    bool ApAsApproximationByCpCs = false;
    double SoilRheologicalCoefficient = 0;
    bool SecondarySwellingReduced = false;
    double SecondarySwellingFactor = 0;
    double UnloadingStressRatio = 0;
    double xCoorSoilPc = 0;
    double yCoorSoilPc = 0;
    bool IsPopCalculated = false;
    bool IsOCRCalculated = false;
    double SoilBeddingAngle = 0;
    double SoilWhitesConstant = 0;
    double SoilPermeabKx = 0;
    double SoilPermeabKy = 0;
    double SoilCv = 0;
    double SoilPermeabilityVer = 0;
    double SoilPermeabilityHor = 0;
    double SoilPermeabilityHorFactor = 0;
    bool SoilPermHorAsFactor = false;
    std::uint8_t SoilPermType = 0;
    std::uint8_t SoilStorageType = 0;
    double SoilPermeabilityStrainFactor = 0;
    double SoilPermeabilityStrainModulus = 0;
    bool SoilIsPermeabilityStrainDependent = false;
    bool SoilIsAquifer = false;
    bool SoilUseProbDefaults = false;
    double SoilStdCohesion = 0;
    double SoilStdPhi = 0;
    double SoilStdRatioCuPc = 0;
    double SoilStdRatioCuPcPassive = 0;
    double SoilStdRatioCuPcActive = 0;
    double SoilStdCu = 0;
    double SoilStdCuTop = 0;
    double SoilStdCuGradient = 0;
    double SoilStdPn = 0;
    std::uint8_t SoilDistCohesion = 0;
    std::uint8_t SoilDistPhi = 0;
    std::uint8_t SoilDistStressTable = 0;
    std::uint8_t SoilDistRatioCuPc = 0;
    std::uint8_t SoilDistRatioCuPcPassive = 0;
    std::uint8_t SoilDistRatioCuPcActive = 0;
    std::uint8_t SoilDistCu = 0;
    std::uint8_t SoilDistCuTop = 0;
    std::uint8_t SoilDistCuGradient = 0;
    std::uint8_t SoilDistPn = 0;
    double SoilCorrelationCPhi = 0;
    double SoilRatioCuPcPassive = 0;
    double SoilRatioCuPcActive = 0;
    double SoilCuPassiveTop = 0;
    double SoilCuPassiveBottom = 0;
    double SoilCuActiveTop = 0;
    double SoilCuActiveBottom = 0;
    bool SoilUniformRatioCuPc = false;
    bool SoilUniformCu = false;
    double SoilDesignPartialCohesion = 0;
    double SoilDesignStdCohesion = 0;
    double SoilDesignPartialPhi = 0;
    double SoilDesignStdPhi = 0;
    double SoilDesignPartialStressTable = 0;
    double SoilDesignStdStressTable = 0;
    double SoilDesignPartialRatioCuPc = 0;
    double SoilDesignStdRatioCuPc = 0;
    double SoilDesignPartialCu = 0;
    double SoilDesignStdCu = 0;
    double SoilDesignPartialPOP = 0;
    double SoilDesignStdPOP = 0;
    double SoilDesignPartialRRatio = 0;
    double SoilDesignStdRRatio = 0;
    std::uint8_t SoilDistribution = 0;
    std::int32_t SoilSoilGroup = 0;
    double SoilHorFluctScaleCoh = 0;
    double SoilVertFluctScaleCoh = 0;
    std::int32_t SoilNumberOfTestsCoh = 0;
    double SoilVarianceRatioCoh = 0;
    double SoilHorFluctScalePhi = 0;
    double SoilVertFluctScalePhi = 0;
    std::int32_t SoilNumberOfTestsPhi = 0;
    double SoilVarianceRatioPhi = 0;
    double SoilStdGamDry = 0;
    double SoilStdGamWet = 0;
    double SoilStdCv = 0;
    double SoilStdPc = 0;
    double SoilStdPriCompIndex = 0;
    double SoilStdSecCompIndex = 0;
    double SoilStdSecCompRate = 0;
    double SoilStdOCR = 0;
    double SoilStdPermeabilityVer = 0;
    double SoilStdPOP = 0;
    double SoilStdPermeabilityHor = 0;
    double SoilStdPermeabilityHorFactor = 0;
    double SoilStdPorosity = 0;
    double SoilStdCapillaryHeight = 0;
    double SoilStdInitialVoidRatio = 0;
    double SoilStdPermeabilityStrainFactor = 0;
    double SoilStdPermeabilityStrainModulus = 0;
    double SoilStdLimitStress = 0;
    double SoilStdC = 0;
    double SoilStdCp = 0;
    double SoilStdCp1 = 0;
    double SoilStdCs = 0;
    double SoilStdCs1 = 0;
    double SoilStdAp = 0;
    double SoilStdAsec = 0;
    double SoilStdCar = 0;
    double SoilStdCa = 0;
    double SoilStdRRatio = 0;
    double SoilStdCRatio = 0;
    double SoilStdSRatio = 0;
    double SoilStdCrIndex = 0;
    double SoilStdCcIndex = 0;
    double SoilStdCswIndex = 0;
    std::uint8_t SoilDistGamDry = 0;
    std::uint8_t SoilDistGamWet = 0;
    std::uint8_t SoilDistCv = 0;
    std::uint8_t SoilDistdPc = 0;
    std::uint8_t SoilDistPriCompIndex = 0;
    std::uint8_t SoilDistSecCompIndex = 0;
    std::uint8_t SoilDistSecCompRate = 0;
    std::uint8_t SoilDistOCR = 0;
    std::uint8_t SoilDistPermeabilityVer = 0;
    std::uint8_t SoilDistPOP = 0;
    std::uint8_t SoilDistPermeabilityHor = 0;
    std::uint8_t SoilDistPermeabilityHorFactor = 0;
    std::uint8_t SoilDistPorosity = 0;
    std::uint8_t SoilDistCapillaryHeight = 0;
    std::uint8_t SoilDistInitialVoidRatio = 0;
    std::uint8_t SoilDistPermeabilityStrainFactor = 0;
    std::uint8_t SoilDistPermeabilityStrainModulus = 0;
    std::uint8_t SoilDistLimitStress = 0;
    std::uint8_t SoilDistCp = 0;
    std::uint8_t SoilDistCp1 = 0;
    std::uint8_t SoilDistCs = 0;
    std::uint8_t SoilDistCs1 = 0;
    std::uint8_t SoilDistAp = 0;
    std::uint8_t SoilDistAsec = 0;
    std::uint8_t SoilDistCar = 0;
    std::uint8_t SoilDistCa = 0;
    std::uint8_t SoilDistRRatio = 0;
    std::uint8_t SoilDistCRatio = 0;
    std::uint8_t SoilDistSRatio = 0;
    std::uint8_t SoilDistCrIndex = 0;
    std::uint8_t SoilDistCcIndex = 0;
    std::uint8_t SoilDistCswIndex = 0;
    double SoilCorCpCp1 = 0;
    double SoilCorCsCp1 = 0;
    double SoilCorCs1Cp1 = 0;
    double SoilCorApCp1 = 0;
    double SoilCorASecCp1 = 0;
    double SoilCorCrIndexCcIndex = 0;
    double SoilCorRRatioCRatio = 0;
    double SoilCorCaCcIndexOrCRatio = 0;
    double SoilCorPriCompIndexSecCompIndex = 0;
    double SoilCorSecCompRateSecCompIndex = 0;
    double SoilC = 0;
    double SoilCp = 0;
    double SoilCp1 = 0;
    double SoilCs = 0;
    double SoilCs1 = 0;
    double SoilAp = 0;
    double SoilAsec = 0;
    double SoilCar = 0;
    double SoilCa = 0;
    bool SoilCompRatio = false;
    double SoilRRatio = 0;
    double SoilCRatio = 0;
    double SoilSRatio = 0;
    double SoilCrIndex = 0;
    double SoilCcIndex = 0;
    double SoilCswIndex = 0;
    double SoilPriCompIndex = 0;
    double SoilSecCompIndex = 0;
    double SoilSecCompRate = 0;
    double SoilLinearPriCompIndex = 0;
    double SoilLinearSecCompIndex = 0;
    double SoilLinearSecCompRate = 0;
    double SoilLa = 0;
    double SoilLn = 0;
    double SoilLp = 0;
    bool SoilUseFormulas = false;
    bool SoilUseMenard = false;
    bool SoilUseBrinchHansen = false;
    double SoilShellFactor = 0;
    std::uint8_t SoilLambdaType = 0;
    double SoilLam1 = 0;
    double SoilLam2 = 0;
    double SoilLam3 = 0;
    double SoilKb0 = 0;
    double SoilKb1 = 0;
    double SoilKb2 = 0;
    double SoilKb3 = 0;
    double SoilKb4 = 0;
    double SoilKo0 = 0;
    double SoilKo1 = 0;
    double SoilKo2 = 0;
    double SoilKo3 = 0;
    double SoilKo4 = 0;
    double SoilCurKb1 = 0;
    double SoilCurKb2 = 0;
    double SoilCurKb3 = 0;
    double SoilCurKo1 = 0;
    double SoilCurKo2 = 0;
    double SoilCurKo3 = 0;
    std::uint8_t SoilDistDiameterD70 = 0;
    double SoilStdDiameterD70 = 0;
    std::uint8_t SoilDistPermeabKx = 0;
    double SoilStdPermeabKx = 0;
    std::uint8_t SoilDistWhitesConstant = 0;
    double SoilStdWhitesConstant = 0;
    std::uint8_t SoilDistBeddingAngle = 0;
    double SoilStdBeddingAngle = 0;
    std::uint8_t SoilHorizontalBehaviour = 0;
    double SoilElasticity = 0;
    bool SoilDefaultElasticity = false;

private:
    struct TNoDefaults {};
    // Every field at its member initialiser, as a copy starts before Assign.
    explicit TDSoil(TNoDefaults) {}
};

}  // namespace vlk
