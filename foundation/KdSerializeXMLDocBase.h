#pragma once
// Base of the system's XML documents: turns a list of part serializers into one XML text and
// back, and a text into a file.
//
// A concrete document derives from this class (or from
// TDSerializeXMLDocBaseWithFileIdentification), sets RootName and NamespaceURI in its
// constructor and overrides ReadFromString/WriteToString to call ReadSerializers and
// WriteSerializers with its own parts. Writing a document with UseNamespace true gives:
//
//     <?xml version="1.0" encoding="UTF-8"?>
//     <tns:RootName xmlns:xsi="..." xmlns:tns="doc URI" xmlns:tns1="first part URI" ...>
//       <tns:PartName ...>...</tns:PartName>
//       ...
//     </tns:RootName>
//
// with CR LF between lines and none at the end. Reading accepts any root name, looks for each
// part below the root at any depth by the name "tns:" + part name, and gives each part the
// prefix that the root binds to the part's namespace.

#include <string>
#include <string_view>

#include "KdSerializerXMLBase.h"
#include "RunTime.h"
#include "XmlNodes.h"

namespace vlk {

class EDSerializeXMLDocBase : public Exception {
public:
    using Exception::Exception;
};

// The namespace name of the W3C XML Schema instance namespace.
inline constexpr const char* XmlSchemaInstanceURI = "http://www.w3.org/2001/XMLSchema-instance";

class TDSerializeXMLDocBase {
public:
    TDSerializeXMLDocBase();
    virtual ~TDSerializeXMLDocBase();
    TDSerializeXMLDocBase(const TDSerializeXMLDocBase&) = delete;
    TDSerializeXMLDocBase& operator=(const TDSerializeXMLDocBase&) = delete;

    // The document's prefix with its colon ("tns:") or empty; before the root's name and the
    // names of the part elements. Set by every read and write.
    std::string Prefix;
    // False: no prefix at all.
    bool UseNamespace = true;
    // Root element name without prefix; when empty, the first part's Name is taken and kept.
    std::string RootName;
    // The document's own namespace, bound to Prefix on the root when writing.
    std::string NamespaceURI;

    // Adds xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" to the root. Documents that
    // want another first attribute override it.
    virtual void AddSchemaInstance(TXmlNode Root);
    // Hook applied to every document that is read or written. The layout, UTF-8 and the
    // 12-digit float text are fixed by TXmlDocument::Print and XMLFloatToText; the base does
    // nothing more.
    virtual void SetXmlOptions(TXmlDocument& Document);

    // Reads the file's bytes as they are and calls ReadFromString. A file that cannot be read
    // raises EInOutError "Cannot open file "%s". %s" with the operating system's reason.
    virtual void LoadFromFile(const std::string& FileName);
    // Builds the whole text with WriteToString first, then creates or replaces the file with
    // it (no byte-order mark, no final line break). Raises EInOutError
    // "Cannot create file "%s". %s" when the file cannot be created or written completely.
    // The text goes to a new file beside it that replaces it only when complete, so a failure
    // at any step leaves the old file (or none) behind, never a part of the text.
    virtual void SaveToFile(const std::string& FileName);
    // SaveToFile for a name that the caller knows to stand for nothing, since it has just
    // deleted what stood there: the same text and messages, without a look at the name first.
    void SaveToNewFile(const std::string& FileName);
    // Base: does nothing.
    virtual void ReadFromString(const std::string& Text);
    // Base: the empty text.
    virtual std::string WriteToString();

    // Reads the parts from the text, in order. The decimal separator is '.' meanwhile and
    // restored afterwards on every path. A part whose element is missing or has neither
    // attributes nor child elements gets Present false and is not read; the others are read
    // with ReadSerializer and get Present true. Any error (unparsable text, a required field,
    // a bad value) raises EDSerializeXMLDocBase
    // "The input XML string is unreadable." + CR LF + the error's message.
    void ReadSerializers(const TSerializers& Parts, std::string_view Text);
    // The parts written as one document, in order (see the layout above). Errors of the parts
    // (a required field empty) pass unchanged.
    std::string WriteSerializers(const TSerializers& Parts);
    // Reads one part: gives it the root as Node and its prefix (FindNamespacePrefix on the
    // root, or empty when it uses none), prepares its children, and lets it read the first
    // descendant of the root named prefix + part Name. Raises EDSerializeXMLDocBase with the
    // part's Message when there is none.
    void ReadSerializer(TDSerializerXMLBase& Part, const TXmlDocument& Document, std::string_view Prefix);

private:
    // ReadSerializer's preparation, and its read of an element already found.
    static void PreparePart(TDSerializerXMLBase& Part, TXmlNode Root);
    static void ReadPart(TDSerializerXMLBase& Part, TXmlNode Root, TXmlNode Element);
};

}  // namespace vlk
