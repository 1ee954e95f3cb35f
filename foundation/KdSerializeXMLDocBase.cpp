#include "KdSerializeXMLDocBase.h"

#include "FileSystem.h"
#include "KdSerializerXMLFunctions.h"
#include "WholeFile.h"

#include <vector>

namespace vlk {

TDSerializeXMLDocBase::TDSerializeXMLDocBase() = default;

TDSerializeXMLDocBase::~TDSerializeXMLDocBase() = default;

void TDSerializeXMLDocBase::AddSchemaInstance(TXmlNode root)
{
    root.SetAttribute("xmlns:xsi", XmlSchemaInstanceURI);
}

void TDSerializeXMLDocBase::SetXmlOptions(TXmlDocument& /*document*/) {}

void TDSerializeXMLDocBase::LoadFromFile(const std::string& fileName)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(fileName, text, reason))
        throw EInOutError(Format("Cannot open file \"%s\". %s", {fileName, reason}));
    ReadFromString(text);
}

void TDSerializeXMLDocBase::SaveToFile(const std::string& fileName)
{
    const std::string text = WriteToString();
    std::string reason;
    if (!SaveFileWhole(fileName, text, reason))
        throw EInOutError(Format("Cannot create file \"%s\". %s", {fileName, reason}));
}

void TDSerializeXMLDocBase::ReadFromString(const std::string& /*text*/) {}

std::string TDSerializeXMLDocBase::WriteToString() { return {}; }

void TDSerializeXMLDocBase::ReadSerializers(const TSerializers& parts, std::string_view text)
{
    const TDecimalSeparatorGuard separator('.');
    if (RootName.empty() && !parts.empty() && parts.front()) RootName = parts.front()->Name;
    try {
        TXmlDocument document;
        document.CreateRoot(RootName);
        SetXmlOptions(document);
        Prefix = UseNamespace ? "tns:" : "";
        std::string error;
        if (!document.Parse(text, error)) throw EDSerializeXMLDocBase(error);
        // Every part's element in one walk below the root.
        std::vector<std::string> names;
        for (TDSerializerXMLBase* part : parts)
            if (part) names.push_back(Prefix + part->Name);
        const std::vector<std::string_view> views(names.begin(), names.end());
        std::vector<TXmlNode> elements(names.size());
        const TXmlNode root = document.Root();
        root.FindDescendants(views, elements);
        std::size_t next = 0;
        for (TDSerializerXMLBase* part : parts) {
            if (!part) continue;
            const TXmlNode element = elements[next++];
            // As HasContent tells.
            if (element && (element.FirstChild() || element.FirstAttribute())) {
                ReadPart(*part, root, element);
                part->Present = true;
            } else {
                part->Present = false;
            }
        }
    } catch (const std::exception& e) {
        throw EDSerializeXMLDocBase(std::string("The input XML string is unreadable.\r\n") + e.what());
    }
}

std::string TDSerializeXMLDocBase::WriteSerializers(const TSerializers& parts)
{
    if (RootName.empty() && !parts.empty() && parts.front()) RootName = parts.front()->Name;
    if (RootName.empty()) throw EDSerializeXMLDocBase("The document has no root element name.");
    TXmlDocument document;
    TXmlNode root = document.CreateRoot(RootName);
    SetXmlOptions(document);
    AddSchemaInstance(root);

    int counter = 0;
    Prefix = UseNamespace ? NextNamespacePrefix(counter) : "";
    root.SetName(Prefix + RootName);
    if (!NamespaceURI.empty()) AddNamespaceAttribute(root, Prefix, NamespaceURI);

    for (TDSerializerXMLBase* part : parts) {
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
    for (TDSerializerXMLBase* part : parts) {
        if (!part) continue;
        part->WriteObject(root.AppendChild(Prefix + part->Name));
    }
    return document.Print();
}

void TDSerializeXMLDocBase::ReadSerializer(TDSerializerXMLBase& part, const TXmlDocument& document,
                                           std::string_view prefix)
{
    const TXmlNode root = document.Root();
    PreparePart(part, root);
    const TXmlNode element = root.FindDescendant(std::string(prefix) + part.Name);
    if (!element) throw EDSerializeXMLDocBase(part.Message);
    part.ReadObject(element);
}

void TDSerializeXMLDocBase::PreparePart(TDSerializerXMLBase& part, TXmlNode root)
{
    part.Node = root;
    if (part.UseNamespacePrefix) {
        part.Prefix = FindNamespacePrefix(root, part.NamespaceURI);
        part.PrepareRead();
    } else {
        part.Prefix.clear();
    }
}

void TDSerializeXMLDocBase::ReadPart(TDSerializerXMLBase& part, TXmlNode root, TXmlNode element)
{
    PreparePart(part, root);
    part.ReadObject(element);
}

}  // namespace vlk
