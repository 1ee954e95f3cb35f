#pragma once
// The exported functions' state that outlives a call.

#include "ProcessInstance.h"

#include <cstdint>
#include <string>

namespace vlk {

// The message of the failure that ended the last call of CreateSlopeWProject; absent or empty
// otherwise. Trivially destructible, so that no destructor runs before the units' own
// finalisation at unload; FinalizeKdZarnInterface releases it after them.
extern TProcessInstance<std::string> LastErrorMessage;

void FinalizeKdZarnInterface();

// What CreateSlopeWProject does around the conversion: empties the last message, answers 6 with
// the start-up's message when the start-up failed, and otherwise runs Body on the input; every
// exception that Body raises becomes 6 and the last message. Not exported: tests hand in a body
// of their own.
std::int32_t RunConversionCall(const char* Input, void (*Body)(const char*)) noexcept;

}  // namespace vlk
