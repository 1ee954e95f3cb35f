/*
 * Keeps parameter definitions in a vector, with a hash index from each name to its position. The
 * limits, default and format stay texts: getters look the definition up by name through Find and
 * convert or parse it on each call. AddParameter enters the name and the record first and then
 * runs the virtual check, which reads the definition back through those same getters. Every change
 * takes a new stamp from a process-wide counter, so values derived elsewhere can be recognised as
 * outdated. Captions, units and descriptions come from the record itself or, when an identifier is
 * set, from the language repository.
 */
#include "KdParameters.h"

#include "KdLanguageRepository.h"
#include "KdNumUtils.h"
#include "KdUtils.h"
#include "TextFile.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <limits>

namespace vlk {

namespace {

// Name in single quotes, embedded quotes doubled.
std::string QuotedName(std::string_view Name)
{
    std::string s = "'";
    for (char c : Name) {
        // A'B comes out as 'A''B'.
        if (c == '\'') s += '\'';
        s += c;
    }
    s += '\'';
    return s;
}

// Being noreturn, it lets the callers use the index right after their test without another branch.
[[noreturn]] void NotFound(std::string_view Name)
{
    throw EParameterError("Parameter name " + QuotedName(Name) + " not found");
}

// Definition texts are written with '.', so the process-wide separator must not take part here.
double TextAsFloat(const std::string& Text)
{
    double value = 0;
    if (!TryStrToFloat(Text, value, '.')) throw EParameterError("Invalid floating point value");
    return value;
}

// 10^-n as the double nearest to it: 10^n is exact up to n = 22, and one division rounds once.
double PowerOfTenReciprocal(int N)
{
    // N = 2 gives 1 / 100. With N = 0 the loop does not run and the result is 1, so for a format
    // without decimals a fraction such as 0.5 counts as too fine.
    double p = 1;
    for (int i = 0; i < N; ++i) p *= 10;
    return 1.0 / p;
}

// A fractional part below 10^-Decimals, that is a value the format cannot show. The double
// nearest to a decimal text may lie a few units in the last place below it ("2.01" gives a
// fraction of 0.00999999999999979), so that much below eps still passes.
bool PrecisionTooHigh(double Value, double Eps)
{
    const double f = std::fabs(Value - std::trunc(Value));
    // The slack grows with the value, as the spacing of doubles does. For 2.01 it is about
    // 3.6e-15, while the fraction falls short of 0.01 by only about 2e-16, so the value passes;
    // 0.005 against 0.01 is refused.
    const double slack = std::fabs(Value) * 8 * DBL_EPSILON;
    return f > 0 && f < Eps - slack;
}

[[noreturn]] void CannotConvert(const char* From, const char* To)
{
    throw EInvalidCast(std::string("Could not convert variant of type (") + From + ") into type (" + To +
                       ")");
}

// Without a repository the answer is NoTranslation, so texts may be asked for before one has been
// set up.
std::string TranslationOf(const std::string& ID, int Language)
{
    return LanguageRepository ? LanguageRepository->GetTranslation(ID, Language) : std::string(NoTranslation);
}

}  // namespace

// --- TParameterValue ------------------------------------------------------------------------

double TParameterValue::AsFloat() const
{
    // get_if gives null for a type the variant does not hold; once the three tests have failed,
    // only the text is left for std::get.
    if (const bool* b = std::get_if<bool>(&FValue)) return *b ? -1.0 : 0.0;
    // Integers beyond 2^53 may be rounded here, since a double has 53 bits of mantissa.
    if (const std::int64_t* i = std::get_if<std::int64_t>(&FValue)) return static_cast<double>(*i);
    if (const double* d = std::get_if<double>(&FValue)) return *d;
    double value = 0;
    if (!TryStrToFloat(std::get<std::string>(FValue), value)) CannotConvert("String", "Double");
    return value;
}

bool TParameterValue::AsBoolean() const
{
    if (const bool* b = std::get_if<bool>(&FValue)) return *b;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&FValue)) return *i != 0;
    if (const double* d = std::get_if<double>(&FValue)) return *d != 0;
    const std::string& s = std::get<std::string>(FValue);
    // The words are tried before the number: "True" would not read as one. A text that is neither,
    // such as "yes", ends in CannotConvert.
    if (SameText(Trim(s), "True")) return true;
    if (SameText(Trim(s), "False")) return false;
    double value = 0;
    if (!TryStrToFloat(s, value)) CannotConvert("String", "Boolean");
    return value != 0;
}

