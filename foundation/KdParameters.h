#pragma once
// A list of named parameter definitions: kind and format, limits and default as texts, and
// caption, unit and description as built-in texts or as identifiers of the language
// repository. Each definition is checked when it is added.

#include "KdStrings.h"
#include "RunTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vlk {

class TextFile;

// Look-up and value errors.
class EParameterError : public Exception {
public:
    using Exception::Exception;
};

// A definition that fails its check.
class EParameters : public Exception {
public:
    using Exception::Exception;
};

// Follows from the format letter; a format without a letter is an integer.
enum TParameterKind : std::uint8_t {
    pkInteger = 0,   // 'd'
    pkFixed = 1,     // 'f'
    pkExponent = 2,  // 'e'
    pkGeneral = 3,   // 'g'
    pkBoolean = 4,   // 'b'
    pkString = 5,    // 's'
    pkSet = 6,       // 't'
};

// One choice of a set parameter: its code and its caption.
struct TParameterSetInfoTypeItem {
    std::int32_t Number = 0;
    TMultiLanguageText Caption;
};

struct TParameterSetInfoType {
    std::vector<TParameterSetInfoTypeItem> Items;
};

struct TParameterStringInfoType {
    std::string Text;
};

// The extra record of a set or text parameter, or none. Not owned: the record belongs to the
// unit that defines the parameter and outlives the list.
class TParameterInfoReference {
public:
    TParameterInfoReference() noexcept = default;
    TParameterInfoReference(std::nullptr_t) noexcept {}
    TParameterInfoReference(const TParameterSetInfoType* SetInfo) noexcept : FSetInfo(SetInfo) {}
    TParameterInfoReference(const TParameterStringInfoType* StringInfo) noexcept : FStringInfo(StringInfo) {}

    const TParameterSetInfoType* SetInfo() const noexcept { return FSetInfo; }
    const TParameterStringInfoType* StringInfo() const noexcept { return FStringInfo; }
    bool IsNone() const noexcept { return FSetInfo == nullptr && FStringInfo == nullptr; }

private:
    const TParameterSetInfoType* FSetInfo = nullptr;
    const TParameterStringInfoType* FStringInfo = nullptr;
};

// A value handed to NameValueText: a boolean, an integer, a float or a text.
class TParameterValue {
public:
    TParameterValue(bool V) : FValue(V) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) TParameterValue(T V)
        : FValue(static_cast<std::int64_t>(V))
    {}
    TParameterValue(double V) : FValue(V) {}
    TParameterValue(std::string V) : FValue(std::move(V)) {}
    TParameterValue(std::string_view V) : FValue(std::string(V)) {}
    TParameterValue(const char* V) : FValue(std::string(V)) {}

    // A boolean counts -1 for true, as a variant does; a text is read with the process-wide
    // separator. Raises EConvertError for a text that is no number.
    double AsFloat() const;
    // Numbers: not 0; texts: "True"/"False" (ASCII case ignored) or a number that is not 0.
    bool AsBoolean() const;
    // Floats round halves to even; a boolean gives -1 or 0. Raises EConvertError out of range.
    std::int32_t AsInteger() const;
    // Booleans give "True"/"False"; floats the run-time's FloatToStr.
    std::string AsString() const;

    const std::variant<bool, std::int64_t, double, std::string>& Value() const noexcept { return FValue; }

private:
    std::variant<bool, std::int64_t, double, std::string> FValue;
};

struct TParameterData {
    std::string Name;  // compared exactly (case-sensitive)
    std::string Minimum;
    std::string Maximum;
    std::string Default;
    std::string Format;
    bool HasTexts = false;
    TMultiLanguageText Caption;
    TMultiLanguageText Unit;
    TMultiLanguageText Description;
    std::string CaptionID;  // empty: the built-in Caption
    std::string UnitID;
    std::string DescriptionID;
    std::uint8_t Flag = 0;
    TParameterInfoReference SetInfo;
};

class TDParameters {
public:
    TDParameters();
    virtual ~TDParameters() = default;
    TDParameters(const TDParameters&) = default;
    TDParameters& operator=(const TDParameters&) = default;

