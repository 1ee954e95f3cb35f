#include "KdSerializerXMLBase.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "Base64.h"
#include "KdSerializerXMLFunctions.h"

namespace vlk {

namespace {

constexpr int SignificantDigits = 12;

[[noreturn]] void BadDefault(std::string_view name, const char* typeWord)
{
    throw EDSerializerXMLBase(
        Format("Default value for XML field \"%s\" is not valid. XMLFieldtype = \"%s\"", {name, typeWord}));
}

[[noreturn]] void BadValueType(const TXMLSerializerField& field)
{
    throw EInvalidCast(Format("Invalid value type for XML field \"%s\"", {field.Name}));
}

bool IsEmptyText(const TXMLValue& value)
{
    if (std::holds_alternative<std::monostate>(value)) return true;
    if (const auto* s = std::get_if<std::string>(&value)) return s->empty();
    return false;
}

// The default as a float when its text reads as one with '.'.
bool DefaultAsFloat(const TXMLValue& value, double& result)
{
    if (const auto* s = std::get_if<std::string>(&value)) return TryStrToFloat(*s, result, '.');
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        result = *i;
        return true;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        result = *d;
        return std::isfinite(*d);
    }
    return false;
}

bool DefaultAsInteger(const TXMLValue& value, std::int32_t& result)
{
    if (const auto* s = std::get_if<std::string>(&value)) return TryStrToInt(*s, result);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        result = *i;
        return true;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        // A whole number in range has the text of an integer.
        if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < -2147483648.0 || *d > 2147483647.0)
            return false;
        result = static_cast<std::int32_t>(*d);
        return true;
    }
    return false;
}

// "true"/"false" in any case, or any number (non-zero is true).
bool DefaultAsBoolean(const TXMLValue& value, bool& result)
{
    if (const auto* b = std::get_if<bool>(&value)) {
        result = *b;
        return true;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (SameText(*s, "true")) {
            result = true;
            return true;
        }
        if (SameText(*s, "false")) {
            result = false;
            return true;
        }
    }
    double number = 0;
    if (!DefaultAsFloat(value, number)) return false;
    result = number != 0;
    return true;
}

TXmlNode FieldElement(TXmlNode node, const std::string& name)
{
    TXmlNode child = node.FindChild(name);
    return child ? child : node.AppendChild(name);
}

// Node text as the readable layout writes it: the Base64 text in lines of 76 characters, each
// continuation after a line break and the indentation of the element that holds it.
constexpr std::size_t Base64LineLength = 76;

std::string WrappedBase64(const std::string& bytes, TXmlNode element)
{
    const std::string flat = Base64Encode(bytes);
    std::size_t depth = 0;  // the root has none
    for (TXmlNode n = element.Parent(); n; n = n.Parent()) ++depth;
    const std::string lineBreak = "\r\n" + std::string(2 * depth, ' ');
    std::string text;
    for (std::size_t at = 0; at < flat.size(); at += Base64LineLength) {
        if (at > 0) text += lineBreak;
        text.append(flat, at, Base64LineLength);
    }
    return text;
}

// The Base64 text of a node without the line breaks and indentation that wrapped it.
std::string UnwrappedBase64(std::string_view text)
{
    std::string flat;
    flat.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ') flat += c;
    return flat;
}

}  // namespace

// --- Number text ------------------------------------------------------------------------

