/*
 * Supplies the captions and units that the parameter definitions point at, as constants whose five
 * language slots repeat one English text, so the choice of slot makes no difference. The
 * definition table stores their addresses, and start-up follows those pointers when it attaches
 * texts to a parameter. Start-up is run by the constructor of a static object in another source
 * file, and C++ leaves the order of dynamic initialisation between source files open. Because of
 * constinit these constants are complete before any such constructor runs, and an initialiser that
 * would need run-time work does not compile.
 */
#include "KqParameterStrings.h"

namespace vlk {

// The same text in all five slots.
static constexpr TMultiLanguageText EnglishOnly(const char* Text) { return {{Text, Text, Text, Text, Text}}; }

// Seven quantities, from cohesion to compression ratio, have the same four texts: total spread,
// partial design factor, standard-deviation factor and distribution. Their spread is a variation
// coefficient, the standard deviation divided by the mean, so it carries no unit: a mean of 8 with
// the default of 0.25 means a deviation of 2.
constinit const TMultiLanguageText TqTextCohesionVariationTotal =
    EnglishOnly("Total variation coef. cohesion");
constinit const TMultiLanguageText TqTextCohesionDesignPartial =
    EnglishOnly("Partial design value factor cohesion");
constinit const TMultiLanguageText TqTextCohesionDesignStdDev =
    EnglishOnly("Std. dev. design value factor cohesion");
constinit const TMultiLanguageText TqTextCohesionDistribution = EnglishOnly("Distribution cohesion");
constinit const TMultiLanguageText TqTextPhiVariationTotal = EnglishOnly("Total variation coef. phi");
constinit const TMultiLanguageText TqTextPhiDesignPartial = EnglishOnly("Partial design value factor phi");
constinit const TMultiLanguageText TqTextPhiDesignStdDev = EnglishOnly("Std. dev. design value factor phi");
constinit const TMultiLanguageText TqTextPhiDistribution = EnglishOnly("Distribution phi");
constinit const TMultiLanguageText TqTextStressTableVariationTotal =
    EnglishOnly("Total variation coef. stress table");
constinit const TMultiLanguageText TqTextStressTableDesignPartial =
    EnglishOnly("Partial design value factor stress table");
constinit const TMultiLanguageText TqTextStressTableDesignStdDev =
    EnglishOnly("Std. dev. design value factor stress table");
constinit const TMultiLanguageText TqTextStressTableDistribution = EnglishOnly("Distribution stress table");
constinit const TMultiLanguageText TqTextRatioCuPcVariationTotal =
    EnglishOnly("Total variation coef. ratio Cu/Pc");
constinit const TMultiLanguageText TqTextRatioCuPcDesignPartial =
    EnglishOnly("Partial design value factor ratio Cu/Pc");
constinit const TMultiLanguageText TqTextRatioCuPcDesignStdDev =
    EnglishOnly("Std. dev. design value factor ratio Cu/Pc");
constinit const TMultiLanguageText TqTextRatioCuPcDistribution = EnglishOnly("Distribution ratio Cu/Pc");
constinit const TMultiLanguageText TqTextCuVariationTotal = EnglishOnly("Total variation coef. Cu");
constinit const TMultiLanguageText TqTextCuDesignPartial = EnglishOnly("Partial design value factor Cu");
constinit const TMultiLanguageText TqTextCuDesignStdDev = EnglishOnly("Std. dev. design value factor Cu");
constinit const TMultiLanguageText TqTextCuDistribution = EnglishOnly("Distribution Cu");
constinit const TMultiLanguageText TqTextPOPVariationTotal = EnglishOnly("Total variation coef. POP");
constinit const TMultiLanguageText TqTextPOPDesignPartial = EnglishOnly("Partial design value factor POP");
constinit const TMultiLanguageText TqTextPOPDesignStdDev = EnglishOnly("Std. dev. design value factor POP");
constinit const TMultiLanguageText TqTextPOPDistribution = EnglishOnly("Distribution POP");
constinit const TMultiLanguageText TqTextCompressionRatioVariationTotal =
    EnglishOnly("Total variation coef. compression ratio");
constinit const TMultiLanguageText TqTextCompressionRatioDesignPartial =
    EnglishOnly("Partial design value factor compression ratio");
constinit const TMultiLanguageText TqTextCompressionRatioDesignStdDev =
    EnglishOnly("Std. dev. design value factor compression ratio");
constinit const TMultiLanguageText TqTextCompressionRatioDistribution =
    EnglishOnly("Distribution compression ratio");
constinit const TMultiLanguageText TqTextConsolidationCoefTotalStdDev =
    EnglishOnly("Total std. dev. consolidation coefficient 50%");
constinit const TMultiLanguageText TqTextConsolidationCoefDesignPartial =
    EnglishOnly("Partial design value factor consolidation coefficient 50%");
constinit const TMultiLanguageText TqTextConsolidationCoefDesignStdDev =
    EnglishOnly("Std. dev. design value factor consolidation coefficient 50%");
constinit const TMultiLanguageText TqTextConsolidationCoefDistribution =
    EnglishOnly("Distribution consolidation coefficient 50%");
// This spread is expressed in the unit of the pressure itself, so its row takes kN/m² where the
// variation coefficients take a dash. The other three texts of the group go with the dash.
constinit const TMultiLanguageText TqTextHydraulicPressureTotalStdDev =
    EnglishOnly("Total std. dev. hydrostatic porewater pressure");
constinit const TMultiLanguageText TqTextHydraulicPressureDesignPartial =
    EnglishOnly("Partial design value factor hydrostatic porewater pressure");
constinit const TMultiLanguageText TqTextHydraulicPressureDesignStdDev =
    EnglishOnly("Std. dev. design value factor hydrostatic porewater pressure");
constinit const TMultiLanguageText TqTextHydraulicPressureDistribution =
    EnglishOnly("Distribution hydrostatic porewater pressure");
// The two limit-value groups have three texts instead of four: the mean is a parameter of its own,
// and there is no partial factor or design factor. The defaults differ only in the mean, 1 for
// Bishop and 0.95 for Van, with a deviation of 0.08 for both.
constinit const TMultiLanguageText TqTextLimitValueBishopMean =
    EnglishOnly("Mean required factor of safety Bishop");
constinit const TMultiLanguageText TqTextLimitValueBishopStdDev =
    EnglishOnly("Std. dev.  limit value  Bishop");
constinit const TMultiLanguageText TqTextLimitValueBishopDistribution =
    EnglishOnly("Distribution limit value Bishop");
constinit const TMultiLanguageText TqTextLimitValueVanMean = EnglishOnly("Mean limit value method Van");
constinit const TMultiLanguageText TqTextLimitValueVanStdDev =
    EnglishOnly("Std. dev. limit value method Van");
constinit const TMultiLanguageText TqTextLimitValueVanDistribution =
    EnglishOnly("Distribution required factor of safety Van");
// The texts from here on name single quantities without a spread or distribution, so each belongs
// to exactly one row of the definition table.
constinit const TMultiLanguageText TqTextDegreeOfConsolidation = EnglishOnly("Degree ofconsolidation");
constinit const TMultiLanguageText TqTextSigmaUltimate = EnglishOnly("Sigma ultimate");
constinit const TMultiLanguageText TqTextDistanceNailHead = EnglishOnly("Distance from nail head");
constinit const TMultiLanguageText TqTextNailTypeLengthNail = EnglishOnly("Length nail");
constinit const TMultiLanguageText TqTextNailTypeDiameterNail = EnglishOnly("Diameter nail");
constinit const TMultiLanguageText TqTextNailTypeDiameterGrout = EnglishOnly("Diameter grout");
constinit const TMultiLanguageText TqTextNailTypeYieldForceNail = EnglishOnly("Yield force nail");
constinit const TMultiLanguageText TqTextNailTypePlasticMomentNail = EnglishOnly("Plastic momentnail");
constinit const TMultiLanguageText TqTextNailTypeBendingStiffnessNail = EnglishOnly("Bending stiffnessnail");
constinit const TMultiLanguageText TqTextNailTypeUseFacingOrBearingPlate =
    EnglishOnly("Use facing/bearing plate");

// Units are shared between rows, so changing one of these texts changes it for every parameter
// that points at it. The dash marks a number without a dimension and also goes with the
// distribution choices.
constinit const TMultiLanguageText TqUnitDash = EnglishOnly("-");
// The two escaped bytes are the UTF-8 form of the superscript two, U+00B2, which keeps the text
// independent of the encoding in which the source is saved. The escape stands last because a
// hexadecimal digit right after it would be read as part of it.
constinit const TMultiLanguageText TqUnitKiloNewtonPerSquareMetre = EnglishOnly("kN/m\xC2\xB2");
constinit const TMultiLanguageText TqUnitPercent = EnglishOnly("%");
// Diameters use metres just as lengths do: a grout body of 100 mm is 0.1.
constinit const TMultiLanguageText TqUnitMetre = EnglishOnly("m");
constinit const TMultiLanguageText TqUnitKiloNewton = EnglishOnly("kN");
constinit const TMultiLanguageText TqUnitKiloNewtonMetre = EnglishOnly("kNm");
// Start-up dereferences the unit of every row that has a caption, so a captioned row without a
// unit points here and not at null.
constinit const TMultiLanguageText TqUnitNone = EnglishOnly("");

}  // namespace vlk
