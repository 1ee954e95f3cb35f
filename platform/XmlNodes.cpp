#include "XmlNodes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII-only, so that no locale changes which names match.
bool SameName(const char* a, std::string_view b) noexcept
{
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const char c = a[i];
        if (c == '\0' || (c != b[i] && Lower(c) != Lower(b[i]))) return false;
    }
    return a[i] == '\0';
}

// A name whose length is known: the length rejects most candidates before any byte is
// compared, and the bytes are compared from the end, where names of one document differ
// (they share their prefix).
bool SameName(const char* a, std::size_t length, std::string_view b) noexcept
{
    if (length != b.size()) return false;
    for (std::size_t i = length; i > 0; --i) {
        const char c = a[i - 1];
        if (c != b[i - 1] && Lower(c) != Lower(b[i - 1])) return false;
    }
    return true;
}

// The names not yet found that match the node's name get it; answers how many are still
// missing.
template <class THandle>
std::size_t MatchFoundNames(const char* name, std::span<const std::string_view> names, std::span<THandle> found,
                            THandle candidate, std::size_t missing) noexcept
{
    const std::size_t length = std::char_traits<char>::length(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].size() != length || found[i] || !SameName(name, length, names[i])) continue;
        found[i] = candidate;
        --missing;
    }
    return missing;
}

// A NUL-terminated copy for pugixml, on the stack when short. Like a std::string's c_str(),
// it ends at the first NUL the text holds.
class TCText {
public:
    explicit TCText(std::string_view text)
    {
        text = text.substr(0, text.find('\0'));
        FSize = text.size();
        if (text.size() < sizeof FShort) {
            text.copy(FShort, text.size());
            FShort[text.size()] = '\0';
            FText = FShort;
        } else {
            FLong.assign(text);
            FText = FLong.c_str();
        }
    }
    TCText(const TCText&) = delete;
    TCText& operator=(const TCText&) = delete;

    const char* c_str() const noexcept { return FText; }
    std::size_t size() const noexcept { return FSize; }

private:
    char FShort[96];
    std::string FLong;
    const char* FText;
    std::size_t FSize;
};

pugi::xml_node Wrap(pugi::xml_node_struct* node) noexcept { return pugi::xml_node(node); }

bool IsText(const pugi::xml_node& node) noexcept
{
    const pugi::xml_node_type type = node.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

pugi::xml_node NextElement(pugi::xml_node node) noexcept
{
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// Appends the text with the characters that the table names replaced, in runs of plain bytes.
template <class TEscape>
void AppendEscaped(std::string& out, const char* s, TEscape escape)
{
    const char* run = s;
    for (; *s; ++s) {
        const std::string_view replacement = escape(*s);
        if (replacement.empty()) continue;
        out.append(run, static_cast<std::size_t>(s - run));
        out.append(replacement);
        run = s + 1;
    }
    out.append(run, static_cast<std::size_t>(s - run));
}

std::string_view TextEscape(char c) noexcept
{
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        default: return {};
    }
}

std::string_view AttributeEscape(char c) noexcept
{
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\r': return "&#13;";
        case '\n': return "&#10;";
        case '\t': return "&#9;";
        default: return {};
    }
}

std::string OwnText(const pugi::xml_node& node)
{
    std::string text;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (IsText(c)) text += c.value();
    }
    return text;
}

bool HasOwnText(const pugi::xml_node& node) noexcept
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (IsText(c) && *c.value()) return true;
    }
    return false;
}

void AppendOwnText(std::string& out, const pugi::xml_node& node)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (IsText(c)) AppendEscaped(out, c.value(), TextEscape);
    }
}

void OpenTag(std::string& out, const pugi::xml_node& node, std::size_t depth)
{
    out.append(2 * depth, ' ');
    out += '<';
    out += node.name();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        AppendEscaped(out, a.value(), AttributeEscape);
        out += '"';
    }
}

}  // namespace

// --- TXmlAttribute ----------------------------------------------------------------------

std::string TXmlAttribute::Name() const { return FAttribute ? pugi::xml_attribute(FAttribute).name() : ""; }

std::string TXmlAttribute::Value() const { return FAttribute ? pugi::xml_attribute(FAttribute).value() : ""; }

std::string_view TXmlAttribute::NameView() const noexcept
{
    return FAttribute ? std::string_view(pugi::xml_attribute(FAttribute).name()) : std::string_view();
}

std::string_view TXmlAttribute::ValueView() const noexcept
{
    return FAttribute ? std::string_view(pugi::xml_attribute(FAttribute).value()) : std::string_view();
}

TXmlAttribute TXmlAttribute::Next() const noexcept
{
    return FAttribute ? TXmlAttribute(pugi::xml_attribute(FAttribute).next_attribute().internal_object())
                      : TXmlAttribute();
}

// --- TXmlNode ---------------------------------------------------------------------------

std::string TXmlNode::Name() const { return FNode ? Wrap(FNode).name() : ""; }

std::string_view TXmlNode::NameView() const noexcept
{
    return FNode ? std::string_view(Wrap(FNode).name()) : std::string_view();
}

