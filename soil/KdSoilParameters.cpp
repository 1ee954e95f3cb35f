/*
 * Builds the one process-wide set of soil parameter definitions from a constant table.
 * AddDefinitions walks the table row by row and lets each row's value list decide whether the key
 * becomes a simple, a range or a set parameter; AttachTexts then gives the defined keys their
 * captions, units and descriptions. Set definitions receive the addresses of value-list records
 * that live in SoilParameterInfos, so the two process instances form a pair.
 * InitializeKdSoilParameters builds both before replacing either, and the definitions are freed
 * before the records they point to.
 */
#include "KdSoilParameters.h"

#include "KdSoilStrings.h"
#include "RunTime.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vlk {

// Holds no definitions until InitializeKdSoilParameters has run, and none again after
// FinalizeKdSoilParameters. Its set parameters point into SoilParameterInfos, so replace or free
// it only together with that instance, and this one first.
TProcessInstance<TDSoilParameters> SoilParameters;

// Tightens the base check for sets: a set parameter of a soil must also come with an info record,
// or EParameters is thrown with the key in its message. The base class goes first, so whatever it
// rejects is reported by its own error.
void TDSoilParameters::CheckSetParameter(std::string_view Name)
{
    TDParameters::CheckSetParameter(Name);
    if (GetSetInfo(Name).IsNone())
        throw EParameters(Format("Parameter %s of type set must have an infopointer", {Name}));
}

// Writes the three distribution choices into SetInfo. The codes are 1, 3 and 4, with no 2, so a
// code is not a position in the list. Table defaults such as "2" for SoilDistGamDry are
// enumeration values and must not be looked up among these codes.
void FillDistributionSetInfo(TParameterSetInfoType& SetInfo)
{
    // The assignment replaces the whole list instead of adding to it, so filling the same record
    // again still leaves three items. The shared distribution record depends on this, being filled
    // once for each key that uses it.
    SetInfo.Items = {
        {1, TextDistributionNone},
        {3, TextDistributionNormal},
        {4, TextDistributionLogNormal},
    };
}

// Fills SetInfo and defines the set parameter Name on it. The definition gets the address of
// SetInfo, not a list of its own, so the caller must pass a record that outlives Parameters and
// does not move.
void AddDistributionParameter(TDParameters& Parameters, TParameterSetInfoType& SetInfo, std::string_view Name,
                              std::string_view Default)
{
    FillDistributionSetInfo(SetInfo);
    // The format is fixed at "t" here, so the Format column of a distribution row in the table is
    // not read; changing it there has no effect.
    Parameters.AddSetParameter(Name, Default, "t", &SetInfo);
}

