#pragma once
// The run-time kit: the base exception, the run-time's conversions with their messages,
// ASCII-only text helpers, halves-to-even rounding and the process-wide decimal separator.
// Nothing here depends on the C locale.

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace vlk {

// Base of every exception of the system; carries the message alone.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// Conversion of a text to a number or of a number to an integer failed.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// An index into a list had no item.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Raises EListError "List index out of bounds (%d)" with the index.
[[noreturn]] void RaiseListIndexError(std::int64_t index);

// A value could not be taken as the asked type.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// Raises EInvalidCast "Invalid class typecast": an object is not of the class asked for.
[[noreturn]] void RaiseInvalidClassCast();

// --- Text -------------------------------------------------------------------------------

// Removes every byte up to and including the blank at both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

char AsciiUpper(char c) noexcept;
char AsciiLower(char c) noexcept;
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// ASCII-only, case-insensitive: <0, 0, >0.
int CompareText(std::string_view a, std::string_view b) noexcept;
bool SameText(std::string_view a, std::string_view b) noexcept;
bool StartsText(std::string_view prefix, std::string_view s) noexcept;
bool EndsText(std::string_view suffix, std::string_view s) noexcept;
// 1-based position of the first occurrence of sub in s, 0 when absent.
std::size_t Pos(std::string_view sub, std::string_view s) noexcept;
// Characters from the 1-based position index, at most count of them; clamped, never throws.
std::string Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count);

// --- Numbers ----------------------------------------------------------------------------

// The process-wide decimal separator, '.' unless something forces another.
char DecimalSeparator() noexcept;
void SetDecimalSeparator(char c) noexcept;

// Forces the decimal separator for its lifetime and restores the previous one on every exit path.
class TDecimalSeparatorGuard {
public:
    explicit TDecimalSeparatorGuard(char forced = '.') noexcept;
    ~TDecimalSeparatorGuard();
    TDecimalSeparatorGuard(const TDecimalSeparatorGuard&) = delete;
    TDecimalSeparatorGuard& operator=(const TDecimalSeparatorGuard&) = delete;

private:
    char FSaved;
};

std::string IntToStr(std::int64_t value);
// Leading blanks and a sign are accepted, then decimal digits only; 32-bit range.
bool TryStrToInt(std::string_view s, std::int32_t& value) noexcept;
// Raises EConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view s);
std::int32_t StrToIntDef(std::string_view s, std::int32_t def) noexcept;

// Blanks around, an optional sign, digits with an optional decimal separator (the given one)
// and an optional exponent. No inf, nan or hexadecimal.
bool TryStrToFloat(std::string_view s, double& value, char decimalSeparator) noexcept;
bool TryStrToFloat(std::string_view s, double& value) noexcept;  // process-wide separator
// Raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(std::string_view s);
double StrToFloat(std::string_view s, char decimalSeparator);
double StrToFloatDef(std::string_view s, double def) noexcept;

// Halves to even; raises EConvertError for NaN, infinity or a result outside 64 bits.
std::int64_t Round(double value);
// Towards zero, with the same checks.
std::int64_t Trunc(double value);
// Halves to even into 32 bits; raises EConvertError when out of range.
std::int32_t Round32(double value);

// --- Format -----------------------------------------------------------------------------

using TFormatArg = std::variant<std::int64_t, double, std::string>;

// Makes a format argument of any integer, floating or text value.
struct FormatValue {
    TFormatArg Value;
    template <class T>
    requires std::is_integral_v<T> FormatValue(T v) : Value(static_cast<std::int64_t>(v)) {}
    FormatValue(double v) : Value(v) {}
    FormatValue(float v) : Value(static_cast<double>(v)) {}
    FormatValue(std::string v) : Value(std::move(v)) {}
    FormatValue(std::string_view v) : Value(std::string(v)) {}
    FormatValue(const char* v) : Value(std::string(v)) {}
};

// The run-time's Format for %s, %d, %.Nd, %Nd, %-Nd, %N.Nf, %.Nf, %f and %%.
// %f uses the process-wide decimal separator; ties round half away from zero.
// A bad specifier or an argument of the wrong kind raises EConvertError.
std::string Format(std::string_view format, std::initializer_list<FormatValue> args);

}  // namespace vlk