void TXmlNode::SetName(std::string_view name)
{
    if (FNode) Wrap(FNode).set_name(TCText(name).c_str());
}

std::string TXmlNode::Text() const { return FNode ? OwnText(Wrap(FNode)) : std::string(); }

std::string_view TXmlNode::TextView(std::string& buffer) const
{
    if (!FNode) return {};
    pugi::xml_node text;
    for (pugi::xml_node c = Wrap(FNode).first_child(); c; c = c.next_sibling()) {
        if (!IsText(c)) continue;
        if (text) {
            buffer = OwnText(Wrap(FNode));
            return buffer;
        }
        text = c;
    }
    return text ? std::string_view(text.value()) : std::string_view();
}

void TXmlNode::SetText(std::string_view text)
{
    if (!FNode) return;
    pugi::xml_node node = Wrap(FNode);
    for (pugi::xml_node c = node.first_child(); c;) {
        const pugi::xml_node next = c.next_sibling();
        if (IsText(c)) node.remove_child(c);
        c = next;
    }
    if (text.empty()) return;
    const TCText value(text);
    node.prepend_child(pugi::node_pcdata).set_value(value.c_str(), value.size());
}

TXmlNode TXmlNode::Parent() const noexcept
{
    if (!FNode) return {};
    const pugi::xml_node parent = Wrap(FNode).parent();
    return parent.type() == pugi::node_element ? TXmlNode(parent.internal_object()) : TXmlNode();
}

TXmlNode TXmlNode::FirstChild() const noexcept
{
    return FNode ? TXmlNode(NextElement(Wrap(FNode).first_child()).internal_object()) : TXmlNode();
}

TXmlNode TXmlNode::NextSibling() const noexcept
{
    return FNode ? TXmlNode(NextElement(Wrap(FNode).next_sibling()).internal_object()) : TXmlNode();
}

TXmlNode TXmlNode::FirstChild(std::string_view name) const noexcept
{
    TXmlNode c = FirstChild();
    while (c && !SameName(Wrap(c.FNode).name(), name)) c = c.NextSibling();
    return c;
}

TXmlNode TXmlNode::NextSibling(std::string_view name) const noexcept
{
    TXmlNode c = NextSibling();
    while (c && !SameName(Wrap(c.FNode).name(), name)) c = c.NextSibling();
    return c;
}

std::size_t TXmlNode::ChildCount() const noexcept
{
    std::size_t n = 0;
    for (TXmlNode c = FirstChild(); c; c = c.NextSibling()) ++n;
    return n;
}

TXmlNode TXmlNode::FindDescendant(std::string_view name) const noexcept
{
    TXmlNode found;
    FindDescendants({&name, 1}, {&found, 1});
    return found;
}

void TXmlNode::FindDescendants(std::span<const std::string_view> names, std::span<TXmlNode> found) const noexcept
{
    std::fill(found.begin(), found.end(), TXmlNode());
    std::size_t missing = names.size();
    if (!FNode || missing == 0) return;
    // Iterative, so that a deeply nested input cannot exhaust the stack.
    const pugi::xml_node top = Wrap(FNode);
    pugi::xml_node n = NextElement(top.first_child());
    while (n) {
        missing = MatchFoundNames(n.name(), names, found, TXmlNode(n.internal_object()), missing);
        if (missing == 0) return;
        pugi::xml_node down = NextElement(n.first_child());
        if (down) {
            n = down;
            continue;
        }
        // Climb until a following sibling exists, never above the starting node.
        while (n != top) {
            const pugi::xml_node next = NextElement(n.next_sibling());
            if (next) {
                n = next;
                break;
            }
            n = n.parent();
        }
        if (n == top) break;
    }
}

TXmlNode TXmlNode::AppendChild(std::string_view name)
{
    if (!FNode) return {};
    return TXmlNode(Wrap(FNode).append_child(TCText(name).c_str()).internal_object());
}

std::size_t TXmlNode::AttributeCount() const noexcept
{
    std::size_t n = 0;
    for (TXmlAttribute a = FirstAttribute(); a; a = a.Next()) ++n;
    return n;
}

TXmlAttribute TXmlNode::FirstAttribute() const noexcept
{
    return FNode ? TXmlAttribute(Wrap(FNode).first_attribute().internal_object()) : TXmlAttribute();
}

TXmlAttribute TXmlNode::AttributeAt(std::size_t index) const noexcept
{
    TXmlAttribute a = FirstAttribute();
    for (; a && index > 0; --index) a = a.Next();
    return a;
}

namespace {

// Gives each name not yet found the candidate when its name matches; answers how many are
// still missing. Distinct names: at most one matches, and the one after the last match is
// tried first, since elements hold their attributes and children in a fixed order.
template <class THandle>
std::size_t MatchCandidate(const char* name, std::span<const std::string_view> names, std::span<TXmlNameMatch> found,
                           THandle TXmlNameMatch::*slot, THandle candidate, bool distinct, std::size_t& next,
                           std::size_t missing) noexcept
{
    const std::size_t length = std::char_traits<char>::length(name);
    const std::size_t count = names.size();
    std::size_t i = distinct ? next : 0;
    for (std::size_t tried = 0; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1) {
        if (names[i].size() != length || found[i].*slot || !SameName(name, length, names[i])) continue;
        found[i].*slot = candidate;
        --missing;
        if (distinct) {
            next = i + 1 == count ? 0 : i + 1;
            break;
        }
    }
    return missing;
}

}  // namespace

