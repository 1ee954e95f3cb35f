/*
 * Tests the number helpers: interpolation between two points, comparison within a margin, and
 * conversion between text and number. The conversion tests switch the user's decimal separator
 * through a guard object, because the results must hold for a point as well as a comma. Expected
 * values on both sides of a limit show where the behaviour changes.
 */
#include "KdNumUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RunTime.h"
#include "TestSupport.h"

using namespace vlk;

TEST(KdNumUtilsTest, InterpolateIsLinearBetweenThePoints)
{
    struct Case {
        double X1, Y1, X2, Y2, X, Expected;
    };
    // The reversed case runs from (0, 10) to (10, 20), so 2.5 gives 10 + 2.5 * 10 / 10 = 12.5, as
    // it would with the points in the usual order.
    const Case cases[] = {
        {0, 10, 10, 20, 5, 15},     {0, 10, 10, 20, 0, 10},
        {0, 10, 10, 20, 10, 20},    {0, 10, 10, 20, 20, 30},  // extrapolates beyond X2
        {10, 20, 0, 10, 2.5, 12.5},                           // reversed order
        {-1, 4, 1, -4, 0.5, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        EXPECT_NEAR(static_cast<double>(Interpolate(c.X1, c.Y1, c.X2, c.Y2, c.X)), c.Expected, 1e-12);
    }
}

TEST(KdNumUtilsTest, InterpolateTakesTheMeanOnlyWhenXValuesAreCloserThanTheLimit)
{
    // Equal X values: no line, the mean.
    EXPECT_EQ(Interpolate(3, 1, 3, 2, 100), 1.5L);
    // The next double above 3 is about 4.4E-16 away, which is inside the limit of 1E-15.
    EXPECT_EQ(Interpolate(3, 1, std::nextafter(3.0, 4.0), 2, 100), 1.5L);

    // A difference of exactly 1e-15 (as a double) is not below the limit: it interpolates.
    const double x2 = 1e-15;
    ASSERT_EQ(x2 - 0.0, 1e-15);
    // A quarter of the way from 1 to 2 is 1.25, while the mean would be 1.5, so the value shows
    // which of the two was taken.
    EXPECT_NEAR(static_cast<double>(Interpolate(0, 1, x2, 2, x2 / 4)), 1.25, 1e-12);

    // The next double below it is inside the limit.
    const double below = std::nextafter(1e-15, 0.0);
    EXPECT_EQ(Interpolate(0, 1, below, 2, below / 4), 1.5L);
}

TEST(KdNumUtilsTest, IsEqualWithinIsStrictAndIgnoresTheSignOfEps)
{
    struct Case {
        double A, B, Eps;
        bool Expected;
    };
    // The difference must be smaller than the margin: 0.5 apart with a margin of 0.5 is not equal,
    // and neither are two identical values with a margin of 0. A margin of -0.6 works as 0.6.
    const Case cases[] = {
        {1, 1.5, 0.5, false}, {1, 1.5, -0.6, true}, {1, 1.5, 0.6, true}, {1.5, 1, 0.6, true},
        {1, 1, 0, false},     {-2, 2, 4.5, true},   {-2, 2, -4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Eps);
        EXPECT_EQ(IsEqualWithin(c.A, c.B, c.Eps), c.Expected);
    }
}

TEST(KdNumUtilsTest, StrToFloatAnySeparatorReadsEitherSeparatorWhateverTheUserOne)
{
    struct Case {
        const char* Text;
        double Expected;
    };
    const Case cases[] = {
        {"1.5", 1.5}, {"1,5", 1.5},     {" 2.5 ", 2.5}, {"-0,25", -0.25},
        {"3", 3.0},   {"1,5E2", 150.0}, {",5", 0.5},
    };
    for (char separator : {'.', ','}) {
        TDecimalSeparatorGuard guard(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Text) + " with separator " + separator);
            EXPECT_DOUBLE_EQ(StrToFloatAnySeparator(c.Text), c.Expected);
        }
    }
}

TEST(KdNumUtilsTest, StrToFloatAnySeparatorRejectsMoreThanOneSeparatorNamingTheTextAsRead)
{
    // The message names the text after the first other separator became the user's one.
    struct Case {
        const char* Text;
        const char* ReadWithPoint;
        const char* ReadWithComma;
    };
    // Only the first separator that differs from the user's one is changed. With a point, "1,2,3"
    // becomes "1.2,3"; with a comma it holds nothing to change and stays as it is. Either way a
    // second separator is left, and the conversion fails on it.
    const Case cases[] = {
        {"1,234.5", "1.234.5", "1,234,5"},
        {"1.234,5", "1.234.5", "1,234,5"},
        {"1,2,3", "1.2,3", "1,2,3"},
        {"1.2.3", "1.2.3", "1,2.3"},
        {"", "", ""},
        {"abc", "abc", "abc"},
        {"1,5x", "1.5x", "1,5x"},
    };
    for (const Case& c : cases) {
        for (char separator : {'.', ','}) {
            TDecimalSeparatorGuard guard(separator);
            SCOPED_TRACE(std::string(c.Text) + " with separator " + separator);
            EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloatAnySeparator(c.Text); }),
                      "'" + std::string(separator == '.' ? c.ReadWithPoint : c.ReadWithComma) +
                          "' is not a valid floating point value");
        }
    }
}

TEST(KdNumUtilsTest, FloatToStrDotIgnoresTheUserSeparator)
{
    TDecimalSeparatorGuard guard(',');
    // The comma between thousands stays and the decimals follow a point, although the user's
    // separator is a comma.
    EXPECT_EQ(FloatToStrDot(1234567.891, ffNumber, 15, 2), "1,234,567.89");
    // 0.125 is exact as a double, so this is a true tie, and it is rounded away from zero.
    EXPECT_EQ(FloatToStrDot(0.125, ffFixed, 15, 2), "0.13");
    EXPECT_EQ(FloatToStrDot(1.5e-7, ffGeneral, 15, 0), "1.5E-7");
}
