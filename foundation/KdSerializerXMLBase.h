#pragma once
// Base of every XML serializer: one element name, an optional namespace, a table of typed
// fields stored as child elements or attributes, and child serializers.
//
// A derived serializer hands its name, message and namespace to the base constructor, makes
// its child serializers with AddSerializer (which owns and lists each), and declares one
// TXMLSerializerField per value with AddField. ReadObject and WriteObject then move its model
// object's values field by field through ReadField and WriteField (a serializer described by a
// field table does all of this from the table: KdSerializerXMLTable.h):
//
//     AddField(FCount, "Count", xftInteger, xskAttribute, true, 0);
//     void WriteObject(TXmlNode node) override { WriteField(node, FCount, FObject->Count); }
//     void ReadObject(TXmlNode node) override { ReadField(node, FCount, FObject->Count); }
//
// Field elements and attributes carry no namespace prefix. The elements that a serializer
// creates or looks up for its groups and list items do: Prefix + name, e.g.
// node.AppendChild(Prefix + "SurfaceLine") and node.FindDescendant(Prefix + "SurfaceLine").
// The document (KdSerializeXMLDocBase) sets Node and Prefix of its parts before each read or
// write; PrepareRead/PrepareWrite pass them on to the child serializers.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "RunTime.h"
#include "XmlNodes.h"

namespace vlk {

class TXmlDocument;

class EDSerializerXMLBase : public Exception {
public:
    using Exception::Exception;
};

enum TXMLFieldType : std::uint8_t {
    xftString = 0,
    xftInteger = 1,
    xftBoolean = 2,
    xftFloat = 3,
    xftNodeText = 4,  // the string's bytes as Base64, the text of a child element
};

enum TXMLStorageKind : std::uint8_t {
    xskChildElement = 0,
    xskAttribute = 1,
};

// A field value; monostate is "unassigned" (empty text).
using TXMLValue = std::variant<std::monostate, std::string, std::int32_t, bool, double>;

struct TXMLSerializerField {
    std::string Name;  // element or attribute name, without prefix
    TXMLFieldType FieldType = xftString;
    TXMLStorageKind StorageKind = xskChildElement;
    bool Required = false;
    TXMLValue Default;  // normalised by AddField
};

// Where one field's value stands in an element, found beforehand for all fields of the
// element at once (TXMLFieldLookup): the first attribute of the field's name and, when
// ChildSearched, the first child element of that name; without, a read looks the child up
// itself if it needs it.
using TXMLFieldSource = TXmlNameMatch;

class TDSerializerXMLBase;
// Serializers in order; not owned. Empty (null) entries are skipped.
using TSerializers = std::vector<TDSerializerXMLBase*>;

class TDSerializerXMLBase {
public:
    TDSerializerXMLBase();
    // Name, Message (the default when empty) and NamespaceURI in one step.
    TDSerializerXMLBase(std::string_view Name, std::string_view Message, std::string_view NamespaceURI);
    virtual ~TDSerializerXMLBase();
    TDSerializerXMLBase(const TDSerializerXMLBase&) = delete;
    TDSerializerXMLBase& operator=(const TDSerializerXMLBase&) = delete;

    // "tns:", "tns1:", ... or empty: prepended to the elements this serializer creates or looks
    // up for its children.
    std::string Prefix;
    // The node below which this serializer's element is created or searched; not owned.
    TXmlNode Node;
    // Element name without prefix.
    std::string Name;
    // Raised by the document reader when the element is missing.
    static constexpr std::string_view DefaultMessage = "Data not available";
    std::string Message = std::string(DefaultMessage);
    // Set by the document reader: the element was found with content.
    bool Present = false;
    // False keeps Prefix empty whatever the document does.
    bool UseNamespacePrefix = true;
    // This serializer's own namespace; when set, the document writer binds a prefix to it.
    std::string NamespaceURI;
    // Child serializers in the order they are prepared; not owned here (AddSerializer's are
    // owned by the serializer itself).
    TSerializers Serializers;

    // Takes the child, lists it at the end of Serializers and answers it; the child lives as
    // long as this serializer.
    template <class S>
    S& AddSerializer(std::unique_ptr<S> Child)
    {
        S& added = *Child;
        FOwnedSerializers.push_back(std::move(Child));
        Serializers.push_back(&added);
        return added;
    }