std::size_t XMLFloatToChars(double value, char (&buffer)[XMLFloatTextSize])
{
    if (!std::isfinite(value)) throw EConvertError("A float that is not finite has no XML text");
    char* out = buffer;
    if (value == 0) {
        *out = '0';
        return 1;
    }

    // Twelve significant digits, correctly rounded. A decimal of at most twelve digits whose
    // nearest double is the value is that rounding already, since a normal double lies far
    // closer to it than to any other twelve-digit number. Such a decimal, m / 10^k, is found
    // for the values of few decimals that documents hold without printing the double in full;
    // the check is exact, since m and 10^k are exact and their quotient correctly rounded.
    const double magnitude = std::fabs(value);
    // The twelve digits, and the exponent of the first one.
    char digits[SignificantDigits];
    int exponent = 0;
    bool found = false;
    if (magnitude >= 1e-8 && magnitude < 1e12) {
        static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
        for (int k = 0; k < static_cast<int>(std::size(Powers)); ++k) {
            // Any integer near the product will do: the check below is what counts.
            const double product = magnitude * Powers[k];
            if (product >= 1e12) break;  // more than twelve digits
            const std::int64_t m = static_cast<std::int64_t>(product + 0.5);
            if (m >= 1000000000000) break;
            if (static_cast<double>(m) / Powers[k] != magnitude) continue;
            const int length =
                static_cast<int>(std::to_chars(digits, digits + SignificantDigits, m).ptr - digits);
            std::fill(digits + length, digits + SignificantDigits, '0');
            exponent = length - 1 - k;
            found = true;
            break;
        }
    }
    if (!found) {
        // "d.ddddddddddde[-]x"
        char scientific[40];
        const auto written = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                           std::chars_format::scientific, SignificantDigits - 1);
        const std::string_view text(scientific, static_cast<std::size_t>(written.ptr - scientific));
        const std::size_t e = text.find('e');
        std::size_t count = 0;
        for (std::size_t i = 0; i < e && count < static_cast<std::size_t>(SignificantDigits); ++i)
            if (text[i] != '.') digits[count++] = text[i];
        std::string_view exponentText = text.substr(e + 1);
        if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    }

    // P is the position of the decimal point counted from the first digit; N the digits kept.
    int p = exponent + 1;
    int n = SignificantDigits;
    while (n > p && n > 1 && digits[n - 1] == '0') --n;

    const bool scientificForm = p < -1 || p > n + 2;
    int shownExponent = 0;
    if (scientificForm) {
        shownExponent = p - 1;
        p = 1;
    }
    if (value < 0) *out++ = '-';
    if (p <= 0) {
        *out++ = '.';
        for (; p < 0; ++p) *out++ = '0';
        out = std::copy(digits, digits + n, out);
    } else if (p >= n) {
        out = std::copy(digits, digits + n, out);
        for (; n < p; ++n) *out++ = '0';
    } else {
        out = std::copy(digits, digits + p, out);
        *out++ = '.';
        out = std::copy(digits + p, digits + n, out);
    }
    if (scientificForm) {
        *out++ = 'E';
        out = std::to_chars(out, buffer + XMLFloatTextSize, shownExponent).ptr;
    }
    return static_cast<std::size_t>(out - buffer);
}

std::string XMLFloatToText(double value)
{
    char buffer[XMLFloatTextSize];
    return std::string(buffer, XMLFloatToChars(value, buffer));
}

std::string XMLValueText(const TXMLValue& value)
{
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return IntToStr(*i);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const auto* d = std::get_if<double>(&value)) return XMLFloatToText(*d);
    return {};
}

std::int32_t XMLChildCount(TXmlNode node)
{
    const std::size_t count = node.ChildCount();
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EDSerializerXMLBase(Format("Element %s has too many child elements.", {node.Name()}));
    return static_cast<std::int32_t>(count);
}

// --- TDSerializerXMLBase ----------------------------------------------------------------

TDSerializerXMLBase::TDSerializerXMLBase() = default;

TDSerializerXMLBase::TDSerializerXMLBase(std::string_view name, std::string_view message,
                                         std::string_view namespaceURI)
    : Name(name), NamespaceURI(namespaceURI)
{
    if (!message.empty()) Message = std::string(message);
}

TDSerializerXMLBase::~TDSerializerXMLBase() = default;

