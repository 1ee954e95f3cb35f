#pragma once
// Namespace prefixes and URIs of the system's XML documents.

#include <string>
#include <string_view>

#include "XmlNodes.h"

namespace vlk {

// The web domain of every namespace URI that the system writes and expects.
std::string NamespaceDomain();
// NamespaceDomain() followed by the path: "/2008/FileIdentificationDefinition" gives
// "http://www.vandrel.com/2008/FileIdentificationDefinition".
std::string MakeNamespaceURI(std::string_view Path);

// "tns:" when counter is 0, otherwise "tns" + counter + ":" ("tns1:", "tns2:", ...); then the
// counter is incremented.
std::string NextNamespacePrefix(int& Counter);

// Binds the prefix (with its colon) to the URI on the node: the attribute "xmlns:" + prefix
// without its colon ("xmlns:tns1"). An empty prefix gives "xmlns", the default namespace.
// An attribute of that name already present gets the new value.
void AddNamespaceAttribute(TXmlNode Node, std::string_view Prefix, std::string_view Uri);

// The prefix, with its colon, that the node's attributes bind to the URI: the name of the
// first attribute whose value equals the URI exactly, without a leading "xmlns:". When none
// does, the first "xmlns:" binding whose URI ends with the same path (the part after
// "scheme://host") is taken, so that a document written with another web domain still reads.
// "tns:" when neither exists.
// Kept for compatibility with the files of peers: an empty URI matches the first attribute with an empty value,
// and a default binding xmlns="URI" answers "xmlns:".
std::string FindNamespacePrefix(TXmlNode Node, std::string_view Uri);

}  // namespace vlk
