#include "KdSerializerXMLBase.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

#include "Base64.h"
#include "KdSerializerXMLFunctions.h"

namespace vlk {

namespace {

constexpr int SignificantDigits = 12;

[[noreturn]] void BadDefault(std::string_view Name, const char* TypeWord)
{
    throw EDSerializerXMLBase(
        Format("Default value for XML field \"%s\" is not valid. XMLFieldtype = \"%s\"", {Name, TypeWord}));
}

[[noreturn, gnu::noinline]] void BadValueType(const TXMLSerializerField& Field)
{
    throw EInvalidCast(Format("Invalid value type for XML field \"%s\"", {Field.Name}));
}

bool IsEmptyText(const TXMLValue& Value)
{
    if (std::holds_alternative<std::monostate>(Value)) return true;
    if (const auto* s = std::get_if<std::string>(&Value)) return s->empty();
    return false;
}

// The default as a float when its text reads as one with '.'.
bool DefaultAsFloat(const TXMLValue& Value, double& Result)
{
    if (const auto* s = std::get_if<std::string>(&Value)) return TryStrToFloat(*s, Result, '.');
    if (const auto* i = std::get_if<std::int32_t>(&Value)) {
        Result = *i;
        return true;
    }
    if (const auto* d = std::get_if<double>(&Value)) {
        Result = *d;
        return std::isfinite(*d);
    }
    return false;
}

bool DefaultAsInteger(const TXMLValue& Value, std::int32_t& Result)
{
    if (const auto* s = std::get_if<std::string>(&Value)) return TryStrToInt(*s, Result);
    if (const auto* i = std::get_if<std::int32_t>(&Value)) {
        Result = *i;
        return true;
    }
    if (const auto* d = std::get_if<double>(&Value)) {
        // A whole number in range has the text of an integer.
        if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < -2147483648.0 || *d > 2147483647.0)
            return false;
        Result = static_cast<std::int32_t>(*d);
        return true;
    }
    return false;
}

// "true"/"false" in any case, or any number (non-zero is true).
bool DefaultAsBoolean(const TXMLValue& Value, bool& Result)
{
    if (const auto* b = std::get_if<bool>(&Value)) {
        Result = *b;
        return true;
    }
    if (const auto* s = std::get_if<std::string>(&Value)) {
        if (SameText(*s, "true")) {
            Result = true;
            return true;
        }
        if (SameText(*s, "false")) {
            Result = false;
            return true;
        }
    }
    double number = 0;
    if (!DefaultAsFloat(Value, number)) return false;
    Result = number != 0;
    return true;
}

TXmlNode FieldElement(TXmlNode Node, const std::string& Name)
{
    TXmlNode child = Node.FindChild(Name);
    return child ? child : Node.AppendChild(Name);
}

// Node text as the readable layout writes it: the Base64 text in lines of 76 characters, each
// continuation after a line break and the indentation of the element that holds it.
constexpr std::size_t Base64LineLength = 76;

std::string WrappedBase64(const std::string& Bytes, TXmlNode Element)
{
    const std::string flat = Base64Encode(Bytes);
    std::size_t depth = 0;  // the root has none
    for (TXmlNode n = Element.Parent(); n; n = n.Parent()) ++depth;
    const std::string lineBreak = "\r\n" + std::string(2 * depth, ' ');
    std::string text;
    for (std::size_t at = 0; at < flat.size(); at += Base64LineLength) {
        if (at > 0) text += lineBreak;
        text.append(flat, at, Base64LineLength);
    }
    return text;
}

// The Base64 text of a node without the line breaks and indentation that wrapped it.
std::string UnwrappedBase64(std::string_view Text)
{
    std::string flat;
    flat.reserve(Text.size());
    for (char c : Text)
        if (static_cast<unsigned char>(c) > ' ') flat += c;
    return flat;
}

}  // namespace

// --- Number text ------------------------------------------------------------------------

