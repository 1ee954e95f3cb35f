#pragma once
// The calculation parameters of the slope-stability module as a typed parameter set:
// probabilistic factors, limit values, nails, horizontal balance and entry limits.

#include "KdParameters.h"
#include "ProcessInstance.h"

namespace vlk {

// Adds nothing to the typed parameter list; the definitions come from the unit's start-up.
class TTqParameters : public TDParameters {};

extern TProcessInstance<TTqParameters> TqParameters;

// Creates TqParameters with its 78 definitions, in table order; nothing is published when one
// of them fails its check.
void InitializeKqParameters();
void FinalizeKqParameters();

}  // namespace vlk
