/*
 * Checks the text, number and format helpers against fixed results, including the input they must
 * refuse. Conversions come in pairs: the Try forms report failure by their return value, while the
 * plain forms raise EConvertError. Text to float depends on a decimal separator, either passed in
 * or held as a current setting that TDecimalSeparatorGuard changes for a scope. One test switches
 * the C locale of the whole process, and guards put that back so that later tests are not
 * affected.
 */
#include "RunTime.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using namespace vlk;

namespace {

TEST(RunTimeText, TrimRemovesEveryByteUpToBlank)
{
    EXPECT_EQ(Trim(" \t\r\n abc \x01\x1f "), "abc");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9");  // bytes above 127 stay
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
}

TEST(RunTimeText, CaseInsensitiveOnlyForAscii)
{
    EXPECT_TRUE(SameText("Clay", "cLAY"));
    EXPECT_FALSE(SameText("Clay", "Clay "));
    EXPECT_FALSE(SameText("\xC3\xA9", "\xC3\x89"));  // é and É differ: not ASCII
    // Case is folded before comparing, so c against D decides and the result is negative. Plain
    // byte order would put "abc" after "ABD", since small letters have higher codes.
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_EQ(UpperCase("a\xC3\xA9z"), "A\xC3\xA9Z");
    EXPECT_TRUE(StartsText("tns:", "TNS:Point"));
    EXPECT_TRUE(EndsText(".MDB", "soil.mdb"));
}

TEST(RunTimeText, CopyAndPosCountFromOneAndClamp)
{
    // Positions count from 1, so 6 and 2 pick "05" out of the date. A start of 0 is taken as 1, a
    // start past the end or a negative count gives an empty text, and Pos uses 0 for not found.
    EXPECT_EQ(Copy("2010-05-01", 6, 2), "05");
    EXPECT_EQ(Copy("2010", 3, 10), "10");
    EXPECT_EQ(Copy("2010", 9, 2), "");
    EXPECT_EQ(Copy("2010", 0, 2), "20");
    EXPECT_EQ(Copy("2010", 2, -1), "");
    EXPECT_EQ(Pos(".", "12.1"), 3u);
    EXPECT_EQ(Pos(".", "121"), 0u);
}

struct IntCase {
    const char* Text;
    bool Valid;
    std::int32_t Value;
};

TEST(RunTimeNumbers, StrToIntAcceptsLeadingBlanksAndASign)
{
    // Blanks may lead but not trail, and neither $ nor 0x starts a hexadecimal number. The
    // smallest 32-bit value is accepted, while 2147483648 is one too many.
    const IntCase cases[] = {
        {"12", true, 12},
        {"  -7", true, -7},
        {"+3", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", false, 0},
        {"99999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1.0", false, 0},
        {"$1F", false, 0},
        {"0x1F", false, 0},
        {"5x", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // No case expects -99, so a call that reports success without storing a number is noticed.
        std::int32_t v = -99;
        EXPECT_EQ(TryStrToInt(c.Text, v), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(v, c.Value);
            EXPECT_EQ(StrToInt(c.Text), c.Value);
        } else {
            EXPECT_EQ(StrToIntDef(c.Text, -5), -5);
        }
    }
}

TEST(RunTimeNumbers, ConversionMessagesQuoteTheText)
{
    try {
        StrToInt("5x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'5x' is not a valid integer value");
    }
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

struct FloatCase {
    const char* Text;
    char Separator;
    bool Valid;
    double Value;
};

TEST(RunTimeNumbers, StrToFloatIsStrict)
{
    // Unlike the integer reader, this one allows blanks on both sides. Only the separator given is
    // accepted, with no grouping of thousands, and a value too large for a double is refused and
    // not turned into infinity.
    const FloatCase cases[] = {
        {"1.5", '.', true, 1.5},    {" -2.5 ", '.', true, -2.5}, {"+3", '.', true, 3.0},
        {".5", '.', true, 0.5},     {"5.", '.', true, 5.0},      {"1.5e3", '.', true, 1500.0},
        {"1E-4", '.', true, 1e-4},  {"1,5", ',', true, 1.5},     {"1,5", '.', false, 0},
        {"1.5", ',', false, 0},     {"inf", '.', false, 0},      {"nan", '.', false, 0},
        {"0x10", '.', false, 0},    {"1e", '.', false, 0},       {".", '.', false, 0},
        {"", '.', false, 0},        {"1.5x", '.', false, 0},     {"1e999", '.', false, 0},
        {"1,234.5", '.', false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.Text, v, c.Separator), c.Valid);
        if (c.Valid) {
            EXPECT_DOUBLE_EQ(v, c.Value);
        }
    }
}

// Plain decimals are read by a division of their integer by a power of ten where both are
// exact; every other text by from_chars. Both must give the same double, to the last bit.
TEST(RunTimeNumbers, PlainDecimalsReadAsFromCharsReadsThem)
{
    // 9007199254740992 is 2^53, up to which a double holds every integer; the next text, one
    // higher, can no longer be held exactly. The two forms of minus zero check that the sign
    // survives.
    std::vector<std::string> texts = {
        "9007199254740992",
        "9007199254740993",
        "900719925474099.3",
        "-0",
        "-0.0",
        "0.0000000000000000000001",
        "1.00000000000000000000001",
        "0.1",
        "0.3",
        "123456789.123456789",
        "00012.50",
        "4.35",
        "-2.675",
        "1e-2",
        "17976931348623157",
        "2.2250738585072014e-308",
    };
    // A sweep over digit counts and decimals around the limits of the exact division.
    std::uint64_t seed = 12345;
    // Unsigned arithmetic wraps at 64 bits, which this generator relies on, and the fixed seed
    // gives the same sweep in each run.
    const auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (int digits = 1; digits <= 19; ++digits) {
        for (int decimals = 0; decimals <= 24 && decimals <= digits + 2; ++decimals) {
            for (int n = 0; n < 20; ++n) {
                std::string text = next() % 2 ? "-" : "";
                std::string body;
                // The digit is taken from the upper bits, because the low bits of such a generator
                // repeat after short cycles.
                for (int k = 0; k < digits; ++k) body += static_cast<char>('0' + (next() >> 33) % 10);
                while (static_cast<int>(body.size()) < decimals) body.insert(body.begin(), '0');
                // The zeros put in front ensure that body has at least as many digits as decimals,
                // so this subtraction cannot wrap. One digit 7 with three decimals becomes "007",
                // the point goes to 0 and the text is ".007".
                const std::size_t point = body.size() - static_cast<std::size_t>(decimals);
                text += body.substr(0, point) + "." + body.substr(point);
                texts.push_back(text);
            }
        }
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double expected = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(result.ec, std::errc());
        double read = -99;
        ASSERT_TRUE(TryStrToFloat(text, read, '.'));
        // The bits are compared because == would call 0.0 and -0.0 equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected));
        std::string comma = text;
        if (const std::size_t at = comma.find('.'); at != std::string::npos) comma[at] = ',';
        double readComma = -99;
        ASSERT_TRUE(TryStrToFloat(comma, readComma, ','));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(readComma), std::bit_cast<std::uint64_t>(expected));
    }
}

TEST(RunTimeNumbers, DecimalSeparatorGuardRestoresOnEveryPath)
{
    ASSERT_EQ(DecimalSeparator(), '.');
    try {
        // The throw below leaves this scope, so the guard is destroyed during unwinding, before
        // the handler runs and the separator is read again.
        TDecimalSeparatorGuard guard(',');
        EXPECT_EQ(DecimalSeparator(), ',');
        EXPECT_DOUBLE_EQ(StrToFloat("2,5"), 2.5);
        throw Exception("leave early");
    } catch (const Exception&) {}
    EXPECT_EQ(DecimalSeparator(), '.');
}

// Puts the locale of the process back at the end.
class TLocaleGuard {
public:
    TLocaleGuard()
    {
        // A null argument only asks for the current locale. The text returned may be overwritten
        // by a later setlocale, so it is copied at once.
        const char* previous = std::setlocale(LC_ALL, nullptr);
        FSaved = previous ? previous : "C";
    }
    ~TLocaleGuard() { std::setlocale(LC_ALL, FSaved.c_str()); }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;

private:
    std::string FSaved;
};

TEST(RunTimeNumbers, HostLocaleChangesNothing)
{
    // The build makes the locale in its own tree; the machine's locales are not looked at.
    const TEnvironmentGuard path("LOCPATH", std::string(VLK_TEST_LOCALE_DIR));
    // Declared after path, this guard is destroyed first, so the old locale is back before the
    // LOCPATH guard ends.
    const TLocaleGuard restore;
#if defined(_WIN32)
    if (!std::setlocale(LC_ALL, "German_Germany.1252") && !std::setlocale(LC_ALL, "de-DE"))
        GTEST_SKIP() << "the Windows C library offers no German locale here";
#else
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "no locale de_DE.UTF-8 in " VLK_TEST_LOCALE_DIR
           " (the build makes it with localedef, Debian package locales)";
#endif
    // The host's decimal comma is in force: the C library itself writes it now.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // This output proves that the comma locale is active; otherwise the checks below could pass
    // simply because the switch had no effect.
    char witness[16];
    std::snprintf(witness, sizeof witness, "%.2f", 1.25);
    ASSERT_STREQ(witness, "1,25");

    EXPECT_DOUBLE_EQ(StrToFloat("1.25"), 1.25);
    double value = 0;
    EXPECT_FALSE(TryStrToFloat("1,25", value));
    EXPECT_EQ(Format("%.2f|%d|%f", {1.25, 7, 0.5}), "1.25|7|0.50");
}

TEST(RunTimeNumbers, RoundHalvesToEven)
{
    // A half goes to the even neighbour: 1.5 and 2.5 both become 2, and 0.5 becomes 0. Values just
    // beside a half go to the nearest integer as usual.
    const struct {
        double In;
        std::int64_t Out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(Round(c.In), c.Out);
    }
    // Trunc drops the fraction towards zero, so -2.7 gives -2 where rounding down would give -3.
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_THROW(Round(std::nan("")), EConvertError);
    EXPECT_THROW(Round(std::numeric_limits<double>::infinity()), EConvertError);
    // The 64-bit range ends near 9.22e18 and the 32-bit range at 2147483647, so both numbers are
    // out of range and must raise, not wrap.
    EXPECT_THROW(Round(1e19), EConvertError);
    EXPECT_THROW(Round32(3e9), EConvertError);
    EXPECT_EQ(Round32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
}

TEST(RunTimeFormat, Specifiers)
{
    // Precision on an integer counts digits without the sign, so -42 becomes "-0042". A width of
    // 15 puts two blanks before the 13 characters of -99999999.999. 0.125 is an exact half and
    // goes away from zero to 0.13, unlike Round, and %f without a precision writes two decimals
    // and also takes an integer.
    const struct {
        const char* Expected;
        std::string Actual;
    } cases[] = {
        {"Field X is required for node tns:P.", Format("Field %s is required for node %s.", {"X", "tns:P"})},
        {"An unknown error has occurred (error: -3).",
         Format("An unknown error has occurred (error: %d).", {-3})},
        {"2011-01-05", Format("%.4d-%.2d-%.2d", {2011, 1, 5})},
        {"    5 = number of items", Format("%5d = number of items", {5})},
        {"5    |", Format("%-5d|", {5})},
        {"-0042", Format("%.4d", {-42})},
        {"  -99999999.999", Format("%15.3f", {-99999999.999})},
        {"0.13", Format("%.2f", {0.125})},
        {"3.00", Format("%f", {3})},
        {"100%", Format("%d%%", {100})},
        {"ab", Format("%.2s", {"abc"})},
        {"-9223372036854775808", Format("%d", {std::numeric_limits<std::int64_t>::min()})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

TEST(RunTimeFormat, BadSpecifiersRaise)
{
    // Each specifier needs an argument of a fitting kind: text is not converted to a number, nor
    // an integer to text. Too few arguments, an unknown letter or a lone % at the end raise as
    // well.
    EXPECT_THROW(Format("%d", {"text"}), EConvertError);
    EXPECT_THROW(Format("%s", {5}), EConvertError);
    EXPECT_THROW(Format("%s %s", {"one"}), EConvertError);
    EXPECT_THROW(Format("%x", {5}), EConvertError);
    EXPECT_THROW(Format("%", {}), EConvertError);
    EXPECT_EQ(MessageOf<EConvertError>([] { Format("%q", {1}); }),
              "Format '%q' invalid or incompatible with argument");
}

}  // namespace
