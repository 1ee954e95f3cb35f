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
    char DigitAt(int Index) const noexcept
    {
        return Index >= 0 && Index < static_cast<int>(Digits.size()) ? Digits[Index] : '0';
    }
};

// Rounds |value| to at most `precision` significant digits and, when given, at most
// `decimals` places after the point. to_chars yields the correctly rounded 18-digit
// intermediate; the final rounding on those digits is half away from zero.
TDecimal ToDecimal(double Value, int Precision, std::optional<int> Decimals)
{
    TDecimal d;
    if (Value == 0) return d;

    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(Value), std::chars_format::scientific, MaxDigits - 1);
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

    d.Negative = std::signbit(Value);
    d.Exponent = e10 + 1;
    const int total = static_cast<int>(all.size());
    int keep = std::min(Precision, total);
    if (Decimals) keep = std::min(keep, d.Exponent + *Decimals);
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

std::string ExponentText(int Exponent, int MinDigits, bool PlusSign)
{
    std::string s = "E";
    if (Exponent < 0)
        s += '-';
    else if (PlusSign)
        s += '+';
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, Exponent < 0 ? -Exponent : Exponent);
    const auto len = static_cast<int>(res.ptr - buf);
    if (len < MinDigits) s.append(static_cast<std::size_t>(MinDigits - len), '0');
    s.append(buf, res.ptr);
    return s;
}

// Integer part (at least "0", grouped when thousandSeparator is not NUL) and exactly
// `decimals` places.
std::string FixedBody(const TDecimal& D, int Decimals, char DecimalSeparator, char ThousandSeparator)
{
    std::string s;
    if (D.Exponent <= 0) {
        s = "0";
    } else {
        for (int i = 0; i < D.Exponent; ++i) {
            if (ThousandSeparator != '\0' && i > 0 && (D.Exponent - i) % 3 == 0) s += ThousandSeparator;
            s += D.DigitAt(i);
        }
    }
    if (Decimals > 0) {
        s += DecimalSeparator;
        for (int j = 0; j < Decimals; ++j) s += D.DigitAt(D.Exponent + j);
    }
    return s;
}

std::string FormatGeneral(double Value, int Precision, int ExpDigits, char DecimalSeparator)
{
    const TDecimal d = ToDecimal(Value, Precision, std::nullopt);
    if (d.IsZero()) return "0";
    std::string s = d.Negative ? "-" : "";
    const int count = static_cast<int>(d.Digits.size());
    // Fixed notation needs the integer digits to fit the precision and at most three
    // zeros after the point: 0.0001 stays fixed, 0.00001 becomes 1E-5.
    if (d.Exponent > Precision || d.Exponent < -3) {
        s += d.Digits[0];
        if (count > 1) {
            s += DecimalSeparator;
            s.append(d.Digits, 1);
        }
        s += ExponentText(d.Exponent - 1, ExpDigits, false);
    } else {
        s += FixedBody(d, std::max(0, count - d.Exponent), DecimalSeparator, '\0');
    }
    return s;
}

std::string FormatExponent(double Value, int Precision, int ExpDigits, char DecimalSeparator)
{
    const TDecimal d = ToDecimal(Value, Precision, std::nullopt);
    std::string s = d.Negative ? "-" : "";
    s += d.DigitAt(0);
    if (Precision > 1) {
        s += DecimalSeparator;
        for (int i = 1; i < Precision; ++i) s += d.DigitAt(i);
    }
    s += ExponentText(d.IsZero() ? 0 : d.Exponent - 1, ExpDigits, true);
    return s;
}

std::string FormatFixedKinds(double Value, TFloatFormat Format, int Precision, int Decimals,
                             char DecimalSeparator, char ThousandSeparator)
{
    const TDecimal d = ToDecimal(Value, MaxDigits, Decimals);
    // Too many integer digits for the precision: the run-time switches to its general
    // form, rounded to Precision digits with the shortest exponent (Digits counts
    // decimals here, not exponent digits).
    if (d.Exponent > Precision) return FormatGeneral(Value, Precision, 0, DecimalSeparator);

    const char grouping = Format == ffFixed ? '\0' : ThousandSeparator;
    const std::string body = FixedBody(d, Decimals, DecimalSeparator, grouping);
    if (Format == ffCurrency) return d.Negative ? "($" + body + ")" : "$" + body;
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
