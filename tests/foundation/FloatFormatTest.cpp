/*
 * Fixes the exact text that doubles turn into, format by format. Most tests hand a table to
 * ExpectAll, which runs FloatToStrF with '.' for decimals and ',' for thousands. The others call
 * FloatToFixedText, which takes no precision, or set the separators themselves, through arguments
 * or through the process-wide guard. Rounding comes before the choice of notation, the grouping
 * and the sign, and many cases sit right on such a border.
 */
#include "FloatFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "RunTime.h"

using namespace vlk;

namespace {

// Precision counts significant digits. The meaning of Digits depends on the format: decimals for
// ffFixed, ffNumber and ffCurrency, but the least number of exponent digits for ffGeneral and
// ffExponent.
struct FormatCase {
    double Value;
    int Precision;
    int Digits;
    const char* Expected;
};

// The trace names the expected text and both counts, because a failure inside the loop would
// otherwise not tell which row it came from.
void ExpectAll(TFloatFormat Format, std::initializer_list<FormatCase> Cases)
{
    for (const FormatCase& c : Cases) {
        SCOPED_TRACE(std::string("expected ") + c.Expected + ", precision " + std::to_string(c.Precision) +
                     ", digits " + std::to_string(c.Digits));
        EXPECT_EQ(FloatToStrF(c.Value, Format, c.Precision, c.Digits, '.', ','), c.Expected);
    }
}

}  // namespace

TEST(FloatFormatTest, GeneralUsesFixedNotationWhileItFits)
{
    // A precision of 15 hides the binary error of 0.1 and drops trailing zeros, so 1.0 becomes
    // "1". Fifteen integer digits still fit, and 0.0001 is the smallest magnitude written without
    // an exponent.
    ExpectAll(ffGeneral, {
                             {0.0, 15, 0, "0"},
                             {1.0, 15, 0, "1"},
                             {-2.5, 15, 0, "-2.5"},
                             {0.1, 15, 0, "0.1"},
                             {1.0 / 3.0, 15, 0, "0.333333333333333"},
                             {2.0 / 3.0, 15, 0, "0.666666666666667"},
                             {999999999999999.0, 15, 0, "999999999999999"},
                             {1e-4, 15, 0, "0.0001"},
                             // Just below 1e-4, but rounds up to 0.0001 and so stays fixed.
                             {std::nextafter(1e-4, 0.0), 15, 0, "0.0001"},
                         });
}

TEST(FloatFormatTest, GeneralTurnsScientificForTooManyIntegerDigitsOrTinyValues)
{
    // The exponent has no plus sign here and is padded with zeros up to Digits places, at most
    // four: 1.5e-7 with 2 gives "E-07", and 1e20 gives "E0020" for 4 as well as for 9.
    ExpectAll(ffGeneral, {
                             {123456789012345678.0, 15, 0, "1.23456789012346E17"},
                             {1e15, 15, 0, "1E15"},
                             // Rounding to 15 digits carries into a sixteenth integer digit.
                             {999999999999999.9, 15, 0, "1E15"},
                             {1e20, 15, 0, "1E20"},
                             {1.5e300, 15, 0, "1.5E300"},
                             {9.99e-5, 15, 0, "9.99E-5"},
                             {1e-5, 15, 0, "1E-5"},
                             {9.99e-6, 15, 0, "9.99E-6"},
                             {-1e-20, 15, 0, "-1E-20"},
                             {5e-324, 15, 0, "4.94065645841247E-324"},
                             {1.5e-7, 15, 2, "1.5E-07"},
                             {1e20, 15, 4, "1E0020"},
                             {1e20, 15, 9, "1E0020"},
                         });
}

TEST(FloatFormatTest, RoundsDecimalHalvesAwayFromZeroOnEighteenDigits)
{
    // Rounding goes in two steps, first to 18 significant digits and then to the requested count
    // with halves away from zero. The double nearest 2.675 is 2.67499999999999982 after the first
    // step, so three digits give 2.67, while 0.125 is an exact tie and gives 0.13.
    ExpectAll(ffGeneral, {
                             {0.125, 2, 0, "0.13"},
                             {-0.125, 2, 0, "-0.13"},
                             {2.5, 1, 0, "3"},
                             {-2.5, 1, 0, "-3"},
                             // Below the tie in binary, and the 18-digit intermediate shows it.
                             {2.675, 3, 0, "2.67"},
                             {1.005, 3, 0, "1"},
                         });
    // The same two steps apply when Digits counts decimals. Halves do not go to the even
    // neighbour: 0.5 gives 1 and 2.5 gives 3.
    ExpectAll(ffFixed, {
                           {0.125, 15, 2, "0.13"},
                           {2.675, 15, 2, "2.67"},
                           {-0.005, 15, 2, "-0.01"},
                           {0.5, 15, 0, "1"},
                           {1.5, 15, 0, "2"},
                           {2.5, 15, 0, "3"},
                           {0.4, 15, 0, "0"},
                       });
}