    // Fills the record and normalises the default: an empty default becomes integer 0 for the
    // integer and float types and false for the boolean type. A default that does not suit
    // the type raises EDSerializerXMLBase
    // "Default value for XML field "%s" is not valid. XMLFieldtype = "%s"" with "numeric",
    // "float" or "boolean". Integer defaults read as decimal integers, float defaults as
    // numbers with '.', boolean defaults must be "true"/"false" in any case or a number.
    // A literal gives its own kind: "1.0" a text, 0 an integer, 1.5 a double, true a boolean.
    static void AddField(TXMLSerializerField& Field, std::string_view Name, TXMLFieldType FieldType,
                         TXMLStorageKind StorageKind, bool Required, const TXMLValue& DefaultValue = {});

    // Writes one value into the element node. An empty text value of a required field raises
    // EDSerializerXMLBase "Field %s is required  for node %s." (node name with its prefix); of
    // an optional field it writes nothing. Child-element fields reuse the first child of that
    // name (node text always adds one, holding the Base64 text in lines of 76 characters, each
    // continuation after CR LF and the element's indentation); attributes are replaced in place
    // or appended.
    // Integers are written in decimal, booleans "True"/"False" as element text and
    // "true"/"false" as attributes, floats in XMLFloatToText form; a non-finite float raises
    // EDSerializerXMLBase naming the field, and so does a text that is no XML text (IsXmlText:
    // a control character, bytes that are not UTF-8). A value whose kind does not suit the field type
    // raises EInvalidCast (an integer value suits a float field).
    void WriteField(TXmlNode Node, const TXMLSerializerField& Field, const TXMLValue& Value);
    void WriteField(TXmlNode Node, const TXMLSerializerField& Field, const std::string& Value);
    void WriteField(TXmlNode Node, const TXMLSerializerField& Field, std::string_view Value);
    void WriteField(TXmlNode Node, const TXMLSerializerField& Field, const char* Value);
    void WriteField(TXmlNode Node, const TXMLSerializerField& Field, std::int32_t Value);
    void WriteField(TXmlNode Node, const TXMLSerializerField& Field, bool Value);
    void WriteField(TXmlNode Node, const TXMLSerializerField& Field, double Value);
    // A text value of a child-element string field written straight into the document by
    // write (see TXmlNode::SetChildText), as WriteField writes that text. False, with nothing
    // written, where the general way is needed: no node, another kind of field, room 0, and a
    // text that is empty or no XML text.
    bool WriteTextInPlace(TXmlNode Node, const TXMLSerializerField& Field, std::size_t Room,
                          TXmlNode::TTextWriter Write, const void* Context);

    // Reads one value from the element node; unreadable text gives the field's default.
    // A field counts as absent only when its child element's text and its attribute are both
    // empty after the default's text fills in for a missing one: so only a string field
    // without default can be absent. Absent and required raises EDSerializerXMLBase
    // "Field %s is required for node %s."; absent and optional keeps the default. A field
    // whose own element or attribute is missing (or, as an attribute, empty) takes the default
    // exactly, a float field as a double.
    //  - integer: decimal with an optional sign;
    //  - float: the first ',' counts as '.', blanks around, optional sign and exponent;
    //  - boolean element: first letter T/Y true, F/N false; attribute: also 1 true, 0 false;
    //  - node text: the element's Base64 text, line breaks and indentation skipped.
    // The typed overloads convert the result: text for string and node-text fields, int32 for
    // integer fields, bool for boolean fields, double for float and integer fields; any other
    // pairing raises EInvalidCast.
    // A source found by a TXMLFieldLookup spares the read its own look-ups; the result is the
    // same.
    void ReadField(TXmlNode Node, const TXMLSerializerField& Field, TXMLValue& Value,
                   const TXMLFieldSource* Source = nullptr);
    void ReadField(TXmlNode Node, const TXMLSerializerField& Field, std::string& Value,
                   const TXMLFieldSource* Source = nullptr);
    void ReadField(TXmlNode Node, const TXMLSerializerField& Field, std::int32_t& Value,
                   const TXMLFieldSource* Source = nullptr);
    void ReadField(TXmlNode Node, const TXMLSerializerField& Field, bool& Value,
                   const TXMLFieldSource* Source = nullptr);
    void ReadField(TXmlNode Node, const TXMLSerializerField& Field, double& Value,
                   const TXMLFieldSource* Source = nullptr);

    // Passes Node and a prefix on to every child serializer, recursively. Reading: the prefix
    // that Node binds to the child's namespace (FindNamespacePrefix), or empty when the child
    // uses no prefix. Writing: a child with a namespace takes the next prefix of the counter,
    // shared over the whole tree, and binds it on Node; the others are prepared as for reading.
    virtual void PrepareWrite(int& Counter);
    virtual void PrepareRead();

    // Fills the model object from the element node.
    virtual void ReadObject(TXmlNode Node) = 0;
    // Fills the new element node from the model object.
    virtual void WriteObject(TXmlNode Node) = 0;

