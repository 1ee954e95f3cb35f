/*
 * Reads the system clock once and splits it into local calendar fields, unless a replacement clock
 * is set, which then supplies the whole answer.
 */
#include "Clock.h"

#include <chrono>
#include <ctime>

namespace vlk {

namespace {

std::function<TLocalTime()>& Override()
{
    static std::function<TLocalTime()> clock;
    return clock;
}

}  // namespace

void SetClockOverride(std::function<TLocalTime()> Clock) { Override() = std::move(Clock); }

TLocalTime LocalNow()
{
    if (Override()) return Override()();
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder of the milliseconds since the epoch: 1234567 gives 567. It comes from the same
    // reading as the seconds, so the two belong together.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    TLocalTime t;
    t.Year = local.tm_year + 1900;
    t.Month = local.tm_mon + 1;
    t.Day = local.tm_mday;
    t.Hour = local.tm_hour;
    t.Minute = local.tm_min;
    t.Second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as the one before it
    t.Millisecond = static_cast<int>(ms < 0 ? 0 : ms);
    return t;
}

}  // namespace vlk