TEST(FloatFormatTest, ExponentKeepsAllDigitsAndASignedExponent)
{
    // Trailing zeros stay, so 1000 with precision 3 is "1.00E+03". The exponent is padded to
    // Digits places, again four at most. Rounding 9.9996 to three digits carries into a new
    // leading digit, and the exponent grows from 0 to 1 along with it.
    ExpectAll(ffExponent, {
                              {1000.0, 3, 2, "1.00E+03"},
                              {0.00123, 4, 2, "1.230E-03"},
                              {-12345.678, 5, 1, "-1.2346E+4"},
                              {1.5, 2, 0, "1.5E+0"},
                              {1.5e-300, 3, 4, "1.50E-0300"},
                              {1000.0, 3, 9, "1.00E+0003"},
                              {9.9996, 3, 2, "1.00E+01"},
                              {5.0, 1, 2, "5E+00"},
                              {0.0, 3, 2, "0.00E+00"},
                              {-0.0, 3, 2, "0.00E+00"},
                          });
}

TEST(FloatFormatTest, FixedGivesDigitsDecimals)
{
    // The precision limits the integer digits and does not shorten the decimals: 999.994 with
    // precision 3 still shows 999.99, because its three integer digits fit.
    ExpectAll(ffFixed,
              {
                  {-99999999.999, 15, 3, "-99999999.999"},
                  {123456789012345.0, 15, 2, "123456789012345.00"},
                  {999.994, 3, 2, "999.99"},
                  {1e-10, 15, 2, "0.00"},
                  {3.0, 15, 4, "3.0000"},
                  // Digits is clamped to 0..18; the 18 significant digits show past the 17th decimal.
                  {1.5, 15, -1, "2"},
                  {0.1, 15, 30, "0.100000000000000006"},
              });
}

TEST(FloatFormatTest, FixedFallsBackToGeneralWhenIntegerDigitsExceedPrecision)
{
    // 999.996 rounds to 1000.00, whose four integer digits exceed a precision of 3. The fallback
    // does not hand Digits on as an exponent width, so the text is "1E3" although Digits is 2.
    ExpectAll(ffFixed, {
                           {1e20, 15, 2, "1E20"},
                           {1.5e20, 15, 2, "1.5E20"},
                           {-1.5e20, 15, 2, "-1.5E20"},
                           // The decision is taken after rounding to Digits decimals.
                           {999.996, 3, 2, "1E3"},
                           {12.5, 1, 1, "1E1"},
                       });
    // ffNumber falls back in the same way, and the scientific text gets no grouping.
    ExpectAll(ffNumber, {{1e20, 15, 2, "1E20"}});
}

