/*
 * Converts between calendar parts and a single double that counts days, with the time of day as
 * its fraction. EncodeDate and EncodeTime supply the two addends, DecodeDateTime takes their sum
 * apart again, and impossible parts raise EConvertError. One test replaces the clock, so that Now
 * has a known answer.
 */
#include "Clock.h"
#include "DateTime.h"
#include "RunTime.h"

#include <gtest/gtest.h>

using namespace vlk;

namespace {

TEST(DateTime, EncodesDaysSince1899)
{
    // Day 0 is 30 December 1899, so 1 January 1900 is 2 and the day before day 0 is -1.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 29), -1.0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
}

TEST(DateTime, RejectsImpossibleDatesAndTimes)
{
    // Every row has one part out of range, such as day 31 in April or 29 February in 2011, which
    // is no leap year.
    const int dates[][3] = {{0, 1, 1},     {2010, 13, 1}, {2010, 4, 31},
                            {2011, 2, 29}, {10000, 1, 1}, {2010, 0, 1}};
    for (const auto& d : dates) EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2012, 2, 29));
    const int times[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : times) EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
}

TEST(DateTime, DecodesWhatItEncodes)
{
    // The rows reach both ends of the year range. Milliseconds must survive the addition even in
    // the year 9999, where the large day count leaves fewer bits for the fraction.
    const int cases[][7] = {{2010, 5, 1, 13, 45, 7, 123},    {1600, 2, 29, 0, 0, 0, 0},
                            {9999, 12, 31, 23, 59, 59, 999}, {1, 1, 1, 0, 0, 0, 0},
                            {1899, 12, 30, 6, 0, 0, 0},      {2000, 2, 29, 12, 30, 0, 500}};
    for (const auto& c : cases) {
        const TDateTime v = EncodeDate(c[0], c[1], c[2]) + EncodeTime(c[3], c[4], c[5], c[6]);
        int y, m, d, h, n, s, ms;
        DecodeDateTime(v, y, m, d, h, n, s, ms);
        EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>(c, c + 7))) << c[0];
    }
}

TEST(DateTime, NowReadsTheClock)
{
    SetClockOverride([] { return TLocalTime{2026, 12, 27, 16, 5, 9, 42}; });
    int y, m, d, h, n, s, ms;
    DecodeDateTime(Now(), y, m, d, h, n, s, ms);
    // The override holds for the whole process until it is reset, so it goes as soon as the value
    // has been read.
    SetClockOverride({});
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>{2026, 12, 27, 16, 5, 9, 42}));
}

}  // namespace
