/*
 * Text, number and formatting helpers that work on bytes and change case for ASCII letters only.
 * The Try parsers check the whole text and leave the output untouched on failure; the raising and
 * defaulting versions are wrappers around them. Float parsing without an explicit separator uses
 * GDecimalSeparator, a plain global without a lock, which TDecimalSeparatorGuard swaps for the
 * length of a scope. Format walks its pattern once, takes the arguments in order and raises
 * EConvertError on a mismatch.
 */
#include "RunTime.h"

#include "FloatFormat.h"

#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>

namespace vlk {

// --- Text -------------------------------------------------------------------------------

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there and UTF-8 text
// would lose its ends. Control characters and NUL count as blanks too.
bool IsTrimmed(char c) noexcept { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string Trim(std::string_view s)
{
    std::size_t first = 0;
    // The second scan stops at first, so a text of blanks alone ends with both equal and gives an
    // empty string.
    std::size_t last = s.size();
    while (first < last && IsTrimmed(s[first])) ++first;
    while (last > first && IsTrimmed(s[last - 1])) --last;
    return std::string(s.substr(first, last - first));
}

std::string TrimLeft(std::string_view s)
{
    std::size_t first = 0;
    while (first < s.size() && IsTrimmed(s[first])) ++first;
    return std::string(s.substr(first));
}

std::string TrimRight(std::string_view s)
{
    std::size_t last = s.size();
    while (last > 0 && IsTrimmed(s[last - 1])) --last;
    return std::string(s.substr(0, last));
}

// Bytes outside a to z pass unchanged, which keeps multi-byte UTF-8 sequences intact.
char AsciiUpper(char c) noexcept { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char AsciiLower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = AsciiUpper(c);
    return r;
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = AsciiLower(c);
    return r;
}

// Letters are compared in upper case, so '_' (95) sorts after 'B' (66) and "a_" comes after "ab".
// Bytes compare as unsigned, which puts non-ASCII text after ASCII. When one text is the beginning
// of the other, the shorter comes first.
int CompareText(std::string_view a, std::string_view b) noexcept
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) noexcept
{
    return a.size() == b.size() && CompareText(a, b) == 0;
}

bool StartsText(std::string_view prefix, std::string_view s) noexcept
{
    return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

bool EndsText(std::string_view suffix, std::string_view s) noexcept
{
    return s.size() >= suffix.size() && SameText(suffix, s.substr(s.size() - suffix.size()));
}

std::size_t Pos(std::string_view sub, std::string_view s) noexcept
{
    // Positions are 1-based and 0 means not found, so "b" in "abc" gives 2. Without this test an
    // empty sub would be found at position 1.
    if (sub.empty()) return 0;
    const std::size_t p = s.find(sub);
    return p == std::string_view::npos ? 0 : p + 1;
}

// Index is 1-based, and one below 1 becomes 1 without shortening count: index -1 with count 2 on
// "abc" gives "ab".
std::string Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count)
{
    if (index < 1) index = 1;
    const auto size = static_cast<std::ptrdiff_t>(s.size());
    if (index > size || count <= 0) return {};
    // At least 1 after the test above. Comparing count with what is left, rather than adding it to
    // index, cannot overflow for a huge count: index 4, count 10 on "hello" leaves 2 and gives
    // "lo".
    const std::ptrdiff_t available = size - index + 1;
    if (count > available) count = available;
    return std::string(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

// --- Numbers ----------------------------------------------------------------------------

namespace {

char GDecimalSeparator = '.';

std::string QuotedMessage(std::string_view s, const char* tail)
{
    std::string m = "'";
    m.append(s);
    m += "' ";
    m += tail;
    return m;
}

}  // namespace

char DecimalSeparator() noexcept { return GDecimalSeparator; }

void SetDecimalSeparator(char c) noexcept { GDecimalSeparator = c; }

// The old separator is saved before the body overwrites it. Nested guards unwind in reverse order,
// each restoring what it found.
TDecimalSeparatorGuard::TDecimalSeparatorGuard(char forced) noexcept : FSaved(GDecimalSeparator)
{
    GDecimalSeparator = forced;
}

TDecimalSeparatorGuard::~TDecimalSeparatorGuard() { GDecimalSeparator = FSaved; }

std::string IntToStr(std::int64_t value)
{
    // The longest value, the smallest 64-bit integer, takes 20 characters with its sign, so the
    // conversion cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Blanks are accepted in front but not behind: " 42" parses and "42 " fails.
bool TryStrToInt(std::string_view s, std::int32_t& value) noexcept
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Catches an empty text, blanks alone and a sign without digits.
    if (i == s.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        // Lets 2147483648 through, since with a minus sign it is the smallest 32-bit value.
        // Testing after each digit also keeps the 64-bit product from overflowing on long input.
        if (magnitude > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    // Rejects 2147483648 without a minus sign, which the digit loop had to allow.
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t StrToInt(std::string_view s)
{
    std::int32_t v = 0;
    if (!TryStrToInt(s, v)) throw EConvertError(QuotedMessage(s, "is not a valid integer value"));
    return v;
}

std::int32_t StrToIntDef(std::string_view s, std::int32_t def) noexcept
{
    std::int32_t v = 0;
    return TryStrToInt(s, v) ? v : def;
}

namespace {

// A number text of the checked grammar in the form from_chars reads.
std::string FromCharsForm(std::string_view s, char decimalSeparator)
{
    // Relies on the caller having checked the grammar, as it reports no errors. With ',' as
    // separator, "+1,5E+3" becomes "1.5e3".
    std::string text;
    text.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') text += s[i++];
    if (i < s.size() && s[i] == decimalSeparator) {
        text += '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') text += s[i++];
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-') text += '-';
            ++i;
        }
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') text += s[i++];
    }
    return text;
}

}  // namespace

// Blanks at both ends are ignored. Digits may be missing on one side of the separator but not on
// both: "5." and ".5" parse, "." does not.
bool TryStrToFloat(std::string_view s, double& value, char decimalSeparator) noexcept
{
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && s[first] == ' ') ++first;
    while (last > first && s[last - 1] == ' ') --last;
    s = s.substr(first, last - first);

    // Check the grammar ourselves, since from_chars would take "inf", "nan" and hexadecimal.
    // from_chars reads the bytes as they stand unless they hold a '+' or another separator;
    // then they are copied into the one form it reads: no '+', '.' as separator.
    bool asTheyStand = true;
    bool negative = false;
    // A plain decimal of at most 2^53 without its point and at most 22 decimals is its
    // integer divided by a power of ten, both exact, so that one correctly rounded division
    // gives what from_chars gives.
    constexpr std::uint64_t ExactLimit = std::uint64_t(1) << 53;
    std::uint64_t mantissa = 0;
    bool exact = true;
    int decimals = 0;
    const auto take = [&](char c) {
        // Tested before multiplying: up to this bound, ten times the mantissa plus a 9 still stays
        // within 2^53. Once a digit is refused the mantissa stands still, so later digits are
        // refused too and only the from_chars path can give the value.
        if (mantissa > (ExactLimit - 9) / 10) {
            exact = false;
        } else {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        }
    };
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        // from_chars takes a leading '-' but not a '+', so a plus sign forces the copy.
        asTheyStand = negative;
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        take(s[i++]);
        ++digits;
    }
    if (i < s.size() && s[i] == decimalSeparator) {
        asTheyStand = asTheyStand && decimalSeparator == '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            take(s[i++]);
            ++digits;
            ++decimals;
        }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exact path knows nothing of exponents, so any exponent sends the text to from_chars.
        exact = false;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            asTheyStand = asTheyStand && s[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    // Anything left over fails the whole text, including a second separator or a blank between
    // digits.
    if (i != s.size()) return false;

    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // "-12.50" arrives here with mantissa 1250 and decimals 2; 1250 / 100 is 12.5, and the sign is
    // applied last, which also keeps "-0" a negative zero.
    if (exact && decimals < static_cast<int>(std::size(Powers))) {
        const double v = static_cast<double>(mantissa) / Powers[decimals];
        value = negative ? -v : v;
        return true;
    }

    // Declared outside the block because s becomes a view into it and is read until the end of the
    // function.
    std::string copy;
    if (!asTheyStand) {
        copy = FromCharsForm(s, decimalSeparator);
        s = copy;
    }
    double v = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), v);
    // A value too large for a double, such as "1e999", counts as a failed parse and does not
    // become infinity.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool TryStrToFloat(std::string_view s, double& value) noexcept
{
    return TryStrToFloat(s, value, GDecimalSeparator);
}

double StrToFloat(std::string_view s, char decimalSeparator)
{
    double v = 0;
    if (!TryStrToFloat(s, v, decimalSeparator))
        throw EConvertError(QuotedMessage(s, "is not a valid floating point value"));
    return v;
}

double StrToFloat(std::string_view s) { return StrToFloat(s, GDecimalSeparator); }

double StrToFloatDef(std::string_view s, double def) noexcept
{
    double v = 0;
    return TryStrToFloat(s, v) ? v : def;
}

namespace {

std::int64_t CheckedToInt64(double value, double integral)
{
    // 2^63 is exactly representable; everything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The lower test is strict because -2^63 itself fits. Casting a value outside the range would
    // be undefined behaviour, so the check has to come before the cast.
    if (!std::isfinite(value) || integral >= limit || integral < -limit)
        throw EConvertError("Invalid floating point operation");
    return static_cast<std::int64_t>(integral);
}

}  // namespace

// 2.5 gives 2 and 3.5 gives 4. NaN and infinities skip the rounding and raise in CheckedToInt64.
std::int64_t Round(double value)
{
    // The default rounding mode rounds halves to even; nothing in the library changes it.
    return CheckedToInt64(value, std::isfinite(value) ? std::nearbyint(value) : value);
}

// Cuts towards zero, so -2.7 gives -2.
std::int64_t Trunc(double value)
{
    return CheckedToInt64(value, std::isfinite(value) ? std::trunc(value) : value);
}

std::int32_t Round32(double value)
{
    // The range is checked on the rounded value: 2147483647.4 still fits, while 2147483647.5
    // rounds up to 2147483648 and raises.
    const std::int64_t v = Round(value);
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        throw EConvertError("Invalid floating point operation");
    return static_cast<std::int32_t>(v);
}

// --- Format -----------------------------------------------------------------------------

namespace {

[[noreturn]] void BadFormat(std::string_view format)
{
    std::string m = "Format '";
    m.append(format);
    m += "' invalid or incompatible with argument";
    throw EConvertError(m);
}

void Pad(std::string& out, const std::string& text, int width, bool left)
{
    // Negative when the text is wider than the field or no width was given (-1); then nothing is
    // added and nothing is cut. Width counts bytes, so a multi-byte character uses up more than
    // one column.
    const int fill = width - static_cast<int>(text.size());
    if (!left && fill > 0) out.append(static_cast<std::size_t>(fill), ' ');
    out += text;
    if (left && fill > 0) out.append(static_cast<std::size_t>(fill), ' ');
}

}  // namespace

void RaiseListIndexError(std::int64_t index)
{
    throw EListError(Format("List index out of bounds (%d)", {index}));
}

void RaiseInvalidClassCast() { throw EInvalidCast("Invalid class typecast"); }

// A placeholder is '%', an optional '-', width and '.' with precision, then the letter d, f or s
// in either case. Arguments beyond the last placeholder are ignored.
std::string Format(std::string_view format, std::initializer_list<FormatValue> args)
{
    std::string out;
    auto arg = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        // Must come before the flags are read, as "%%" takes no argument.
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        // -1 stands for not given, which differs from an explicit 0: "%.0f" asks for no decimals,
        // while "%f" gets two.
        int width = -1;
        int precision = -1;
        // Leaves target alone when there is no digit. The limit of 1000 stops n from overflowing
        // and keeps a bad pattern from asking for huge padding.
        auto readNumber = [&](int& target) {
            int n = 0;
            bool any = false;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                n = n * 10 + (format[i++] - '0');
                if (n > 1000) BadFormat(format);
                any = true;
            }
            if (any) target = n;
            return any;
        };
        readNumber(width);
        if (i < format.size() && format[i] == '.') {
            ++i;
            if (!readNumber(precision)) BadFormat(format);
        }
        // Also catches a pattern that ends right after '%' or a width, and guards both the read of
        // the letter and the step to the next argument.
        if (i >= format.size() || arg == args.end()) BadFormat(format);
        const char kind = AsciiLower(format[i++]);
        const TFormatArg& value = (arg++)->Value;
        switch (kind) {
            case 'd': {
                // The argument must already be an integer; a floating-point one is refused, not
                // rounded.
                const auto* n = std::get_if<std::int64_t>(&value);
                if (!n) BadFormat(format);
                // Unsigned negation is well defined also for the smallest value.
                const auto magnitude =
                    *n < 0 ? 0ull - static_cast<unsigned long long>(*n) : static_cast<unsigned long long>(*n);
                char buffer[24];
                std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
                if (precision > static_cast<int>(digits.size()))
                    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
                // The sign goes in after the zeros, so precision counts digits only: -5 with
                // "%.3d" gives "-005", and "%6.3d" puts two blanks before that.
                if (*n < 0) digits.insert(0, 1, '-');
                Pad(out, digits, width, left);
                break;
            }
            case 'f': {
                // Unlike 'd', this kind takes either number type and converts an integer to
                // double.
                double v = 0;
                if (const auto* d = std::get_if<double>(&value))
                    v = *d;
                else if (const auto* n = std::get_if<std::int64_t>(&value))
                    v = static_cast<double>(*n);
                else
                    BadFormat(format);
                Pad(out, FloatToStrF(v, ffFixed, 18, precision < 0 ? 2 : precision), width, left);
                break;
            }
            case 's': {
                const auto* s = std::get_if<std::string>(&value);
                if (!s) BadFormat(format);
                // A copy, since the argument is const. Precision is the most bytes kept, so "%.2s"
                // turns "abc" into "ab"; it can cut through a multi-byte character.
                std::string text = *s;
                if (precision >= 0 && static_cast<std::size_t>(precision) < text.size())
                    text.resize(static_cast<std::size_t>(precision));
                Pad(out, text, width, left);
                break;
            }
            default:
                BadFormat(format);
        }
    }
    return out;
}

}  // namespace vlk