std::int32_t TParameterValue::AsInteger() const
{
    if (const bool* b = std::get_if<bool>(&FValue)) return *b ? -1 : 0;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&FValue)) {
        // Tested before the cast, which would otherwise drop the upper bits and return a wrong
        // number silently.
        if (*i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())
            CannotConvert("Int64", "Integer");
        return static_cast<std::int32_t>(*i);
    }
    if (const double* d = std::get_if<double>(&FValue)) return Round32(*d);
    const std::string& s = std::get<std::string>(FValue);
    std::int32_t i = 0;
    // Whole numbers are taken directly; only other texts go through a double and are rounded.
    if (TryStrToInt(s, i)) return i;
    double value = 0;
    if (!TryStrToFloat(s, value)) CannotConvert("String", "Integer");
    return Round32(value);
}

std::string TParameterValue::AsString() const
{
    if (const bool* b = std::get_if<bool>(&FValue)) return *b ? "True" : "False";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&FValue)) return IntToStr(*i);
    if (const double* d = std::get_if<double>(&FValue)) return FloatToStr(*d);
    return std::get<std::string>(FValue);
}

// --- TDParameters ---------------------------------------------------------------------------

namespace {

// The stamps given so far; 0 is none.
std::atomic<std::uint64_t> LastRevision{0};

}  // namespace

// The qualified call shows that no override takes part: a derived object does not exist yet while
// this constructor runs.
TDParameters::TDParameters() { TDParameters::Clear(); }