void TDSerializerXMLBase::AddField(TXMLSerializerField& field, std::string_view name, TXMLFieldType fieldType,
                                   TXMLStorageKind storageKind, bool required, const TXMLValue& defaultValue)
{
    field.Name = std::string(name);
    field.FieldType = fieldType;
    field.StorageKind = storageKind;
    field.Required = required;
    field.Default = defaultValue;

    const bool empty = IsEmptyText(defaultValue);
    switch (fieldType) {
        case xftInteger: {
            std::int32_t v = 0;
            if (!empty && !DefaultAsInteger(defaultValue, v)) BadDefault(name, "numeric");
            field.Default = v;
            break;
        }
        case xftFloat: {
            double v = 0;
            if (empty) {
                field.Default = std::int32_t(0);  // an empty float default reads and writes as the integer 0
            } else {
                if (!DefaultAsFloat(defaultValue, v)) BadDefault(name, "float");
                field.Default = v;
            }
            break;
        }
        case xftBoolean: {
            // Held as a boolean: every reading gives the same result as the default's text would.
            bool v = false;
            if (!empty && !DefaultAsBoolean(defaultValue, v)) BadDefault(name, "boolean");
            field.Default = v;
            break;
        }
        case xftString:
        case xftNodeText:
            break;
    }
}

// --- Writing ----------------------------------------------------------------------------

namespace {

[[noreturn]] void NoNode(const TXMLSerializerField& field)
{
    throw EDSerializerXMLBase(Format("No XML node to write field %s to.", {field.Name}));
}

// An empty text: a required field raises, an optional one writes nothing (false).
bool CheckNotEmpty(TXmlNode node, const TXMLSerializerField& field, bool empty)
{
    if (!empty) return true;
    if (field.Required)
        throw EDSerializerXMLBase(Format("Field %s is required  for node %s.", {field.Name, node.Name()}));
    return false;
}

// The value's text into its attribute or child element.
void StoreFieldText(TXmlNode node, const TXMLSerializerField& field, std::string_view text)
{
    if (field.StorageKind == xskAttribute) {
        if (field.FieldType != xftNodeText)
            node.SetAttribute(field.Name, text);  // node text has no attribute form
        return;
    }
    if (field.FieldType == xftNodeText) {
        TXmlNode element = node.AppendChild(field.Name);
        element.SetText(WrappedBase64(std::string(text), element));
    } else {
        FieldElement(node, field.Name).SetText(text);
    }
}

void WriteTextField(TXmlNode node, const TXMLSerializerField& field, std::string_view value)
{
    if (!node) NoNode(field);
    if (!CheckNotEmpty(node, field, value.empty())) return;
    if (field.FieldType != xftString && field.FieldType != xftNodeText) BadValueType(field);
    // Node text goes out as Base64, so any bytes do; a plain text must be one an XML reader takes.
    if (field.FieldType != xftNodeText && !IsXmlText(value))
        throw EDSerializerXMLBase(
            Format("Value of field %s for node %s holds a control character or bytes that are not UTF-8.",
                   {field.Name, node.Name()}));
    StoreFieldText(node, field, value);
}

}  // namespace

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, const TXMLValue& value)
{
    if (const auto* s = std::get_if<std::string>(&value)) return WriteTextField(node, field, *s);
    if (const auto* i = std::get_if<std::int32_t>(&value)) return WriteField(node, field, *i);
    if (const auto* b = std::get_if<bool>(&value)) return WriteField(node, field, *b);
    if (const auto* d = std::get_if<double>(&value)) return WriteField(node, field, *d);
    WriteTextField(node, field, {});  // unassigned: an empty text
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field,
                                     const std::string& value)
{
    WriteTextField(node, field, value);
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, std::string_view value)
{
    WriteTextField(node, field, value);
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, const char* value)
{
    WriteTextField(node, field, value ? std::string_view(value) : std::string_view());
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, std::int32_t value)
{
    if (!node) NoNode(field);
    // An integer suits a float field too, and is written as a float.
    if (field.FieldType != xftInteger && field.FieldType != xftFloat) BadValueType(field);
    char buffer[XMLFloatTextSize];
    std::size_t size = 0;
    if (field.FieldType == xftFloat) {
        size = XMLFloatToChars(value, buffer);
    } else {
        size = static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
    }
    StoreFieldText(node, field, std::string_view(buffer, size));
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, bool value)
{
    if (!node) NoNode(field);
    if (field.FieldType != xftBoolean) BadValueType(field);
    StoreFieldText(
        node, field,
        field.StorageKind == xskAttribute ? (value ? "true" : "false") : (value ? "True" : "False"));
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, double value)
{
    if (!node) NoNode(field);
    if (!std::isfinite(value))
        throw EDSerializerXMLBase(
            Format("Value of field %s for node %s is not a finite number.", {field.Name, node.Name()}));
    if (field.FieldType != xftFloat) BadValueType(field);
    char buffer[XMLFloatTextSize];
    StoreFieldText(node, field, std::string_view(buffer, XMLFloatToChars(value, buffer)));
}

