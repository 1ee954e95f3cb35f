#pragma once
// The built-in texts of the soil parameters (captions, unit texts, descriptions and value
// captions) and the captions of the calculation modules. They are constant data, complete
// before any code of the library runs, so the start-up list may read them at any point.
// Slot 0 is Dutch; slots 1 to 4 carry the English text unless a text says otherwise.

#include "KdStrings.h"

#include <array>
#include <span>
#include <string_view>

namespace vlk {

// The texts of one soil parameter. A caption may hold '@' where it breaks into two lines; an
// empty unit or description stands for none.
struct TSoilParameterTexts {
    std::string_view Key;
    TMultiLanguageText Caption;
    TMultiLanguageText Unit;
    TMultiLanguageText Description;
};

// Every soil parameter with built-in texts, in definition order. Keys without texts are absent,
// and so is SoilDefaultElasticity, whose texts come from the language repository.
std::span<const TSoilParameterTexts> SoilParameterTexts();

// --- Value captions ---------------------------------------------------------------------------

extern const TMultiLanguageText TextSoilTypeGravel;
extern const TMultiLanguageText TextSoilTypeSand;
extern const TMultiLanguageText TextSoilTypeLoam;
extern const TMultiLanguageText TextSoilTypeClay;
extern const TMultiLanguageText TextSoilTypePeat;
extern const TMultiLanguageText TextSoilTypeTertiaryClay;
extern const TMultiLanguageText TextSoilTypeSandyLoam;
extern const TMultiLanguageText TextSoilTypeClayeySand;

extern const TMultiLanguageText TextGrainTypeFine;
extern const TMultiLanguageText TextGrainTypeCoarse;

extern const TMultiLanguageText TextRestSlope1To2;
extern const TMultiLanguageText TextRestSlope1To4;

extern const TMultiLanguageText TextMatStrengthNoType;
extern const TMultiLanguageText TextMatStrengthCPhi;
extern const TMultiLanguageText TextMatStrengthStressTable;
extern const TMultiLanguageText TextMatStrengthPseudoValues;
extern const TMultiLanguageText TextMatStrengthMeasuredCu;
extern const TMultiLanguageText TextMatStrengthCalculatedCu;

extern const TMultiLanguageText TextProbInputDefault;
extern const TMultiLanguageText TextProbInputMean;
extern const TMultiLanguageText TextProbInputDesign;

extern const TMultiLanguageText TextMaxConeResistStandard;
extern const TMultiLanguageText TextMaxConeResistManual;

extern const TMultiLanguageText TextPreconOverconsolidationRatio;
extern const TMultiLanguageText TextPreconPreconsolidationPressure;
extern const TMultiLanguageText TextPreconPreOverburdenPressure;

extern const TMultiLanguageText TextMatTypeImpervious;
extern const TMultiLanguageText TextMatTypePermeable;
extern const TMultiLanguageText TextMatTypeCreeping;

extern const TMultiLanguageText TextPermTypeConstant;
extern const TMultiLanguageText TextPermTypeSeparate;
extern const TMultiLanguageText TextPermTypeCombined;

extern const TMultiLanguageText TextStorageVerticalConsolidationCoefficient;
extern const TMultiLanguageText TextStorageConstantPermeability;
extern const TMultiLanguageText TextStorageStrainDependentPermeability;

extern const TMultiLanguageText TextLambdaManual;
extern const TMultiLanguageText TextLambdaStraight;
extern const TMultiLanguageText TextLambdaCurved;

extern const TMultiLanguageText TextHorizontalBehaviourSurface;
extern const TMultiLanguageText TextHorizontalBehaviourStiff;
extern const TMultiLanguageText TextHorizontalBehaviourElastic;
extern const TMultiLanguageText TextHorizontalBehaviourFoundation;

extern const TMultiLanguageText TextDistributionNone;
extern const TMultiLanguageText TextDistributionNormal;
extern const TMultiLanguageText TextDistributionLogNormal;

// --- Calculation modules ----------------------------------------------------------------------

inline constexpr int SoilModuleCount = 19;

// The caption of each module index, 0 (every module) to 18.
extern const std::array<TMultiLanguageText, SoilModuleCount> SoilModuleCaptions;

}  // namespace vlk
