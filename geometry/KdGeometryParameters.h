#pragma once
// The parameter set of geometry input: co-ordinates, point and layer numbers, PL-line numbers
// and the probabilistic defaults that a layer boundary takes when it is reset.

#include "KdParameters.h"
#include "ProcessInstance.h"

namespace vlk {

// Adds nothing to the typed parameter list; the definitions come from the unit's start-up.
class TDGeometryParameters : public TDParameters {};

extern TProcessInstance<TDGeometryParameters> GeometryParameters;

// Creates GeometryParameters with its thirteen definitions and their texts. Runs after the
// built-in texts and before anything creates or resets a geometry boundary.
void InitializeKdGeometryParameters();
// Frees GeometryParameters, then the choices of its distribution parameter.
void FinalizeKdGeometryParameters();

}  // namespace vlk
