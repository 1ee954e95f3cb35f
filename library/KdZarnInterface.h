#pragma once
// The exported functions' state that outlives a call.

#include "ProcessInstance.h"

#include <string>

// The message of the failure that ended the last call of CreateSlopeWProject; absent or empty
// otherwise. Trivially destructible, so that no destructor runs before the units' own
// finalisation at unload; FinalizeKdZarnInterface releases it after them.
extern TProcessInstance<std::string> LastErrorMessage;

void FinalizeKdZarnInterface();
