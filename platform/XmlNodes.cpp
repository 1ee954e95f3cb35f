#include "XmlNodes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

namespace vlk {

namespace {

char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII-only, so that no locale changes which names match.
bool SameName(const char* a, std::string_view b) noexcept
{
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        if (a[i] == '\0' || Lower(a[i]) != Lower(b[i])) return false;
    }
    return a[i] == '\0';
}

pugi::xml_node Wrap(pugi::xml_node_struct* node) noexcept { return pugi::xml_node(node); }

bool IsText(const pugi::xml_node& node) noexcept
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

pugi::xml_node NextElement(pugi::xml_node node) noexcept
{
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// The blanks that a parser drops from a text made of them alone.
bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void EscapeText(std::string& out, const std::string& s)
{
    // A reader drops a text of blanks alone and turns every CR into LF. A CR LF after anything
    // but a CR is a line end, which stays a line end; every other CR is written as a reference,
    // and a text of blanks alone wholly so.
    const bool blanksOnly = !s.empty() && std::all_of(s.begin(), s.end(), IsXmlBlank);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (blanksOnly) {
            out += c == ' ' ? "&#32;" : c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                if (i + 1 < s.size() && s[i + 1] == '\n' && (i == 0 || s[i - 1] != '\r'))
                    out += c;
                else
                    out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

void EscapeAttribute(std::string& out, const char* s)
{
    for (; *s; ++s) {
        switch (*s) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += *s;
        }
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

void OpenTag(std::string& out, const pugi::xml_node& node, std::size_t depth)
{
    out.append(2 * depth, ' ');
    out += '<';
    out += node.name();
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        out += ' ';
        out += a.name();
        out += "=\"";
        EscapeAttribute(out, a.value());
        out += '"';
    }
}

}  // namespace

// --- TXmlAttribute ----------------------------------------------------------------------

std::string TXmlAttribute::Name() const { return FAttribute ? pugi::xml_attribute(FAttribute).name() : ""; }

std::string TXmlAttribute::Value() const { return FAttribute ? pugi::xml_attribute(FAttribute).value() : ""; }

TXmlAttribute TXmlAttribute::Next() const noexcept
{
    return FAttribute ? TXmlAttribute(pugi::xml_attribute(FAttribute).next_attribute().internal_object())
                      : TXmlAttribute();
}

// --- TXmlNode ---------------------------------------------------------------------------

std::string TXmlNode::Name() const { return FNode ? Wrap(FNode).name() : ""; }

void TXmlNode::SetName(std::string_view name)
{
    if (FNode) Wrap(FNode).set_name(std::string(name).c_str());
}

std::string TXmlNode::Text() const { return FNode ? OwnText(Wrap(FNode)) : std::string(); }

void TXmlNode::SetText(std::string_view text)
{
    if (!FNode) return;
    pugi::xml_node node = Wrap(FNode);
    for (pugi::xml_node c = node.first_child(); c;) {
        const pugi::xml_node next = c.next_sibling();
        if (IsText(c)) node.remove_child(c);
        c = next;
    }
    if (!text.empty()) node.prepend_child(pugi::node_pcdata).set_value(std::string(text).c_str());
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
    if (!FNode) return {};
    // Iterative, so that a deeply nested input cannot exhaust the stack.
    const pugi::xml_node top = Wrap(FNode);
    pugi::xml_node n = NextElement(top.first_child());
    while (n) {
        if (SameName(n.name(), name)) return TXmlNode(n.internal_object());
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
    return {};
}

TXmlNode TXmlNode::AppendChild(std::string_view name)
{
    if (!FNode) return {};
    return TXmlNode(Wrap(FNode).append_child(std::string(name).c_str()).internal_object());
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
    const std::string v(value);
    const TXmlAttribute found = FindAttribute(name);
    if (found) {
        pugi::xml_attribute(found.FAttribute).set_value(v.c_str());
    } else {
        Wrap(FNode).append_attribute(std::string(name).c_str()).set_value(v.c_str());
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
        if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
            return false;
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
    constexpr unsigned options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;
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

TXmlNode TXmlDocument::Root() const noexcept
{
    return TXmlNode(FDocument->document_element().internal_object());
}

TXmlNode TXmlDocument::CreateRoot(std::string_view name)
{
    FDocument->reset();
    return TXmlNode(FDocument->append_child(std::string(name).c_str()).internal_object());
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
        const std::string text = OwnText(n);
        const pugi::xml_node child = NextElement(n.first_child());
        if (!child && text.empty()) {
            out += "/>";
        } else {
            out += '>';
            EscapeText(out, text);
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

}  // namespace vlk