// --- Reading ----------------------------------------------------------------------------

namespace {

// Whether the default has no text, which only a text default can lack. A float default that
// is not finite has no text at all and raises, as its text would.
bool DefaultTextIsEmpty(const TXMLValue& value)
{
    if (const auto* d = std::get_if<double>(&value); d && !std::isfinite(*d)) XMLValueText(value);
    return IsEmptyText(value);
}

enum class TFieldFound : std::uint8_t {
    // Neither the field's element nor its attribute holds a text, and the default has none.
    Absent,
    // The field's own element or attribute is not there: the default is the value.
    Missing,
    // The text to convert.
    Text,
};

// Where the value of the field stands: both probes fall back to the default's text, so only
// a field without default text can be absent. The text is valid while the node lives.
TFieldFound FindFieldText(TXmlNode node, const TXMLSerializerField& field, const TXMLFieldSource* source,
                          std::string_view& text)
{
    const bool defaultEmpty = DefaultTextIsEmpty(field.Default);
    const std::string_view attributeText =
        source ? source->AttributeValue : node.FindAttribute(field.Name).ValueView();
    const bool attributeMissing = attributeText.empty();
    const auto child = [&] {
        return source && source->ChildSearched ? source->Child : node.FindChild(field.Name);
    };
    if (field.StorageKind == xskAttribute) {
        if (!attributeMissing) {
            text = attributeText;
            return TFieldFound::Text;
        }
        if (!defaultEmpty) return TFieldFound::Missing;
        const TXmlNode element = child();
        return element && !element.TextView().empty() ? TFieldFound::Missing : TFieldFound::Absent;
    }
    const TXmlNode element = child();
    if (!element) return !defaultEmpty || !attributeMissing ? TFieldFound::Missing : TFieldFound::Absent;
    text = element.TextView();
    // An empty element is converted unless nothing at all holds a text.
    return text.empty() && attributeMissing && defaultEmpty ? TFieldFound::Absent : TFieldFound::Text;
}

// An absent field: raises when it is required.
void RequireField(TXmlNode node, const TXMLSerializerField& field)
{
    if (field.Required)
        throw EDSerializerXMLBase(Format("Field %s is required for node %s.", {field.Name, node.Name()}));
}

// First letter T/Y true, F/N false; as an attribute also 1 true, 0 false.
bool ReadBooleanText(std::string_view text, bool asAttribute, bool& value)
{
    const char c = text.empty() ? '\0' : AsciiUpper(text[0]);
    if (c == 'T' || c == 'Y' || (asAttribute && c == '1')) {
        value = true;
        return true;
    }
    if (c == 'F' || c == 'N' || (asAttribute && c == '0')) {
        value = false;
        return true;
    }
    return false;
}

// The first ',' counts as '.'.
bool ReadFloatTextInGeneral(std::string_view text, double& value)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return TryStrToFloat(text, value, '.');
    std::string number(text);
    number[comma] = '.';
    return TryStrToFloat(number, value, '.');
}

