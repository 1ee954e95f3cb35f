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
void Split(TDateTime value, std::int64_t& days, std::int64_t& msecs)
{
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        throw EConvertError("Invalid argument to date decode");
    const double whole = std::trunc(value);
    days = static_cast<std::int64_t>(whole) + DateDelta;
    msecs = static_cast<std::int64_t>(std::nearbyint(std::fabs(value - whole) * MSecsPerDay));
    if (msecs >= MSecsPerDay) {
        msecs -= MSecsPerDay;
        days += value < 0 ? -1 : 1;
    }
}

void DaysToDate(std::int64_t days, int& year, int& month, int& day)
{
    if (days <= 0) {
        year = month = day = 0;
        return;
    }
    // Count the 400, 100, 4 and 1-year cycles from 1 January of year 1.
    std::int64_t t = days - 1;
    std::int64_t y = 1;
    y += 400 * (t / 146097);
    t %= 146097;
    std::int64_t c = t / 36524;
    std::int64_t d = t % 36524;
    if (c == 4) {
        c = 3;
        d += 36524;
    }
    y += 100 * c;
    y += 4 * (d / 1461);
    d %= 1461;
    std::int64_t i = d / 365;
    d %= 365;
    if (i == 4) {
        i = 3;
        d += 365;
    }
    y += i;
    year = static_cast<int>(y);
    const auto& table = MonthDays[IsLeapYear(year) ? 1 : 0];
    int m = 0;
    while (d >= table[m]) {
        d -= table[m];
        ++m;
    }
    month = m + 1;
    day = static_cast<int>(d) + 1;
}

}  // namespace

bool IsLeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) noexcept
{
    if (month < 1 || month > 12) return 0;
    return MonthDays[IsLeapYear(year) ? 1 : 0][month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) noexcept
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    std::int64_t days = 0;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    const std::int64_t y = year - 1;
    days += day + y * 365 + y / 4 - y / 100 + y / 400;
    date = static_cast<double>(days - DateDelta);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& time) noexcept
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    const std::int64_t ms =
        ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    time = static_cast<double>(ms) / static_cast<double>(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d = 0;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
    return d;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    TDateTime t = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, t))
        throw EConvertError("Invalid argument to time encode");
    return t;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond)
{
    std::int64_t days = 0;
    std::int64_t ms = 0;
    Split(value, days, ms);
    DaysToDate(days, year, month, day);
    millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    int h, n, s, ms;
    DecodeDateTime(date, year, month, day, h, n, s, ms);
}

void DecodeTime(TDateTime time, int& hour, int& minute, int& second, int& millisecond)
{
    int y, m, d;
    DecodeDateTime(time, y, m, d, hour, minute, second, millisecond);
}

TDateTime Now()
{
    const TLocalTime t = LocalNow();
    return EncodeDate(t.Year, t.Month, t.Day) + EncodeTime(t.Hour, t.Minute, t.Second, t.Millisecond);
}

}  // namespace vlk