namespace {

// The exact product of two doubles as a sum hi + lo (Dekker's product: each factor split into
// halves of 26 bits, whose products are exact), for products that neither overflow nor come
// near the subnormal range.
void ExactProduct(double A, double B, double& Hi, double& Lo)
{
    constexpr double Splitter = 134217729.0;  // 2^27 + 1
    const double a = Splitter * A;
    const double aHigh = a - (a - A);
    const double aLow = A - aHigh;
    const double b = Splitter * B;
    const double bHigh = b - (b - B);
    const double bLow = B - bHigh;
    Hi = A * B;
    Lo = ((aHigh * bHigh - Hi) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// The twelve significant digits of a magnitude from 1E-8 to below 1E12, correctly rounded
// (halves to even, as to_chars rounds), and the exponent of the first digit. The magnitude
// times 10^s, with s chosen to give twelve digits before the point, is exact as hi + lo, which
// tells the rounding exactly: lo is at most half a unit of hi's last place, and hi's fraction
// differs from one half by a whole unit of that place or not at all.
// Answers the count of digits without their trailing zeros, which are left unwritten.
bool TwelveDigits(double Magnitude, char* Digits, int& Exponent, int& Count)
{
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                        1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
    constexpr int Largest = static_cast<int>(std::size(Powers)) - 1;
    // The floor of e2 * log10(2) from the binary exponent e2: the decimal exponent or one less.
    // A normal double's binary exponent, from its bits.
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(Magnitude) >> 52) & 0x7FF) - 1023;
    int s = 11 - (binary >= 0 ? binary * 78913 / 262144 : -((-binary * 78913 + 262143) / 262144));
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (s < 0 || s > Largest) return false;
        double hi = 0;
        double lo = 0;
        ExactProduct(Magnitude, Powers[s], hi, lo);
        if (hi < 1e11 || (hi == 1e11 && lo < 0)) {
            ++s;
            continue;
        }
        if (hi > 1e12 || (hi == 1e12 && lo >= 0)) {
            --s;
            continue;
        }
        const double whole = std::floor(hi);
        const double fraction = hi - whole;  // exact
        std::uint64_t m = static_cast<std::uint64_t>(whole);
        if (fraction > 0.5 || (fraction == 0.5 && (lo > 0 || (lo == 0 && (m & 1) != 0)))) ++m;
        Exponent = 11 - s;
        if (m >= 1000000000000u) {
            // Just below the next power of ten, which the rounding reaches.
            m /= 10;
            ++Exponent;
        }
        // m has twelve digits and is not zero.
        Count = SignificantDigits;
        while (m % 100 == 0) {
            m /= 100;
            Count -= 2;
        }
        if (m % 10 == 0) {
            m /= 10;
            --Count;
        }
        std::to_chars(Digits, Digits + SignificantDigits, m);
        return true;
    }
    return false;
}

// The digits are moved a fixed piece at a time (the buffers have room for a whole piece past
// them); answers the position after the count of them.
constexpr std::size_t DigitsPiece = 16;

inline char* PutDigits(char* Out, const char* Digits, int Count) noexcept
{
    std::memcpy(Out, Digits, DigitsPiece);
    return Out + Count;
}

// ".ddd" of every count of thousandths without its trailing zeros, and nothing for none.
struct TThousandth {
    char Text[4];
    std::uint8_t Size;
};

constexpr auto Thousandths = [] {
    struct {
        TThousandth Text[1000] = {};
    } table;
    for (unsigned i = 1; i < 1000; ++i) {
        TThousandth& t = table.Text[i];
        t.Text[0] = '.';
        t.Text[1] = static_cast<char>('0' + i / 100);
        t.Text[2] = static_cast<char>('0' + i / 10 % 10);
        t.Text[3] = static_cast<char>('0' + i % 10);
        t.Size = i % 100 == 0 ? 2 : i % 10 == 0 ? 3 : 4;
    }
    return table;
}();

}  // namespace

