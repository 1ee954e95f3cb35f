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
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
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
[[noreturn]] void RaiseListIndexError(std::int64_t Index);

// A value could not be taken as the asked type.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// Raises EInvalidCast "Invalid class typecast": an object is not of the class asked for.
[[noreturn]] void RaiseInvalidClassCast();

// --- Text -------------------------------------------------------------------------------

// Removes every byte up to and including the blank at both ends.
std::string Trim(std::string_view S);
std::string TrimLeft(std::string_view S);
std::string TrimRight(std::string_view S);

char AsciiUpper(char C) noexcept;
char AsciiLower(char C) noexcept;
std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);
// ASCII-only, case-insensitive: <0, 0, >0.
int CompareText(std::string_view A, std::string_view B) noexcept;
bool SameText(std::string_view A, std::string_view B) noexcept;
bool StartsText(std::string_view Prefix, std::string_view S) noexcept;
bool EndsText(std::string_view Suffix, std::string_view S) noexcept;
// 1-based position of the first occurrence of sub in s, 0 when absent.
std::size_t Pos(std::string_view Sub, std::string_view S) noexcept;
// Characters from the 1-based position index, at most count of them; clamped, never throws.
std::string Copy(std::string_view S, std::ptrdiff_t Index, std::ptrdiff_t Count);

// --- Numbers ----------------------------------------------------------------------------

// The process-wide decimal separator, '.' unless something forces another.
char DecimalSeparator() noexcept;
void SetDecimalSeparator(char C) noexcept;

// Forces the decimal separator for its lifetime and restores the previous one on every exit path.
class TDecimalSeparatorGuard {
public:
    explicit TDecimalSeparatorGuard(char Forced = '.') noexcept;
    ~TDecimalSeparatorGuard();
    TDecimalSeparatorGuard(const TDecimalSeparatorGuard&) = delete;
    TDecimalSeparatorGuard& operator=(const TDecimalSeparatorGuard&) = delete;

private:
    char FSaved;
};

std::string IntToStr(std::int64_t Value);
// Leading blanks and a sign are accepted, then decimal digits only; 32-bit range.
bool TryStrToInt(std::string_view S, std::int32_t& Value) noexcept;
// Raises EConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view S);
std::int32_t StrToIntDef(std::string_view S, std::int32_t Def) noexcept;

// Blanks around, an optional sign, digits with an optional decimal separator (the given one)
// and an optional exponent. No inf, nan or hexadecimal.
bool TryStrToFloat(std::string_view S, double& Value, char DecimalSeparator) noexcept;
bool TryStrToFloat(std::string_view S, double& Value) noexcept;  // process-wide separator
// Raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(std::string_view S);
double StrToFloat(std::string_view S, char DecimalSeparator);
double StrToFloatDef(std::string_view S, double Def) noexcept;

// Halves to even; raises EConvertError for NaN, infinity or a result outside 64 bits.
std::int64_t Round(double Value);
// Towards zero, with the same checks.
std::int64_t Trunc(double Value);
// Halves to even into 32 bits; raises EConvertError when out of range.
std::int32_t Round32(double Value);

// --- Format -----------------------------------------------------------------------------

using TFormatArg = std::variant<std::int64_t, double, std::string>;

// Makes a format argument of any integer, floating or text value.
struct FormatValue {
    TFormatArg Value;
    template <class T>
    requires std::is_integral_v<T> FormatValue(T V) : Value(static_cast<std::int64_t>(V)) {}
    FormatValue(double V) : Value(V) {}
    FormatValue(float V) : Value(static_cast<double>(V)) {}
    FormatValue(std::string V) : Value(std::move(V)) {}
    FormatValue(std::string_view V) : Value(std::string(V)) {}
    FormatValue(const char* V) : Value(std::string(V)) {}
};

// The run-time's Format for %s, %d, %.Nd, %Nd, %-Nd, %N.Nf, %.Nf, %f and %%.
// %f uses the process-wide decimal separator; ties round half away from zero.
// A bad specifier or an argument of the wrong kind raises EConvertError.
std::string Format(std::string_view Format, std::initializer_list<FormatValue> Args);

}  // namespace vlk
