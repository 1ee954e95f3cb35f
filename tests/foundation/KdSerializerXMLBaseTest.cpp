/*
 * Pins down the exact texts and values that pass between serializer fields and XML: number
 * formatting and parsing, the normalising of defaults, the reading and writing of attributes and
 * child elements, the content check and the handing out of namespace prefixes. In the field tests
 * a descriptor built by AddField goes with a small document to WriteField or ReadField, and the
 * outcome is compared with printed XML, a value or an error message. The number tests hold the
 * conversions against std::to_chars or TryStrToFloat over listed and pseudo-random inputs, whose
 * fixed seeds make a failure repeatable. Comparisons are strict down to CRLF line ends, attribute
 * order and often the bits of a double.
 */
#include "KdSerializerXMLBase.h"

#include "Base64.h"
#include "KdSerializerXMLFunctions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace vlk;

namespace {

// A serializer with no model of its own: the tests call the field operations directly.
class TPlainSerializer : public TDSerializerXMLBase {
public:
    void ReadObject(TXmlNode) override {}
    void WriteObject(TXmlNode) override {}
};

// Builds the descriptor through AddField rather than by setting members, so the tests see the
// default in its normalised form. A default that does not suit the type therefore throws from
// here, before the read or write under test has begun.
TXMLSerializerField Field(const char* Name, TXMLFieldType Type, TXMLStorageKind Storage,
                          bool Required = false, const TXMLValue& DefaultValue = {})
{
    TXMLSerializerField field;
    TDSerializerXMLBase::AddField(field, Name, Type, Storage, Required, DefaultValue);
    return field;
}

TEST(SerializerXMLBase, FloatText)
{
    // The form depends on where the point falls among at most twelve digits. 0.01 stays fixed as
    // ".01", but 0.001 would need two zeros after the point and becomes "1E-3". 1E13 needs two
    // zeros beyond its twelve digits and stays fixed, while 1E14 would need three and turns
    // scientific, where the trailing zeros of the mantissa are kept. Rounding comes before the
    // choice of form: 999999999999.5 is a tie that goes up to "1000000000000".
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0.5, ".5"},
        {0.05, ".05"},
        {1234.5, "1234.5"},
        {100, "100"},
        {1.23456789012345E14, "1.23456789012E14"},
        {1E20, "1.00000000000E20"},
        {0.00012, "1.2E-4"},
        {0, "0"},
        {-0.0, "0"},
        {-2.5, "-2.5"},
        {1E13, "10000000000000"},
        {1E14, "1.00000000000E14"},
        {0.001, "1E-3"},
        {0.01, ".01"},
        {999999999999.5, "1000000000000"},
        {123456789012.0, "123456789012"},
        {1234567890.125, "1234567890.12"},  // a tie at the 13th digit goes to the even neighbour
        {1234567890.375, "1234567890.38"},
        {1.0 / 3.0, ".333333333333"},
        {-1E-5, "-1E-5"},
        {2.5E-10, "2.5E-10"},
        {99.99999999999999, "100"},
        {-123.456, "-123.456"},
        {5E-324, "4.94065645841E-324"},
        {1.7976931348623157E308, "1.79769313486E308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(XMLFloatToText(c.Value), c.Text);
    }
    // Infinity and NaN have no text in this format, so the conversion raises instead of returning
    // something that a reader would later take for junk.
    EXPECT_THROW(XMLFloatToText(std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_THROW(XMLFloatToText(std::numeric_limits<double>::quiet_NaN()), EConvertError);
}

// The system's text of a value from the twelve digits that to_chars gives ("d.ddddddddddde+x"):
// trailing zeros go but those before the point, and the scientific form is taken when the
// fixed one would need more than two zeros after the digits or more than one right after the
// point.
std::string ReferenceText(double Value)
{
    // Forty characters are ample: one digit, the point, eleven digits and an exponent of at most
    // five characters such as "e-324". The sign is dropped by fabs and put back further down, so
    // that the digits stand at fixed places.
    char scientific[40];
    // A precision of 11 counts the digits after the point, which makes twelve significant digits
    // in all. to_chars rounds the exact binary value, so a genuine tie goes to the even digit.
    const auto end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(Value),
                                   std::chars_format::scientific, 11);
    const std::string_view text(scientific, static_cast<std::size_t>(end.ptr - scientific));
    // The point is always at index 1 in this form, so the digits are the character before it and
    // the eleven after it. For 1234.5 this gives "123450000000".
    const std::string digits = std::string(1, text[0]) + std::string(text.substr(2, 11));
    std::string_view exponentText = text.substr(text.find('e') + 1);
    // from_chars accepts a minus sign but no plus. Without this step "+03" would not parse and the
    // exponent would silently remain 0.
    if (exponentText[0] == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // p is the number of digits that stand before the decimal point, and zero or less when the
    // value is below 0.1. 1234.5 has exponent 3 and so p = 4; 0.05 has exponent -2 and so p = -1.
    int p = exponent + 1;
    // n is the number of digits kept. The loop below stops at p, so zeros that belong to the
    // integer part survive: 100 has p = 3 and ends with n = 3, digits "100". When p is 12 or more
    // nothing is stripped, which is why 1E20 keeps its eleven zeros.
    int n = 12;
    while (n > p && n > 1 && digits[static_cast<std::size_t>(n - 1)] == '0') --n;
    // 0.00012 has p = -3 and goes scientific, whereas 0.05 with p = -1 does not. At the upper end,
    // n is still 12 for 1E13 and 1E14; their p of 14 and 15 lie on either side of the limit n + 2
    // = 14.
    const bool scientificForm = p < -1 || p > n + 2;
    // Negative zero does not compare below zero, so it gets no minus sign.
    std::string result = Value < 0 ? "-" : "";
    const std::string kept = digits.substr(0, static_cast<std::size_t>(n));
    if (scientificForm) {
        // The mantissa has one digit before the point, hence the exponent p - 1. The point is left
        // out when a single digit remains, as in "1E-3".
        result += kept.substr(0, 1) + (n > 1 ? "." + kept.substr(1) : "") + "E" + std::to_string(p - 1);
    } else if (p <= 0) {
        // No zero is written before the point, and -p zeros follow it: 0.05 with p = -1 gives "."
        // + "0" + "5", and 0.5 with p = 0 gives ".5".
        result += "." + std::string(static_cast<std::size_t>(-p), '0') + kept;
    } else if (p >= n) {
        // The value has no fraction left. Since n is at least 1 and at most p here, the count of
        // added zeros cannot go below zero; 1E13 gets two after its twelve digits.
        result += kept + std::string(static_cast<std::size_t>(p - n), '0');
    } else {
        result +=
            kept.substr(0, static_cast<std::size_t>(p)) + "." + kept.substr(static_cast<std::size_t>(p));
    }
    return result;
}

// Integers are written a pair of digits at a time below a million: the text must be what
// to_chars writes for every value, at each change of the number of digits and beyond.
TEST(SerializerXMLBase, DecimalTextIsWhatToCharsWrites)
{
    // The limits of both 32-bit types are listed by hand because the ranges below do not reach
    // them reliably. The values are held in 64 bits so that one list can serve the signed and the
    // unsigned overload.
    std::vector<std::int64_t> values = {0, std::numeric_limits<std::int32_t>::max(),
                                        std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::uint32_t>::max()};
    // Gives 9, 10, 11, then 99, 100, 101 and so on, the places where the text grows by a digit.
    // The last powers exceed 32 bits, and the range checks in the loop below leave out what an
    // overload cannot take.
    for (std::int64_t p = 1; p <= 10000000000; p *= 10)
        for (const std::int64_t d : {-1, 0, 1}) values.push_back(p + d);
    // Runs past one million, so that values on both sides of the change of method are covered. A
    // step of 7 shares no factor with 10 or 100, so all pairs of final digits come up.
    for (std::int64_t v = 0; v < 1100000; v += 7) values.push_back(v);
    std::uint64_t seed = 5;
    for (int n = 0; n < 20000; ++n) {
        // The multiplication wraps modulo 2^64, which is well defined for unsigned integers. The
        // upper half is taken below because the low bits of such a generator repeat with short
        // periods.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        values.push_back(static_cast<std::int64_t>(seed >> 32));
    }
    for (const std::int64_t v : values) {
        SCOPED_TRACE(v);
        char expected[24];
        char text[24];
        // The unsigned overload is tried for values up to 4294967295, and the signed one further
        // down for those that fit 32 signed bits. A value such as 12 passes through both.
        if (v >= 0 && v <= std::numeric_limits<std::uint32_t>::max()) {
            const auto u = static_cast<std::uint32_t>(v);
            const auto end = std::to_chars(expected, expected + sizeof expected, u);
            // Neither buffer is terminated with a null character, so both views are bounded by
            // what the conversions return. A wrong length fails here just as a wrong digit does.
            ASSERT_EQ(std::string_view(text, XMLPutDecimal(text, u)), std::string_view(expected, end.ptr));
        }
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            // Negating in 64 bits cannot overflow. For the lowest 32-bit value it yields
            // 2147483648, which the next check skips, because the cast to 32 bits would change it.
            for (const std::int64_t w : {v, -v}) {
                if (w < std::numeric_limits<std::int32_t>::min() ||
                    w > std::numeric_limits<std::int32_t>::max())
                    continue;
                const auto i = static_cast<std::int32_t>(w);
                const auto end = std::to_chars(expected, expected + sizeof expected, i);
                ASSERT_EQ(std::string_view(text, XMLPutDecimal(text, i)),
                          std::string_view(expected, end.ptr));
            }
        }
    }
}

// Values of few decimals take a shorter way to their text than the others; every value's text
// must be the twelve-digit rounding that to_chars gives, in the system's form.
TEST(SerializerXMLBase, FloatTextIsTheTwelveDigitRoundingForEveryValue)
{
    // Starts with the smallest subnormal, the smallest normal double and a subnormal just below
    // it. The values around 999999999999.5 lie on both sides of the rounding that adds a
    // thirteenth digit: .4 stays at 999999999999 and .6 becomes 1000000000000.
    std::vector<double> values = {5E-324,
                                  2.2250738585072014E-308,
                                  2.225073858507201E-308,
                                  1E-8,
                                  9.99999999999E-9,
                                  999999999999.4,
                                  999999999999.5,
                                  999999999999.6,
                                  1E12,
                                  0.1,
                                  0.3,
                                  1.0 / 3.0};
    std::uint64_t seed = 99;
    const auto next = [&seed] { return seed = seed * 6364136223846793005u + 1442695040888963407u; };
    for (int k = 0; k <= 12; ++k) {
        for (int n = 0; n < 400; ++n) {
            // The integer stays below 1E14 and so converts to double exactly. With up to fourteen
            // digits it often has more than the twelve that are kept, so both plain decimals and
            // values that need rounding come out of the division.
            const double m = static_cast<double>((next() >> 11) % 100000000000000u);
            const double v = m / std::pow(10.0, k);
            // The neighbouring doubles differ from the decimal by one unit in the last place. They
            // must still give the rounding of their own value, which a shortcut for short decimals
            // could miss near a tie.
            for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1E300), -v})
                values.push_back(w);
        }
    }
    // Exact halves at the thirteenth digit, which go to the even neighbour.
    for (const double v : {123456789012.5, 123456789013.5, 999999999998.5, 3.814697265625E-6,
                           1.9073486328125E-6, 2.44140625E-4 * 3, 0.0001220703125})
        values.push_back(v);
    // Division by a power of two is exact, so these are binary fractions with a finite decimal
    // expansion that ends in 5. Their digits run on well beyond the twelfth as k grows.
    for (int k = 1; k <= 60; ++k)
        for (const double odd : {1.0, 3.0, 7.0, 12345.0, 999999.0}) values.push_back(std::ldexp(odd, -k));
    // Powers of ten and their neighbours, where the number of digits before the point changes.
    for (int j = -9; j <= 13; ++j) {
        // At j = 3 this gives 1000, the double just below it, which has to round up to "1000", and
        // the double just above it. 5 and 9.5 times the power stay within the same number of
        // digits.
        const double p = std::pow(10.0, j);
        for (const double w : {p, std::nextafter(p, 0.0), std::nextafter(p, 1E300), 5 * p, 9.5 * p})
            values.push_back(w);
    }
    // Results of arithmetic, a little beside the decimals they stand for.
    for (int i = 1; i < 400; ++i) {
        // Near i = 100 the subtraction nearly or wholly cancels. A result of zero is passed over
        // in the checking loop.
        values.push_back(i * 0.001 - 0.1);
        values.push_back(0.1 * i + 0.2);
        values.push_back(i / 7.0);
    }
    // Thousandths of every size, the coordinates' own.
    for (std::int64_t i = 1; i < 3000; ++i)
        for (const std::int64_t scale : {1, 10, 100, 1000, 1000000, 1000000000})
            values.push_back(static_cast<double>(i * scale) / 1000);
    // Thousandths a little beside themselves, closer and farther than where their twelve digits
    // stop being theirs.
    for (std::int64_t i = 1; i < 400; ++i)
        for (const std::int64_t scale : {1, 37, 1000, 999999, 123456789})
            for (const double r :
                 {1E-15, -1E-15, 2.4E-13, -2.4E-13, 2.6E-13, -2.6E-13, 4.9E-13, -5.1E-13, 3E-12})
                values.push_back(static_cast<double>(i * scale) / 1000 * (1 + r));
    // Any bits between 1E-9 and 1E13.
    const std::uint64_t low = std::bit_cast<std::uint64_t>(1E-9);
    // The bit patterns of positive doubles, taken as integers, are ordered like the doubles
    // themselves. Any pattern from low up to, but not including, high is thus a finite value in
    // that range, and the draw spreads over the magnitudes instead of crowding near 1E13.
    const std::uint64_t high = std::bit_cast<std::uint64_t>(1E13);
    for (int n = 0; n < 20000; ++n) values.push_back(std::bit_cast<double>(low + next() % (high - low)));
    for (const double v : values) {
        // Zero has to be left out because the list may hold -0.0 from the negated values. to_chars
        // keeps its sign, while the text of negative zero is "0", so the comparison of bits would
        // fail. The FloatText table covers both zeros.
        if (v == 0) continue;
        SCOPED_TRACE(v);
        char reference[40];
        const auto end =
            std::to_chars(reference, reference + sizeof reference, v, std::chars_format::scientific, 11);
        // Two different twelve-digit numbers never read back as one double.
        double expected = 0;
        // Reads the reference digits back to get the double that the text under test must also
        // read as. It is usually not v itself: 1/3 cut to twelve digits is another double.
        std::from_chars(reference, end.ptr, expected);
        const std::string text = XMLFloatToText(v);
        double read = 0;
        ASSERT_TRUE(TryStrToFloat(text, read, '.')) << text;
        // The two checks complement each other. The bits prove that the digits and the exponent
        // are right without regard to form; the comparison with ReferenceText then proves the
        // form, such as where zeros are dropped.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected)) << text;
        EXPECT_EQ(text, ReferenceText(v));
    }
}

