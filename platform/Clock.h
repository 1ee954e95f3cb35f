#pragma once
// The local wall clock, replaceable in tests.

#include <functional>

namespace vlk {

struct TLocalTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TLocalTime LocalNow();

// Replaces the clock until called again with an empty function.
void SetClockOverride(std::function<TLocalTime()> Clock);

}  // namespace vlk
