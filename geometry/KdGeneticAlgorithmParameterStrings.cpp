/*
 * Builds the genetic-algorithm captions and unit at compile time, so start-up code in another unit
 * can read them whatever the order in which static objects are initialised.
 */
#include "KdGeneticAlgorithmParameterStrings.h"

namespace vlk {

// The same text in all five slots.
static constexpr TMultiLanguageText EnglishOnly(const char* Text) { return {{Text, Text, Text, Text, Text}}; }

constinit const TMultiLanguageText GaTextPopulationCount = EnglishOnly("Population count");
constinit const TMultiLanguageText GaTextGenerationCount = EnglishOnly("Generation count");
constinit const TMultiLanguageText GaTextEliteCount = EnglishOnly("Elite count");
constinit const TMultiLanguageText GaTextMutationRate = EnglishOnly("Mutation rate");
constinit const TMultiLanguageText GaUnitDash = EnglishOnly("-");

}  // namespace vlk
