#include "KdSerializerXMLFunctions.h"

#include "RunTime.h"

namespace vlk {

namespace {

constexpr std::string_view XmlnsColon = "xmlns:";

// The part of a URI after "scheme://host"; empty when it has none.
std::string_view UriPath(std::string_view uri)
{
    const std::size_t scheme = uri.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::size_t slash = uri.find('/', scheme + 3);
    if (slash == std::string_view::npos) return {};
    return uri.substr(slash);
}

std::string PrefixOf(const std::string& attributeName)
{
    std::string prefix = attributeName;
    if (prefix.starts_with(XmlnsColon)) prefix.erase(0, XmlnsColon.size());
    return prefix + ":";
}

}  // namespace

std::string NamespaceDomain() { return "http://www.vandrel.com"; }

std::string MakeNamespaceURI(std::string_view path) { return NamespaceDomain() + std::string(path); }

std::string NextNamespacePrefix(int& counter)
{
    std::string prefix = counter == 0 ? std::string("tns:") : "tns" + IntToStr(counter) + ":";
    ++counter;
    return prefix;
}

void AddNamespaceAttribute(TXmlNode node, std::string_view prefix, std::string_view uri)
{
    std::string name = "xmlns";
    if (prefix.size() > 1) {
        name += ':';
        name.append(prefix.substr(0, prefix.size() - 1));
    }
    node.SetAttribute(name, uri);
}

std::string FindNamespacePrefix(TXmlNode node, std::string_view uri)
{
    for (TXmlAttribute a = node.FirstAttribute(); a; a = a.Next()) {
        if (a.Value() == uri) return PrefixOf(a.Name());
    }
    const std::string_view path = UriPath(uri);
    if (path.size() > 1) {
        for (TXmlAttribute a = node.FirstAttribute(); a; a = a.Next()) {
            const std::string name = a.Name();
            if (name.starts_with(XmlnsColon) && name.size() > XmlnsColon.size() && a.Value().ends_with(path))
                return PrefixOf(name);
        }
    }
    return "tns:";
}

}  // namespace vlk