// fetch_add returns the old count, so adding 1 gives this list a number nobody else has; the first
// stamp is 1. Relaxed order is enough because only uniqueness matters and no other data is passed
// between threads through the counter.
void TDParameters::Changed() noexcept
{
    FRevision = LastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TDParameters::Clear()
{
    FParameters.clear();
    FParameters.shrink_to_fit();
    // The index holds positions in the vector, so the two must be emptied together.
    FIndex.clear();
    // SetCapacity only grows, so the count has to return to 0 first; the call then brings it to
    // 10.
    FCapacity = 0;
    SetCapacity(1);
    FKeepAmpersand = true;
    Changed();
}

void TDParameters::SetCapacity(int N)
{
    while (FCapacity < N) FCapacity += 10;
    // The storage grows by half at least: in steps of 10 it would move every definition again
    // for each ten added, hundreds of times while the soil parameters are made.
    const std::size_t wanted = static_cast<std::size_t>(FCapacity);
    // FCapacity counts in tens, while the vector may hold more. If reserve gives exactly what is
    // asked, the storage goes 10, 20, 30, then 45 when 40 are wanted and 67 when 50 are, so 60
    // needs no move. A move invalidates references to definitions obtained earlier.
    if (FParameters.capacity() < wanted)
        FParameters.reserve(std::max(wanted, FParameters.capacity() + FParameters.capacity() / 2));
}

const TParameterData& TDParameters::Parameters(int Index) const
{
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return FParameters[static_cast<std::size_t>(Index)];
}

int TDParameters::IndexOf(std::string_view Name) const
{
    if (Name.empty()) throw EParameterError("Empty search string");
    // Hash and comparison are transparent, so the view is looked up without building a
    // std::string.
    const auto found = FIndex.find(Name);
    return found == FIndex.end() ? -1 : found->second;
}

const TParameterData& TDParameters::Find(std::string_view Name) const
{
    const int i = IndexOf(Name);
    if (i < 0) NotFound(Name);
    return FParameters[static_cast<std::size_t>(i)];
}

// Picked by the non-const setters. The stamp is renewed before the caller writes through the
// reference, and even if the new value equals the old one; an unknown name raises first and leaves
// the stamp alone. Do not hold the reference across an AddParameter, which may move the storage.
TParameterData& TDParameters::Find(std::string_view Name)
{
    const int i = IndexOf(Name);
    if (i < 0) NotFound(Name);
    Changed();
    return FParameters[static_cast<std::size_t>(i)];
}

void TDParameters::AddParameter(std::string_view Name, std::string_view Minimum, std::string_view Maximum,
                                std::string_view Default, std::string_view Format, std::uint8_t Flag,
                                TParameterInfoReference SetInfo)
{
    // IndexOf refuses only an empty name; this also refuses one made of blanks.
    if (Trim(Name).empty()) NotFound(Name);
    // A duplicate must stop here: the index would keep the old position while the vector gained a
    // second record that no name leads to.
    if (IndexOf(Name) >= 0) throw EParameterError("Parameter already exists");
    if (Count() == FCapacity) SetCapacity(Count() + 1);
    Changed();
    // Count before the record is appended is the position it will get: with 3 definitions stored,
    // the new one is at 3. Index and vector must be extended in this order.
    FIndex.emplace(std::string(Name), Count());
    TParameterData& p = FParameters.emplace_back();
    p.Name = Name;
    p.Minimum = Minimum;
    p.Maximum = Maximum;
    p.Default = Default;
    p.Format = Format;
    p.Flag = Flag;
    p.SetInfo = SetInfo;
    p.HasTexts = false;
    // Comes last because the check finds the definition by name. If it raises, the name stays
    // taken, and adding it again fails with "Parameter already exists".
    CheckParameter(Name);
}

void TDParameters::AddRangeParameter(std::string_view Name, std::string_view Minimum,
                                     std::string_view Maximum, std::string_view Default,
                                     std::string_view Format)
{
    AddParameter(Name, Minimum, Maximum, Default, Format, 0, nullptr);
}

// The empty limits are not read by the check here unless the format is fixed point, whose check
// needs both as numbers.
void TDParameters::AddSimpleParameter(std::string_view Name, std::string_view Default,
                                      std::string_view Format)
{
    AddParameter(Name, "", "", Default, Format, 0, nullptr);
}

void TDParameters::AddSetParameter(std::string_view Name, std::string_view Default, std::string_view Format,
                                   TParameterInfoReference SetInfo)
{
    AddParameter(Name, "", "", Default, Format, 0, SetInfo);
}

// Only fixed-point and set definitions are examined. For the other kinds the limits and default
// are not converted here, so a text that is no number shows up only when a getter converts it.
void TDParameters::CheckParameter(std::string_view Name)
{
    switch (GetParameterKind(Name)) {
        case pkFixed:
            CheckNumericParameter(Name);
            break;
        case pkSet:
            CheckSetParameter(Name);
            break;
        default:
            break;
    }
}

// The conversions come first, so a limit or default that is no number raises EParameterError
// before the range is looked at.
void TDParameters::CheckNumericParameter(std::string_view Name)
{
    const double minimum = GetMinimumAsFloat(Name);
    const double maximum = GetMaximumAsFloat(Name);
    const double def = GetDefaultAsFloat(Name);
    const int decimals = GetDecimals(Name);
    const std::string name(Name);
    // Both limits are allowed as default. Since the default must lie between them, a minimum above
    // the maximum fails here as well.
    if (def < minimum || def > maximum)
        throw EParameters(vlk::Format("Default value of parameter %s is out of range", {name}));
    // A format "8.2f" gives 0.01, so a default of 0.005 is refused while 0.25 passes.
    const double eps = PowerOfTenReciprocal(decimals);
    if (PrecisionTooHigh(minimum, eps))
        throw EParameters(vlk::Format("Precision of minimum value of parameter %s is too high", {name}));
    if (PrecisionTooHigh(maximum, eps))
        throw EParameters(vlk::Format("Precision of maximum value of parameter %s is too high", {name}));
    if (PrecisionTooHigh(def, eps))
        throw EParameters(vlk::Format("Precision of default value of parameter %s is too high", {name}));
}

void TDParameters::CheckSetParameter(std::string_view) {}

void TDParameters::ParseFormatString(std::string_view Format, TParameterKind& Kind, std::uint8_t& Digits,
                                     std::uint8_t& Decimals)
{
    // Set at once because callers pass uninitialised variables and an empty format returns with
    // just these values.
    Kind = pkInteger;
    Digits = 0;
    Decimals = 0;
    const std::string text = Trim(RemoveSpaces(Format));
    if (text.empty()) return;

    // Reads the text in one pass: the state tells which run a digit belongs to, and a letter
    // closes the format. "8.2f" collects "08" and "02", then sets pkFixed, giving 8 digits and 2
    // decimals.
    enum { BeforePoint, AfterPoint, AfterLetter } state = BeforePoint;
    // The leading zero makes a missing run convert to 0, as both do for "d" and the digits for
    // ".2f".
    std::string digits = "0";
    std::string decimals = "0";
    TParameterKind kind = pkInteger;
    for (char c : text) {
        // The letter has to be last, so a second letter or a digit after it is refused.
        if (state == AfterLetter) throw EParameterError("Illegal character in FormatString");
        switch (c) {
            case '.':
                state = AfterPoint;
                break;
            case 'd':
                kind = pkInteger;
                state = AfterLetter;
                break;
            case 'f':
                kind = pkFixed;
                state = AfterLetter;
                break;
            case 'e':
                kind = pkExponent;
                state = AfterLetter;
                break;
            case 'g':
                kind = pkGeneral;
                state = AfterLetter;
                break;
            case 'b':
                kind = pkBoolean;
                state = AfterLetter;
                break;
            case 's':
                kind = pkString;
                state = AfterLetter;
                break;
            case 't':
                kind = pkSet;
                state = AfterLetter;
                break;
            default:
                if (c < '0' || c > '9') throw EParameterError("Illegal character in FormatString");
                (state == BeforePoint ? digits : decimals) += c;
                break;
        }
    }
    // Kept in a byte, as the definitions always were.
    const std::int32_t d = StrToInt(digits);
    const std::int32_t n = StrToInt(decimals);
    // Assigned only after both conversions have succeeded; if one raises, the caller keeps the
    // defaults set at the start.
    Kind = kind;
    // A digit count of 300 is kept as 44, that is 300 - 256.
    Digits = static_cast<std::uint8_t>(static_cast<std::uint32_t>(d) & 0xFF);
    Decimals = static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) & 0xFF);
}