TEST(SerializerXMLBase, AddFieldNormalisesOrRejectsTheDefault)
{
    // An unassigned default becomes the type's zero value, except for texts, where it stays
    // unassigned. Conversion is allowed when nothing is lost, so 2.0 suits an integer field and
    // 1.5 does not. Defaults are stricter than field texts: "1,5" and "yes" are refused here,
    // though ReadField takes both from a document.
    const struct {
        TXMLFieldType Type;
        TXMLValue Default;
        TXMLValue Normalised;
        const char* TypeWord;  // non-null: rejected with this word
    } cases[] = {
        {xftInteger, {}, std::int32_t(0), nullptr},
        {xftInteger, std::string(""), std::int32_t(0), nullptr},
        {xftInteger, std::string("12"), std::int32_t(12), nullptr},
        {xftInteger, std::string("-3"), std::int32_t(-3), nullptr},
        {xftInteger, 2.0, std::int32_t(2), nullptr},
        {xftInteger, std::string("1.5"), {}, "numeric"},
        {xftInteger, std::string("$1F"), {}, "numeric"},
        {xftInteger, 1.5, {}, "numeric"},
        {xftFloat, {}, std::int32_t(0), nullptr},  // an empty float default is the integer 0
        {xftFloat, std::string("2.5"), 2.5, nullptr},
        {xftFloat, std::string("1E3"), 1000.0, nullptr},
        {xftFloat, std::int32_t(4), 4.0, nullptr},
        {xftFloat, std::string("1,5"), {}, "float"},
        {xftFloat, std::string("abc"), {}, "float"},
        {xftFloat, std::numeric_limits<double>::infinity(), {}, "float"},
        {xftBoolean, {}, false, nullptr},
        {xftBoolean, std::string("TRUE"), true, nullptr},
        {xftBoolean, std::string("false"), false, nullptr},
        {xftBoolean, std::string("1"), true, nullptr},
        {xftBoolean, std::string("0"), false, nullptr},
        {xftBoolean, true, true, nullptr},
        {xftBoolean, std::string("maybe"), {}, "boolean"},
        {xftBoolean, std::string("yes"), {}, "boolean"},
        {xftString, {}, {}, nullptr},
        {xftString, std::string("abc"), std::string("abc"), nullptr},
        {xftNodeText, std::string("any"), std::string("any"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << int(c.Type) << " default " << XMLValueText(c.Normalised));
        TXMLSerializerField field;
        if (c.TypeWord) {
            // The rejection must come from AddField itself and name the field and the type word.
            // Integers are reported as "numeric", not as "integer".
            EXPECT_EQ(MessageOf<EDSerializerXMLBase>([&] {
                          TDSerializerXMLBase::AddField(field, "Count", c.Type, xskAttribute, false,
                                                        c.Default);
                      }),
                      std::string("Default value for XML field \"Count\" is not valid. XMLFieldtype = \"") +
                          c.TypeWord + "\"");
            // A rejected row has no normalised default, so the checks of the filled descriptor do
            // not apply to it.
            continue;
        }
        TDSerializerXMLBase::AddField(field, "Count", c.Type, xskAttribute, true, c.Default);
        EXPECT_EQ(field.Name, "Count");
        EXPECT_EQ(field.FieldType, c.Type);
        EXPECT_EQ(field.StorageKind, xskAttribute);
        EXPECT_TRUE(field.Required);
        // Equality of the variants covers the kind as well as the value, so an integer 4 left
        // unconverted for a float field would not match 4.0.
        EXPECT_EQ(field.Default, c.Normalised);
    }

    // Literals keep their kind: a text literal is never taken as a boolean, 0 never as a null text.
    TXMLSerializerField field;
    TDSerializerXMLBase::AddField(field, "OCRValue", xftFloat, xskAttribute, false, "1.0");
    EXPECT_EQ(field.Default, TXMLValue(1.0));
    TDSerializerXMLBase::AddField(field, "Label", xftString, xskAttribute, false, "x");
    EXPECT_EQ(field.Default, TXMLValue(std::string("x")));
    TDSerializerXMLBase::AddField(field, "Count", xftInteger, xskAttribute, false, 0);
    EXPECT_EQ(field.Default, TXMLValue(std::int32_t(0)));
    // An integer 1 is accepted for a boolean field and stored as true, just as the text "1" is in
    // the table.
    TDSerializerXMLBase::AddField(field, "Flag", xftBoolean, xskAttribute, false, 1);
    EXPECT_EQ(field.Default, TXMLValue(true));
}

TEST(SerializerXMLBase, WriteField)
{
    // Values must match the field's type more closely than defaults do: 2.0 for an integer field
    // raises, although AddField would take it as a default. The one widening shown is an integer
    // for a float field. Booleans are spelled "true" in attributes but "True" in elements. An
    // empty optional value leaves no trace, whereas an empty required one raises; the integer 0
    // counts as a value and is written.
    const struct {
        const char* Name;
        TXMLSerializerField Field;
        TXMLValue Value;
        // Has two meanings, chosen by Raises. Node text is the exception to the check for control
        // characters and UTF-8: it is written as Base64, so the bytes 01 E9 become "Aek=".
        const char* Element;  // the printed element "tns2:Survey", or the error message
        bool Raises;
    } cases[] = {
        {"optional empty text", Field("Remark", xftString, xskAttribute), std::string(), "<tns2:Survey/>",
         false},
        {"optional empty element", Field("Remark", xftString, xskChildElement), TXMLValue(), "<tns2:Survey/>",
         false},
        {"required empty text", Field("Remark", xftString, xskAttribute, true), std::string(),
         "Field Remark is required  for node tns2:Survey.", true},
        {"required unassigned", Field("Count", xftInteger, xskChildElement, true), TXMLValue(),
         "Field Count is required  for node tns2:Survey.", true},
        {"text attribute", Field("Remark", xftString, xskAttribute, true), std::string("a b"),
         "<tns2:Survey Remark=\"a b\"/>", false},
        {"text element", Field("Remark", xftString, xskChildElement), std::string("a & b"),
         "<tns2:Survey>\r\n  <Remark>a &amp; b</Remark>\r\n</tns2:Survey>", false},
        {"integer attribute", Field("Count", xftInteger, xskAttribute), std::int32_t(-12),
         "<tns2:Survey Count=\"-12\"/>", false},
        {"integer zero is written", Field("Count", xftInteger, xskChildElement, true), std::int32_t(0),
         "<tns2:Survey>\r\n  <Count>0</Count>\r\n</tns2:Survey>", false},
        {"boolean attribute", Field("Active", xftBoolean, xskAttribute), true,
         "<tns2:Survey Active=\"true\"/>", false},
        {"boolean attribute false", Field("Active", xftBoolean, xskAttribute), false,
         "<tns2:Survey Active=\"false\"/>", false},
        {"boolean element", Field("Active", xftBoolean, xskChildElement), true,
         "<tns2:Survey>\r\n  <Active>True</Active>\r\n</tns2:Survey>", false},
        {"boolean element false", Field("Active", xftBoolean, xskChildElement), false,
         "<tns2:Survey>\r\n  <Active>False</Active>\r\n</tns2:Survey>", false},
        {"float attribute", Field("Scale", xftFloat, xskAttribute), 0.5, "<tns2:Survey Scale=\".5\"/>",
         false},
        {"float element", Field("Scale", xftFloat, xskChildElement), 1E20,
         "<tns2:Survey>\r\n  <Scale>1.00000000000E20</Scale>\r\n</tns2:Survey>", false},
        {"float from an integer", Field("Scale", xftFloat, xskAttribute), std::int32_t(3),
         "<tns2:Survey Scale=\"3\"/>", false},
        {"infinite float", Field("Scale", xftFloat, xskAttribute, true),
         std::numeric_limits<double>::infinity(),
         "Value of field Scale for node tns2:Survey is not a finite number.", true},
        {"not a number", Field("Scale", xftFloat, xskChildElement), std::numeric_limits<double>::quiet_NaN(),
         "Value of field Scale for node tns2:Survey is not a finite number.", true},
        {"node text element", Field("Blob", xftNodeText, xskChildElement), std::string("hello"),
         "<tns2:Survey>\r\n  <Blob>aGVsbG8=</Blob>\r\n</tns2:Survey>", false},
        {"node text attribute writes nothing", Field("Blob", xftNodeText, xskAttribute), std::string("hello"),
         "<tns2:Survey/>", false},
        {"control character in an attribute", Field("Remark", xftString, xskAttribute),
         std::string("Clay\x01"),
         "Value of field Remark for node tns2:Survey holds a control character or bytes that are not UTF-8.",
         true},
        {"Latin-1 in an element", Field("Remark", xftString, xskChildElement), std::string("Kl\xE9i"),
         "Value of field Remark for node tns2:Survey holds a control character or bytes that are not UTF-8.",
         true},
        {"node text takes any bytes", Field("Blob", xftNodeText, xskChildElement), std::string("\x01\xE9"),
         "<tns2:Survey>\r\n  <Blob>Aek=</Blob>\r\n</tns2:Survey>", false},
        {"double for an integer", Field("Count", xftInteger, xskAttribute), 2.0,
         "Invalid value type for XML field \"Count\"", true},
        {"boolean for an integer", Field("Count", xftInteger, xskAttribute), true,
         "Invalid value type for XML field \"Count\"", true},
        {"integer for a text", Field("Remark", xftString, xskAttribute), std::int32_t(1),
         "Invalid value type for XML field \"Remark\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh document for each row keeps an element or attribute written by one case from
        // being reused by the next.
        TXmlDocument document;
        TXmlNode node = document.CreateRoot("tns2:Survey");
        TPlainSerializer serializer;
        try {
            serializer.WriteField(node, c.Field, c.Value);
            // Reached when WriteField returned normally, so a row that should raise but does not
            // fails here.
            EXPECT_FALSE(c.Raises);
            EXPECT_EQ(document.Print(),
                      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + c.Element);
        } catch (const Exception& e) {
            // Catching the general Exception means that the rows fix the message and not the
            // exception's class. For an unexpected exception the message is shown in the failure.
            EXPECT_TRUE(c.Raises) << e.Message();
            // The comparison is exact, including the two blanks after "required" in the message
            // for writing. The message for reading, checked in the ReadField test, has one.
            EXPECT_EQ(e.Message(), c.Element);
        }
    }
}

TEST(SerializerXMLBase, WriteFieldReusesElementsAndReplacesAttributesInPlace)
{
    TXmlDocument document;
    TXmlNode node = document.CreateRoot("Survey");
    TPlainSerializer s;
    // Two attributes are needed to show the order: if a second write removed A and appended it
    // again, it would print after B.
    const TXMLSerializerField a = Field("A", xftString, xskAttribute);
    const TXMLSerializerField b = Field("B", xftInteger, xskAttribute);
    const TXMLSerializerField e = Field("E", xftFloat, xskChildElement);
    const TXMLSerializerField blob = Field("Blob", xftNodeText, xskChildElement);
    // The values are passed as a literal, an int, a double, a string and a string_view, so the
    // conversions to a field value that callers depend on are exercised as well.
    s.WriteField(node, a, "first");
    s.WriteField(node, b, 1);
    s.WriteField(node, e, 1.5);
    s.WriteField(node, blob, std::string("x"));
    s.WriteField(node, a, std::string_view("second"));
    // An ordinary child element is found again and its text replaced, so the output holds a single
    // E with 2.5.
    s.WriteField(node, e, 2.5);
    s.WriteField(node, blob, std::string("y"));  // node text always adds an element
    EXPECT_EQ(document.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<Survey A=\"second\" B=\"1\">\r\n"
              "  <E>2.5</E>\r\n"
              "  <Blob>eA==</Blob>\r\n"
              "  <Blob>eQ==</Blob>\r\n"
              "</Survey>");
}

TEST(SerializerXMLBase, NodeTextIsWrappedAtSeventySixCharactersWithTheElementsIndentation)
{
    // Base64 turns three bytes into four characters, and "aaa" into "YWFh". Nineteen such groups
    // are 57 bytes and 76 characters.
    std::string line;  // 57 bytes "aaa..." are 76 Base64 characters: one full line
    for (int i = 0; i < 19; ++i) line += "YWFh";
    // 57 bytes fill a line exactly and must not be followed by an empty one. 60 bytes leave one
    // group for a second line, and 117 = 2 * 57 + 3 leave one for a third. A break is CRLF plus
    // four blanks, the indentation of the Blob element two levels down.
    const struct {
        std::size_t Bytes;
        std::string Element;
    } cases[] = {
        {57, "    <Blob>" + line + "</Blob>\r\n"},
        {60, "    <Blob>" + line + "\r\n    YWFh</Blob>\r\n"},
        {117, "    <Blob>" + line + "\r\n    " + line + "\r\n    YWFh</Blob>\r\n"},
    };
    const TXMLSerializerField blob = Field("Blob", xftNodeText, xskChildElement, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        const std::string bytes(c.Bytes, 'a');
        TXmlDocument document;
        // The element is placed below the root so that its indentation is not the one of a direct
        // child. A fixed indentation in the wrapping would then show.
        TXmlNode part = document.CreateRoot("R").AppendChild("tns:Part");
        TPlainSerializer s;
        s.WriteField(part, blob, bytes);
        const std::string printed = document.Print();
        EXPECT_EQ(printed,
                  std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <tns:Part>\r\n") +
                      c.Element + "  </tns:Part>\r\n</R>");

        TXmlDocument read;
        std::string error;
        ASSERT_TRUE(read.Parse(printed, error)) << error;
        std::string back;
        // The breaks and blanks put in while writing are now part of the element's text, so
        // reading has to pass over them to get the same bytes back.
        s.ReadField(read.Root().FindChild("tns:Part"), blob, back);
        EXPECT_EQ(back, bytes);
    }
}

TEST(SerializerXMLBase, ReadField)
{
    // Text that does not suit the type gives the default without raising, and Required makes no
    // difference for numbers and booleans. "1,234.5" falls back to 7.5 because its first comma is
    // taken as the decimal point, which leaves two points. 2147483648 is one more than a 32-bit
    // integer holds. Of several elements with the same name the first counts, and node text stored
    // as an attribute is not read at all.
    const struct {
        const char* Name;
        TXMLFieldType Type;
        TXMLStorageKind Storage;
        const char* Document;  // the node read is the root
        bool Required;
        TXMLValue Default;
        TXMLValue Expected;
        const char* Message;  // non-null: raises this
    } cases[] = {
        // Booleans: attributes take 1/0 as well, element text only letters.
        {"attribute yes", xftBoolean, xskAttribute, "<N Field=\"yes\"/>", true, {}, true, nullptr},
        {"attribute True", xftBoolean, xskAttribute, "<N Field=\"True\"/>", false, {}, true, nullptr},
        {"attribute 1", xftBoolean, xskAttribute, "<N Field=\"1\"/>", false, {}, true, nullptr},
        {"attribute 0", xftBoolean, xskAttribute, "<N Field=\"0\"/>", false, std::string("true"), false,
         nullptr},
        {"attribute no", xftBoolean, xskAttribute, "<N Field=\"no\"/>", false, std::string("true"), false,
         nullptr},
        {"attribute maybe", xftBoolean, xskAttribute, "<N Field=\"maybe\"/>", false, std::string("true"),
         true, nullptr},
        {"attribute empty", xftBoolean, xskAttribute, "<N Field=\"\"/>", false, std::string("true"), true,
         nullptr},
        {"attribute missing, required", xftBoolean, xskAttribute, "<N/>", true, {}, false, nullptr},
        {"element No", xftBoolean, xskChildElement, "<N><Field>No</Field></N>", false, std::string("true"),
         false, nullptr},
        {"element yes", xftBoolean, xskChildElement, "<N><Field>yes</Field></N>", false, {}, true, nullptr},
        {"element 1", xftBoolean, xskChildElement, "<N><Field>1</Field></N>", false, {}, false, nullptr},
        {"element 0", xftBoolean, xskChildElement, "<N><Field>0</Field></N>", false, std::string("true"),
         true, nullptr},
        {"element empty", xftBoolean, xskChildElement, "<N><Field/></N>", false, std::string("true"), true,
         nullptr},
        // Floats: ',' as separator, exponent, blanks; junk gives the default.
        {"float 1,5", xftFloat, xskAttribute, "<N Field=\"1,5\"/>", false, {}, 1.5, nullptr},
        {"float 1.5e3", xftFloat, xskAttribute, "<N Field=\"1.5e3\"/>", false, {}, 1500.0, nullptr},
        {"float blanks", xftFloat, xskAttribute, "<N Field=\" 2.5 \"/>", false, {}, 2.5, nullptr},
        {"float plus", xftFloat, xskChildElement, "<N><Field>+4E-1</Field></N>", false, {}, 0.4, nullptr},
        {"float word", xftFloat, xskAttribute, "<N Field=\"abc\"/>", false, std::string("7.5"), 7.5, nullptr},
        {"float thousands", xftFloat, xskAttribute, "<N Field=\"1,234.5\"/>", false, std::string("7.5"), 7.5,
         nullptr},
        {"float inf", xftFloat, xskAttribute, "<N Field=\"inf\"/>", false, std::string("7.5"), 7.5, nullptr},
        {"float hex", xftFloat, xskAttribute, "<N Field=\"0x10\"/>", false, std::string("7.5"), 7.5, nullptr},
        {"float missing", xftFloat, xskAttribute, "<N/>", true, {}, 0.0, nullptr},
        {"float word, empty default",
         xftFloat,
         xskAttribute,
         "<N Field=\"x\"/>",
         true,
         {},
         std::int32_t(0),
         nullptr},
        {"float missing with default", xftFloat, xskAttribute, "<N/>", true, std::string("1.0"), 1.0,
         nullptr},
        // Integers: decimal with an optional sign only.
        {"integer 12", xftInteger, xskAttribute, "<N Field=\"12\"/>", false, {}, std::int32_t(12), nullptr},
        {"integer -7",
         xftInteger,
         xskChildElement,
         "<N><Field>-7</Field></N>",
         false,
         {},
         std::int32_t(-7),
         nullptr},
        {"integer 1.0", xftInteger, xskAttribute, "<N Field=\"1.0\"/>", false, std::string("5"),
         std::int32_t(5), nullptr},
        {"integer $1F", xftInteger, xskAttribute, "<N Field=\"$1F\"/>", false, std::string("5"),
         std::int32_t(5), nullptr},
        {"integer 0x1F", xftInteger, xskAttribute, "<N Field=\"0x1F\"/>", false, std::string("5"),
         std::int32_t(5), nullptr},
        {"integer too big", xftInteger, xskAttribute, "<N Field=\"2147483648\"/>", false, std::string("5"),
         std::int32_t(5), nullptr},
        {"integer missing, required", xftInteger, xskAttribute, "<N/>", true, {}, std::int32_t(0), nullptr},
        // Texts: only a text without default can be absent.
        {"text missing, required",
         xftString,
         xskAttribute,
         "<tns:N/>",
         true,
         {},
         {},
         "Field Field is required for node tns:N."},
        {"text empty, required",
         xftString,
         xskAttribute,
         "<tns:N Field=\"\"/>",
         true,
         {},
         {},
         "Field Field is required for node tns:N."},
        {"text element empty, required",
         xftString,
         xskChildElement,
         "<tns:N><Field/></tns:N>",
         true,
         {},
         {},
         "Field Field is required for node tns:N."},
        {"text missing, default", xftString, xskAttribute, "<N/>", true, std::string("abc"),
         std::string("abc"), nullptr},
        {"text empty, default", xftString, xskAttribute, "<N Field=\"\"/>", true, std::string("abc"),
         std::string("abc"), nullptr},
        {"text missing, optional", xftString, xskAttribute, "<N/>", false, {}, {}, nullptr},
        {"text attribute",
         xftString,
         xskAttribute,
         "<N Field=\" a &amp; b \"/>",
         true,
         {},
         std::string(" a & b "),
         nullptr},
        {"text element",
         xftString,
         xskChildElement,
         "<N><Field>x</Field><Field>y</Field></N>",
         true,
         {},
         std::string("x"),
         nullptr},
        // Names in any case.
        {"mixed-case attribute", xftFloat, xskAttribute, "<N field=\"3\"/>", false, {}, 3.0, nullptr},
        {"mixed-case element",
         xftString,
         xskChildElement,
         "<N><FIELD>hi</FIELD></N>",
         true,
         {},
         std::string("hi"),
         nullptr},
        // Node text.
        {"node text",
         xftNodeText,
         xskChildElement,
         "<N><Field>aGVs\nbG8=</Field></N>",
         false,
         {},
         std::string("hello"),
         nullptr},
        {"node text missing", xftNodeText, xskChildElement, "<N/>", false, std::string("d"), std::string("d"),
         nullptr},
        {"node text attribute", xftNodeText, xskAttribute, "<N Field=\"aGVsbG8=\"/>", false, std::string("d"),
         std::string("d"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument document;
        std::string error;
        ASSERT_TRUE(document.Parse(c.Document, error)) << error;
        TXMLSerializerField field;
        // The default goes through AddField, so a row's std::string("7.5") is already the double
        // 7.5 when the field is read.
        TDSerializerXMLBase::AddField(field, "Field", c.Type, c.Storage, c.Required, c.Default);
        TPlainSerializer serializer;
        // A value that no row expects, so that a read which leaves its output untouched is
        // noticed, above all where the expected result is an unassigned value.
        TXMLValue value = std::string("before");
        try {
            serializer.ReadField(document.Root(), field, value);
            EXPECT_EQ(c.Message, nullptr);
            // Two doubles may differ by a few units in the last place. All other pairs are
            // compared as variants, kind included. That tells apart two rows with an empty float
            // default: a missing attribute gives the double 0.0, while junk gives the stored
            // default, the integer 0.
            if (std::holds_alternative<double>(c.Expected) && std::holds_alternative<double>(value)) {
                EXPECT_DOUBLE_EQ(std::get<double>(value), std::get<double>(c.Expected));
            } else {
                EXPECT_EQ(value, c.Expected);
            }
        } catch (const EDSerializerXMLBase& e) {
            // Has to stop the test at an unexpected exception, because the next line would
            // otherwise compare a string with a null pointer.
            ASSERT_NE(c.Message, nullptr) << e.Message();
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

// Each field's source is where its own name stands, for every count of fields, and stays so
// in a lookup moved elsewhere; a lookup of no fields finds nothing.
TEST(SerializerXMLBase, ALookupFindsEachFieldUnderItsOwnName)
{
    // Both storage kinds alternate and the names have one, two and many characters, so a lookup
    // that depends on name length or mixes up attributes and elements would return a wrong source.
    const TXMLSerializerField all[] = {
        Field("A", xftString, xskAttribute),      Field("B", xftString, xskChildElement),
        Field("Cc", xftString, xskAttribute),     Field("D", xftString, xskChildElement),
        Field("Absent", xftString, xskAttribute), Field("LongerThanAShortName", xftString, xskAttribute),
    };
    TXmlDocument document;
    std::string error;
    // The order in the document differs from the order of the fields, so results handed out in
    // document order would land at wrong indices.
    ASSERT_TRUE(document.Parse(R"(<N Cc="3" LongerThanAShortName="6" A="1"><D>4</D><B>2</B></N>)", error));
    const TXmlNode root = document.Root();
    const char* const expected[] = {"1", "2", "3", "4", "", "6"};
    // The count runs from no fields to all six. With smaller counts the document holds names that
    // the lookup was not given, and these must not disturb the rest.
    for (std::size_t count = 0; count <= std::size(all); ++count) {
        SCOPED_TRACE(count);
        TXMLFieldLookup made(std::span<const TXMLSerializerField>(all, count));
        // The lookup is used after a move, which would break if it kept references into its former
        // self.
        const TXMLFieldLookup lookup(std::move(made));
        const std::span<const TXMLFieldSource> sources = lookup.Find(root);
        ASSERT_EQ(sources.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(all[i].Name);
            const TXMLFieldSource& source = sources[i];
            if (all[i].StorageKind == xskAttribute) {
                EXPECT_EQ(source.AttributeValue, expected[i]);
                // An empty expected text stands for the absent field: its value is empty and its
                // attribute handle null, while a field that was found must have a handle.
                EXPECT_EQ(source.Attribute.IsNull(), *expected[i] == '\0');
            } else {
                // These two must hold before the text is asked for, since a child field delivers a
                // node and not a ready value.
                ASSERT_TRUE(source.ChildSearched);
                ASSERT_TRUE(source.Child);
                EXPECT_EQ(source.Child.Text(), expected[i]);
            }
        }
    }
}

// A float field reads its text as the general reading does after the first ',' became '.',
// with or without a lookup of the element's fields beforehand; a text that does not read
// gives the default.
// Digits are taken eight and four at a time: runs of every length, bytes beside the digits inside a run
// and more than nineteen digits are among the texts.
TEST(SerializerXMLBase, FloatFieldsReadTheirTextLikeTheGeneralReading)
{
    // 7.25 is the value of none of the texts, so a result of 7.25 can come from the default alone.
    const TXMLSerializerField field = Field("Field", xftFloat, xskAttribute, false, 7.25);
    const TXMLSerializerField* const fields[] = {&field};
    const TXMLFieldLookup lookup(fields);
    TPlainSerializer serializer;
    // The texts include limits of exact arithmetic: 9007199254740993 is 2^53 + 1, which no double
    // holds and which must therefore be rounded, and 18446744073709551616 is 2^64, one more than
    // an unsigned 64-bit integer can collect.
    const std::vector<const char*> texts[] = {
        {"1,5", "-,5", "5.", ".5", "-0", "00012.50", " 1", "1,5,5", "9007199254740993",
         "0.1234567890123456789012345", "1.5.", "-", ",", "1e3", "+2", "12,375", "1.5,",
         "99999999999999999999", "-12.375"},
        {"12345678", "123456789", ".104275286757", "-98765432.12345678", "12345678,87654321",
         "1234567:", "1234567/8", "12/45678", "1234567a8", "9007199254740992.5", "1234567890123456789",
         "12345678901234567890", "0.00000000000000000000001", "18446744073709551616"},
        // After the runs of eight, one run of four: texts of every tail length and a byte
        // beside the digits in every place of it.
        {"1234", ".1234", ".12345", "-.123456789012", ".12345678901", ".1234567890123", ".12a4", ".1:34",
         ".123/", "1.1234123", "1.000000000001", "123456789012.1234567", "1234.123456789012345678",
         "12345678901234567.12", ".9999", "-0.000012345", "1.1234,5"}};
    for (const std::vector<const char*>& group : texts)
        for (const char* text : group) {
            SCOPED_TRACE(text);
            TXmlDocument document;
            std::string error;
            ASSERT_TRUE(document.Parse(std::string("<N Field=\"") + text + "\"/>", error));
            std::string general = text;
            // Just the first comma is replaced. "1,5" becomes "1.5", while "1,5,5" becomes
            // "1.5,5", which does not read and so yields the default.
            if (const std::size_t comma = general.find(','); comma != std::string::npos) general[comma] = '.';
            // Starts as the field's default, and the test counts on TryStrToFloat leaving it alone
            // when the text does not read. The result of the call is therefore not needed.
            double expected = 7.25;
            TryStrToFloat(general, expected, '.');
            double direct = 0;
            serializer.ReadField(document.Root(), field, direct);
            double looked = 0;
            // The source found beforehand is passed along as the last argument. It belongs to this
            // document's root, so the lookup is run anew for each text.
            serializer.ReadField(document.Root(), field, looked, &lookup.Find(document.Root())[0]);
            // Comparing bits also catches a lost sign of zero, as in "-0", which an ordinary
            // comparison of doubles would accept.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(direct), std::bit_cast<std::uint64_t>(expected));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(looked), std::bit_cast<std::uint64_t>(expected));
        }
}

// Texts drawn from the bytes a number is made of, in every length up to 24, read as the
// general reading reads them after the first ',' became '.': the runs of digits taken a word
// at a time must neither lose nor take a byte.
TEST(SerializerXMLBase, DrawnNumberTextsReadLikeTheGeneralReading)
{
    // The digits take up most of the string, so even a byte drawn from it is more often a digit
    // than not. The other characters are signs, separators, exponent letters, a blank and bytes
    // that make a number invalid.
    constexpr std::string_view Bytes = "0123456789012345678901234567890123456789.,-+eE 9a/:";
    // Must not be zero: the shifts and exclusive-ors below would then yield zero forever.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state](std::size_t Below) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::size_t>(state % Below);
    };
    std::size_t fast = 0;
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 24, so the empty text is drawn too. A minus sign put in front
        // further down can make it 25.
        const std::size_t length = next(25);
        std::string text;
        // Mostly digits, now and then another byte, so that plain decimals of every shape come.
        for (std::size_t i = 0; i < length; ++i)
            text += next(8) == 0 ? Bytes[next(Bytes.size())] : static_cast<char>('0' + next(10));
        // The check for emptiness is needed because next(0) would divide by zero. The separator
        // replaces a character at a random place, which gives fractions without lengthening the
        // text.
        if (next(3) == 0 && !text.empty()) text[next(text.size())] = next(2) ? '.' : ',';
        if (next(4) == 0) text.insert(0, "-");
        std::string general = text;
        if (const std::size_t comma = general.find(','); comma != std::string::npos) general[comma] = '.';
        double expected = -1;
        const bool valid = TryStrToFloat(general, expected, '.');
        double read = -1;
        // Both ways must agree on whether the text is a number at all, before any value is
        // compared.
        ASSERT_EQ(XMLReadFloatText(text, read), valid) << text;
        // What an unsuccessful reading leaves in its output is not part of this comparison.
        if (!valid) continue;
        // Counts the texts that read as numbers. Without the lower bound at the end, a change to
        // the draw that made nearly all texts invalid would let the test pass while comparing
        // hardly any values.
        ++fast;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected)) << text;
    }
    // The draw holds numbers enough to mean something.
    EXPECT_GT(fast, 5000u);
}

TEST(SerializerXMLBase, AMissingFloatTakesItsDefaultExactly)
{
    // Twelve digits of 1/3 are not 1/3: a missing value must not pass through its text.
    const double third = 1.0 / 3.0;
    // An empty attribute counts as missing. The last row has an attribute of the right name while
    // the field is stored as a child element, so it must be missed as well.
    const struct {
        TXMLStorageKind Storage;
        const char* Document;
    } cases[] = {
        {xskAttribute, "<N/>"},
        {xskAttribute, "<N Field=\"\"/>"},
        {xskChildElement, "<N/>"},
        {xskChildElement, "<N Field=\"2\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Document);
        TXmlDocument document;
        std::string error;
        ASSERT_TRUE(document.Parse(c.Document, error)) << error;
        // The field is required, yet a missing number raises nothing and takes the default.
        const TXMLSerializerField field = Field("Field", xftFloat, c.Storage, true, third);
        TPlainSerializer s;
        double value = 0;
        s.ReadField(document.Root(), field, value);
        EXPECT_EQ(value, third);
        TXMLValue raw;
        // The typed reading and the one into a general value are checked separately, as both have
        // to hand over the stored double unrounded.
        s.ReadField(document.Root(), field, raw);
        EXPECT_EQ(raw, TXMLValue(third));
    }
}

TEST(SerializerXMLBase, TypedReadsConvertOrRefuse)
{
    TXmlDocument document;
    std::string error;
    // F deliberately holds no number, so that reading it falls back on the field's normalised
    // default.
    ASSERT_TRUE(document.Parse("<N I=\"4\" F=\"x\" B=\"Y\" S=\"s\"/>", error));
    TPlainSerializer s;
    const TXmlNode node = document.Root();

    double f = -1;
    s.ReadField(node, Field("F", xftFloat, xskAttribute), f);  // the integer 0 default reads as 0.0
    EXPECT_DOUBLE_EQ(f, 0.0);
    // An integer field may be read into a double, which can represent all 32-bit integers exactly.
    s.ReadField(node, Field("I", xftInteger, xskAttribute), f);
    EXPECT_DOUBLE_EQ(f, 4.0);
    std::int32_t i = 0;
    s.ReadField(node, Field("I", xftInteger, xskAttribute), i);
    EXPECT_EQ(i, 4);
    bool b = false;
    s.ReadField(node, Field("B", xftBoolean, xskAttribute), b);
    EXPECT_TRUE(b);
    std::string text = "old";
    // A missing optional text empties the variable, so the former "old" must not survive.
    s.ReadField(node, Field("Missing", xftString, xskAttribute), text);
    EXPECT_EQ(text, "");
    s.ReadField(node, Field("S", xftString, xskAttribute), text);
    EXPECT_EQ(text, "s");

    // Nothing is converted to or from text, and nothing is narrowed. F is refused for an integer
    // variable even though its value here falls back on the integer 0, so the refusal does not
    // depend on what the document happens to hold.
    EXPECT_THROW(s.ReadField(node, Field("I", xftInteger, xskAttribute), text), EInvalidCast);
    EXPECT_THROW(s.ReadField(node, Field("F", xftFloat, xskAttribute), i), EInvalidCast);
    EXPECT_THROW(s.ReadField(node, Field("S", xftString, xskAttribute), b), EInvalidCast);
    EXPECT_THROW(s.ReadField(node, Field("B", xftBoolean, xskAttribute), f), EInvalidCast);
}

// The numbers have at most twelve significant digits, so their text loses nothing and they can be
// compared exactly. The lowest integer is written as a difference because 2147483648 alone does
// not fit an int.
TEST(SerializerXMLBase, FieldTextsRoundTrip)
{
    // What WriteField writes, ReadField reads back: every kind in both storages.
    const TXMLValue values[] = {std::string("a\r\nb\t\"c\" <&>"),
                                std::int32_t(-2147483647 - 1),
                                true,
                                false,
                                0.1,
                                -1.5E-7,
                                123456.789};
    for (const TXMLStorageKind storage : {xskAttribute, xskChildElement}) {
        for (const TXMLValue& v : values) {
            SCOPED_TRACE(XMLValueText(v));
            // The field type is derived from the kind of value held, so a further value in the
            // list needs no type of its own. Whatever is not a text, an integer or a boolean
            // counts as a float.
            const TXMLFieldType type = std::holds_alternative<std::string>(v)    ? xftString
                                       : std::holds_alternative<std::int32_t>(v) ? xftInteger
                                       : std::holds_alternative<bool>(v)         ? xftBoolean
                                                                                 : xftFloat;
            if (type == xftString && storage == xskChildElement) continue;  // line breaks in text become LF
            TXMLSerializerField field = Field("V", type, storage, true);
            TXmlDocument written;
            TPlainSerializer s;
            s.WriteField(written.CreateRoot("R"), field, v);
            TXmlDocument read;
            std::string error;
            // The printed document is parsed anew, so escaping is part of the round trip: the
            // quotes, angle brackets, ampersand, tab and line break of the text must come back
            // from the attribute.
            ASSERT_TRUE(read.Parse(written.Print(), error));
            TXMLValue back;
            s.ReadField(read.Root(), field, back);
            EXPECT_EQ(back, v);
        }
    }
}

TEST(SerializerXMLBase, HasContent)
{
    // Content means an attribute, even an empty one, or a child element; text alone does not
    // count. The element may lie at any depth, and its name matches in any case, but the prefix
    // has to be the one asked for: "tns1:" is not "tns:".
    const struct {
        const char* Document;
        bool Expected;
    } cases[] = {
        {"<Doc/>", false},
        {"<Doc><tns:Part/></Doc>", false},
        {"<Doc><tns:Part>text only</tns:Part></Doc>", false},
        {"<Doc><tns:Part a=\"\"/></Doc>", true},
        {"<Doc><tns:Part><x/></tns:Part></Doc>", true},
        {"<Doc><a><b><tns:Part a=\"1\"/></b></a></Doc>", true},
        {"<Doc><TNS:PART a=\"1\"/></Doc>", true},
        {"<Doc><tns1:Part a=\"1\"/></Doc>", false},
        // The first match depth-first decides, even when a later one has content.
        {"<Doc><g><tns:Part/></g><tns:Part a=\"1\"/></Doc>", false},
        // The root itself is not searched.
        {"<tns:Part a=\"1\"/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Document);
        TXmlDocument document;
        std::string error;
        ASSERT_TRUE(document.Parse(c.Document, error));
        TPlainSerializer part;
        part.Name = "Part";
        // The name searched for is the given prefix followed by the serializer's Name, here
        // "tns:Part".
        EXPECT_EQ(part.HasContent(document, "tns:"), c.Expected);
    }
}

// A small tree of serializers to show how prefixes pass down.
class TTree : public TPlainSerializer {
public:
    TTree(const char* Uri, bool UsePrefix = true)
    {
        NamespaceURI = Uri;
        UseNamespacePrefix = UsePrefix;
    }
};

TEST(SerializerXMLBase, PrepareWriteNumbersDepthFirstAndBindsOnTheNode)
{
    // off has no namespace and declines a prefix, while b has no namespace but still uses one; the
    // two are prepared differently. top has no namespace either and so takes no number.
    TTree top(""), a("urn:a"), a1("urn:a1"), b(""), b1("urn:b1"), c("urn:c"), off("", false);
    // The null entry must be skipped. The lists hold plain pointers to objects on the stack, which
    // all live until the end of the test.
    top.Serializers = {&a, nullptr, &b, &c, &off};
    a.Serializers = {&a1};
    b.Serializers = {&b1};
    // A prefix left from earlier use has to be cleared by the preparation, not kept.
    off.Prefix = "stale:";

    TXmlDocument document;
    // The node is set on the top serializer alone; the preparation hands it down to the others, as
    // the check on a1 shows.
    top.Node = document.CreateRoot("Doc");
    // The counter is passed by reference and holds the next free number. a takes 1, its child a1
    // takes 2 before any sibling of a, b takes none, its child b1 takes 3 and c takes 4, so 5 is
    // left at the end.
    int counter = 1;
    top.PrepareWrite(counter);
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(a.Prefix, "tns1:");
    EXPECT_EQ(a1.Prefix, "tns2:");
    EXPECT_EQ(b.Prefix, "tns:");  // no namespace: prepared as for reading
    EXPECT_EQ(b1.Prefix, "tns3:");
    EXPECT_EQ(c.Prefix, "tns4:");
    EXPECT_EQ(off.Prefix, "");
    EXPECT_EQ(a1.Node, top.Node);
    // All declarations stand on the one shared node, in the order of their numbers, including
    // those of the nested serializers.
    EXPECT_EQ(document.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<Doc xmlns:tns1=\"urn:a\" xmlns:tns2=\"urn:a1\" xmlns:tns3=\"urn:b1\" "
              "xmlns:tns4=\"urn:c\"/>");

    // Reading takes the prefixes that the node binds.
    TXmlDocument read;
    std::string error;
    ASSERT_TRUE(read.Parse("<Doc xmlns:p=\"urn:a\" xmlns:q=\"urn:b1\"/>", error));
    // The same tree is pointed at another document, so the prefixes from writing must give way to
    // what this one declares.
    top.Node = read.Root();
    top.PrepareRead();
    EXPECT_EQ(a.Prefix, "p:");
    // urn:a1 is not bound in this document, so its serializer gets the general prefix instead of
    // keeping "tns2:" from the writing.
    EXPECT_EQ(a1.Prefix, "tns:");
    EXPECT_EQ(b1.Prefix, "q:");
    EXPECT_EQ(off.Prefix, "");
}

}  // namespace
