#pragma once
// The run-time's date and time: days since 30 December 1899 as a double, the fraction being
// the time of day.

#include <cstdint>

namespace vlk {

using TDateTime = double;

constexpr std::int64_t MSecsPerDay = 86400000;

bool IsLeapYear(int year) noexcept;
int DaysInMonth(int year, int month) noexcept;

bool TryEncodeDate(int year, int month, int day, TDateTime& date) noexcept;
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time) noexcept;
// Raise EConvertError "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond);
// Both at once, with the time rounded to the millisecond and carried into the date.
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond);

// The local date and time from the platform's clock (which tests can replace).
TDateTime Now();

}  // namespace vlk