TEST(FloatFormatTest, FixedTextKeepsTheFixedFormAtEveryMagnitude)
{
    // Without a precision there is nothing to fall back from, so large values keep all their
    // integer places. Those after the 18th significant digit are filled with zeros:
    // 123456789012345683968 becomes 123456789012345684000.
    const struct {
        double Value;
        int Digits;
        const char* Expected;
    } cases[] = {
        {-99999999.999, 3, "-99999999.999"},
        {-2.0625, 3, "-2.063"},  // the tie goes away from zero
        {-0.0004, 3, "0.000"},
        {0.1, 30, "0.100000000000000006"},
        {1.5, -1, "2"},
        {999999999999999872.0, 3, "999999999999999872.000"},  // the last double below 1e18
        {1e18, 3, "1000000000000000000.000"},
        {-1e18, 3, "-1000000000000000000.000"},
        {1.5e20, 2, "150000000000000000000.00"},
        {123456789012345683968.0, 3, "123456789012345684000.000"},  // 18 significant digits
        {1e18, 0, "1000000000000000000"},
        {1e25, 3, "10000000000000000900000000.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FloatToFixedText(c.Value, c.Digits, '.'), c.Expected);
    }
    EXPECT_EQ(FloatToFixedText(1.5e20, 1, ','), "150000000000000000000,0");
    // The largest double has 309 integer digits: 18 significant ones followed by 291 zeros.
    const std::string largest = FloatToFixedText(std::numeric_limits<double>::max(), 3, '.');
    EXPECT_EQ(largest, "179769313486231571" + std::string(291, '0') + ".000");
    // Values that are not finite get their plain texts, without the three decimals asked for.
    EXPECT_EQ(FloatToFixedText(std::numeric_limits<double>::quiet_NaN(), 3, '.'), "NAN");
    EXPECT_EQ(FloatToFixedText(-std::numeric_limits<double>::infinity(), 3, '.'), "-INF");
}

TEST(FloatFormatTest, NumberGroupsIntegerDigitsByThree)
{
    // Grouping works on the rounded digits: 999.999 first becomes 1000.00 and then gets its
    // separator. No separator is put before a full leading group, as 123456 shows.
    ExpectAll(ffNumber, {
                            {1234567.891, 15, 2, "1,234,567.89"},
                            {123456.0, 15, 2, "123,456.00"},
                            {123.0, 15, 2, "123.00"},
                            {-1234.0, 15, 0, "-1,234"},
                            {999.999, 15, 2, "1,000.00"},
                            {0.5, 15, 0, "1"},
                        });
}

TEST(FloatFormatTest, CurrencyFollowsTheUnitedStatesConvention)
{
    // A negative amount gets parentheses around the dollar sign and number instead of a minus.
    // Whether it is negative is decided after rounding, so -0.001 with two decimals is plain
    // "$0.00".
    ExpectAll(ffCurrency, {
                              {1234.5, 15, 2, "$1,234.50"},
                              {-1234.5, 15, 2, "($1,234.50)"},
                              {1234567.0, 15, 0, "$1,234,567"},
                              {0.0, 15, 0, "$0"},
                              {-0.001, 15, 2, "$0.00"},
                          });
}

TEST(FloatFormatTest, ValuesRoundingToZeroHaveNoSign)
{
    // The sign has to be dropped after rounding. A test of the value before rounding would leave
    // "-0.00" for -0.001.
    ExpectAll(ffGeneral, {{-0.0, 15, 0, "0"}});
    ExpectAll(ffFixed, {{-0.001, 15, 2, "0.00"}, {-0.0, 15, 1, "0.0"}, {-0.4, 15, 0, "0"}});
    ExpectAll(ffNumber, {{-0.001, 15, 2, "0.00"}});
}

TEST(FloatFormatTest, PrecisionIsClampedToOneThroughEighteen)
{
    // A request for 30 digits gives the same text as 18, and 0 or -7 works as 1, which turns 2.5
    // into "3".
    ExpectAll(ffGeneral, {
                             {1.0 / 3.0, 30, 0, "0.333333333333333315"},
                             {1.0 / 3.0, 18, 0, "0.333333333333333315"},
                             {2.5, 0, 0, "3"},
                             {2.5, -7, 0, "3"},
                         });
    // Clamped to 18, the mantissa shows one digit before the point and 17 after it; clamped to 1,
    // it has no point at all.
    ExpectAll(ffExponent, {
                              {123456789.0, 30, 2, "1.23456789000000000E+08"},
                              {123456789.0, 0, 2, "1E+08"},
                          });
    // With the precision clamped to 1, two integer digits no longer fit.
    ExpectAll(ffFixed, {{25.0, 0, 2, "3E1"}});
}

TEST(FloatFormatTest, NotANumberAndInfinitiesHaveFixedTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The format makes no difference here, so even ffCurrency adds neither a dollar sign nor
    // parentheses to an infinity.
    for (TFloatFormat format : {ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency}) {
        SCOPED_TRACE(static_cast<int>(format));
        EXPECT_EQ(FloatToStrF(nan, format, 15, 2, '.', ','), "NAN");
        // The sign of a NaN is ignored, while that of an infinity is kept.
        EXPECT_EQ(FloatToStrF(-nan, format, 15, 2, '.', ','), "NAN");
        EXPECT_EQ(FloatToStrF(inf, format, 15, 2, '.', ','), "INF");
        EXPECT_EQ(FloatToStrF(-inf, format, 15, 2, '.', ','), "-INF");
    }
}

TEST(FloatFormatTest, UsesTheGivenSeparators)
{
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2, ',', '.'), "1.234.567,89");
    // A thousands separator of '\0' turns grouping off, and no zero byte ends up in the text.
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2, '.', '\0'), "1234567.89");
    EXPECT_EQ(FloatToStrF(1.5e-7, ffGeneral, 15, 0, ',', '.'), "1,5E-7");
    EXPECT_EQ(FloatToStrF(1000.0, ffExponent, 3, 2, ',', '.'), "1,00E+03");
}

TEST(FloatFormatTest, ProcessWideSeparatorPicksTheThousandsSeparator)
{
    {
        // Without separator arguments the decimal separator comes from the process-wide setting,
        // and the thousands separator is the other one of the pair '.' and ','. The inner block
        // ends this guard before the next one is made.
        TDecimalSeparatorGuard guard(',');
        EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 2), "1.234,50");
        EXPECT_EQ(FloatToStr(0.5), "0,5");
    }
    TDecimalSeparatorGuard guard('.');
    EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 2), "1,234.50");
    EXPECT_EQ(FloatToStr(0.5), "0.5");
    // FloatToStr takes no precision and gives the texts of ffGeneral with 15 digits, including the
    // switch to an exponent.
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    EXPECT_EQ(FloatToStr(123456789012345678.0), "1.23456789012346E17");
}