bool ReadFloatText(std::string_view text, double& value)
{
    // Most number texts are plain decimals: an optional '-', digits and one separator. Those
    // of at most 2^53 without their separator and at most 22 decimals are their integer
    // divided by a power of ten, both exact, so that one correctly rounded division gives
    // what the general reading gives.
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t ExactLimit = std::uint64_t(1) << 53;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    // Nineteen digits cannot overflow the integer; more go the general way.
    std::uint64_t mantissa = 0;
    const char* const first = p;
    while (p != end && static_cast<unsigned char>(*p - '0') < 10)
        mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    std::size_t digits = static_cast<std::size_t>(p - first);
    std::size_t decimals = 0;
    if (p != end && (*p == '.' || *p == ',')) {
        const char* const point = ++p;
        while (p != end && static_cast<unsigned char>(*p - '0') < 10)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        decimals = static_cast<std::size_t>(p - point);
        digits += decimals;
    }
    if (p == end && digits > 0 && digits <= 19 && mantissa <= ExactLimit && decimals < std::size(Powers)) {
        const double v = static_cast<double>(static_cast<std::int64_t>(mantissa)) / Powers[decimals];
        value = negative ? -v : v;
        return true;
    }
    return ReadFloatTextInGeneral(text, value);
}

}  // namespace

TXMLFieldLookup::TXMLFieldLookup(std::span<const TXMLSerializerField* const> fields)
    : FNames(fields.size()), FSources(fields.size())
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        FNames[i] = fields[i]->Name;
        FAnyChildElement = FAnyChildElement || fields[i]->StorageKind == xskChildElement;
        for (std::size_t j = 0; j < i; ++j) FDistinct = FDistinct && !SameText(FNames[i], FNames[j]);
    }
}

std::span<const TXMLFieldSource> TXMLFieldLookup::Find(TXmlNode node) const noexcept
{
    node.MatchNames(FNames, FSources, FAnyChildElement, FDistinct);
    return FSources;
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, TXMLValue& value,
                                    const TXMLFieldSource* source)
{
    value = field.Default;
    std::string_view text;
    switch (FindFieldText(node, field, source, text)) {
        case TFieldFound::Absent:
            RequireField(node, field);
            return;
        case TFieldFound::Missing:
            // The default itself, not its text read back: the 12 digits of that text would turn
            // a default of 1/3 into 0.333333333333.
            if (field.FieldType == xftFloat) {
                double v = 0;
                if (DefaultAsFloat(field.Default, v)) value = v;
            }
            return;
        case TFieldFound::Text:
            break;
    }
    const bool asAttribute = field.StorageKind == xskAttribute;
    switch (field.FieldType) {
        case xftString:
            value = std::string(text);
            break;
        case xftInteger: {
            std::int32_t v = 0;
            if (TryStrToInt(text, v)) value = v;
            break;
        }
        case xftBoolean: {
            bool v = false;
            if (ReadBooleanText(text, asAttribute, v)) value = v;
            break;
        }
        case xftFloat: {
            double v = 0;
            if (ReadFloatText(text, v)) value = v;
            break;
        }
        case xftNodeText:
            if (!asAttribute) value = Base64Decode(UnwrappedBase64(text));
            break;
    }
}

