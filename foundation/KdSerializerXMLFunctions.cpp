/*
 * Converts between namespace URIs and the prefixes that element names carry. A prefix keeps its
 * trailing colon everywhere except inside the attribute name, so callers can put it straight
 * before an element name.
 */
#include "KdSerializerXMLFunctions.h"

#include "RunTime.h"

namespace vlk {

namespace {

constexpr std::string_view XmlnsColon = "xmlns:";

// The part of a URI after "scheme://host"; empty when it has none.
std::string_view UriPath(std::string_view Uri)
{
    // A URI without "://" or without a slash after the host yields an empty path, which switches
    // off the path comparison in FindNamespacePrefix.
    const std::size_t scheme = Uri.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::size_t slash = Uri.find('/', scheme + 3);
    if (slash == std::string_view::npos) return {};
    return Uri.substr(slash);
}

std::string PrefixOf(std::string_view AttributeName)
{
    if (AttributeName.starts_with(XmlnsColon)) AttributeName.remove_prefix(XmlnsColon.size());
    std::string prefix;
    prefix.reserve(AttributeName.size() + 1);
    prefix.append(AttributeName);
    prefix += ':';
    return prefix;
}

}  // namespace

std::string NamespaceDomain() { return "http://www.vandrel.com"; }

std::string MakeNamespaceURI(std::string_view Path) { return NamespaceDomain() + std::string(Path); }

std::string NextNamespacePrefix(int& Counter)
{
    std::string prefix = Counter == 0 ? std::string("tns:") : "tns" + IntToStr(Counter) + ":";
    ++Counter;
    return prefix;
}

void AddNamespaceAttribute(TXmlNode Node, std::string_view Prefix, std::string_view Uri)
{
    std::string name = "xmlns";
    // A lone ":" has no name to bind, so it is treated like an empty prefix.
    if (Prefix.size() > 1) {
        name += ':';
        name.append(Prefix.substr(0, Prefix.size() - 1));
    }
    Node.SetAttribute(name, Uri);
}

std::string FindNamespacePrefix(TXmlNode Node, std::string_view Uri)
{
    // The exact pass finishes first, so a later exact binding wins over an earlier one that shares
    // only the path.
    for (TXmlAttribute a = Node.FirstAttribute(); a; a = a.Next()) {
        if (a.ValueView() == Uri) return PrefixOf(a.NameView());
    }
    const std::string_view path = UriPath(Uri);
    // A bare "/" is excluded because it would match any URI ending in a slash.
    if (path.size() > 1) {
        for (TXmlAttribute a = Node.FirstAttribute(); a; a = a.Next()) {
            const std::string_view name = a.NameView();
            if (name.starts_with(XmlnsColon) && name.size() > XmlnsColon.size() &&
                a.ValueView().ends_with(path))
                return PrefixOf(name);
        }
    }
    return "tns:";
}

}  // namespace vlk
