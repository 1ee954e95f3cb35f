#pragma once
// The run-time's date and time: days since 30 December 1899 as a double, the fraction being
// the time of day.

#include <cstdint>

namespace vlk {

using TDateTime = double;

constexpr std::int64_t MSecsPerDay = 86400000;

bool IsLeapYear(int Year) noexcept;
int DaysInMonth(int Year, int Month) noexcept;

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) noexcept;
bool TryEncodeTime(int Hour, int Minute, int Second, int Millisecond, TDateTime& Time) noexcept;
// Raise EConvertError "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Minute, int Second, int Millisecond);

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Time, int& Hour, int& Minute, int& Second, int& Millisecond);
// Both at once, with the time rounded to the millisecond and carried into the date.
void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Minute, int& Second,
                    int& Millisecond);

// The local date and time from the platform's clock (which tests can replace).
TDateTime Now();

}  // namespace vlk
