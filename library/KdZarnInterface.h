#pragma once
// The exported functions' state that outlives a call.

#include <string>

// The message of the failure that ended the last call of CreateSlopeWProject; empty otherwise.
extern std::string LastErrorMessage;
