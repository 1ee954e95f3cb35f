/*
 * Defines each search setting by key, lowest, highest and default value and format, all given as
 * text, then attaches captions to four of them and hands the finished set to the process-wide
 * holder.
 */
#include "KdGeneticAlgorithmParameters.h"

#include "KdGeneticAlgorithmParameterStrings.h"

#include <memory>

namespace vlk {

TProcessInstance<TDGeneticAlgorithmParameters> GeneticAlgorithmParameters;

void InitializeKdGeneticAlgorithmParameters()
{
    // Owned locally until the last step, so an exception on the way destroys the half-built set
    // and leaves the holder untouched.
    auto instance = std::make_unique<TDGeneticAlgorithmParameters>();
    TDGeneticAlgorithmParameters& p = *instance;
    p.AddRangeParameter("PopulationCount", "2", "1000", "40", "6d");
    p.AddRangeParameter("GenerationCount", "0", "1000", "40", "6d");
    p.AddRangeParameter("EliteCount", "0", "100", "2", "6d");
    p.AddRangeParameter("MutationRate", "0.00", "1.0", "0.25", "8.3f");
    // The three crossover defaults add up to one (1.0 + 0.0 + 0.0), as do the jump, creep and
    // inverse defaults below.
    p.AddRangeParameter("CrossOverScatterFraction", "0.0", "1.0", "1.0", "8.3f");
    p.AddRangeParameter("CrossOverSinglePointFraction", "0.0", "1.0", "0.0", "8.3f");
    p.AddRangeParameter("CrossOverDoublePointFraction", "0.0", "1.0", "0.0", "8.3f");
    p.AddRangeParameter("MutationJumpFraction", "0.0", "1.0", "1.0", "8.3f");
    p.AddRangeParameter("MutationCreepFraction", "0.0", "1.0", "0.0", "8.3f");
    p.AddRangeParameter("MutationInverseFraction", "0.0", "1.0", "0.0", "8.3f");
    p.AddRangeParameter("MutationCreepReduction", "0.00", "1.00", "0.05", "8.3f");

    const TMultiLanguageText noDescription{};
    // Keys must match those defined above; the other seven get no texts here.
    p.SetTexts("PopulationCount", GaTextPopulationCount, GaUnitDash, noDescription);
    p.SetTexts("GenerationCount", GaTextGenerationCount, GaUnitDash, noDescription);
    p.SetTexts("EliteCount", GaTextEliteCount, GaUnitDash, noDescription);
    p.SetTexts("MutationRate", GaTextMutationRate, GaUnitDash, noDescription);
    GeneticAlgorithmParameters.Reset(std::move(instance));
}

void FinalizeKdGeneticAlgorithmParameters() { GeneticAlgorithmParameters.Free(); }

}  // namespace vlk