// Only the first '=' separates, so "a=b=c" gives "a" and "b=c", and a value may contain the sign.
// Line must not be a view of Name, which is overwritten before Value is taken from Line.
void TDParameters::SplitNameValue(std::string_view Line, std::string& Name, std::string& Value)
{
    const std::size_t p = Line.find('=');
    if (p == std::string_view::npos) {
        Name.clear();
        Value = Line;
        return;
    }
    Name = Line.substr(0, p);
    Value = Line.substr(p + 1);
}

// The format is parsed anew on each call; nothing is cached, so there is nothing to refresh when a
// definition changes.
TParameterKind TDParameters::GetParameterKind(std::string_view Name) const
{
    TParameterKind kind;
    std::uint8_t digits, decimals;
    ParseFormatString(Find(Name).Format, kind, digits, decimals);
    return kind;
}

std::string TDParameters::GetMinimum(std::string_view Name) const { return Find(Name).Minimum; }

std::string TDParameters::GetMaximum(std::string_view Name) const { return Find(Name).Maximum; }

std::string TDParameters::GetDefault(std::string_view Name) const { return Find(Name).Default; }

std::string TDParameters::GetFormat(std::string_view Name) const { return Find(Name).Format; }

// The typed getters convert what the virtual text getters return, so a derived class that
// overrides GetMinimum changes the integer, the float and the range check together.
std::int32_t TDParameters::GetMinimumAsInteger(std::string_view Name) const
{
    return StrToInt(GetMinimum(Name));
}

