#pragma once
// The typed parameter definitions of loads: times, unit weights, levels, magnitudes and
// angles. One process-wide set, filled at start-up; nothing on the conversion's path reads it.

#include "KdParameters.h"
#include "ProcessInstance.h"

namespace vlk {

class TDLoadParameters : public TDParameters {};

// Adds the eleven load definitions, with the flag 1 on LoadTime and LoadTop, then their
// texts. A definition that fails its check raises EParameters.
void FillLoadParameters(TDLoadParameters& Parameters);

extern TProcessInstance<TDLoadParameters> LoadParameters;

void InitializeKdLoadParameters();
void FinalizeKdLoadParameters();

}  // namespace vlk
