/*
 * Reads and writes one XML document made up of several part serializers. Reading parses the text,
 * finds the parts' elements in a single walk and passes each one with content to its part; writing
 * declares the namespaces on the root before any part adds its element. The file methods only move
 * text to and from disk through ReadFromString and WriteToString, which do nothing here and are
 * left for a derived class to override. RootName and Prefix are shared state that both directions
 * set.
 */
#include "KdSerializeXMLDocBase.h"

#include "FileSystem.h"
#include "KdSerializerXMLFunctions.h"
#include "WholeFile.h"

#include <vector>

namespace vlk {

TDSerializeXMLDocBase::TDSerializeXMLDocBase() = default;

TDSerializeXMLDocBase::~TDSerializeXMLDocBase() = default;

void TDSerializeXMLDocBase::AddSchemaInstance(TXmlNode Root)
{
    Root.SetAttribute("xmlns:xsi", XmlSchemaInstanceURI);
}

// Hook for a derived class. Reading calls it before the parse, writing once the root exists.
void TDSerializeXMLDocBase::SetXmlOptions(TXmlDocument& /*document*/) {}

void TDSerializeXMLDocBase::LoadFromFile(const std::string& FileName)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(FileName, text, reason))
        throw EInOutError(Format("Cannot open file \"%s\". %s", {FileName, reason}));
    ReadFromString(text);
}

void TDSerializeXMLDocBase::SaveToFile(const std::string& FileName)
{
    // The text is finished before the file is touched, so a part that throws while writing leaves
    // an existing file as it was.
    const std::string text = WriteToString();
    std::string reason;
    if (!SaveFileWhole(FileName, text, reason))
        throw EInOutError(Format("Cannot create file \"%s\". %s", {FileName, reason}));
}

void TDSerializeXMLDocBase::SaveToNewFile(const std::string& FileName)
{
    const std::string text = WriteToString();
    std::string reason;
    if (!SaveNewFileWhole(FileName, text, reason))
        throw EInOutError(Format("Cannot create file \"%s\". %s", {FileName, reason}));
}

void TDSerializeXMLDocBase::ReadFromString(const std::string& /*text*/) {}

std::string TDSerializeXMLDocBase::WriteToString() { return {}; }

void TDSerializeXMLDocBase::ReadSerializers(const TSerializers& Parts, std::string_view Text)
{
    // Numbers in the document use a point whatever the user's locale; the guard holds that for the
    // whole read, including the parts' own conversions.
    const TDecimalSeparatorGuard separator('.');
    // The first part's name is adopted only while no name is set, and it then stays for later
    // reads and writes.
    if (RootName.empty() && !Parts.empty() && Parts.front()) RootName = Parts.front()->Name;
    try {
        // Empty until parsed: the parse replaces whatever the document held.
        TXmlDocument document;
        SetXmlOptions(document);
        Prefix = UseNamespace ? "tns:" : "";
        std::string error;
        if (!document.Parse(Text, error)) throw EDSerializeXMLDocBase(error);
        // Every part's element in one walk below the root.
        std::vector<std::string> names;
        for (TDSerializerXMLBase* part : Parts)
            if (part) names.push_back(Prefix + part->Name);
        // The views point into the strings of names, so they are made only once that list is
        // complete; a later push_back could move the strings and leave the views dangling.
        const std::vector<std::string_view> views(names.begin(), names.end());
        std::vector<TXmlNode> elements(names.size());
        const TXmlNode root = document.Root();
        root.FindDescendants(views, elements);
        std::size_t next = 0;
        for (TDSerializerXMLBase* part : Parts) {
            if (!part) continue;
            // The index advances only for parts that are not null, matching how names was filled:
            // with parts A, null, B, A takes element 0 and B element 1.
            const TXmlNode element = elements[next++];
            // As HasContent tells.
            if (element && (element.FirstChild() || element.FirstAttribute())) {
                ReadPart(*part, root, element);
                part->Present = true;
            } else {
                // A missing or empty element is no error. The part is not read, so the object
                // keeps the data it had and only this flag tells.
                part->Present = false;
            }
        }
    } catch (const std::exception& e) {
        // Parse errors and errors from the parts all leave as one exception type with the cause
        // appended. Parts read before the failure keep their new data.
        throw EDSerializeXMLDocBase(std::string("The input XML string is unreadable.\r\n") + e.what());
    }
}

std::string TDSerializeXMLDocBase::WriteSerializers(const TSerializers& Parts)
{
    if (RootName.empty() && !Parts.empty() && Parts.front()) RootName = Parts.front()->Name;
    if (RootName.empty()) throw EDSerializeXMLDocBase("The document has no root element name.");
    TXmlDocument document;
    TXmlNode root = document.CreateRoot(RootName);
    SetXmlOptions(document);
    AddSchemaInstance(root);

    int counter = 0;
    // The one counter runs on through the parts below, so the document and its parts draw their
    // prefixes from the same sequence.
    Prefix = UseNamespace ? NextNamespacePrefix(counter) : "";
    // The root was created under its bare name because the prefix was not known yet.
    root.SetName(Prefix + RootName);
    if (!NamespaceURI.empty()) AddNamespaceAttribute(root, Prefix, NamespaceURI);

    // A pass of its own, so that every part's namespace and prefix is settled before the first
    // element is written.
    for (TDSerializerXMLBase* part : Parts) {
        if (!part) continue;
        part->Node = root;
        if (!part->NamespaceURI.empty()) {
            part->Prefix = NextNamespacePrefix(counter);
            AddNamespaceAttribute(root, part->Prefix, part->NamespaceURI);
        } else if (part->UseNamespacePrefix) {
            part->Prefix = FindNamespacePrefix(root, part->NamespaceURI);
            part->PrepareRead();
        } else {
            part->Prefix.clear();
        }
        part->PrepareWrite(counter);
    }
    for (TDSerializerXMLBase* part : Parts) {
        if (!part) continue;
        // The element carries the document's prefix, not the part's.
        part->WriteObject(root.AppendChild(Prefix + part->Name));
    }
    return document.Print();
}

void TDSerializeXMLDocBase::ReadSerializer(TDSerializerXMLBase& Part, const TXmlDocument& Document,
                                           std::string_view Prefix)
{
    const TXmlNode root = Document.Root();
    PreparePart(Part, root);
    const TXmlNode element = root.FindDescendant(std::string(Prefix) + Part.Name);
    // Stricter than ReadSerializers: a missing element is an error here, and an element that is
    // present but empty is still read.
    if (!element) throw EDSerializeXMLDocBase(Part.Message);
    Part.ReadObject(element);
}

void TDSerializeXMLDocBase::PreparePart(TDSerializerXMLBase& Part, TXmlNode Root)
{
    Part.Node = Root;
    if (Part.UseNamespacePrefix) {
        // The prefix is looked up from the namespace in the document at hand, so it must be
        // settled before ReadObject runs.
        Part.Prefix = FindNamespacePrefix(Root, Part.NamespaceURI);
        Part.PrepareRead();
    } else {
        Part.Prefix.clear();
    }
}

void TDSerializeXMLDocBase::ReadPart(TDSerializerXMLBase& Part, TXmlNode Root, TXmlNode Element)
{
    PreparePart(Part, Root);
    Part.ReadObject(Element);
}

}  // namespace vlk