std::size_t XMLFloatToChars(double Value, char (&Buffer)[XMLFloatTextSize])
{
    if (!std::isfinite(Value)) throw EConvertError("A float that is not finite has no XML text");
    char* out = Buffer;
    if (Value == 0) {
        *out = '0';
        return 1;
    }

    // Twelve significant digits, correctly rounded.
    const double magnitude = std::fabs(Value);
    // A decimal of at most twelve digits whose nearest double is the value is that rounding
    // already, since a normal double lies far closer to it than to any other twelve-digit
    // number. Values of three decimals, the coordinates' own, are tried that way first, and
    // written straight away: the whole part, then the decimals without trailing zeros, or for
    // thousandths alone ".0dd", ".ddd" and "dE-3". So are values a little beside them, as
    // results of arithmetic are: m/1000 has at most twelve digits, and a value nearer to it
    // than half a unit of its twelfth digit (which exceeds magnitude * 1E-12) rounds to it.
    // The difference is computed exactly but for the quotient's rounding, 2^-53 of it, so a
    // difference within magnitude * 2.5E-13 is surely near enough.
    const double thousands = magnitude * 1e3;
    const std::int64_t m = thousands < 1e12 ? static_cast<std::int64_t>(thousands + 0.5) : 0;
    if (m > 0 && m < 1000000000000 &&
        std::fabs(static_cast<double>(m) / 1e3 - magnitude) <= magnitude * 2.5e-13) {
        if (Value < 0) *out++ = '-';
        const auto whole = static_cast<std::uint32_t>(m / 1000);
        const auto decimals = static_cast<unsigned>(m % 1000);
        if (whole == 0 && decimals < 10) {
            *out++ = static_cast<char>('0' + decimals);
            std::memcpy(out, "E-3", 3);
            return static_cast<std::size_t>(out + 3 - Buffer);
        }
        if (whole != 0) out = XMLPutDecimal(out, whole);
        // The point and the decimals, moved as one piece of four bytes.
        const TThousandth& text = Thousandths.Text[decimals];
        std::memcpy(out, text.Text, sizeof text.Text);
        return static_cast<std::size_t>(out + text.Size - Buffer);
    }
    // The twelve digits, and the exponent of the first one.
    // Room beyond the digits: they are moved in pieces of a fixed size. Zeros that are not
    // written stand there already.
    char digits[2 * DigitsPiece];
    std::memset(digits, '0', sizeof digits);
    int exponent = 0;
    // The digits kept: trailing zeros go, but never those before the point.
    int n = SignificantDigits;
    if (magnitude >= 1e-8 && magnitude < 1e12 && TwelveDigits(magnitude, digits, exponent, n)) {
        // The zeros before the point stay (the point lies within the twelve digits).
        n = std::max(n, exponent + 1);
    } else {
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
    while (n > p && n > 1 && digits[n - 1] == '0') --n;

    const bool scientificForm = p < -1 || p > n + 2;
    int shownExponent = 0;
    if (scientificForm) {
        shownExponent = p - 1;
        p = 1;
    }
    if (Value < 0) *out++ = '-';
    if (p <= 0) {
        *out++ = '.';
        for (; p < 0; ++p) *out++ = '0';
        out = PutDigits(out, digits, n);
    } else if (p >= n) {
        out = PutDigits(out, digits, n);
        for (; n < p; ++n) *out++ = '0';
    } else {
        out = PutDigits(out, digits, p);
        *out++ = '.';
        out = PutDigits(out, digits + p, n - p);
    }
    if (scientificForm) {
        *out++ = 'E';
        out = std::to_chars(out, Buffer + XMLFloatTextSize, shownExponent).ptr;
    }
    return static_cast<std::size_t>(out - Buffer);
}

std::string XMLFloatToText(double Value)
{
    char buffer[XMLFloatTextSize];
    return std::string(buffer, XMLFloatToChars(Value, buffer));
}

std::string XMLValueText(const TXMLValue& Value)
{
    if (const auto* s = std::get_if<std::string>(&Value)) return *s;
    if (const auto* i = std::get_if<std::int32_t>(&Value)) return IntToStr(*i);
    if (const auto* b = std::get_if<bool>(&Value)) return *b ? "True" : "False";
    if (const auto* d = std::get_if<double>(&Value)) return XMLFloatToText(*d);
    return {};
}

std::int32_t XMLChildCount(TXmlNode Node)
{
    const std::size_t count = Node.ChildCount();
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EDSerializerXMLBase(Format("Element %s has too many child elements.", {Node.Name()}));
    return static_cast<std::int32_t>(count);
}

// --- TDSerializerXMLBase ----------------------------------------------------------------

TDSerializerXMLBase::TDSerializerXMLBase() = default;

TDSerializerXMLBase::TDSerializerXMLBase(std::string_view Name, std::string_view Message,
                                         std::string_view NamespaceURI)
    : Name(Name), Message(Message.empty() ? DefaultMessage : Message), NamespaceURI(NamespaceURI)
{}

TDSerializerXMLBase::~TDSerializerXMLBase() = default;

void TDSerializerXMLBase::AddField(TXMLSerializerField& Field, std::string_view Name, TXMLFieldType FieldType,
                                   TXMLStorageKind StorageKind, bool Required, const TXMLValue& DefaultValue)
{
    Field.Name = std::string(Name);
    Field.FieldType = FieldType;
    Field.StorageKind = StorageKind;
    Field.Required = Required;
    Field.Default = DefaultValue;

    const bool empty = IsEmptyText(DefaultValue);
    switch (FieldType) {
        case xftInteger: {
            std::int32_t v = 0;
            if (!empty && !DefaultAsInteger(DefaultValue, v)) BadDefault(Name, "numeric");
            Field.Default = v;
            break;
        }
        case xftFloat: {
            double v = 0;
            if (empty) {
                Field.Default = std::int32_t(0);  // an empty float default reads and writes as the integer 0
            } else {
                if (!DefaultAsFloat(DefaultValue, v)) BadDefault(Name, "float");
                Field.Default = v;
            }
            break;
        }
        case xftBoolean: {
            // Held as a boolean: every reading gives the same result as the default's text would.
            bool v = false;
            if (!empty && !DefaultAsBoolean(DefaultValue, v)) BadDefault(Name, "boolean");
            Field.Default = v;
            break;
        }
        case xftString:
        case xftNodeText:
            break;
    }
}

// --- Writing ----------------------------------------------------------------------------

namespace {

[[noreturn, gnu::noinline]] void NoNode(const TXMLSerializerField& Field)
{
    throw EDSerializerXMLBase(Format("No XML node to write field %s to.", {Field.Name}));
}

[[noreturn, gnu::noinline]] void NotFinite(TXmlNode Node, const TXMLSerializerField& Field)
{
    throw EDSerializerXMLBase(
        Format("Value of field %s for node %s is not a finite number.", {Field.Name, Node.Name()}));
}

// An empty text: a required field raises, an optional one writes nothing (false).
bool CheckNotEmpty(TXmlNode Node, const TXMLSerializerField& Field, bool Empty)
{
    if (!Empty) return true;
    if (Field.Required)
        throw EDSerializerXMLBase(Format("Field %s is required  for node %s.", {Field.Name, Node.Name()}));
    return false;
}

// The value's text into its child element.
[[gnu::noinline]] void StoreFieldElementText(TXmlNode Node, const TXMLSerializerField& Field,
                                             std::string_view Text)
{
    if (Field.FieldType == xftNodeText) {
        TXmlNode element = Node.AppendChild(Field.Name);
        element.SetText(WrappedBase64(std::string(Text), element));
    } else {
        FieldElement(Node, Field.Name).SetText(Text);
    }
}

// The value's text into its attribute or child element.
inline void StoreFieldText(TXmlNode Node, const TXMLSerializerField& Field, std::string_view Text)
{
    if (Field.StorageKind != xskAttribute) return StoreFieldElementText(Node, Field, Text);
    if (Field.FieldType != xftNodeText)
        Node.SetAttribute(Field.Name, Text);  // node text has no attribute form
}

void WriteTextField(TXmlNode Node, const TXMLSerializerField& Field, std::string_view Value)
{
    if (!Node) NoNode(Field);
    if (!CheckNotEmpty(Node, Field, Value.empty())) return;
    if (Field.FieldType != xftString && Field.FieldType != xftNodeText) BadValueType(Field);
    // Node text goes out as Base64, so any bytes do; a plain text must be one an XML reader takes.
    if (Field.FieldType != xftNodeText && !IsXmlText(Value))
        throw EDSerializerXMLBase(
            Format("Value of field %s for node %s holds a control character or bytes that are not UTF-8.",
                   {Field.Name, Node.Name()}));
    StoreFieldText(Node, Field, Value);
}

}  // namespace

void TDSerializerXMLBase::WriteField(TXmlNode Node, const TXMLSerializerField& Field, const TXMLValue& Value)
{
    if (const auto* s = std::get_if<std::string>(&Value)) return WriteTextField(Node, Field, *s);
    if (const auto* i = std::get_if<std::int32_t>(&Value)) return WriteField(Node, Field, *i);
    if (const auto* b = std::get_if<bool>(&Value)) return WriteField(Node, Field, *b);
    if (const auto* d = std::get_if<double>(&Value)) return WriteField(Node, Field, *d);
    WriteTextField(Node, Field, {});  // unassigned: an empty text
}

void TDSerializerXMLBase::WriteField(TXmlNode Node, const TXMLSerializerField& Field,
                                     const std::string& Value)
{
    WriteTextField(Node, Field, Value);
}

void TDSerializerXMLBase::WriteField(TXmlNode Node, const TXMLSerializerField& Field, std::string_view Value)
{
    WriteTextField(Node, Field, Value);
}

void TDSerializerXMLBase::WriteField(TXmlNode Node, const TXMLSerializerField& Field, const char* Value)
{
    WriteTextField(Node, Field, Value ? std::string_view(Value) : std::string_view());
}

void TDSerializerXMLBase::WriteField(TXmlNode Node, const TXMLSerializerField& Field, std::int32_t Value)
{
    if (!Node) NoNode(Field);
    // An integer suits a float field too, and is written as a float.
    if (Field.FieldType != xftInteger && Field.FieldType != xftFloat) BadValueType(Field);
    char buffer[XMLFloatTextSize];
    std::size_t size = 0;
    if (Field.FieldType == xftFloat) {
        size = XMLFloatToChars(Value, buffer);
    } else {
        size = static_cast<std::size_t>(XMLPutDecimal(buffer, Value) - buffer);
    }
    StoreFieldText(Node, Field, std::string_view(buffer, size));
}

bool TDSerializerXMLBase::WriteTextInPlace(TXmlNode Node, const TXMLSerializerField& Field, std::size_t Room,
                                           TXmlNode::TTextWriter Write, const void* Context)
{
    if (!Node || !Write || Room == 0 || Field.StorageKind == xskAttribute || Field.FieldType != xftString)
        return false;
    struct TWriting {
        TXmlNode::TTextWriter Write;
        const void* Context;
    };
    const TWriting writing{Write, Context};
    constexpr TXmlNode::TTextWriter checked = [](const void* C, char* Room) -> std::size_t {
        const TWriting& w = *static_cast<const TWriting*>(C);
        const std::size_t size = w.Write(w.Context, Room);
        // What WriteField refuses or leaves out is left to it.
        return IsXmlText(std::string_view(Room, size)) ? size : 0;
    };
    return static_cast<bool>(Node.SetChildText(Field.Name, Room, checked, &writing));
}

void TDSerializerXMLBase::WriteField(TXmlNode Node, const TXMLSerializerField& Field, bool Value)
{
    if (!Node) NoNode(Field);
    if (Field.FieldType != xftBoolean) BadValueType(Field);
    StoreFieldText(
        Node, Field,
        Field.StorageKind == xskAttribute ? (Value ? "true" : "false") : (Value ? "True" : "False"));
}

void TDSerializerXMLBase::WriteField(TXmlNode Node, const TXMLSerializerField& Field, double Value)
{
    if (!Node) NoNode(Field);
    if (!std::isfinite(Value)) NotFinite(Node, Field);
    if (Field.FieldType != xftFloat) BadValueType(Field);
    char buffer[XMLFloatTextSize];
    StoreFieldText(Node, Field, std::string_view(buffer, XMLFloatToChars(Value, buffer)));
}

// --- Reading ----------------------------------------------------------------------------

namespace {

// Whether the default has no text, which only a text default can lack. A float default that
// is not finite has no text at all and raises, as its text would.
inline bool DefaultTextIsEmpty(const TXMLValue& Value)
{
    if (const auto* d = std::get_if<double>(&Value); d && !std::isfinite(*d)) XMLValueText(Value);
    return IsEmptyText(Value);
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
TFieldFound FindFieldText(TXmlNode Node, const TXMLSerializerField& Field, const TXMLFieldSource* Source,
                          std::string_view& Text)
{
    const bool defaultEmpty = DefaultTextIsEmpty(Field.Default);
    const std::string_view attributeText =
        Source ? Source->AttributeValue : Node.FindAttribute(Field.Name).ValueView();
    const bool attributeMissing = attributeText.empty();
    const auto child = [&] {
        return Source && Source->ChildSearched ? Source->Child : Node.FindChild(Field.Name);
    };
    if (Field.StorageKind == xskAttribute) {
        if (!attributeMissing) {
            Text = attributeText;
            return TFieldFound::Text;
        }
        if (!defaultEmpty) return TFieldFound::Missing;
        const TXmlNode element = child();
        return element && !element.TextView().empty() ? TFieldFound::Missing : TFieldFound::Absent;
    }
    const TXmlNode element = child();
    if (!element) return !defaultEmpty || !attributeMissing ? TFieldFound::Missing : TFieldFound::Absent;
    Text = element.TextView();
    // An empty element is converted unless nothing at all holds a text.
    return Text.empty() && attributeMissing && defaultEmpty ? TFieldFound::Absent : TFieldFound::Text;
}

// An absent field: raises when it is required.
void RequireField(TXmlNode Node, const TXMLSerializerField& Field)
{
    if (Field.Required)
        throw EDSerializerXMLBase(Format("Field %s is required for node %s.", {Field.Name, Node.Name()}));
}

// First letter T/Y true, F/N false; as an attribute also 1 true, 0 false.
bool ReadBooleanText(std::string_view Text, bool AsAttribute, bool& Value)
{
    const char c = Text.empty() ? '\0' : AsciiUpper(Text[0]);
    if (c == 'T' || c == 'Y' || (AsAttribute && c == '1')) {
        Value = true;
        return true;
    }
    if (c == 'F' || c == 'N' || (AsAttribute && c == '0')) {
        Value = false;
        return true;
    }
    return false;
}

// The first ',' counts as '.'.
[[gnu::noinline]] bool ReadFloatTextInGeneral(std::string_view Text, double& Value)
{
    const std::size_t comma = Text.find(',');
    if (comma == std::string_view::npos) return TryStrToFloat(Text, Value, '.');
    std::string number(Text);
    number[comma] = '.';
    return TryStrToFloat(number, Value, '.');
}

// The value of eight decimal digits in a row; false when one of the bytes is no digit. The
// digits are taken as one word and combined in pairs, fours and eights.
inline bool EightDigits(const char* Text, std::uint64_t& Value) noexcept
{
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        std::uint64_t w;
        std::memcpy(&w, Text, 8);
        constexpr std::uint64_t HighNibbles = 0xF0F0F0F0F0F0F0F0u;
        constexpr std::uint64_t Zeros = 0x3030303030303030u;
        if ((w & HighNibbles) != Zeros || ((w + 0x0606060606060606u) & HighNibbles) != Zeros) return false;
        w -= Zeros;
        w = w * 10 + (w >> 8);
        constexpr std::uint64_t Pairs = 0x000000FF000000FFu;
        w = (((w & Pairs) * (100 + (1000000ull << 32))) + (((w >> 16) & Pairs) * (1 + (10000ull << 32)))) >>
            32;
        Value = w;
        return true;
    }
}

// The value of four decimal digits in a row; false when one of the bytes is no digit.
inline bool FourDigits(const char* Text, std::uint32_t& Value) noexcept
{
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        std::uint32_t w;
        std::memcpy(&w, Text, 4);
        constexpr std::uint32_t HighNibbles = 0xF0F0F0F0u;
        constexpr std::uint32_t Zeros = 0x30303030u;
        if ((w & HighNibbles) != Zeros || ((w + 0x06060606u) & HighNibbles) != Zeros) return false;
        w -= Zeros;
        w = w * 10 + (w >> 8);
        Value = (w & 0xFF) * 100 + ((w >> 16) & 0xFF);
        return true;
    }
}

// Reads the digits of a whole part, which are few, one at a time; answers the position after
// them.
inline const char* ReadWholeDigits(const char* P, const char* End, std::uint64_t& Mantissa) noexcept
{
    while (P != End && static_cast<unsigned char>(*P - '0') < 10)
        Mantissa = Mantissa * 10 + static_cast<unsigned>(*P++ - '0');
    return P;
}

// Reads decimal digits into the mantissa, eight at a time while they last, then four, then
// the rest; answers the position after them. The mantissa wraps around beyond nineteen
// digits, which the caller then does not take.
inline const char* ReadDigits(const char* P, const char* End, std::uint64_t& Mantissa) noexcept
{
    std::uint64_t eight = 0;
    while (End - P >= 8 && EightDigits(P, eight)) {
        Mantissa = Mantissa * 100000000u + eight;
        P += 8;
    }
    std::uint32_t four = 0;
    if (End - P >= 4 && FourDigits(P, four)) {
        Mantissa = Mantissa * 10000u + four;
        P += 4;
    }
    return ReadWholeDigits(P, End, Mantissa);
}

bool ReadFloatText(std::string_view Text, double& Value)
{
    // Most number texts are plain decimals: an optional '-', digits and one separator. Those
    // of at most 2^53 without their separator and at most 22 decimals are their integer
    // divided by a power of ten, both exact, so that one correctly rounded division gives
    // what the general reading gives.
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t ExactLimit = std::uint64_t(1) << 53;
    const char* p = Text.data();
    const char* const end = p + Text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    // Nineteen digits cannot overflow the integer; more go the general way.
    std::uint64_t mantissa = 0;
    const char* const first = p;
    p = ReadWholeDigits(p, end, mantissa);
    std::size_t digits = static_cast<std::size_t>(p - first);
    std::size_t decimals = 0;
    if (p != end && (*p == '.' || *p == ',')) {
        const char* const point = ++p;
        p = ReadDigits(p, end, mantissa);
        decimals = static_cast<std::size_t>(p - point);
        digits += decimals;
    }
    if (p == end && digits > 0 && digits <= 19 && mantissa <= ExactLimit && decimals < std::size(Powers)) {
        const double v = static_cast<double>(static_cast<std::int64_t>(mantissa)) / Powers[decimals];
        Value = negative ? -v : v;
        return true;
    }
    return ReadFloatTextInGeneral(Text, Value);
}

}  // namespace

