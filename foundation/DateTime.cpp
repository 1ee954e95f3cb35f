/*
 * Converts between calendar fields and a TDateTime, whose whole part counts days from 30 December
 * 1899 and whose fraction is the time of day. Both directions go through a day number in which 1
 * January of year 1 is day 1, shifted by DateDelta. Encoding sums days in closed form, while
 * decoding first rounds to milliseconds and then peels off calendar cycles. The Try functions
 * report bad fields by returning false, and the Encode functions turn that into EConvertError.
 */
#include "DateTime.h"

#include "Clock.h"
#include "RunTime.h"

#include <cmath>

namespace vlk {

namespace {

// Days from 1 January of year 1 to 30 December 1899.
constexpr std::int64_t DateDelta = 693594;

constexpr int MonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                  {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Splits a date-time into whole days since 1 January of year 1 and milliseconds of the day,
// rounding to the millisecond. A negative value keeps its time as the absolute fraction.
void Split(TDateTime Value, std::int64_t& Days, std::int64_t& Msecs)
{
    // Must come before the casts, because converting NaN or an out-of-range double to an integer
    // is undefined.
    if (!std::isfinite(Value) || std::fabs(Value) > 3.0e6)
        throw EConvertError("Invalid argument to date decode");
    const double whole = std::trunc(Value);
    Days = static_cast<std::int64_t>(whole) + DateDelta;
    // With the absolute fraction, -1.25 means 06:00 on 29 December 1899, not 18:00 on the day
    // before.
    Msecs = static_cast<std::int64_t>(std::nearbyint(std::fabs(Value - whole) * MSecsPerDay));
    // Rounding can reach a full day, as with 1.9999999999. The carry goes away from zero, since
    // the whole part of a negative value counts backwards.
    if (Msecs >= MSecsPerDay) {
        Msecs -= MSecsPerDay;
        Days += Value < 0 ? -1 : 1;
    }
}

void DaysToDate(std::int64_t Days, int& Year, int& Month, int& Day)
{
    // Day numbers before year 1 have no date here and give zeros.
    if (Days <= 0) {
        Year = Month = Day = 0;
        return;
    }
    // Count the 400, 100, 4 and 1-year cycles from 1 January of year 1.
    std::int64_t t = Days - 1;
    std::int64_t y = 1;
    y += 400 * (t / 146097);
    t %= 146097;
    std::int64_t c = t / 36524;
    std::int64_t d = t % 36524;
    // The last day of a 400-year cycle, such as 31 December 2000, has t = 146096 and would start a
    // fifth century; it belongs to the fourth.
    if (c == 4) {
        c = 3;
        d += 36524;
    }
    y += 100 * c;
    y += 4 * (d / 1461);
    d %= 1461;
    std::int64_t i = d / 365;
    d %= 365;
    // Likewise 31 December of a leap year has d = 1460, and 1460 / 365 = 4 would name a fifth
    // year; it becomes day index 365 of the fourth.
    if (i == 4) {
        i = 3;
        d += 365;
    }
    y += i;
    Year = static_cast<int>(y);
    // From here d is the zero-based day of the year, reduced month by month.
    const auto& table = MonthDays[IsLeapYear(Year) ? 1 : 0];
    int m = 0;
    while (d >= table[m]) {
        d -= table[m];
        ++m;
    }
    Month = m + 1;
    Day = static_cast<int>(d) + 1;
}

}  // namespace

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int Year) noexcept { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) noexcept
{
    if (Month < 1 || Month > 12) return 0;
    return MonthDays[IsLeapYear(Year) ? 1 : 0][Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date) noexcept
{
    // On failure Date keeps its value.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
        return false;
    std::int64_t days = 0;
    for (int m = 1; m < Month; ++m) days += DaysInMonth(Year, m);
    const std::int64_t y = Year - 1;
    // The divisions count the leap days of the years before. For 30 December 1899: 334 + 30 + 1898
    // * 365 + 474 - 18 + 4 = 693594, which less DateDelta is 0.
    days += Day + y * 365 + y / 4 - y / 100 + y / 400;
    Date = static_cast<double>(days - DateDelta);
    return true;
}

bool TryEncodeTime(int Hour, int Minute, int Second, int Millisecond, TDateTime& Time) noexcept
{
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || Millisecond < 0 ||
        Millisecond > 999)
        return false;
    // Widened to 64 bits before multiplying; 18:00 is 64800000 ms, or 0.75 of a day.
    const std::int64_t ms =
        ((static_cast<std::int64_t>(Hour) * 60 + Minute) * 60 + Second) * 1000 + Millisecond;
    Time = static_cast<double>(ms) / static_cast<double>(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime d = 0;
    if (!TryEncodeDate(Year, Month, Day, d)) throw EConvertError("Invalid argument to date encode");
    return d;
}

TDateTime EncodeTime(int Hour, int Minute, int Second, int Millisecond)
{
    TDateTime t = 0;
    if (!TryEncodeTime(Hour, Minute, Second, Millisecond, t))
        throw EConvertError("Invalid argument to time encode");
    return t;
}

void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Minute, int& Second,
                    int& Millisecond)
{
    std::int64_t days = 0;
    std::int64_t ms = 0;
    // The time is rounded before the date is worked out, so a time that rounds up to midnight also
    // moves the date.
    Split(Value, days, ms);
    DaysToDate(days, Year, Month, Day);
    Millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    Second = static_cast<int>(ms % 60);
    ms /= 60;
    Minute = static_cast<int>(ms % 60);
    Hour = static_cast<int>(ms / 60);
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day)
{
    int h, n, s, ms;
    DecodeDateTime(Date, Year, Month, Day, h, n, s, ms);
}

void DecodeTime(TDateTime Time, int& Hour, int& Minute, int& Second, int& Millisecond)
{
    int y, m, d;
    DecodeDateTime(Time, y, m, d, Hour, Minute, Second, Millisecond);
}

TDateTime Now()
{
    const TLocalTime t = LocalNow();
    // Date and time come from one clock reading, so midnight cannot fall between them. Adding the
    // fraction suits dates from day 0 onwards; before that, Split expects it subtracted.
    return EncodeDate(t.Year, t.Month, t.Day) + EncodeTime(t.Hour, t.Minute, t.Second, t.Millisecond);
}

}  // namespace vlk
