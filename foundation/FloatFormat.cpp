#include "FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "RunTime.h"

namespace vlk {

namespace {

// The run-time works from at most 18 significant digits of a value.
constexpr int MaxDigits = 18;
constexpr int MaxDecimals = 18;
constexpr int MaxExponentDigits = 4;

// A finite value as the run-time sees it: 0.Digits * 10^Exponent.
struct TDecimal {
    std::string Digits;  // significant digits without trailing zeros; empty for zero
    int Exponent = 0;
    bool Negative = false;

    bool IsZero() const noexcept { return Digits.empty(); }
    // The digit at a 0-based place, zero beyond the stored ones.
    char DigitAt(int index) const noexcept
    {
        return index >= 0 && index < static_cast<int>(Digits.size()) ? Digits[index] : '0';
    }
};

// Rounds |value| to at most `precision` significant digits and, when given, at most
// `decimals` places after the point. to_chars yields the correctly rounded 18-digit
// intermediate; the final rounding on those digits is half away from zero.
TDecimal ToDecimal(double value, int precision, std::optional<int> decimals)
{
    TDecimal d;
    if (value == 0) return d;

    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, MaxDigits - 1);
    // Layout: "d.ddddddddddddddddde+XX".
    std::string all;
    const char* p = buf;
    while (p != res.ptr && *p != 'e') {
        if (*p != '.') all.push_back(*p);
        ++p;
    }
    int e10 = 0;
    if (p != res.ptr) {
        ++p;
        if (p != res.ptr && *p == '+') ++p;  // from_chars takes no plus sign
        std::from_chars(p, res.ptr, e10);
    }

    d.Negative = std::signbit(value);
    d.Exponent = e10 + 1;
    const int total = static_cast<int>(all.size());
    int keep = std::min(precision, total);
    if (decimals) keep = std::min(keep, d.Exponent + *decimals);
    if (keep < 0) {
        d.Negative = false;
        return d;
    }

    d.Digits = all.substr(0, static_cast<std::size_t>(keep));
    if (keep < total && all[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9') {
            d.Digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[static_cast<std::size_t>(i)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
    // A value that rounds to zero carries no sign.
    if (d.Digits.empty()) {
        d.Negative = false;
        d.Exponent = 0;
    }
    return d;
}

std::string ExponentText(int exponent, int minDigits, bool plusSign)
{
    std::string s = "E";
    if (exponent < 0)
        s += '-';
    else if (plusSign)
        s += '+';
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    const auto len = static_cast<int>(res.ptr - buf);
    if (len < minDigits) s.append(static_cast<std::size_t>(minDigits - len), '0');
    s.append(buf, res.ptr);
    return s;
}

// Integer part (at least "0", grouped when thousandSeparator is not NUL) and exactly
// `decimals` places.
std::string FixedBody(const TDecimal& d, int decimals, char decimalSeparator, char thousandSeparator)
{
    std::string s;
    if (d.Exponent <= 0) {
        s = "0";
    } else {
        for (int i = 0; i < d.Exponent; ++i) {
            if (thousandSeparator != '\0' && i > 0 && (d.Exponent - i) % 3 == 0) s += thousandSeparator;
            s += d.DigitAt(i);
        }
    }
    if (decimals > 0) {
        s += decimalSeparator;
        for (int j = 0; j < decimals; ++j) s += d.DigitAt(d.Exponent + j);
    }
    return s;
}

std::string FormatGeneral(double value, int precision, int expDigits, char decimalSeparator)
{
    const TDecimal d = ToDecimal(value, precision, std::nullopt);
    if (d.IsZero()) return "0";
    std::string s = d.Negative ? "-" : "";
    const int count = static_cast<int>(d.Digits.size());
    // Fixed notation needs the integer digits to fit the precision and at most three
    // zeros after the point: 0.0001 stays fixed, 0.00001 becomes 1E-5.
    if (d.Exponent > precision || d.Exponent < -3) {
        s += d.Digits[0];
        if (count > 1) {
            s += decimalSeparator;
            s.append(d.Digits, 1);
        }
        s += ExponentText(d.Exponent - 1, expDigits, false);
    } else {
        s += FixedBody(d, std::max(0, count - d.Exponent), decimalSeparator, '\0');
    }
    return s;
}

std::string FormatExponent(double value, int precision, int expDigits, char decimalSeparator)
{
    const TDecimal d = ToDecimal(value, precision, std::nullopt);
    std::string s = d.Negative ? "-" : "";
    s += d.DigitAt(0);
    if (precision > 1) {
        s += decimalSeparator;
        for (int i = 1; i < precision; ++i) s += d.DigitAt(i);
    }
    s += ExponentText(d.IsZero() ? 0 : d.Exponent - 1, expDigits, true);
    return s;
}

std::string FormatFixedKinds(double value, TFloatFormat format, int precision, int decimals,
                             char decimalSeparator, char thousandSeparator)
{
    const TDecimal d = ToDecimal(value, MaxDigits, decimals);
    // Too many integer digits for the precision: the run-time switches to its general
    // form, rounded to Precision digits with the shortest exponent (Digits counts
    // decimals here, not exponent digits).
    if (d.Exponent > precision) return FormatGeneral(value, precision, 0, decimalSeparator);

    const char grouping = format == ffFixed ? '\0' : thousandSeparator;
    const std::string body = FixedBody(d, decimals, decimalSeparator, grouping);
    if (format == ffCurrency) return d.Negative ? "($" + body + ")" : "$" + body;
    return d.Negative ? "-" + body : body;
}

}  // namespace

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits, char DecimalSeparator,
                        char ThousandSeparator)
{
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";

    const int precision = std::clamp(Precision, 1, MaxDigits);
    switch (Format) {
        case ffExponent:
            return FormatExponent(Value, precision, std::clamp(Digits, 0, MaxExponentDigits),
                                  DecimalSeparator);
        case ffFixed:
        case ffNumber:
        case ffCurrency:
            return FormatFixedKinds(Value, Format, precision, std::clamp(Digits, 0, MaxDecimals),
                                    DecimalSeparator, ThousandSeparator);
        case ffGeneral:
        default:
            return FormatGeneral(Value, precision, std::clamp(Digits, 0, MaxExponentDigits),
                                 DecimalSeparator);
    }
}

std::string FloatToFixedText(double Value, int Digits, char DecimalSeparator)
{
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    const int decimals = std::clamp(Digits, 0, MaxDecimals);
    const TDecimal d = ToDecimal(Value, MaxDigits, decimals);
    const std::string body = FixedBody(d, decimals, DecimalSeparator, '\0');
    return d.Negative ? "-" + body : body;
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits)
{
    const char decimal = DecimalSeparator();
    return FloatToStrF(Value, Format, Precision, Digits, decimal, decimal == ',' ? '.' : ',');
}

std::string FloatToStr(double Value) { return FloatToStrF(Value, ffGeneral, 15, 0); }

}  // namespace vlk