bool XMLReadFloatText(std::string_view Text, double& Value) { return ReadFloatText(Text, Value); }

TXMLFieldLookup::TXMLFieldLookup(std::span<const TXMLSerializerField* const> Fields)
    : FNames(Fields.size()), FSources(Fields.size())
{
    for (std::size_t i = 0; i < Fields.size(); ++i) AddName(i, *Fields[i]);
}

TXMLFieldLookup::TXMLFieldLookup(std::span<const TXMLSerializerField> Fields)
    : FNames(Fields.size()), FSources(Fields.size())
{
    for (std::size_t i = 0; i < Fields.size(); ++i) AddName(i, Fields[i]);
}

void TXMLFieldLookup::AddName(std::size_t Index, const TXMLSerializerField& Field)
{
    FNames[Index] = Field.Name;
    FAnyChildElement = FAnyChildElement || Field.StorageKind == xskChildElement;
    for (std::size_t j = 0; j < Index; ++j) FDistinct = FDistinct && !SameText(FNames[Index], FNames[j]);
}

std::span<const TXMLFieldSource> TXMLFieldLookup::Find(TXmlNode Node) const noexcept
{
    Node.MatchNames(FNames, FSources, FAnyChildElement, FDistinct);
    return FSources;
}

void TDSerializerXMLBase::ReadField(TXmlNode Node, const TXMLSerializerField& Field, TXMLValue& Value,
                                    const TXMLFieldSource* Source)
{
    Value = Field.Default;
    std::string_view text;
    switch (FindFieldText(Node, Field, Source, text)) {
        case TFieldFound::Absent:
            RequireField(Node, Field);
            return;
        case TFieldFound::Missing:
            // The default itself, not its text read back: the 12 digits of that text would turn
            // a default of 1/3 into 0.333333333333.
            if (Field.FieldType == xftFloat) {
                double v = 0;
                if (DefaultAsFloat(Field.Default, v)) Value = v;
            }
            return;
        case TFieldFound::Text:
            break;
    }
    const bool asAttribute = Field.StorageKind == xskAttribute;
    switch (Field.FieldType) {
        case xftString:
            Value = std::string(text);
            break;
        case xftInteger: {
            std::int32_t v = 0;
            if (TryStrToInt(text, v)) Value = v;
            break;
        }
        case xftBoolean: {
            bool v = false;
            if (ReadBooleanText(text, asAttribute, v)) Value = v;
            break;
        }
        case xftFloat: {
            double v = 0;
            if (ReadFloatText(text, v)) Value = v;
            break;
        }
        case xftNodeText:
            if (!asAttribute) Value = Base64Decode(UnwrappedBase64(text));
            break;
    }
}