    // True when the document holds, below its root at any depth (first match depth-first),
    // the element prefix + Name with at least one child element or attribute.
    bool HasContent(const TXmlDocument& Document, std::string_view Prefix) const;

private:
    std::vector<std::unique_ptr<TDSerializerXMLBase>> FOwnedSerializers;
};

// The fields of one element, looked up together: one walk over the element's attributes, and
// one over its child elements when a field is stored in one.
class TXMLFieldLookup {
public:
    // The fields must outlive the lookup.
    explicit TXMLFieldLookup(std::span<const TXMLSerializerField* const> Fields);
    // The fields of a table, in their order.
    explicit TXMLFieldLookup(std::span<const TXMLSerializerField> Fields);
    // The fields that FieldAt answers for the indices below count, in that order.
    template <class F>
    TXMLFieldLookup(std::size_t Count, F FieldAt) : FNames(Count), FSources(Count)
    {
        for (std::size_t i = 0; i < Count; ++i) AddName(i, FieldAt(i));
    }

    // No two names the same without regard to ASCII case.
    bool NamesDistinct() const noexcept { return FDistinct; }

    // The sources of the fields, in their order; valid until the next Find, which a read of
    // these fields must not call meanwhile.
    std::span<const TXMLFieldSource> Find(TXmlNode Node) const noexcept;

private:
    // The name of the field at that index, after those before it.
    void AddName(std::size_t Index, const TXMLSerializerField& Field);

    std::vector<std::string_view> FNames;
    bool FAnyChildElement = false;
    // No two names the same without regard to ASCII case.
    bool FDistinct = true;
    mutable std::vector<TXMLFieldSource> FSources;
};

// The text of a float field as ReadField reads it when the text is there: a plain decimal
// straight from its bytes, any other through the general reading; false when it is no number.
bool XMLReadFloatText(std::string_view Text, double& Value);

// The number of child elements of node, for a list read item by item; more than a 32-bit
// count holds raises EDSerializerXMLBase "Element %s has too many child elements.".
std::int32_t XMLChildCount(TXmlNode Node);

// The system's number text of a float: at most 12 significant digits, no leading "0" before
// the point, no "+" in the exponent, scientific only when the fixed form would need more
// than two zeros after the digits or more than one zero right after the point:
// 0.5 ".5", 0.05 ".05", 100 "100", 1E13 "10000000000000", 1E14 "1.00000000000E14",
// 0.00012 "1.2E-4", -2.5 "-2.5", 0 "0". Raises EConvertError for NaN and infinity.
std::string XMLFloatToText(double Value);
// The same text into the buffer, without an allocation; answers its length (at most
// XMLFloatTextSize - 1 bytes).
inline constexpr std::size_t XMLFloatTextSize = 40;
std::size_t XMLFloatToChars(double Value, char (&Buffer)[XMLFloatTextSize]);

// The decimal text of an integer, as std::to_chars writes it, into room for eleven characters
// at Out; answers the position after it. The short numbers of IDs and co-ordinates are written
// a pair of digits at a time.
[[gnu::always_inline]] inline char* XMLPutDecimal(char* Out, std::uint32_t Value) noexcept
{
    static constexpr char Pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const auto pair = [](char* At, std::uint32_t Two) { std::memcpy(At, Pairs + 2 * Two, 2); };
    if (Value < 100) {
        if (Value < 10) {
            *Out = static_cast<char>('0' + Value);
            return Out + 1;
        }
        pair(Out, Value);
        return Out + 2;
    }
    if (Value < 10000) {
        const std::uint32_t high = Value / 100;
        if (high < 10) {
            *Out++ = static_cast<char>('0' + high);
        } else {
            pair(Out, high);
            Out += 2;
        }
        pair(Out, Value % 100);
        return Out + 2;
    }
    if (Value < 1000000) {
        const std::uint32_t high = Value / 10000;
        const std::uint32_t low = Value % 10000;
        if (high < 10) {
            *Out++ = static_cast<char>('0' + high);
        } else {
            pair(Out, high);
            Out += 2;
        }
        pair(Out, low / 100);
        pair(Out + 2, low % 100);
        return Out + 4;
    }
    return std::to_chars(Out, Out + 11, Value).ptr;
}

inline char* XMLPutDecimal(char* Out, std::int32_t Value) noexcept
{
    if (Value < 0) return std::to_chars(Out, Out + 11, Value).ptr;
    return XMLPutDecimal(Out, static_cast<std::uint32_t>(Value));
}

// The text of a value as written: decimal integers, "True"/"False", XMLFloatToText.
std::string XMLValueText(const TXMLValue& Value);

}  // namespace vlk