    virtual std::string GetMinimum(std::string_view Name) const;
    virtual std::string GetMaximum(std::string_view Name) const;
    // The raw caption: "N??Name??" without texts, else the built-in or the repository text.
    virtual std::string GetCaption(std::string_view Name, int Language) const;
    // Called by AddParameter after the definition is stored; dispatches by kind.
    virtual void CheckParameter(std::string_view Name);
    // Range and precision of a fixed-point definition.
    virtual void CheckNumericParameter(std::string_view Name);
    // Nothing here; a derived set may demand a set info.
    virtual void CheckSetParameter(std::string_view Name);
    // Empties the list.
    virtual void Clear();
    // The texts through the run-time's integer conversion (EConvertError).
    virtual std::int32_t GetMinimumAsInteger(std::string_view Name) const;
    virtual std::int32_t GetMaximumAsInteger(std::string_view Name) const;
    // The texts read with '.' whatever the process-wide separator; text that is no number
    // raises EParameterError "Invalid floating point value".
    virtual double GetMinimumAsFloat(std::string_view Name) const;
    virtual double GetMaximumAsFloat(std::string_view Name) const;
    virtual std::int32_t GetDefaultAsInteger(std::string_view Name) const;
    virtual double GetDefaultAsFloat(std::string_view Name) const;
    virtual std::string GetDefault(std::string_view Name) const;
    virtual bool GetDefaultAsBoolean(std::string_view Name) const;
    virtual std::uint8_t GetDigits(std::string_view Name) const;
    // Characters needed to show a value, modulo 256.
    virtual std::uint8_t GetDisplayWidth(std::string_view Name) const;
    virtual std::uint8_t GetDecimals(std::string_view Name) const;
    virtual std::string GetFormat(std::string_view Name) const;
    // The value in the parameter's format with the process-wide decimal separator.
    virtual std::string FloatToText(std::string_view Name, double Value) const;
    // The same with '.' whatever the process-wide separator.
    virtual std::string FloatToTextDot(std::string_view Name, double Value) const;
    // GetCaption without the '@' line-break marks (and without '&' unless KeepAmpersand).
    virtual std::string GetCaptionText(std::string_view Name, int Language) const;
    // GetCaptionText without '&'.
    virtual std::string GetPlainCaption(std::string_view Name, int Language) const;
    // The built-in or repository description without '@'; empty for a parameter without texts.
    virtual std::string GetDescription(std::string_view Name, int Language) const;
    virtual TParameterInfoReference GetSetInfo(std::string_view Name) const;
    virtual std::uint8_t GetParameterFlag(std::string_view Name) const;
    virtual void SetParameterFlag(std::string_view Name, std::uint8_t Value);
    // "Name=value" in the parameter's kind: numbers in the format with '.', booleans "1"/"0",
    // texts as they are, sets as an integer.
    virtual std::string NameValueText(std::string_view Name, const TParameterValue& Value) const;
    // NameValueText as one line of F.
    virtual void WriteNameValue(TextFile& F, std::string_view Name, const TParameterValue& Value) const;

    // Stores a definition, then checks it; a definition that fails its check stays stored.
    void AddParameter(std::string_view Name, std::string_view Minimum, std::string_view Maximum,
                      std::string_view Default, std::string_view Format, std::uint8_t Flag,
                      TParameterInfoReference SetInfo);
    void AddRangeParameter(std::string_view Name, std::string_view Minimum, std::string_view Maximum,
                           std::string_view Default, std::string_view Format);
    void AddSimpleParameter(std::string_view Name, std::string_view Default, std::string_view Format);
    void AddSetParameter(std::string_view Name, std::string_view Default, std::string_view Format,
                         TParameterInfoReference SetInfo);

    void SetCaption(std::string_view Name, const TMultiLanguageText& Caption);
    void SetTexts(std::string_view Name, const TMultiLanguageText& Caption, const TMultiLanguageText& Unit,
                  const TMultiLanguageText& Description);
    void SetTextIDs(std::string_view Name, std::string_view CaptionID, std::string_view UnitID,
                    std::string_view DescriptionID);
    // The unit text: the built-in one, or the repository's when a unit ID was given.
    std::string GetUnit(std::string_view Name, int Language) const;

    // Position of Name (exact comparison) or -1; an empty Name raises "Empty search string".
    int IndexOf(std::string_view Name) const;
    TParameterKind GetParameterKind(std::string_view Name) const;

    int Count() const noexcept { return static_cast<int>(FParameters.size()); }
    int Capacity() const noexcept { return FCapacity; }
    // Grows the capacity in steps of 10 until it holds N; never shrinks.
    void SetCapacity(int N);
    // The definition at Index (0..Count-1); raises EListError otherwise.
    const TParameterData& Parameters(int Index) const;
    bool KeepAmpersand() const noexcept { return FKeepAmpersand; }
    void SetKeepAmpersand(bool Value) noexcept
    {
        FKeepAmpersand = Value;
        Changed();
    }
    // A stamp of the definitions, new with every change of them and unique in the process: two
    // lists of one stamp (a list and its copy) hold the same definitions. Whoever derives
    // values from the definitions may keep them as long as the stamp stays.
    std::uint64_t Revision() const noexcept { return FRevision; }

    // Splits at the first '='; without '=' Name is empty and Value the whole line.
    static void SplitNameValue(std::string_view Line, std::string& Name, std::string& Value);
    // Blanks are ignored; digits, an optional '.' and decimals, and one final kind letter.
    // Raises EParameterError "Illegal character in FormatString" for anything else and
    // EConvertError for a digit run beyond 32 bits; the numbers are kept modulo 256.
    static void ParseFormatString(std::string_view Format, TParameterKind& Kind, std::uint8_t& Digits,
                                  std::uint8_t& Decimals);

private:
    const TParameterData& Find(std::string_view Name) const;
    // For a change of the definition found.
    TParameterData& Find(std::string_view Name);
    void Changed() noexcept;

    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view Name) const noexcept
        {
            return std::hash<std::string_view>{}(Name);
        }
    };

    std::vector<TParameterData> FParameters;
    // The position of every name: a soil asks for each of its parameters by name, often.
    std::unordered_map<std::string, int, TNameHash, std::equal_to<>> FIndex;
    int FCapacity = 0;
    bool FKeepAmpersand = true;
    std::uint64_t FRevision = 0;
};

}  // namespace vlk
