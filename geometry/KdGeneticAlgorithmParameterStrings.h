#pragma once
// Captions and unit of the genetic-algorithm parameter set. Only the English texts are known;
// every slot carries them.

#include "KdStrings.h"

namespace vlk {

extern const TMultiLanguageText GaTextPopulationCount;
extern const TMultiLanguageText GaTextGenerationCount;
extern const TMultiLanguageText GaTextEliteCount;
extern const TMultiLanguageText GaTextMutationRate;
extern const TMultiLanguageText GaUnitDash;

}  // namespace vlk