std::int32_t TDParameters::GetMaximumAsInteger(std::string_view Name) const
{
    return StrToInt(GetMaximum(Name));
}

std::int32_t TDParameters::GetDefaultAsInteger(std::string_view Name) const
{
    return StrToInt(GetDefault(Name));
}

double TDParameters::GetMinimumAsFloat(std::string_view Name) const { return TextAsFloat(GetMinimum(Name)); }

double TDParameters::GetMaximumAsFloat(std::string_view Name) const { return TextAsFloat(GetMaximum(Name)); }

double TDParameters::GetDefaultAsFloat(std::string_view Name) const { return TextAsFloat(GetDefault(Name)); }

// Boolean defaults are stored as integer texts: "0" is false, "1" or "-1" is true.
bool TDParameters::GetDefaultAsBoolean(std::string_view Name) const { return GetDefaultAsInteger(Name) != 0; }

std::uint8_t TDParameters::GetDigits(std::string_view Name) const
{
    TParameterKind kind;
    std::uint8_t digits, decimals;
    ParseFormatString(Find(Name).Format, kind, digits, decimals);
    return digits;
}

std::uint8_t TDParameters::GetDecimals(std::string_view Name) const
{
    TParameterKind kind;
    std::uint8_t digits, decimals;
    ParseFormatString(Find(Name).Format, kind, digits, decimals);
    return decimals;
}

// Fixed point needs one character beyond digits and decimals, an exponent format three: "8.2f"
// gives 11 and "8.2e" gives 13. The sum is made as unsigned and then cut to a byte, so 200 digits
// and 100 decimals give 301 - 256 = 45.
std::uint8_t TDParameters::GetDisplayWidth(std::string_view Name) const
{
    TParameterKind kind;
    std::uint8_t digits, decimals;
    ParseFormatString(Find(Name).Format, kind, digits, decimals);
    unsigned width = digits;
    if (kind == pkFixed)
        width = digits + decimals + 1u;
    else if (kind == pkExponent)
        width = digits + decimals + 3u;
    return static_cast<std::uint8_t>(width & 0xFF);
}

namespace {

// Integers are rounded and ignore the digit counts. Boolean, text and set formats have no number
// form here and give "NAN"; NameValueText handles those kinds itself.
std::string FormatNumber(std::string_view Format, double Value, bool Dot)
{
    TParameterKind kind;
    std::uint8_t digits, decimals;
    TDParameters::ParseFormatString(Format, kind, digits, decimals);
    TFloatFormat format = ffGeneral;
    switch (kind) {
        case pkInteger:
            return IntToStr(Round(Value));
        case pkFixed:
            format = ffFixed;
            break;
        case pkExponent:
            format = ffExponent;
            break;
        case pkGeneral:
            format = ffGeneral;
            break;
        default:
            return "NAN";
    }
    // The format's digits go in as the precision and its decimals as the digits argument, whose
    // names suggest otherwise.
    return Dot ? FloatToStrDot(Value, format, digits, decimals)
               : FloatToStrF(Value, format, digits, decimals);
}

}  // namespace

std::string TDParameters::FloatToText(std::string_view Name, double Value) const
{
    return FormatNumber(Find(Name).Format, Value, false);
}

std::string TDParameters::FloatToTextDot(std::string_view Name, double Value) const
{
    return FormatNumber(Find(Name).Format, Value, true);
}

std::string TDParameters::GetCaption(std::string_view Name, int Language) const
{
    const TParameterData& p = Find(Name);
    // The odd form makes a parameter that never got its texts stand out on screen, and is returned
    // instead of raising an error.
    if (!p.HasTexts) return "N??" + p.Name + "??";
    // An identifier takes precedence over the built-in text. Language is used as an index without
    // a test here, so the caller must pass a valid one.
    if (p.CaptionID.empty()) return p.Caption[Language];
    return TranslationOf(p.CaptionID, Language);
}

