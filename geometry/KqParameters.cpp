/*
 * Builds the module's parameter set from one constant table. Initialisation walks the rows, fills
 * in the bounds or format that a row leaves open, lets the format text choose between a simple, a
 * set and a range parameter, and attaches caption and unit where the row has them. The set grows
 * in a local object and reaches the shared TqParameters in one step at the end, so a half-filled
 * set is never visible there. An exception on the way goes to the start-up list, which keeps its
 * message and starts no later unit.
 */
#include "KqParameters.h"

#include "FloatFormat.h"
#include "KdGeometryPoint.h"
#include "KdNumUtils.h"
#include "KqParameterStrings.h"
#include "RunTime.h"

#include <memory>
#include <string>

namespace vlk {

// Holds a set only between a successful initialisation and the finalisation, so code that reads
// parameters has to run between the two.
TProcessInstance<TTqParameters> TqParameters;

namespace {

// Bounds and defaults are texts and are handed on as written, such as "1e6" or "0.20". Null and
// empty differ: null asks for the geometry's limit, while the empty bounds of the "b" and "t" rows
// stay empty and are not passed on.
struct TDefinition {
    // Also the handle by which the texts find their parameter, so two rows must not share one.
    const char* Key;
    // None: the fixed format of the geometry's limit value, "13.3f".
    const char* Format;
    // None (both): minus and plus the geometry's limit value, as fixed texts of 3 decimals.
    const char* Minimum;
    // The bounds also fix the sign. The DesignStdDev rows from cohesion to compression ratio run
    // from -1e6 to 0, those of the consolidation coefficient and the hydrostatic pressure from 0
    // to 1e6. A row copied from one kind to the other needs its bounds and its default changed
    // together, as -1.65 lies outside the second range.
    const char* Maximum;
    // Must not be null, since nothing is substituted for it. In the range rows it lies within the
    // bounds, at times on the edge: HorizontalBalanceNYInterval starts at 1 in a range of 1 to 50.
    const char* Default;
    // None: the parameter has no texts.
    const TMultiLanguageText* Caption;
    // Must be set whenever Caption is: the loop tests Caption alone and then dereferences both.
    const TMultiLanguageText* Unit;
};

// Definition order is the order of this table.
constexpr TDefinition Definitions[] = {
    {"IsAlternativeStrength", "b", "", "", "0", nullptr, nullptr},
    {"width of root zone", "5.2f", "0.20", "1000", "10", nullptr, nullptr},
    {"AngleOfDistribution", "5.1f", "-90", "90", "0", nullptr, nullptr},
    {"XCoordinate", "8.2f", "-1000000", "1000000", "0", nullptr, nullptr},
    {"YCoordinate", "8.2f", "-1000000", "1000000", "0", nullptr, nullptr},
    {"WindForce", "7.2f", "-100000", "100000", "0", nullptr, nullptr},
    {"MoveCalculationGrid", "b", "", "", "1", nullptr, nullptr},
    {"ProbCalculationType", "t", "", "", "2", nullptr, nullptr},
    {"SearchMethod", "t", "", "", "0", nullptr, nullptr},
    {"CohesionVariationTotal", "12.2f", "0", "1e6", "0.25", &TqTextCohesionVariationTotal, &TqUnitDash},
    {"CohesionDesignPartial", "12.2f", "0", "1e6", "1.25", &TqTextCohesionDesignPartial, &TqUnitDash},
    {"CohesionDesignStdDev", "12.2f", "-1e6", "0", "-1.65", &TqTextCohesionDesignStdDev, &TqUnitDash},
    {"CohesionDistribution", "t", "", "", "3", &TqTextCohesionDistribution, &TqUnitDash},
    {"PhiVariationTotal", "12.2f", "0", "1e6", "0.15", &TqTextPhiVariationTotal, &TqUnitDash},
    {"PhiDesignPartial", "12.2f", "0", "1e6", "1.1", &TqTextPhiDesignPartial, &TqUnitDash},
    {"PhiDesignStdDev", "12.2f", "-1e6", "0", "-1.65", &TqTextPhiDesignStdDev, &TqUnitDash},
    {"PhiDistribution", "t", "", "", "3", &TqTextPhiDistribution, &TqUnitDash},
    {"StressTableVariationTotal", "12.2f", "0", "1e6", "0.2", &TqTextStressTableVariationTotal, &TqUnitDash},
    {"StressTableDesignPartial", "12.2f", "0", "1e6", "1.15", &TqTextStressTableDesignPartial, &TqUnitDash},
    {"StressTableDesignStdDev", "12.2f", "-1e6", "0", "-1.65", &TqTextStressTableDesignStdDev, &TqUnitDash},
    {"StressTableDistribution", "t", "", "", "3", &TqTextStressTableDistribution, &TqUnitDash},
    {"RatioCuPcVariationTotal", "12.2f", "0", "1e6", "0.25", &TqTextRatioCuPcVariationTotal, &TqUnitDash},
    {"RatioCuPcDesignPartial", "12.2f", "0", "1e6", "1.15", &TqTextRatioCuPcDesignPartial, &TqUnitDash},
    {"RatioCuPcDesignStdDev", "12.2f", "-1e6", "0", "-1.65", &TqTextRatioCuPcDesignStdDev, &TqUnitDash},
    {"RatioCuPcDistribution", "t", "", "", "3", &TqTextRatioCuPcDistribution, &TqUnitDash},
    {"CuVariationTotal", "12.2f", "0", "1e6", "0.25", &TqTextCuVariationTotal, &TqUnitDash},
    {"CuDesignPartial", "12.2f", "0", "1e6", "1.15", &TqTextCuDesignPartial, &TqUnitDash},
    {"CuDesignStdDev", "12.2f", "-1e6", "0", "-1.65", &TqTextCuDesignStdDev, &TqUnitDash},
    {"CuDistribution", "t", "", "", "3", &TqTextCuDistribution, &TqUnitDash},
    {"POPVariationTotal", "12.2f", "0", "1e6", "0.10", &TqTextPOPVariationTotal, &TqUnitDash},
    {"POPDesignPartial", "12.2f", "0", "1e6", "1.10", &TqTextPOPDesignPartial, &TqUnitDash},
    {"POPDesignStdDev", "12.2f", "-1e6", "0", "-1.65", &TqTextPOPDesignStdDev, &TqUnitDash},
    {"POPDistribution", "t", "", "", "3", &TqTextPOPDistribution, &TqUnitDash},
    {"CompressionRatioVariationTotal", "12.2f", "0", "1e6", "0.25", &TqTextCompressionRatioVariationTotal,
     &TqUnitDash},
    {"CompressionRatioDesignPartial", "12.2f", "0", "1e6", "1.00", &TqTextCompressionRatioDesignPartial,
     &TqUnitDash},
    {"CompressionRatioDesignStdDev", "12.2f", "-1e6", "0", "0.00", &TqTextCompressionRatioDesignStdDev,
     &TqUnitDash},
    {"CompressionRatioDistribution", "t", "", "", "3", &TqTextCompressionRatioDistribution, &TqUnitDash},
    {"ConsolidationCoefTotalStdDev", "12.2f", "0", "1e2", "20.00", &TqTextConsolidationCoefTotalStdDev,
     &TqUnitDash},
    {"ConsolidationCoefDesignPartial", "12.2f", "0", "1e6", "1", &TqTextConsolidationCoefDesignPartial,
     &TqUnitDash},
    {"ConsolidationCoefDesignStdDev", "12.2f", "0", "1e6", "1.65", &TqTextConsolidationCoefDesignStdDev,
     &TqUnitDash},
    {"ConsolidationCoefDistribution", "t", "", "", "2", &TqTextConsolidationCoefDistribution, &TqUnitDash},
    {"HydraulicPressureTotalStdDev", "12.2f", "0", "1e6", "0.5", &TqTextHydraulicPressureTotalStdDev,
     &TqUnitKiloNewtonPerSquareMetre},
    {"HydraulicPressureDesignPartial", "12.2f", "0", "1e6", "1", &TqTextHydraulicPressureDesignPartial,
     &TqUnitDash},
    {"HydraulicPressureDesignStdDev", "12.2f", "0", "1e6", "1.65", &TqTextHydraulicPressureDesignStdDev,
     &TqUnitDash},
    {"HydraulicPressureDistribution", "t", "", "", "3", &TqTextHydraulicPressureDistribution, &TqUnitDash},
    {"LimitValueBishopMean", "12.2f", "0", "1e6", "1", &TqTextLimitValueBishopMean, &TqUnitDash},
    {"LimitValueBishopStdDev", "12.2f", "0", "1e6", "0.08", &TqTextLimitValueBishopStdDev, &TqUnitDash},
    {"LimitValueBishopDistribution", "t", "", "", "3", &TqTextLimitValueBishopDistribution, &TqUnitDash},
    {"LimitValueVanMean", "12.2f", "0", "1e6", "0.95", &TqTextLimitValueVanMean, &TqUnitDash},
    {"LimitValueVanStdDev", "12.2f", "0", "1e6", "0.08", &TqTextLimitValueVanStdDev, &TqUnitDash},
    {"LimitValueVanDistribution", "t", "", "", "3", &TqTextLimitValueVanDistribution, &TqUnitDash},
    {"DegreeOfConsolidation", "3.0f", "0", "100", "100", &TqTextDegreeOfConsolidation, &TqUnitPercent},
    {"SigmaUltimate", "3.2f", "0", "1000", "0", &TqTextSigmaUltimate, &TqUnitKiloNewtonPerSquareMetre},
    {"DistanceNailHead", "3.2f", "0", "1000", "0", &TqTextDistanceNailHead, &TqUnitMetre},
    {"NailsCriticalAngle", "4.2f", "0", "90", "5", nullptr, nullptr},
    {"NailXCoordinateHead", nullptr, nullptr, nullptr, "0", nullptr, nullptr},
    {"NailYCoordinateHead", nullptr, nullptr, nullptr, "0", nullptr, nullptr},
    {"NailHorizontalSpacing", nullptr, nullptr, nullptr, "0", nullptr, nullptr},
    {"NailInclination", "5.2f", "-180", "180", "0", nullptr, nullptr},
    {"NailUseNailTypeDefaults", "b", "", "", "1", nullptr, nullptr},
    {"NailTypeLengthNail", "12.2f", "0", "1e6", "0", &TqTextNailTypeLengthNail, &TqUnitMetre},
    {"NailTypeDiameterNail", "12.2f", "0", "1e6", "0", &TqTextNailTypeDiameterNail, &TqUnitMetre},
    {"NailTypeDiameterGrout", "12.2f", "0", "1e6", "0", &TqTextNailTypeDiameterGrout, &TqUnitMetre},
    {"NailTypeYieldForceNail", "12.2f", "0", "1e6", "0", &TqTextNailTypeYieldForceNail, &TqUnitKiloNewton},
    {"NailTypePlasticMomentNail", "12.2f", "0", "1e6", "0", &TqTextNailTypePlasticMomentNail,
     &TqUnitKiloNewtonMetre},
    {"NailTypeBendingStiffnessNail", "3.2e", "0", "1e12", "0", &TqTextNailTypeBendingStiffnessNail,
     &TqUnitKiloNewtonPerSquareMetre},
    {"NailTypeUseFacingOrBearingPlate", "b", "", "", "0", &TqTextNailTypeUseFacingOrBearingPlate,
     &TqUnitNone},
    {"SoilResistanceDowelAction", "t", "", "", "1", nullptr, nullptr},
    {"SoilResistancePullOut", "t", "", "", "1", nullptr, nullptr},
    {"HorizontalBalanceXLeft", nullptr, nullptr, nullptr, "0", nullptr, nullptr},
    {"HorizontalBalanceXRight", nullptr, nullptr, nullptr, "0", nullptr, nullptr},
    {"HorizontalBalanceYTop", "12.2f", "-100000", "100000", "0", nullptr, nullptr},
    {"HorizontalBalanceYBottom", "12.2f", "-100000", "100000", "0", nullptr, nullptr},
    {"HorizontalBalanceNYInterval", "2d", "1", "50", "1", nullptr, nullptr},
    {"IsMinXEntryUsed", "b", "", "", "0", nullptr, nullptr},
    {"IsMaxXEntryUsed", "b", "", "", "0", nullptr, nullptr},
    {"XEntryMin", "12.2f", nullptr, nullptr, "0", nullptr, nullptr},
    {"XEntryMax", "12.2f", nullptr, nullptr, "0", nullptr, nullptr},
};

}  // namespace

// A failure leaves by exception before TqParameters is touched. The start-up list then does not
// count this step as started, so it does not call FinalizeKqParameters for it.
void InitializeKqParameters()
{
    // The bound texts and the format share these two numbers, so a bound is written with the same
    // number of decimals as the format asks for. A limit of 1000 would give "1000.000" and
    // "-1000.000" beside the format "13.3f".
    constexpr int BigDigits = 13;
    constexpr int BigDecimals = 3;
    const std::string bigMaximum = FloatToStrDot(GeometryBigValue, ffFixed, BigDigits, BigDecimals);
    const std::string bigMinimum = FloatToStrDot(-GeometryBigValue, ffFixed, BigDigits, BigDecimals);
    const std::string bigFormat = IntToStr(BigDigits) + "." + IntToStr(BigDecimals) + "f";

    auto instance = std::make_unique<TTqParameters>();
    TTqParameters& p = *instance;
    // SetTexts takes a description as well, for which the table has no column, so one empty text
    // serves all captioned rows.
    const TMultiLanguageText noDescription{};
    for (const TDefinition& d : Definitions) {
        // The three substitutions are independent. NailXCoordinateHead leaves everything open and
        // gets "13.3f" with both geometry limits; XEntryMin leaves only its bounds open and keeps
        // "12.2f"; WindForce keeps all it states.
        const std::string format = d.Format ? d.Format : bigFormat;
        const std::string minimum = d.Minimum ? d.Minimum : bigMinimum;
        const std::string maximum = d.Maximum ? d.Maximum : bigMaximum;
        // The whole text is compared, so any format other than exactly "b" or "t" makes a range
        // parameter: "12.2f", "3.2e" and "2d" alike. Only that last branch uses the bounds.
        if (format == "b")
            p.AddSimpleParameter(d.Key, d.Default, format);
        else if (format == "t")
            p.AddSetParameter(d.Key, d.Default, format, nullptr);
        else
            p.AddRangeParameter(d.Key, minimum, maximum, d.Default, format);
        // The texts are attached by key, so this has to follow the add.
        if (d.Caption) p.SetTexts(d.Key, *d.Caption, *d.Unit, noDescription);
    }
    // Ownership moves here, so p is not to be used after this point.
    TqParameters.Reset(std::move(instance));
}

// The start-up list finalises in reverse, so the units started after this one are finished before
// the parameters go.
void FinalizeKqParameters() { TqParameters.Free(); }

}  // namespace vlk