// The typed reads give what the read into a TXMLValue followed by the conversion gives,
// without the detour.

void TDSerializerXMLBase::ReadField(TXmlNode Node, const TXMLSerializerField& Field, std::string& Value,
                                    const TXMLFieldSource* Source)
{
    if (Field.FieldType != xftString && Field.FieldType != xftNodeText) BadValueType(Field);
    std::string_view text;
    const TFieldFound found = FindFieldText(Node, Field, Source, text);
    if (found == TFieldFound::Absent) RequireField(Node, Field);
    if (found != TFieldFound::Text || (Field.FieldType == xftNodeText && Field.StorageKind == xskAttribute)) {
        const auto* s = std::get_if<std::string>(&Field.Default);
        if (s) {
            Value = *s;
        } else {
            Value.clear();
        }
    } else if (Field.FieldType == xftString) {
        Value.assign(text);
    } else {
        Value = Base64Decode(UnwrappedBase64(text));
    }
}

void TDSerializerXMLBase::ReadField(TXmlNode Node, const TXMLSerializerField& Field, std::int32_t& Value,
                                    const TXMLFieldSource* Source)
{
    if (Field.FieldType != xftInteger) BadValueType(Field);
    std::string_view text;
    const TFieldFound found = FindFieldText(Node, Field, Source, text);
    if (found == TFieldFound::Absent) RequireField(Node, Field);
    if (found == TFieldFound::Text && TryStrToInt(text, Value)) return;
    const auto* i = std::get_if<std::int32_t>(&Field.Default);
    Value = i ? *i : 0;
}