std::string TDParameters::GetCaptionText(std::string_view Name, int Language) const
{
    std::string text = RemoveChar(GetCaption(Name, Language), '@');
    if (!FKeepAmpersand) text = RemoveChar(text, '&');
    return text;
}

std::string TDParameters::GetPlainCaption(std::string_view Name, int Language) const
{
    // Removes '&' whatever KeepAmpersand says, which GetCaptionText follows.
    return RemoveChar(GetCaptionText(Name, Language), '&');
}

std::string TDParameters::GetDescription(std::string_view Name, int Language) const
{
    // HasTexts is not asked here. Each text has its own identifier, so a caption may come from the
    // repository while the description is built in.
    const TParameterData& p = Find(Name);
    return RemoveChar(
        p.DescriptionID.empty() ? p.Description[Language] : TranslationOf(p.DescriptionID, Language), '@');
}

// Unlike caption and description, the unit is returned with any '@' it contains.
std::string TDParameters::GetUnit(std::string_view Name, int Language) const
{
    const TParameterData& p = Find(Name);
    return p.UnitID.empty() ? p.Unit[Language] : TranslationOf(p.UnitID, Language);
}

TParameterInfoReference TDParameters::GetSetInfo(std::string_view Name) const { return Find(Name).SetInfo; }

std::uint8_t TDParameters::GetParameterFlag(std::string_view Name) const { return Find(Name).Flag; }

void TDParameters::SetParameterFlag(std::string_view Name, std::uint8_t Value) { Find(Name).Flag = Value; }

// An identifier set earlier stays in place, and GetCaption goes on preferring it to the text
// stored here.
void TDParameters::SetCaption(std::string_view Name, const TMultiLanguageText& Caption)
{
    TParameterData& p = Find(Name);
    p.Caption = Caption;
    p.HasTexts = true;
}

void TDParameters::SetTexts(std::string_view Name, const TMultiLanguageText& Caption,
                            const TMultiLanguageText& Unit, const TMultiLanguageText& Description)
{
    TParameterData& p = Find(Name);
    p.Caption = Caption;
    p.Unit = Unit;
    p.Description = Description;
    p.HasTexts = true;
}

// An empty identifier selects the built-in text for that one item.
void TDParameters::SetTextIDs(std::string_view Name, std::string_view CaptionID, std::string_view UnitID,
                              std::string_view DescriptionID)
{
    TParameterData& p = Find(Name);
    p.CaptionID = CaptionID;
    p.UnitID = UnitID;
    p.DescriptionID = DescriptionID;
    p.HasTexts = true;
}

// The parameter's kind, not the type held by Value, chooses the conversion: true gives "1" for a
// boolean parameter but "-1" for a set. With the format "10.3f", 2.5 gives "Name=2.500".
// SplitNameValue takes the line apart again as long as the name has no '='.
std::string TDParameters::NameValueText(std::string_view Name, const TParameterValue& Value) const
{
    const std::string name(Name);
    switch (GetParameterKind(Name)) {
        case pkInteger:
        case pkFixed:
        case pkExponent:
        case pkGeneral:
            return name + "=" + FloatToTextDot(Name, Value.AsFloat());
        case pkBoolean:
            return name + "=" + (Value.AsBoolean() ? "1" : "0");
        case pkString:
            return name + "=" + Value.AsString();
        case pkSet:
            return name + "=" + IntToStr(Value.AsInteger());
    }
    // Each enumerator returns above, so this serves only a value outside the enumeration.
    return std::string();
}

void TDParameters::WriteNameValue(TextFile& F, std::string_view Name, const TParameterValue& Value) const
{
    F.WriteLine(NameValueText(Name, Value));
}

}  // namespace vlk
