#pragma once
// The settings of a genetic-algorithm search as a typed parameter set.

#include "KdParameters.h"
#include "ProcessInstance.h"

namespace vlk {

// Adds nothing to the typed parameter list; the definitions come from the unit's start-up.
class TDGeneticAlgorithmParameters : public TDParameters {};

extern TProcessInstance<TDGeneticAlgorithmParameters> GeneticAlgorithmParameters;

// Creates GeneticAlgorithmParameters with its eleven definitions; nothing is published when
// one of them fails its check.
void InitializeKdGeneticAlgorithmParameters();
void FinalizeKdGeneticAlgorithmParameters();

}  // namespace vlk