void TDSerializerXMLBase::ReadField(TXmlNode Node, const TXMLSerializerField& Field, bool& Value,
                                    const TXMLFieldSource* Source)
{
    if (Field.FieldType != xftBoolean) BadValueType(Field);
    std::string_view text;
    const TFieldFound found = FindFieldText(Node, Field, Source, text);
    if (found == TFieldFound::Absent) RequireField(Node, Field);
    if (found == TFieldFound::Text && ReadBooleanText(text, Field.StorageKind == xskAttribute, Value)) return;
    const auto* b = std::get_if<bool>(&Field.Default);
    Value = b && *b;
}

void TDSerializerXMLBase::ReadField(TXmlNode Node, const TXMLSerializerField& Field, double& Value,
                                    const TXMLFieldSource* Source)
{
    if (Field.FieldType != xftFloat && Field.FieldType != xftInteger) BadValueType(Field);
    // The common case first: a float attribute that is there.
    if (Source && Field.FieldType == xftFloat && Field.StorageKind == xskAttribute) {
        const std::string_view attributeText = Source->AttributeValue;
        if (!attributeText.empty()) {
            DefaultTextIsEmpty(Field.Default);  // a default that has no text raises all the same
            if (ReadFloatText(attributeText, Value)) return;
        }
    }
    std::string_view text;
    const TFieldFound found = FindFieldText(Node, Field, Source, text);
    if (found == TFieldFound::Absent) RequireField(Node, Field);
    if (found == TFieldFound::Text) {
        if (Field.FieldType == xftFloat) {
            if (ReadFloatText(text, Value)) return;
        } else {
            std::int32_t number = 0;
            if (TryStrToInt(text, number)) {
                Value = number;
                return;
            }
        }
    } else if (found == TFieldFound::Missing && Field.FieldType == xftFloat) {
        if (DefaultAsFloat(Field.Default, Value)) return;
    }
    if (const auto* d = std::get_if<double>(&Field.Default)) {
        Value = *d;
    } else if (const auto* i = std::get_if<std::int32_t>(&Field.Default)) {
        Value = *i;
    } else {
        Value = 0;
    }
}

// --- Prefixes ---------------------------------------------------------------------------

namespace {

void PrepareChildForRead(TDSerializerXMLBase& Child)
{
    if (Child.UseNamespacePrefix) {
        Child.Prefix = FindNamespacePrefix(Child.Node, Child.NamespaceURI);
        Child.PrepareRead();
    } else {
        Child.Prefix.clear();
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

void TDSerializerXMLBase::PrepareWrite(int& Counter)
{
    for (TDSerializerXMLBase* child : Serializers) {
        if (!child) continue;
        child->Node = Node;
        if (!child->NamespaceURI.empty()) {
            child->Prefix = NextNamespacePrefix(Counter);
            AddNamespaceAttribute(child->Node, child->Prefix, child->NamespaceURI);
        } else {
            PrepareChildForRead(*child);
        }
        child->PrepareWrite(Counter);
    }
}

bool TDSerializerXMLBase::HasContent(const TXmlDocument& Document, std::string_view Prefix) const
{
    const TXmlNode element = Document.Root().FindDescendant(std::string(Prefix) + Name);
    return element && (element.FirstChild() || element.FirstAttribute());
}

}  // namespace vlk
