#include "RunTime.h"

#include "FloatFormat.h"

#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>

namespace vlk {

// --- Text -------------------------------------------------------------------------------

namespace {

bool IsTrimmed(char C) noexcept { return static_cast<unsigned char>(C) <= ' '; }

}  // namespace

std::string Trim(std::string_view S)
{
    std::size_t first = 0;
    std::size_t last = S.size();
    while (first < last && IsTrimmed(S[first])) ++first;
    while (last > first && IsTrimmed(S[last - 1])) --last;
    return std::string(S.substr(first, last - first));
}

std::string TrimLeft(std::string_view S)
{
    std::size_t first = 0;
    while (first < S.size() && IsTrimmed(S[first])) ++first;
    return std::string(S.substr(first));
}

std::string TrimRight(std::string_view S)
{
    std::size_t last = S.size();
    while (last > 0 && IsTrimmed(S[last - 1])) --last;
    return std::string(S.substr(0, last));
}

char AsciiUpper(char C) noexcept { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

char AsciiLower(char C) noexcept { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

std::string UpperCase(std::string_view S)
{
    std::string r(S);
    for (char& c : r) c = AsciiUpper(c);
    return r;
}

std::string LowerCase(std::string_view S)
{
    std::string r(S);
    for (char& c : r) c = AsciiLower(c);
    return r;
}

int CompareText(std::string_view A, std::string_view B) noexcept
{
    const std::size_t n = A.size() < B.size() ? A.size() : B.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(AsciiUpper(A[i]));
        const auto cb = static_cast<unsigned char>(AsciiUpper(B[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (A.size() == B.size()) return 0;
    return A.size() < B.size() ? -1 : 1;
}

bool SameText(std::string_view A, std::string_view B) noexcept
{
    return A.size() == B.size() && CompareText(A, B) == 0;
}

bool StartsText(std::string_view Prefix, std::string_view S) noexcept
{
    return S.size() >= Prefix.size() && SameText(Prefix, S.substr(0, Prefix.size()));
}

bool EndsText(std::string_view Suffix, std::string_view S) noexcept
{
    return S.size() >= Suffix.size() && SameText(Suffix, S.substr(S.size() - Suffix.size()));
}

std::size_t Pos(std::string_view Sub, std::string_view S) noexcept
{
    if (Sub.empty()) return 0;
    const std::size_t p = S.find(Sub);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::string Copy(std::string_view S, std::ptrdiff_t Index, std::ptrdiff_t Count)
{
    if (Index < 1) Index = 1;
    const auto size = static_cast<std::ptrdiff_t>(S.size());
    if (Index > size || Count <= 0) return {};
    const std::ptrdiff_t available = size - Index + 1;
    if (Count > available) Count = available;
    return std::string(S.substr(static_cast<std::size_t>(Index - 1), static_cast<std::size_t>(Count)));
}

// --- Numbers ----------------------------------------------------------------------------

namespace {

char GDecimalSeparator = '.';

std::string QuotedMessage(std::string_view S, const char* Tail)
{
    std::string m = "'";
    m.append(S);
    m += "' ";
    m += Tail;
    return m;
}

}  // namespace

char DecimalSeparator() noexcept { return GDecimalSeparator; }

void SetDecimalSeparator(char C) noexcept { GDecimalSeparator = C; }

TDecimalSeparatorGuard::TDecimalSeparatorGuard(char Forced) noexcept : FSaved(GDecimalSeparator)
{
    GDecimalSeparator = Forced;
}

TDecimalSeparatorGuard::~TDecimalSeparatorGuard() { GDecimalSeparator = FSaved; }

std::string IntToStr(std::int64_t Value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, result.ptr);
}

bool TryStrToInt(std::string_view S, std::int32_t& Value) noexcept
{
    std::size_t i = 0;
    while (i < S.size() && S[i] == ' ') ++i;
    bool negative = false;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
        negative = S[i] == '-';
        ++i;
    }
    if (i == S.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < S.size(); ++i) {
        const char c = S[i];
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        return false;
    Value = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t StrToInt(std::string_view S)
{
    std::int32_t v = 0;
    if (!TryStrToInt(S, v)) throw EConvertError(QuotedMessage(S, "is not a valid integer value"));
    return v;
}

std::int32_t StrToIntDef(std::string_view S, std::int32_t Def) noexcept
{
    std::int32_t v = 0;
    return TryStrToInt(S, v) ? v : Def;
}

namespace {

// A number text of the checked grammar in the form from_chars reads.
std::string FromCharsForm(std::string_view S, char DecimalSeparator)
{
    std::string text;
    text.reserve(S.size());
    std::size_t i = 0;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
        if (S[i] == '-') text += '-';
        ++i;
    }
    while (i < S.size() && S[i] >= '0' && S[i] <= '9') text += S[i++];
    if (i < S.size() && S[i] == DecimalSeparator) {
        text += '.';
        ++i;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') text += S[i++];
    }
    if (i < S.size() && (S[i] == 'e' || S[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
            if (S[i] == '-') text += '-';
            ++i;
        }
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') text += S[i++];
    }
    return text;
}

}  // namespace

bool TryStrToFloat(std::string_view S, double& Value, char DecimalSeparator) noexcept
{
    std::size_t first = 0;
    std::size_t last = S.size();
    while (first < last && S[first] == ' ') ++first;
    while (last > first && S[last - 1] == ' ') --last;
    S = S.substr(first, last - first);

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
    const auto take = [&](char C) {
        if (mantissa > (ExactLimit - 9) / 10) {
            exact = false;
        } else {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(C - '0');
        }
    };
    std::size_t i = 0;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
        negative = S[i] == '-';
        asTheyStand = negative;
        ++i;
    }
    std::size_t digits = 0;
    while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
        take(S[i++]);
        ++digits;
    }
    if (i < S.size() && S[i] == DecimalSeparator) {
        asTheyStand = asTheyStand && DecimalSeparator == '.';
        ++i;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
            take(S[i++]);
            ++digits;
            ++decimals;
        }
    }
    if (digits == 0) return false;
    if (i < S.size() && (S[i] == 'e' || S[i] == 'E')) {
        exact = false;
        ++i;
        if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
            asTheyStand = asTheyStand && S[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < S.size() && S[i] >= '0' && S[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != S.size()) return false;

    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (exact && decimals < static_cast<int>(std::size(Powers))) {
        const double v = static_cast<double>(mantissa) / Powers[decimals];
        Value = negative ? -v : v;
        return true;
    }

    std::string copy;
    if (!asTheyStand) {
        copy = FromCharsForm(S, DecimalSeparator);
        S = copy;
    }
    double v = 0;
    const auto result = std::from_chars(S.data(), S.data() + S.size(), v);
    if (result.ec != std::errc() || result.ptr != S.data() + S.size() || !std::isfinite(v)) return false;
    Value = v;
    return true;
}

bool TryStrToFloat(std::string_view S, double& Value) noexcept
{
    return TryStrToFloat(S, Value, GDecimalSeparator);
}

double StrToFloat(std::string_view S, char DecimalSeparator)
{
    double v = 0;
    if (!TryStrToFloat(S, v, DecimalSeparator))
        throw EConvertError(QuotedMessage(S, "is not a valid floating point value"));
    return v;
}

double StrToFloat(std::string_view S) { return StrToFloat(S, GDecimalSeparator); }

double StrToFloatDef(std::string_view S, double Def) noexcept
{
    double v = 0;
    return TryStrToFloat(S, v) ? v : Def;
}

namespace {

std::int64_t CheckedToInt64(double Value, double Integral)
{
    // 2^63 is exactly representable; everything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(Value) || Integral >= limit || Integral < -limit)
        throw EConvertError("Invalid floating point operation");
    return static_cast<std::int64_t>(Integral);
}

}  // namespace

std::int64_t Round(double Value)
{
    // The default rounding mode rounds halves to even; nothing in the library changes it.
    return CheckedToInt64(Value, std::isfinite(Value) ? std::nearbyint(Value) : Value);
}

std::int64_t Trunc(double Value)
{
    return CheckedToInt64(Value, std::isfinite(Value) ? std::trunc(Value) : Value);
}

std::int32_t Round32(double Value)
{
    const std::int64_t v = Round(Value);
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        throw EConvertError("Invalid floating point operation");
    return static_cast<std::int32_t>(v);
}

// --- Format -----------------------------------------------------------------------------

namespace {

[[noreturn]] void BadFormat(std::string_view Format)
{
    std::string m = "Format '";
    m.append(Format);
    m += "' invalid or incompatible with argument";
    throw EConvertError(m);
}

void Pad(std::string& Out, const std::string& Text, int Width, bool Left)
{
    const int fill = Width - static_cast<int>(Text.size());
    if (!Left && fill > 0) Out.append(static_cast<std::size_t>(fill), ' ');
    Out += Text;
    if (Left && fill > 0) Out.append(static_cast<std::size_t>(fill), ' ');
}

}  // namespace

void RaiseListIndexError(std::int64_t Index)
{
    throw EListError(Format("List index out of bounds (%d)", {Index}));
}

void RaiseInvalidClassCast() { throw EInvalidCast("Invalid class typecast"); }

std::string Format(std::string_view Format, std::initializer_list<FormatValue> Args)
{
    std::string out;
    auto arg = Args.begin();
    std::size_t i = 0;
    while (i < Format.size()) {
        const char c = Format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < Format.size() && Format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        bool left = false;
        if (i < Format.size() && Format[i] == '-') {
            left = true;
            ++i;
        }
        int width = -1;
        int precision = -1;
        auto readNumber = [&](int& Target) {
            int n = 0;
            bool any = false;
            while (i < Format.size() && Format[i] >= '0' && Format[i] <= '9') {
                n = n * 10 + (Format[i++] - '0');
                if (n > 1000) BadFormat(Format);
                any = true;
            }
            if (any) Target = n;
            return any;
        };
        readNumber(width);
        if (i < Format.size() && Format[i] == '.') {
            ++i;
            if (!readNumber(precision)) BadFormat(Format);
        }
        if (i >= Format.size() || arg == Args.end()) BadFormat(Format);
        const char kind = AsciiLower(Format[i++]);
        const TFormatArg& value = (arg++)->Value;
        switch (kind) {
            case 'd': {
                const auto* n = std::get_if<std::int64_t>(&value);
                if (!n) BadFormat(Format);
                // Unsigned negation is well defined also for the smallest value.
                const auto magnitude =
                    *n < 0 ? 0ull - static_cast<unsigned long long>(*n) : static_cast<unsigned long long>(*n);
                char buffer[24];
                std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
                if (precision > static_cast<int>(digits.size()))
                    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
                if (*n < 0) digits.insert(0, 1, '-');
                Pad(out, digits, width, left);
                break;
            }
            case 'f': {
                double v = 0;
                if (const auto* d = std::get_if<double>(&value))
                    v = *d;
                else if (const auto* n = std::get_if<std::int64_t>(&value))
                    v = static_cast<double>(*n);
                else
                    BadFormat(Format);
                Pad(out, FloatToStrF(v, ffFixed, 18, precision < 0 ? 2 : precision), width, left);
                break;
            }
            case 's': {
                const auto* s = std::get_if<std::string>(&value);
                if (!s) BadFormat(Format);
                std::string text = *s;
                if (precision >= 0 && static_cast<std::size_t>(precision) < text.size())
                    text.resize(static_cast<std::size_t>(precision));
                Pad(out, text, width, left);
                break;
            }
            default:
                BadFormat(Format);
        }
    }
    return out;
}

}  // namespace vlk