namespace {

// The value list of a set parameter, or the string info of a table name.
enum TSoilValueList : std::uint8_t {
    // Has to stay first with value 0: vlSoilType is then 1, and the plain lists are found at their
    // value minus 1.
    vlNone,  // numbers, booleans and the soil name
    // From here to vlHorizontalBehaviour the order must match PlainListItems entry for entry.
    // Swapping two names in only one of the two places compiles, but gives both keys the wrong
    // choices.
    vlSoilType,
    vlBelgianSoilType,
    vlGrainType,
    vlRestSlope,
    vlMatStrengthType,
    vlProbInputValues,
    vlMaxConeResistType,
    vlPreconsolidationType,
    vlPreconIsotacheType,
    vlPreconKoppejanType,
    vlMatType,
    vlPermType,
    vlStorageType,
    vlLambdaType,
    // The last plain list, with value 15, which makes PlainListCount 15. A new plain list belongs
    // before this one, or PlainListCount must be taken from the new last one; it also needs an
    // entry at the same place in PlainListItems.
    vlHorizontalBehaviour,
    vlSharedDistribution,  // one distribution list that several keys share
    vlDistribution,        // a distribution list of the key's own
    vlStressTableName,
    vlBondStressTableName,
};

// The plain lists, vlSoilType .. vlHorizontalBehaviour.
constexpr std::size_t PlainListCount = vlHorizontalBehaviour;

// One key as AddDefinitions reads it. Minimum and Maximum reach the definition only for a vlNone
// row that is not boolean; set and boolean rows leave them empty. Flag is applied only when it is
// not 0, so a 0 leaves the flag as the definition made it. The views refer to string literals,
// which live as long as the process.
struct TSoilParameterRow {
    std::string_view Key;
    std::string_view Format;
    std::string_view Minimum;
    std::string_view Maximum;
    std::string_view Default;
    std::uint8_t Flag;
    TSoilValueList ValueList;
};

// Every soil key in definition order. Limits and defaults are kept exactly as written; a set
// default is a value of the soil's enumeration (counted from 0), not a code of its list.
constexpr TSoilParameterRow SoilParameterTable[] = {
    // Key                                Format   Minimum    Maximum      Default   Flag Value list
    {"SoilName", "s", "", "", "", 0, vlNone},
    {"SoilColor", "12d", "0", "0", "0", 0, vlNone},
    {"SoilSoilType", "t", "", "", "2", 0, vlSoilType},
    {"SoilUseSoilType", "b", "", "", "0", 1, vlNone},
    {"SoilSelected", "b", "", "", "0", 0, vlNone},
    {"SoilBelgianSoilType", "t", "", "", "2", 0, vlBelgianSoilType},
    {"SoilGrainType", "t", "", "", "0", 0, vlGrainType},
    {"SoilExcessPorePressure", "12.2f", "-100", "100", "0", 1, vlNone},
    {"SoilPorePressureFactor", "12.2f", "0", "1", "1", 1, vlNone},
    {"SoilGamDry", "12.2f", "0.01", "100.00", "0.01", 0, vlNone},
    {"SoilGamWet", "12.2f", "0.01", "100.00", "0.01", 0, vlNone},
    {"SoilInitialVoidRatio", "12.6f", "0", "20", "0", 0, vlNone},
    {"SoilPorosity", "12.3f", "0.001", "1", "0.4", 0, vlNone},
    {"SoilMinPorosity", "12.3f", "0.001", "1", "0.3", 1, vlNone},
    {"SoilMaxPorosity", "12.3f", "0.001", "1", "0.5", 1, vlNone},
    {"SoilRelativeDensity", "12.1f", "0.0", "100", "72.5", 0, vlNone},
    {"SoilKASNumber", "12.1f", "35", "70", "50", 0, vlNone},
    {"SoilUniformity", "12.3f", "1.3", "2.6", "1.8", 0, vlNone},
    {"SoilMinVoidRatio", "12.3f", "0.001", "1", "0.40", 0, vlNone},
    {"SoilMaxVoidRatio", "12.3f", "0.001", "1", "0.80", 0, vlNone},
    {"SoilRestSlope", "t", "", "", "0", 0, vlRestSlope},
    {"SoilCapillaryHeight", "12.3f", "0", "100000", "0.5", 0, vlNone},
    {"SoilDiameterD50", "9.5f", "0.00001", "1000.0", "0.200", 0, vlNone},
    {"SoilDiameterD60", "9.5f", "0.00001", "1000.0", "0.200", 0, vlNone},
    {"SoilDiameterD70", "9.2f", "0.01", "1000000.0", "200.0", 0, vlNone},
    {"SoilDistDiameterD70", "t", "", "", "3", 0, vlSharedDistribution},
    {"SoilStdDiameterD70", "12.4f", "0", "1e8", "0", 0, vlNone},
    {"SoilEModSoil", "12.2f", "0.01", "1e6", "0.01", 0, vlNone},
    {"SoilEModSoilBottom", "12.2f", "0.01", "1e6", "0.01", 0, vlNone},
    {"SoilEModMenard", "12.2f", "0.01", "1e6", "0.01", 0, vlNone},
    {"SoilNu", "12.2f", "0", "0.5", "0", 0, vlNone},
    {"SoilCohesion", "12.2f", "0", "1e9", "0", 0, vlNone},
    {"SoilAdhesion", "12.2f", "0", "1e9", "0", 0, vlNone},
    {"SoilPhi", "12.2f", "0", "89", "0", 0, vlNone},
    {"SoilDilatancy", "12.2f", "-89", "89", "0", 0, vlNone},
    {"SoilDelta", "12.2f", "-80", "89", "0", 0, vlNone},
    {"SoilCu", "12.2f", "0", "1e4", "0", 0, vlNone},
    {"SoilCuTop", "12.2f", "0", "1e7", "0", 0, vlNone},
    {"SoilCuBottom", "12.2f", "0", "1e7", "0", 0, vlNone},
    {"SoilCuGradient", "12.2f", "0", "1e7", "0", 0, vlNone},
    {"SoilStressTableName", "25s", "", "", "", 0, vlStressTableName},
    {"SoilStressTableNr", "3d", "-1", "100", "-1", 1, vlNone},
    {"SoilStressTableNumberOfTests", "3d", "0", "100", "0", 0, vlNone},
    {"SoilStressTableSigma", "8.2f", "0", "1000", "0.0", 0, vlNone},
    {"SoilStressTableTau", "8.2f", "0", "1000", "0.0", 0, vlNone},
    {"SoilStressTableTauCharacteristic", "8.2f", "0", "1000", "0.0", 0, vlNone},
    {"SoilStressTableTauMean", "8.2f", "0", "1000", "0.0", 0, vlNone},
    {"SoilBondStressTableName", "25s", "", "", "", 1, vlBondStressTableName},
    {"SoilBondStressTableNr", "3d", "-1", "100", "-1", 1, vlNone},
    {"SoilBondStressTableSigmaUltimate", "8.2f", "0", "1000", "0.0", 1, vlNone},
    {"SoilBondStressTableTauUltimate", "8.2f", "0", "1000", "0.0", 1, vlNone},
    {"SoilMatStrengthType", "t", "", "", "0", 1, vlMatStrengthType},
    {"SoilProbInputValues", "t", "", "", "0", 1, vlProbInputValues},
    {"SoilRatioCuPc", "12.2f", "0", "1e9", "0.22", 0, vlNone},
    {"SoilMaxConeResistType", "t", "", "", "0", 0, vlMaxConeResistType},
    {"SoilMaxConeResist", "12.2f", "0", "1E6", "0", 0, vlNone},
    {"SoilUseTension", "b", "", "", "1", 0, vlNone},
    {"SoilPreconsolidationType", "t", "", "", "0", 0, vlPreconsolidationType},
    {"SoilPreconIsotacheType", "t", "", "", "0", 0, vlPreconIsotacheType},
    {"SoilPreconKoppejanType", "t", "", "", "0", 0, vlPreconKoppejanType},
    {"SoilPc", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilOCR", "12.2f", "1", "1000", "1.3", 0, vlNone},
    {"StrengthIncreaseExponent", "12.2f", "0.1", "1", "0.7", 0, vlNone},
    {"SoilPOP", "12.2f", "0", "10000", "10", 0, vlNone},
    {"SoilK0", "12.2f", "0", "1e4", "0", 0, vlNone},
    {"SoilLimitStress", "12.2f", "0", "1000", "1", 0, vlNone},
    {"SoilDrained", "b", "", "", "0", 0, vlNone},
    {"ApAsApproximationByCpCs", "b", "", "", "0", 0, vlNone},
    {"SoilUseEquivalentAge", "b", "", "", "0", 0, vlNone},
    {"SoilEquivalentAge", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilRheologicalCoefficient", "3.2f", "0", "1", "0", 0, vlNone},
    {"SecondarySwellingReduced", "b", "", "", "0", 0, vlNone},
    {"SecondarySwellingFactor", "12.2f", "0.01", "1", "0.5", 0, vlNone},
    {"UnloadingStressRatio", "12.2f", "1.01", "20", "2", 0, vlNone},
    {"xCoorSoilPc", "12.3f", "-1e99", "1e99", "-100", 0, vlNone},
    {"yCoorSoilPc", "12.3f", "-1e99", "1e99", "-100", 0, vlNone},
    {"IsPopCalculated", "b", "", "", "0", 0, vlNone},
    {"IsOCRCalculated", "b", "", "", "0", 0, vlNone},
    {"SoilMatType", "t", "", "", "2", 0, vlMatType},
    {"SoilWhitesConstant", "6.3f", "0.100", "1.000", "0.250", 0, vlNone},
    {"SoilBeddingAngle", "6.1f", "18.0", "72.0", "37.0", 0, vlNone},
    {"SoilDistWhitesConstant", "t", "", "", "3", 0, vlSharedDistribution},
    {"SoilStdWhitesConstant", "12.4f", "0", "1e8", "0", 0, vlNone},
    {"SoilDistBeddingAngle", "t", "", "", "3", 0, vlSharedDistribution},
    {"SoilStdBeddingAngle", "12.4f", "0", "1e8", "0", 0, vlNone},
    {"SoilPermeabKx", "6.2e", "1e-12", "1000", "1.0e-3", 0, vlNone},
    {"SoilPermeabKy", "6.2e", "1e-12", "1000", "1.0e-3", 0, vlNone},
    {"SoilCv", "3.2e", "1e-12", "1e99", "10", 0, vlNone},
    {"SoilPermeabilityVer", "4.2e", "1e-8", "1e3", "0.05", 0, vlNone},
    {"SoilPermeabilityVer m/s", "4.2e", "1e-13", "1e-1", "5e-7", 1, vlNone},
    {"SoilPermeabilityHor", "4.2e", "1e-11", "1e6", "0.15", 0, vlNone},
    {"SoilPermeabilityHorFactor", "12.3f", "0.001", "1000", "1", 0, vlNone},
    {"SoilPermHorAsFactor", "b", "", "", "1", 0, vlNone},
    {"SoilPermType", "t", "", "", "0", 0, vlPermType},
    {"SoilStorageType", "t", "", "", "0", 0, vlStorageType},
    {"SoilPermeabilityStrainFactor", "4.2e", "1e-2", "1e15", "1e15", 0, vlNone},
    {"SoilPermeabilityStrainModulus", "4.2e", "1e-2", "1e15", "1e15", 0, vlNone},
    {"SoilIsPermeabilityStrainDependent", "b", "", "", "1", 0, vlNone},
    {"SoilIsAquifer", "b", "", "", "0", 0, vlNone},
    {"SoilDistPermeabKx", "t", "", "", "3", 0, vlSharedDistribution},
    {"SoilStdPermeabKx", "6.2e", "0", "1000", "0", 0, vlNone},
    {"SoilUseProbDefaults", "b", "", "", "1", 0, vlNone},
    {"SoilStdCohesion", "12.2f", "0", "1e8", "0", 0, vlNone},
    {"SoilStdPhi", "12.2f", "0", "89", "0", 0, vlNone},
    {"SoilStdRatioCuPc", "12.2f", "0", "1e8", "0", 0, vlNone},
    {"SoilStdRatioCuPcPassive", "12.2f", "0", "1e8", "0", 1, vlNone},
    {"SoilStdRatioCuPcActive", "12.2f", "0", "1e8", "0", 1, vlNone},
    {"SoilStdCu", "12.2f", "0", "1e6", "0", 0, vlNone},
    {"SoilStdCuTop", "12.2f", "0", "1e6", "0", 0, vlNone},
    {"SoilStdCuGradient", "12.2f", "0", "1e6", "0", 0, vlNone},
    {"SoilStdPn", "12.2f", "0", "100", "0.2", 0, vlNone},
    {"SoilDistCohesion", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistPhi", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistStressTable", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistRatioCuPc", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistRatioCuPcPassive", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistRatioCuPcActive", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistCu", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistCuTop", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistCuGradient", "t", "", "", "3", 0, vlDistribution},
    {"SoilDistPn", "t", "", "", "3", 0, vlDistribution},
    {"SoilCorrelationCPhi", "12.2f", "-1", "1", "0", 0, vlNone},
    {"SoilRatioCuPcPassive", "12.2f", "0", "1e9", "0", 1, vlNone},
    {"SoilRatioCuPcActive", "12.2f", "0", "1e9", "0", 1, vlNone},
    {"SoilCuPassiveTop", "12.2f", "0", "1e7", "0", 1, vlNone},
    {"SoilCuPassiveBottom", "12.2f", "0", "1e7", "0", 1, vlNone},
    {"SoilCuActiveTop", "12.2f", "0", "1e7", "0", 1, vlNone},
    {"SoilCuActiveBottom", "12.2f", "0", "1e7", "0", 1, vlNone},
    {"SoilUniformRatioCuPc", "b", "", "", "1", 1, vlNone},
    {"SoilUniformCu", "b", "", "", "1", 1, vlNone},
    {"SoilDesignPartialCohesion", "12.2f", "0", "1e8", "1.25", 1, vlNone},
    {"SoilDesignStdCohesion", "12.2f", "-1e8", "1e8", "-1.65", 1, vlNone},
    {"SoilDesignPartialPhi", "12.2f", "0", "1e8", "1.10", 1, vlNone},
    {"SoilDesignStdPhi", "12.2f", "-1e8", "1e8", "-1.65", 1, vlNone},
    {"SoilDesignPartialStressTable", "12.2f", "0", "1e8", "1.15", 1, vlNone},
    {"SoilDesignStdStressTable", "12.2f", "-1e8", "1e8", "-1.65", 1, vlNone},
    {"SoilDesignPartialRatioCuPc", "12.2f", "0", "1e8", "1.15", 1, vlNone},
    {"SoilDesignStdRatioCuPc", "12.2f", "-1e8", "1e8", "-1.65", 1, vlNone},
    {"SoilDesignPartialCu", "12.2f", "0", "1e8", "1.15", 1, vlNone},
    {"SoilDesignStdCu", "12.2f", "-1e8", "1e8", "-1.65", 1, vlNone},
    {"SoilDesignPartialPOP", "12.2f", "0", "1e8", "1.10", 1, vlNone},
    {"SoilDesignStdPOP", "12.2f", "-1e8", "1e8", "-1.65", 1, vlNone},
    {"SoilDesignPartialRRatio", "12.2f", "0", "1e8", "1.00", 1, vlNone},
    {"SoilDesignStdRRatio", "12.2f", "-1e8", "1e8", "0.00", 1, vlNone},
    {"SoilDistribution", "t", "", "", "2", 0, vlSharedDistribution},
    {"SoilStdGamDry", "12.2f", "0", "100.00", "0", 1, vlNone},
    {"SoilStdGamWet", "12.2f", "0", "100.00", "0", 1, vlNone},
    {"SoilStdCv", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilStdPc", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilStdPriCompIndex", "4.2e", "0", "10", "0", 1, vlNone},
    {"SoilStdSecCompIndex", "4.2e", "0", "10", "0", 1, vlNone},
    {"SoilStdSecCompRate", "4.2e", "0", "1", "0", 1, vlNone},
    {"SoilStdOCR", "12.2f", "0", "1000", "0", 1, vlNone},
    {"SoilStdPermeabilityVer", "4.2e", "0", "1e-1", "0", 1, vlNone},
    {"SoilStdPermeabilityVer m/s", "4.2e", "0", "1e3", "0", 1, vlNone},
    {"SoilStdPOP", "12.2f", "0", "10000", "0", 0, vlNone},
    {"SoilStdPermeabilityHor", "4.2e", "0", "1e6", "0", 1, vlNone},
    {"SoilStdPermeabilityHorFactor", "12.3f", "0", "1000", "0", 1, vlNone},
    {"SoilStdPorosity", "12.3f", "0", "1", "0", 1, vlNone},
    {"SoilStdCapillaryHeight", "12.3f", "0", "100000", "0", 1, vlNone},
    {"SoilStdInitialVoidRatio", "12.6f", "0", "10", "0", 1, vlNone},
    {"SoilStdPermeabilityStrainFactor", "4.2e", "0", "1e15", "0", 1, vlNone},
    {"SoilStdPermeabilityStrainModulus", "4.2e", "0", "1e15", "0", 1, vlNone},
    {"SoilStdLimitStress", "12.2f", "0", "1000", "0", 1, vlNone},
    {"SoilStdC", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilStdCp", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilStdCp1", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilStdCs", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilStdCs1", "3.2e", "0", "1e99", "0", 0, vlNone},
    {"SoilStdAp", "3.2e", "0", "1e99", "0", 1, vlNone},
    {"SoilStdAsec", "3.2e", "0", "1e99", "0", 1, vlNone},
    {"SoilStdCar", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilStdCa", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilStdRRatio", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilStdCRatio", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilStdSRatio", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilStdCrIndex", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilStdCcIndex", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilStdCswIndex", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilDistGamDry", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistGamWet", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCv", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistdPc", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPriCompIndex", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistSecCompIndex", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistSecCompRate", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistOCR", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPermeabilityVer", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPOP", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPermeabilityHor", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPermeabilityHorFactor", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPorosity", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCapillaryHeight", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistInitialVoidRatio", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPermeabilityStrainFactor", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistPermeabilityStrainModulus", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistLimitStress", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCp", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCp1", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCs", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCs1", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistAp", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistAsec", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCar", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCa", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistRRatio", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCRatio", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistSRatio", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCrIndex", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCcIndex", "t", "", "", "2", 0, vlDistribution},
    {"SoilDistCswIndex", "t", "", "", "2", 0, vlDistribution},
    {"SoilCorCpCp1", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorCsCp1", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorCs1Cp1", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorApCp1", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorASecCp1", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorCrIndexCcIndex", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorRRatioCRatio", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorCaCcIndexOrCRatio", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorPriCompIndexSecCompIndex", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilCorSecCompRateSecCompIndex", "5.2f", "-1", "1", "0", 1, vlNone},
    {"SoilSoilGroup", "3d", "0", "100", "0", 1, vlNone},
    {"SoilHorFluctScaleCoh", "12.2f", "0", "1000", "50", 0, vlNone},
    {"SoilVertFluctScaleCoh", "12.2f", "0", "100", "0.25", 0, vlNone},
    {"SoilNumberOfTestsCoh", "12d", "0", "10000", "1", 0, vlNone},
    {"SoilVarianceRatioCoh", "12.2f", "-1000", "1000", "0.75", 0, vlNone},
    {"SoilHorFluctScalePhi", "12.2f", "0", "1000", "50", 0, vlNone},
    {"SoilVertFluctScalePhi", "12.2f", "0", "100", "0.25", 0, vlNone},
    {"SoilNumberOfTestsPhi", "12d", "0", "10000", "1", 0, vlNone},
    {"SoilVarianceRatioPhi", "12.2f", "-100", "100", "0.75", 0, vlNone},
    {"SoilC", "3.2e", "1", "1e99", "1", 0, vlNone},
    {"SoilCp", "3.2e", "1", "1e99", "1", 0, vlNone},
    {"SoilCp1", "3.2e", "1", "1e99", "1", 0, vlNone},
    {"SoilCs", "3.2e", "1", "1e99", "1", 0, vlNone},
    {"SoilCs1", "3.2e", "1", "1e99", "1", 0, vlNone},
    {"SoilAp", "3.2e", "1", "1e99", "1", 0, vlNone},
    {"SoilAsec", "3.2e", "1", "1e99", "1", 0, vlNone},
    {"SoilCar", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilCa", "12.7f", "0", "10", "1", 0, vlNone},
    {"SoilCompRatio", "b", "", "", "1", 1, vlNone},
    {"SoilRRatio", "12.7f", "1e-7", "10", "1", 0, vlNone},
    {"SoilCRatio", "12.7f", "1e-7", "10", "1", 0, vlNone},
    {"SoilSRatio", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilCrIndex", "12.7f", "1e-7", "10", "1", 0, vlNone},
    {"SoilCcIndex", "12.7f", "1e-7", "20", "1", 0, vlNone},
    {"SoilCswIndex", "12.7f", "0", "10", "0", 1, vlNone},
    {"SoilPriCompIndex", "4.2e", "1e-6", "10", "0.010", 0, vlNone},
    {"SoilSecCompIndex", "4.2e", "1e-6", "10", "0.100", 0, vlNone},
    {"SoilSecCompRate", "4.2e", "0", "1", "0.005", 0, vlNone},
    {"SoilLinearPriCompIndex", "4.2e", "1e-8", "10", "0.010", 1, vlNone},
    {"SoilLinearSecCompIndex", "4.2e", "1e-8", "10", "0.100", 1, vlNone},
    {"SoilLinearSecCompRate", "4.2e", "0", "1", "0.005", 1, vlNone},
    {"SoilLa", "12.2f", "0", "1000", "0.00", 1, vlNone},
    {"SoilLn", "12.2f", "0", "1000", "0.01", 1, vlNone},
    {"SoilLp", "12.2f", "0", "1000", "0.01", 1, vlNone},
    {"SoilLambdaType", "t", "", "", "0", 1, vlLambdaType},
    {"SoilUseFormulas", "b", "", "", "0", 1, vlNone},
    {"SoilUseMenard", "b", "", "", "0", 1, vlNone},
    {"SoilUseBrinchHansen", "b", "", "", "1", 1, vlNone},
    {"SoilShellFactor", "12.2f", "1", "100", "1", 0, vlNone},
    {"SoilLam1", "12d", "0", "100", "50", 1, vlNone},
    {"SoilLam2", "12d", "0", "100", "80", 1, vlNone},
    {"SoilLam3", "12d", "0", "100", "90", 1, vlNone},
    {"SoilKb0", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKb1", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKb2", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKb3", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKb4", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKo0", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKo1", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKo2", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKo3", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilKo4", "12.2f", "0.01", "1E10", "1E4", 1, vlNone},
    {"SoilCurKb1", "12.2f", "0.01", "1E10", "2000", 0, vlNone},
    {"SoilCurKb2", "12.2f", "0.01", "1E10", "800", 0, vlNone},
    {"SoilCurKb3", "12.2f", "0.01", "1E10", "500", 0, vlNone},
    {"SoilCurKo1", "12.2f", "0.01", "1E10", "2000", 0, vlNone},
    {"SoilCurKo2", "12.2f", "0.01", "1E10", "800", 0, vlNone},
    {"SoilCurKo3", "12.2f", "0.01", "1E10", "500", 0, vlNone},
    {"SoilElasticity", "12.2f", "100", "1E10", "1000", 1, vlNone},
    {"SoilDefaultElasticity", "b", "", "", "1", 1, vlNone},
    {"SoilHorizontalBehaviour", "t", "", "", "2", 0, vlHorizontalBehaviour},
};

// A choice of a plain list: the stored code and its text. Caption is a pointer so that the
// constant tables can name texts defined elsewhere by address. FillSetInfo dereferences it without
// a test, so it must not be null; an item without a text uses NoCaption.
struct TValueItem {
    std::int32_t Number;
    const TMultiLanguageText* Caption;
};

// An empty text to point at for an item without a caption, which keeps the rule that every Caption
// can be dereferenced.
constexpr TMultiLanguageText NoCaption{};

// Codes count from 1, while the default of SoilSoilType in the table, "2", is an enumeration value
// counted from 0. Reading that default as a code would pick sand, the item with code 2.
constexpr TValueItem SoilTypeItems[] = {
    {1, &TextSoilTypeGravel}, {2, &TextSoilTypeSand}, {3, &TextSoilTypeLoam},
    {4, &TextSoilTypeClay},   {5, &TextSoilTypePeat},
};
// The first five codes and captions equal those of SoilTypeItems; 6 to 8 exist only here. A code
// from this list therefore need not be valid in the shorter one.
constexpr TValueItem BelgianSoilTypeItems[] = {
    {1, &TextSoilTypeGravel},    {2, &TextSoilTypeSand},       {3, &TextSoilTypeLoam},
    {4, &TextSoilTypeClay},      {5, &TextSoilTypePeat},       {6, &TextSoilTypeTertiaryClay},
    {7, &TextSoilTypeSandyLoam}, {8, &TextSoilTypeClayeySand},
};
// The default of SoilGrainType is "0", which is no code here: defaults and list codes are two
// different numberings.
constexpr TValueItem GrainTypeItems[] = {{1, &TextGrainTypeFine}, {2, &TextGrainTypeCoarse}};
// SoilRestSlope also defaults to "0", outside the codes 1 and 2, for the same reason.
constexpr TValueItem RestSlopeItems[] = {{1, &TextRestSlope1To2}, {2, &TextRestSlope1To4}};
// The seventh item, code 0 without a caption, belongs to the list as stored.
constexpr TValueItem MatStrengthTypeItems[] = {
    {1, &TextMatStrengthNoType},
    {2, &TextMatStrengthCPhi},
    {3, &TextMatStrengthStressTable},
    {4, &TextMatStrengthPseudoValues},
    {5, &TextMatStrengthMeasuredCu},
    {6, &TextMatStrengthCalculatedCu},
    {0, &NoCaption},
};
// Items keep this order when they are copied into the info record, so the order here is the order
// of the finished list.
constexpr TValueItem ProbInputValuesItems[] = {
    {1, &TextProbInputDefault},
    {2, &TextProbInputMean},
    {3, &TextProbInputDesign},
};
// Used by SoilMaxConeResistType alone; the pressure or resistance value itself is a separate range
// parameter, SoilMaxConeResist.
constexpr TValueItem MaxConeResistTypeItems[] = {{1, &TextMaxConeResistStandard},
                                                 {2, &TextMaxConeResistManual}};
// Serves two value lists, vlPreconsolidationType and vlPreconKoppejanType. A change here alters
// the choices of both keys, though each has its own info record. The isotache list is separate and
// pairs codes 2 and 3 with the opposite captions: 2 is the preconsolidation pressure here and the
// pre-overburden pressure there.
constexpr TValueItem PreconsolidationItems[] = {
    {1, &TextPreconOverconsolidationRatio},
    {2, &TextPreconPreconsolidationPressure},
    {3, &TextPreconPreOverburdenPressure},
};
// The isotache list stores code 3 before code 2.
constexpr TValueItem PreconIsotacheItems[] = {
    {1, &TextPreconOverconsolidationRatio},
    {3, &TextPreconPreconsolidationPressure},
    {2, &TextPreconPreOverburdenPressure},
};
// Belongs to SoilMatType, whose default "2" is again an enumeration value and not the code of the
// permeable item.
constexpr TValueItem MatTypeItems[] = {
    {1, &TextMatTypeImpervious},
    {2, &TextMatTypePermeable},
    {3, &TextMatTypeCreeping},
};
// The choices of SoilPermType. Its default "0" has no matching code, as the codes start at 1.
constexpr TValueItem PermTypeItems[] = {
    {1, &TextPermTypeConstant},
    {2, &TextPermTypeSeparate},
    {3, &TextPermTypeCombined},
};
// The choices of SoilStorageType, with codes from 1 and the enumeration default "0" in the table.
constexpr TValueItem StorageTypeItems[] = {
    {1, &TextStorageVerticalConsolidationCoefficient},
    {2, &TextStorageConstantPermeability},
    {3, &TextStorageStrainDependentPermeability},
};
// The choices of SoilLambdaType, a row with flag 1, so after its definition AddDefinitions also
// calls SetParameterFlag for it.
constexpr TValueItem LambdaTypeItems[] = {
    {1, &TextLambdaManual}, {2, &TextLambdaStraight}, {3, &TextLambdaCurved}};
// The items behind vlHorizontalBehaviour, the last plain list; they therefore stand at index 14,
// the end of PlainListItems.
constexpr TValueItem HorizontalBehaviourItems[] = {
    {1, &TextHorizontalBehaviourSurface},
    {2, &TextHorizontalBehaviourStiff},
    {3, &TextHorizontalBehaviourElastic},
    {4, &TextHorizontalBehaviourFoundation},
};

// The items of each plain list, at its value list - 1.
constexpr std::array<std::span<const TValueItem>, PlainListCount> PlainListItems = {
    SoilTypeItems,             // vlSoilType
    BelgianSoilTypeItems,      // vlBelgianSoilType
    GrainTypeItems,            // vlGrainType
    RestSlopeItems,            // vlRestSlope
    MatStrengthTypeItems,      // vlMatStrengthType
    ProbInputValuesItems,      // vlProbInputValues
    MaxConeResistTypeItems,    // vlMaxConeResistType
    PreconsolidationItems,     // vlPreconsolidationType
    PreconIsotacheItems,       // vlPreconIsotacheType
    PreconsolidationItems,     // vlPreconKoppejanType: the same items in a record of its own
    MatTypeItems,              // vlMatType
    PermTypeItems,             // vlPermType
    StorageTypeItems,          // vlStorageType
    LambdaTypeItems,           // vlLambdaType
    HorizontalBehaviourItems,  // vlHorizontalBehaviour
};

// Counted from the table at compile time, so a new vlDistribution row enlarges the Distributions
// array by itself. The table now has 42 such rows: 10 from SoilDistCohesion to SoilDistPn and 32
// from SoilDistGamDry to SoilDistCswIndex. Rows with vlSharedDistribution do not count.
constexpr std::size_t OwnDistributionCount = static_cast<std::size_t>(
    std::ranges::count(SoilParameterTable, vlDistribution, &TSoilParameterRow::ValueList));

// The records that the definitions refer to; they outlive SoilParameters.
struct TSoilParameterInfos {
    // One record for each plain list, at its value list minus 1, the same index as in
    // PlainListItems. They start empty and are filled when AddDefinitions meets the row that uses
    // them.
    std::array<TParameterSetInfoType, PlainListCount> Lists;
    // Five keys point to this one record, among them SoilDistDiameterD70 and SoilDistribution. A
    // change to its items shows in all of them.
    TParameterSetInfoType SharedDistribution;
    // One record per vlDistribution row, handed out in table order. The order of those rows
    // decides which element a key gets, so find a record through its key and not by a fixed index.
    std::array<TParameterSetInfoType, OwnDistributionCount> Distributions;
    // Starts with "ST", whereas the record for the bond stress tables keeps its default state.
    // Both are handed out by address like the set lists, so they fall under the same lifetime
    // rule.
    TParameterStringInfoType StressTableName{"ST"};
    TParameterStringInfoType BondStressTableName;
};

// Owns the records from InitializeKdSoilParameters on. Replacing it while SoilParameters still
// holds definitions would leave those pointing to freed memory.
TProcessInstance<TSoilParameterInfos> SoilParameterInfos;

// Makes SetInfo hold exactly Items, in the same order; the isotache list thus keeps its codes as
// 1, 3, 2. Clearing first means a record filled twice does not end up with every choice doubled.
void FillSetInfo(TParameterSetInfoType& SetInfo, std::span<const TValueItem> Items)
{
    SetInfo.Items.clear();
    for (const TValueItem& item : Items) SetInfo.Items.push_back({item.Number, *item.Caption});
}

// Defines every key of the table in table order. Infos must be the object that will be kept,
// because the definitions store addresses inside it; a temporary or a later copy would not do.
void AddDefinitions(TDSoilParameters& Parameters, TSoilParameterInfos& Infos)
{
    // The next unused element of Infos.Distributions. It advances only on vlDistribution rows, so
    // it stays below OwnDistributionCount, which counts the same rows.
    std::size_t ownDistribution = 0;
    for (const TSoilParameterRow& row : SoilParameterTable) {
        switch (row.ValueList) {
            // Without a value list the format string decides the kind of definition. "b" gives a
            // boolean, which has no limits; "12.2f" and "12d" give numbers with a range. SoilName
            // with format "s" also takes the range path, with both limits empty.
            case vlNone: {
                TParameterKind kind;
                std::uint8_t digits, decimals;
                // Only the kind is needed here. The whole format string is passed on to the
                // definition as well, so digits and decimals are not used further.
                TDParameters::ParseFormatString(row.Format, kind, digits, decimals);
                if (kind == pkBoolean)
                    Parameters.AddSimpleParameter(row.Key, row.Default, row.Format);
                else
                    Parameters.AddRangeParameter(row.Key, row.Minimum, row.Maximum, row.Default, row.Format);
                break;
            }
            // Refills the shared record with the same three items for each of its keys. Its
            // address stays the same, so the definitions made earlier remain valid.
            case vlSharedDistribution:
                AddDistributionParameter(Parameters, Infos.SharedDistribution, row.Key, row.Default);
                break;
            case vlDistribution:
                // The index is taken before it is raised: SoilDistCohesion gets record 0,
                // SoilDistGamDry record 10 and SoilDistCswIndex the last one, 41.
                AddDistributionParameter(Parameters, Infos.Distributions[ownDistribution++], row.Key,
                                         row.Default);
                break;
            // A table name is added as a set parameter too, but with a string info in place of a
            // value list and with its own format, "25s", instead of "t".
            case vlStressTableName:
                Parameters.AddSetParameter(row.Key, row.Default, row.Format, &Infos.StressTableName);
                break;
            case vlBondStressTableName:
                Parameters.AddSetParameter(row.Key, row.Default, row.Format, &Infos.BondStressTableName);
                break;
            // Takes every value list without a case of its own, which must therefore be a plain
            // one. A new enumerator after vlHorizontalBehaviour needs its own case; if it landed
            // here, its index would lie beyond the 15 elements of both arrays.
            default: {
                // Subtracting 1 leaves out vlNone: vlSoilType, 1, becomes index 0 and
                // vlMatStrengthType, 5, becomes index 4. The result is valid for Infos.Lists as
                // well as PlainListItems.
                const std::size_t list = static_cast<std::size_t>(row.ValueList) - 1;
                // Each plain list belongs to exactly one row of the table, so its record is filled
                // once, just before the definition receives its address.
                FillSetInfo(Infos.Lists[list], PlainListItems[list]);
                Parameters.AddSetParameter(row.Key, row.Default, row.Format, &Infos.Lists[list]);
                break;
            }
        }
        // Comes after the switch because the key has to be defined before its flag can be set.
        // This one line serves all kinds of parameters, so the cases need not deal with the flag.
        if (row.Flag != 0) Parameters.SetParameterFlag(row.Key, row.Flag);
    }
}

// Runs after AddDefinitions, since the texts are attached by key to definitions that exist by
// then. The texts come from a table of their own, so a new key in SoilParameterTable gets its
// caption, unit and description only if it is entered there too.
void AttachTexts(TDSoilParameters& Parameters)
{
    for (const TSoilParameterTexts& texts : SoilParameterTexts())
        Parameters.SetTexts(texts.Key, texts.Caption, texts.Unit, texts.Description);
    // This key is given text IDs rather than texts, with its own name as the ID in all three
    // places. It is handled after the loop, on top of whatever the text table supplied.
    Parameters.SetTextIDs("SoilDefaultElasticity", "SoilDefaultElasticity", "SoilDefaultElasticity",
                          "SoilDefaultElasticity");
}

}  // namespace

// Can be called again: the old pair is then replaced by a freshly built one. Pointers to the
// earlier definitions or records are invalid afterwards.
void InitializeKdSoilParameters()
{
    // Both objects are built in local owners first. If a definition is refused with an exception,
    // they are released and the two process instances still hold what they held before. As the
    // records are on the heap, passing on the owner later does not change the addresses already
    // given to the definitions.
    auto infos = std::make_unique<TSoilParameterInfos>();
    auto parameters = std::make_unique<TDSoilParameters>();
    // Definitions first, texts second: AttachTexts works on keys that this call creates.
    AddDefinitions(*parameters, *infos);
    AttachTexts(*parameters);
    // The old definitions go before the old records are replaced in the next step, as they point
    // into them. On a first call there is nothing to free.
    SoilParameters.Free();
    // The new records are installed before the definitions that use them, so SoilParameters is not
    // visible at any moment without its records.
    SoilParameterInfos.Reset(std::move(infos));
    SoilParameters.Reset(std::move(parameters));
}

// Ends the pair in the reverse order of its installation.
void FinalizeKdSoilParameters()
{
    // The definitions have to go first, because their set parameters still hold addresses inside
    // SoilParameterInfos.
    SoilParameters.Free();
    SoilParameterInfos.Free();
}

}  // namespace vlk
