/*
 * Holds a constant table of names, ready before any code runs, and a process-wide object that
 * exists from InitializeKdLoadDefinition until FinalizeKdLoadDefinition.
 */
#include "KdLoadDefinition.h"

namespace vlk {

// The load type is the index, so the empty first and last entries must stay to keep the others in
// place.
constinit const TMultiLanguageText LoadTypeNames[LoadTypeCount] = {
    {},
    {{"Uniform", "Uniform", "Uniform", "Uniform", "Uniform"}},
    {{"Non-Uniform", "Non-Uniform", "Non-Uniform", "Non-Uniform", "Non-Uniform"}},
    {{"Uniform (Stability)", "Uniform (Stability)", "Uniform (Stability)", "Uniform (Stability)",
      "Uniform (Stability)"}},
    {{"Lijn belasting (Stability)", "Line Load (Stability)", "Line Load (Stability)", "Line Load (Stability)",
      "Line Load (Stability)"}},
    {},
};

TProcessInstance<TDLoadDefinition> LoadDefinition;

void InitializeKdLoadDefinition() { LoadDefinition.Create(); }

void FinalizeKdLoadDefinition() { LoadDefinition.Free(); }

}  // namespace vlk
