#include "KdSerializerXMLBase.h"

#include <charconv>
#include <cmath>
#include <limits>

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

char FirstUpper(const std::string& text) { return text.empty() ? '\0' : AsciiUpper(text[0]); }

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
std::string UnwrappedBase64(const std::string& text)
{
    std::string flat;
    flat.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ') flat += c;
    return flat;
}

}  // namespace

// --- Number text ------------------------------------------------------------------------

std::string XMLFloatToText(double value)
{
    if (!std::isfinite(value)) throw EConvertError("A float that is not finite has no XML text");
    if (value == 0) return "0";

    // Twelve significant digits, correctly rounded: "d.ddddddddddde[-]x".
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    digits += scientific[0];
    digits.append(scientific.substr(2, e - 2));
    std::string_view exponentText = scientific.substr(e + 1);
    if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    // P is the position of the decimal point counted from the first digit; N the digits kept.
    int p = exponent + 1;
    int n = SignificantDigits;
    while (n > p && n > 1 && digits[static_cast<std::size_t>(n - 1)] == '0') --n;
    digits.resize(static_cast<std::size_t>(n));

    const bool scientificForm = p < -1 || p > n + 2;
    int shownExponent = 0;
    if (scientificForm) {
        shownExponent = p - 1;
        p = 1;
    }
    std::string body = digits;
    while (n < p) {
        body += '0';
        ++n;
    }
    while (p < 0) {
        body.insert(body.begin(), '0');
        ++p;
    }
    if (p == 0) {
        body.insert(body.begin(), '.');
    } else if (p < n) {
        body.insert(static_cast<std::size_t>(p), 1, '.');
    }
    std::string text = value < 0 ? "-" : "";
    text += body;
    if (scientificForm) {
        text += 'E';
        text += IntToStr(shownExponent);
    }
    return text;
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

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, const TXMLValue& value)
{
    if (!node) throw EDSerializerXMLBase(Format("No XML node to write field %s to.", {field.Name}));
    if (const auto* d = std::get_if<double>(&value); d && !std::isfinite(*d))
        throw EDSerializerXMLBase(
            Format("Value of field %s for node %s is not a finite number.", {field.Name, node.Name()}));
    if (IsEmptyText(value)) {
        if (field.Required)
            throw EDSerializerXMLBase(
                Format("Field %s is required  for node %s.", {field.Name, node.Name()}));
        return;
    }

    bool suits = false;
    switch (field.FieldType) {
        case xftString:
        case xftNodeText:
            suits = std::holds_alternative<std::string>(value);
            break;
        case xftInteger:
            suits = std::holds_alternative<std::int32_t>(value);
            break;
        case xftBoolean:
            suits = std::holds_alternative<bool>(value);
            break;
        case xftFloat:
            suits = std::holds_alternative<double>(value) || std::holds_alternative<std::int32_t>(value);
            break;
    }
    if (!suits) BadValueType(field);
    // Node text goes out as Base64, so any bytes do; a plain text must be one an XML reader takes.
    if (const auto* s = std::get_if<std::string>(&value);
        s && field.FieldType != xftNodeText && !IsXmlText(*s))
        throw EDSerializerXMLBase(
            Format("Value of field %s for node %s holds a control character or bytes that are not UTF-8.",
                   {field.Name, node.Name()}));

    std::string text;
    if (const auto* b = std::get_if<bool>(&value)) {
        text = field.StorageKind == xskAttribute ? (*b ? "true" : "false") : (*b ? "True" : "False");
    } else if (const auto* i = std::get_if<std::int32_t>(&value); i && field.FieldType == xftFloat) {
        text = XMLFloatToText(*i);
    } else {
        text = XMLValueText(value);
    }

    if (field.StorageKind == xskAttribute) {
        if (field.FieldType != xftNodeText)
            node.SetAttribute(field.Name, text);  // node text has no attribute form
        return;
    }
    if (field.FieldType == xftNodeText) {
        TXmlNode element = node.AppendChild(field.Name);
        element.SetText(WrappedBase64(text, element));
    } else {
        FieldElement(node, field.Name).SetText(text);
    }
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field,
                                     const std::string& value)
{
    WriteField(node, field, TXMLValue(value));
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, std::string_view value)
{
    WriteField(node, field, TXMLValue(std::string(value)));
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, const char* value)
{
    WriteField(node, field, value ? TXMLValue(std::string(value)) : TXMLValue());
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, std::int32_t value)
{
    WriteField(node, field, TXMLValue(value));
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, bool value)
{
    WriteField(node, field, TXMLValue(value));
}