// The typed reads give what the read into a TXMLValue followed by the conversion gives,
// without the detour.

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, std::string& value,
                                    const TXMLFieldSource* source)
{
    if (field.FieldType != xftString && field.FieldType != xftNodeText) BadValueType(field);
    std::string_view text;
    const TFieldFound found = FindFieldText(node, field, source, text);
    if (found == TFieldFound::Absent) RequireField(node, field);
    if (found != TFieldFound::Text || (field.FieldType == xftNodeText && field.StorageKind == xskAttribute)) {
        const auto* s = std::get_if<std::string>(&field.Default);
        if (s) {
            value = *s;
        } else {
            value.clear();
        }
    } else if (field.FieldType == xftString) {
        value.assign(text);
    } else {
        value = Base64Decode(UnwrappedBase64(text));
    }
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, std::int32_t& value,
                                    const TXMLFieldSource* source)
{
    if (field.FieldType != xftInteger) BadValueType(field);
    std::string_view text;
    const TFieldFound found = FindFieldText(node, field, source, text);
    if (found == TFieldFound::Absent) RequireField(node, field);
    if (found == TFieldFound::Text && TryStrToInt(text, value)) return;
    const auto* i = std::get_if<std::int32_t>(&field.Default);
    value = i ? *i : 0;
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, bool& value,
                                    const TXMLFieldSource* source)
{
    if (field.FieldType != xftBoolean) BadValueType(field);
    std::string_view text;
    const TFieldFound found = FindFieldText(node, field, source, text);
    if (found == TFieldFound::Absent) RequireField(node, field);
    if (found == TFieldFound::Text && ReadBooleanText(text, field.StorageKind == xskAttribute, value)) return;
    const auto* b = std::get_if<bool>(&field.Default);
    value = b && *b;
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, double& value,
                                    const TXMLFieldSource* source)
{
    if (field.FieldType != xftFloat && field.FieldType != xftInteger) BadValueType(field);
    // The common case first: a float attribute that is there.
    if (source && field.FieldType == xftFloat && field.StorageKind == xskAttribute) {
        const std::string_view attributeText = source->AttributeValue;
        if (!attributeText.empty()) {
            DefaultTextIsEmpty(field.Default);  // a default that has no text raises all the same
            if (ReadFloatText(attributeText, value)) return;
        }
    }
    std::string_view text;
    const TFieldFound found = FindFieldText(node, field, source, text);
    if (found == TFieldFound::Absent) RequireField(node, field);
    if (found == TFieldFound::Text) {
        if (field.FieldType == xftFloat) {
            if (ReadFloatText(text, value)) return;
        } else {
            std::int32_t number = 0;
            if (TryStrToInt(text, number)) {
                value = number;
                return;
            }
        }
    } else if (found == TFieldFound::Missing && field.FieldType == xftFloat) {
        if (DefaultAsFloat(field.Default, value)) return;
    }
    if (const auto* d = std::get_if<double>(&field.Default)) {
        value = *d;
    } else if (const auto* i = std::get_if<std::int32_t>(&field.Default)) {
        value = *i;
    } else {
        value = 0;
    }
}

// --- Prefixes ---------------------------------------------------------------------------

namespace {

void PrepareChildForRead(TDSerializerXMLBase& child)
{
    if (child.UseNamespacePrefix) {
        child.Prefix = FindNamespacePrefix(child.Node, child.NamespaceURI);
        child.PrepareRead();
    } else {
        child.Prefix.clear();
    }
}

}  // namespace

void TDSerializerXMLBase::PrepareRead()
{
    for (TDSerializerXMLBase* child : Serializers) {
        if (!child) continue;
        child->Node = Node;
        PrepareChildForRead(*child);
    }
}

void TDSerializerXMLBase::PrepareWrite(int& counter)
{
    for (TDSerializerXMLBase* child : Serializers) {
        if (!child) continue;
        child->Node = Node;
        if (!child->NamespaceURI.empty()) {
            child->Prefix = NextNamespacePrefix(counter);
            AddNamespaceAttribute(child->Node, child->Prefix, child->NamespaceURI);
        } else {
            PrepareChildForRead(*child);
        }
        child->PrepareWrite(counter);
    }
}

bool TDSerializerXMLBase::HasContent(const TXmlDocument& document, std::string_view prefix) const
{
    const TXmlNode element = document.Root().FindDescendant(std::string(prefix) + Name);
    return element && (element.FirstChild() || element.FirstAttribute());
}

}  // namespace vlk