void TXmlNode::MatchNames(std::span<const std::string_view> names, std::span<TXmlNameMatch> found,
                          bool searchChildren, bool namesDistinct) const noexcept
{
    for (TXmlNameMatch& match : found) match = {{}, {}, searchChildren};
    if (!FNode || names.empty()) return;
    std::size_t missing = names.size();
    std::size_t next = 0;
    for (pugi::xml_attribute a = Wrap(FNode).first_attribute(); a && missing > 0; a = a.next_attribute())
        missing = MatchCandidate(a.name(), names, found, &TXmlNameMatch::Attribute, TXmlAttribute(a.internal_object()),
                                 namesDistinct, next, missing);
    if (!searchChildren) return;
    missing = names.size();
    next = 0;
    for (TXmlNode c = FirstChild(); c && missing > 0; c = c.NextSibling())
        missing = MatchCandidate(Wrap(c.FNode).name(), names, found, &TXmlNameMatch::Child, c, namesDistinct, next,
                                 missing);
}

TXmlAttribute TXmlNode::FindAttribute(std::string_view name) const noexcept
{
    if (!FNode) return {};
    for (pugi::xml_attribute a = Wrap(FNode).first_attribute(); a; a = a.next_attribute()) {
        if (SameName(a.name(), name)) return TXmlAttribute(a.internal_object());
    }
    return {};
}

std::string TXmlNode::AttributeValue(std::string_view name) const { return FindAttribute(name).Value(); }

void TXmlNode::SetAttribute(std::string_view name, std::string_view value)
{
    if (!FNode) return;
    const TCText v(value);
    const TXmlAttribute found = FindAttribute(name);
    if (found) {
        pugi::xml_attribute(found.FAttribute).set_value(v.c_str(), v.size());
    } else {
        Wrap(FNode).append_attribute(TCText(name).c_str()).set_value(v.c_str(), v.size());
    }
}

// --- Text --------------------------------------------------------------------------------

bool IsXmlText(std::string_view text) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') return false;
            continue;
        }
        std::size_t more = 0;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            c = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            c = lead & 0x07u;
        } else {
            return false;  // a continuation byte, an overlong lead or beyond U+10FFFF
        }
        if (static_cast<std::size_t>(end - p) < more) return false;
        for (std::size_t i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            c = (c << 6) | (*p & 0x3Fu);
        }
        const bool overlong = (more == 2 && c < 0x800) || (more == 3 && c < 0x10000);
        if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) return false;
    }
    return true;
}

// --- TXmlDocument -----------------------------------------------------------------------

TXmlDocument::TXmlDocument() : FDocument(std::make_unique<pugi::xml_document>()) {}

TXmlDocument::~TXmlDocument() = default;

bool TXmlDocument::Parse(std::string_view text, std::string& error)
{
    // The defaults without DOCTYPE, comment and declaration nodes: entities beyond the
    // built-in ones are never defined, so none is expanded, and nothing is loaded.
    constexpr unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                 pugi::parse_eol;
    const pugi::xml_parse_result result =
        FDocument->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (result && FDocument->document_element()) return true;
    if (result) {
        error = "No document element found";
    } else {
        error = result.description();
        error += " at offset ";
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(result.offset));
        error.append(digits, end.ptr);
    }
    FDocument->reset();
    return false;
}

TXmlNode TXmlDocument::Root() const noexcept { return TXmlNode(FDocument->document_element().internal_object()); }

TXmlNode TXmlDocument::CreateRoot(std::string_view name)
{
    FDocument->reset();
    return TXmlNode(FDocument->append_child(TCText(name).c_str()).internal_object());
}

std::string TXmlDocument::Print() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const pugi::xml_node root = FDocument->document_element();
    if (!root) return out;

    // Iterative pre-order walk; an element's closing tag is written when the walk leaves it.
    pugi::xml_node n = root;
    std::size_t depth = 0;
    while (true) {
        out += "\r\n";
        OpenTag(out, n, depth);
        const pugi::xml_node child = NextElement(n.first_child());
        if (!child && !HasOwnText(n)) {
            out += "/>";
        } else {
            out += '>';
            AppendOwnText(out, n);
            if (child) {
                n = child;
                ++depth;
                continue;
            }
            out += "</";
            out += n.name();
            out += '>';
        }
        // Leave finished elements, closing their parents, until a next sibling exists.
        while (true) {
            if (n == root) return out;
            const pugi::xml_node next = NextElement(n.next_sibling());
            if (next) {
                n = next;
                break;
            }
            n = n.parent();
            --depth;
            out += "\r\n";
            out.append(2 * depth, ' ');
            out += "</";
            out += n.name();
            out += '>';
        }
    }
}