void TDSerializerXMLBase::WriteField(TXmlNode node, const TXMLSerializerField& field, double value)
{
    WriteField(node, field, TXMLValue(value));
}

// --- Reading ----------------------------------------------------------------------------

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, TXMLValue& value)
{
    value = field.Default;
    const std::string defaultText = XMLValueText(field.Default);

    // Both probes fall back to the default's text, so only a field without default text can
    // be absent.
    const TXmlNode child = node.FindChild(field.Name);
    const std::string elementText = child ? child.Text() : defaultText;
    std::string attributeText = node.AttributeValue(field.Name);
    const bool attributeMissing = attributeText.empty();
    if (attributeMissing) attributeText = defaultText;
    if (elementText.empty() && attributeText.empty()) {
        if (field.Required)
            throw EDSerializerXMLBase(Format("Field %s is required for node %s.", {field.Name, node.Name()}));
        return;
    }

    const bool asAttribute = field.StorageKind == xskAttribute;
    // A missing value is the default itself, not its text read back: the 12 digits of that
    // text would turn a default of 1/3 into 0.333333333333.
    if (asAttribute ? attributeMissing : !child) {
        if (field.FieldType == xftFloat) {
            double v = 0;
            if (DefaultAsFloat(field.Default, v)) value = v;
        }
        return;
    }
    const std::string& text = asAttribute ? attributeText : elementText;
    switch (field.FieldType) {
        case xftString:
            value = text;
            break;
        case xftInteger: {
            std::int32_t v = 0;
            if (TryStrToInt(text, v)) value = v;
            break;
        }
        case xftBoolean: {
            const char c = FirstUpper(text);
            if (c == 'T' || c == 'Y' || (asAttribute && c == '1')) {
                value = true;
            } else if (c == 'F' || c == 'N' || (asAttribute && c == '0')) {
                value = false;
            }
            break;
        }
        case xftFloat: {
            std::string number = text;
            const std::size_t comma = number.find(',');
            if (comma != std::string::npos) number[comma] = '.';
            double v = 0;
            if (TryStrToFloat(number, v, '.')) value = v;
            break;
        }
        case xftNodeText:
            if (!asAttribute && child) value = Base64Decode(UnwrappedBase64(child.Text()));
            break;
    }
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, std::string& value)
{
    if (field.FieldType != xftString && field.FieldType != xftNodeText) BadValueType(field);
    TXMLValue v;
    ReadField(node, field, v);
    const auto* s = std::get_if<std::string>(&v);
    value = s ? *s : std::string();
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, std::int32_t& value)
{
    if (field.FieldType != xftInteger) BadValueType(field);
    TXMLValue v;
    ReadField(node, field, v);
    const auto* i = std::get_if<std::int32_t>(&v);
    value = i ? *i : 0;
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, bool& value)
{
    if (field.FieldType != xftBoolean) BadValueType(field);
    TXMLValue v;
    ReadField(node, field, v);
    const auto* b = std::get_if<bool>(&v);
    value = b && *b;
}

void TDSerializerXMLBase::ReadField(TXmlNode node, const TXMLSerializerField& field, double& value)
{
    if (field.FieldType != xftFloat && field.FieldType != xftInteger) BadValueType(field);
    TXMLValue v;
    ReadField(node, field, v);
    if (const auto* d = std::get_if<double>(&v)) {
        value = *d;
    } else if (const auto* i = std::get_if<std::int32_t>(&v)) {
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
