#include "XmlNodes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

// --- The tree of a built document -------------------------------------------------------

namespace {

struct TBuiltAttribute {
    TBuiltAttribute* Next = nullptr;
    std::string_view Name;
    std::string_view Value;
};

struct TBuiltElement {
    TXmlTree* Tree = nullptr;
    TBuiltElement* Parent = nullptr;
    TBuiltElement* FirstChild = nullptr;
    TBuiltElement* LastChild = nullptr;
    TBuiltElement* Next = nullptr;
    TBuiltAttribute* FirstAttribute = nullptr;
    TBuiltAttribute* LastAttribute = nullptr;
    std::string_view Name;
    std::string_view Text;
    std::size_t Depth = 0;
};

}  // namespace

// Elements, attributes and texts in blocks that live as long as the tree; a text that is
// replaced stays in its block until then.
struct TXmlTree {
    TXmlTree() = default;
    TXmlTree(const TXmlTree&) = delete;
    TXmlTree& operator=(const TXmlTree&) = delete;

    template <class T>
    T* New()
    {
        return new (Allocate(sizeof(T), alignof(T))) T();
    }

    // A copy that ends at the first NUL, as a C text of pugixml would.
    std::string_view Copy(std::string_view text)
    {
        text = text.substr(0, text.find('\0'));
        if (text.empty()) return {};
        char* copy = static_cast<char*>(Allocate(text.size(), 1));
        text.copy(copy, text.size());
        PrintSize += text.size();
        return {copy, text.size()};
    }

    TBuiltElement* NewElement(std::string_view name, TBuiltElement* parent)
    {
        TBuiltElement* element = New<TBuiltElement>();
        element->Tree = this;
        element->Name = Copy(name);
        element->Parent = parent;
        if (parent) {
            element->Depth = parent->Depth + 1;
            (parent->LastChild ? parent->LastChild->Next : parent->FirstChild) = element;
            parent->LastChild = element;
        }
        // Both tags with their indentation and line breaks.
        PrintSize += element->Name.size() + 4 * element->Depth + 12;
        return element;
    }

    TBuiltElement* Root = nullptr;
    // About the size of the printed text, so that printing seldom grows its text.
    std::size_t PrintSize = 0;

private:
    void* Allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t offset = (FUsed + alignment - 1) / alignment * alignment;
        if (offset + size > FBlockSize) return AllocateInNewBlock(size);
        FUsed = offset + size;
        return FBlock + offset;
    }

    void* AllocateInNewBlock(std::size_t size)
    {
        FBlockSize = std::max(size, FBlocks.empty() ? std::size_t(16384) : std::min(2 * FBlockSize, MaxBlock));
        FBlocks.push_back(
            std::make_unique<std::max_align_t[]>((FBlockSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)));
        FBlock = reinterpret_cast<char*>(FBlocks.back().get());
        FUsed = size;
        return FBlock;
    }

    static constexpr std::size_t MaxBlock = std::size_t(1) << 20;
    std::vector<std::unique_ptr<std::max_align_t[]>> FBlocks;
    char* FBlock = nullptr;
    std::size_t FBlockSize = 0;
    std::size_t FUsed = 0;
};

// The handles' two kinds: pugixml's nodes as they are, built ones with the lowest bit set
// (both are aligned, so that bit is free).
struct TXmlAccess {
    static constexpr std::uintptr_t BuiltBit = 1;

    static bool IsBuilt(TXmlNode node) noexcept { return (node.FNode & BuiltBit) != 0; }
    static TBuiltElement* Built(TXmlNode node) noexcept
    {
        return reinterpret_cast<TBuiltElement*>(node.FNode & ~BuiltBit);
    }
    static pugi::xml_node Pugi(TXmlNode node) noexcept
    {
        return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(node.FNode));
    }
    static TXmlNode Node(TBuiltElement* element) noexcept
    {
        return TXmlNode(element ? reinterpret_cast<std::uintptr_t>(element) | BuiltBit : 0);
    }
    static TXmlNode Node(pugi::xml_node node) noexcept
    {
        return TXmlNode(reinterpret_cast<std::uintptr_t>(node.internal_object()));
    }

    static bool IsBuilt(TXmlAttribute attribute) noexcept { return (attribute.FAttribute & BuiltBit) != 0; }
    static TBuiltAttribute* Built(TXmlAttribute attribute) noexcept
    {
        return reinterpret_cast<TBuiltAttribute*>(attribute.FAttribute & ~BuiltBit);
    }
    static pugi::xml_attribute Pugi(TXmlAttribute attribute) noexcept
    {
        return pugi::xml_attribute(reinterpret_cast<pugi::xml_attribute_struct*>(attribute.FAttribute));
    }
    static TXmlAttribute Attribute(TBuiltAttribute* attribute) noexcept
    {
        return TXmlAttribute(attribute ? reinterpret_cast<std::uintptr_t>(attribute) | BuiltBit : 0);
    }
    static TXmlAttribute Attribute(pugi::xml_attribute attribute) noexcept
    {
        return TXmlAttribute(reinterpret_cast<std::uintptr_t>(attribute.internal_object()));
    }
};

namespace {

using A = TXmlAccess;

char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII-only, so that no locale changes which names match. The bytes are compared from the
// end, where names of one document differ (they share their prefix).
bool SameName(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = a.size(); i > 0; --i) {
        const char c = a[i - 1];
        if (c != b[i - 1] && Lower(c) != Lower(b[i - 1])) return false;
    }
    return true;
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

std::string OwnText(const pugi::xml_node& node)
{
    std::string text;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (IsText(c)) text += c.value();
    }
    return text;
}

// --- Printing ----------------------------------------------------------------------------

// What the printer escapes: 1 in text and attribute values, 2 in attribute values only.
constexpr auto EscapeKinds = [] {
    struct {
        unsigned char Kind[256] = {};
    } table;
    table.Kind[static_cast<unsigned char>('&')] = 1;
    table.Kind[static_cast<unsigned char>('<')] = 1;
    table.Kind[static_cast<unsigned char>('>')] = 1;
    table.Kind[static_cast<unsigned char>('"')] = 2;
    table.Kind[static_cast<unsigned char>('\r')] = 2;
    table.Kind[static_cast<unsigned char>('\n')] = 2;
    table.Kind[static_cast<unsigned char>('\t')] = 2;
    return table;
}();

std::string_view Escaped(char c) noexcept
{
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\r': return "&#13;";
        case '\n': return "&#10;";
        default: return "&#9;";
    }
}

// Text escapes & < >; attribute values also " CR LF tab. Plain runs go out whole.
void AppendEscaped(std::string& out, std::string_view text, bool attribute)
{
    const unsigned char highest = attribute ? 2 : 1;
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char kind = EscapeKinds.Kind[static_cast<unsigned char>(text[i])];
        if (kind == 0 || kind > highest) continue;
        out.append(text.data() + run, i - run);
        out.append(Escaped(text[i]));
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

void AppendLineAndIndent(std::string& out, std::size_t depth)
{
    static constexpr std::string_view LineAndBlanks =
        "\r\n                                                                "
        "                                                                ";
    if (2 + 2 * depth <= LineAndBlanks.size()) {
        out.append(LineAndBlanks.substr(0, 2 + 2 * depth));
    } else {
        out += "\r\n";
        out.append(2 * depth, ' ');
    }
}

// The one layout for both kinds of tree: a pre-order walk that writes an element's closing
// tag when it leaves the element, iterative so that deep nesting cannot exhaust the stack.
// TTree answers, for its element type: the name, the attributes, whether the element holds
// text, the text itself, the first child element, the next sibling element and the parent.
template <class TTree, class TElement>
void PrintTree(std::string& out, TElement root)
{
    TElement n = root;
    std::size_t depth = 0;
    while (true) {
        AppendLineAndIndent(out, depth);
        out += '<';
        out += TTree::Name(n);
        TTree::ForEachAttribute(n, [&out](std::string_view name, std::string_view value) {
            out += ' ';
            out += name;
            out += "=\"";
            AppendEscaped(out, value, true);
            out += '"';
        });
        const TElement child = TTree::FirstChild(n);
        if (!child && !TTree::HasText(n)) {
            out += "/>";
        } else {
            out += '>';
            TTree::AppendText(out, n);
            if (child) {
                n = child;
                ++depth;
                continue;
            }
            out += "</";
            out += TTree::Name(n);
            out += '>';
        }
        // Leave finished elements, closing their parents, until a next sibling exists.
        while (true) {
            if (n == root) return;
            const TElement next = TTree::Next(n);
            if (next) {
                n = next;
                break;
            }
            n = TTree::Parent(n);
            --depth;
            AppendLineAndIndent(out, depth);
            out += "</";
            out += TTree::Name(n);
            out += '>';
        }
    }
}

struct TPugiTree {
    static std::string_view Name(const pugi::xml_node& n) { return n.name(); }
    template <class F>
    static void ForEachAttribute(const pugi::xml_node& n, F f)
    {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) f(a.name(), a.value());
    }
    static bool HasText(const pugi::xml_node& n)
    {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (IsText(c) && *c.value()) return true;
        }
        return false;
    }
    static void AppendText(std::string& out, const pugi::xml_node& n)
    {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (IsText(c)) AppendEscaped(out, c.value(), false);
        }
    }
    static pugi::xml_node FirstChild(const pugi::xml_node& n) { return NextElement(n.first_child()); }
    static pugi::xml_node Next(const pugi::xml_node& n) { return NextElement(n.next_sibling()); }
    static pugi::xml_node Parent(const pugi::xml_node& n) { return n.parent(); }
};

struct TBuiltTree {
    static std::string_view Name(const TBuiltElement* n) { return n->Name; }
    template <class F>
    static void ForEachAttribute(const TBuiltElement* n, F f)
    {
        for (const TBuiltAttribute* a = n->FirstAttribute; a; a = a->Next) f(a->Name, a->Value);
    }
    static bool HasText(const TBuiltElement* n) { return !n->Text.empty(); }
    static void AppendText(std::string& out, const TBuiltElement* n) { AppendEscaped(out, n->Text, false); }
    static const TBuiltElement* FirstChild(const TBuiltElement* n) { return n->FirstChild; }
    static const TBuiltElement* Next(const TBuiltElement* n) { return n->Next; }
    static const TBuiltElement* Parent(const TBuiltElement* n) { return n->Parent; }
};

}  // namespace

// --- TXmlAttribute ----------------------------------------------------------------------

std::string TXmlAttribute::Name() const { return std::string(NameView()); }

std::string TXmlAttribute::Value() const { return std::string(ValueView()); }

std::string_view TXmlAttribute::NameView() const noexcept
{
    if (!FAttribute) return {};
    if (A::IsBuilt(*this)) return A::Built(*this)->Name;
    return A::Pugi(*this).name();
}

std::string_view TXmlAttribute::ValueView() const noexcept
{
    if (!FAttribute) return {};
    if (A::IsBuilt(*this)) return A::Built(*this)->Value;
    return A::Pugi(*this).value();
}

TXmlAttribute TXmlAttribute::Next() const noexcept
{
    if (!FAttribute) return {};
    if (A::IsBuilt(*this)) return A::Attribute(A::Built(*this)->Next);
    return A::Attribute(A::Pugi(*this).next_attribute());
}

// --- TXmlNode ---------------------------------------------------------------------------

std::string TXmlNode::Name() const { return std::string(NameView()); }

std::string_view TXmlNode::NameView() const noexcept
{
    if (!FNode) return {};
    if (A::IsBuilt(*this)) return A::Built(*this)->Name;
    return A::Pugi(*this).name();
}

void TXmlNode::SetName(std::string_view name)
{
    if (!FNode) return;
    if (A::IsBuilt(*this)) {
        TBuiltElement* element = A::Built(*this);
        element->Name = element->Tree->Copy(name);
        element->Tree->PrintSize += element->Name.size();
        return;
    }
    A::Pugi(*this).set_name(TCText(name).c_str());
}

std::string TXmlNode::Text() const
{
    if (!FNode) return {};
    if (A::IsBuilt(*this)) return std::string(A::Built(*this)->Text);
    return OwnText(A::Pugi(*this));
}

std::string_view TXmlNode::TextView(std::string& buffer) const
{
    if (!FNode) return {};
    if (A::IsBuilt(*this)) return A::Built(*this)->Text;
    pugi::xml_node text;
    for (pugi::xml_node c = A::Pugi(*this).first_child(); c; c = c.next_sibling()) {
        if (!IsText(c)) continue;
        if (text) {
            buffer = OwnText(A::Pugi(*this));
            return buffer;
        }
        text = c;
    }
    return text ? std::string_view(text.value()) : std::string_view();
}

void TXmlNode::SetText(std::string_view text)
{
    if (!FNode) return;
    if (A::IsBuilt(*this)) {
        TBuiltElement* element = A::Built(*this);
        element->Text = element->Tree->Copy(text);
        return;
    }
    pugi::xml_node node = A::Pugi(*this);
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
    if (A::IsBuilt(*this)) return A::Node(A::Built(*this)->Parent);
    const pugi::xml_node parent = A::Pugi(*this).parent();
    return parent.type() == pugi::node_element ? A::Node(parent) : TXmlNode();
}

TXmlNode TXmlNode::FirstChild() const noexcept
{
    if (!FNode) return {};
    if (A::IsBuilt(*this)) return A::Node(A::Built(*this)->FirstChild);
    return A::Node(NextElement(A::Pugi(*this).first_child()));
}

TXmlNode TXmlNode::NextSibling() const noexcept
{
    if (!FNode) return {};
    if (A::IsBuilt(*this)) return A::Node(A::Built(*this)->Next);
    return A::Node(NextElement(A::Pugi(*this).next_sibling()));
}

TXmlNode TXmlNode::FirstChild(std::string_view name) const noexcept
{
    TXmlNode c = FirstChild();
    while (c && !SameName(c.NameView(), name)) c = c.NextSibling();
    return c;
}

TXmlNode TXmlNode::NextSibling(std::string_view name) const noexcept
{
    TXmlNode c = NextSibling();
    while (c && !SameName(c.NameView(), name)) c = c.NextSibling();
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
    TXmlNode n = FirstChild();
    while (n) {
        const std::string_view name = n.NameView();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (found[i] || !SameName(name, names[i])) continue;
            found[i] = n;
            if (--missing == 0) return;
        }
        if (const TXmlNode down = n.FirstChild()) {
            n = down;
            continue;
        }
        // Climb until a following sibling exists, never above the starting node.
        while (n != *this) {
            if (const TXmlNode next = n.NextSibling()) {
                n = next;
                break;
            }
            n = n.Parent();
        }
        if (n == *this) break;
    }
}

TXmlNode TXmlNode::AppendChild(std::string_view name)
{
    if (!FNode) return {};
    if (A::IsBuilt(*this)) {
        TBuiltElement* parent = A::Built(*this);
        return A::Node(parent->Tree->NewElement(name, parent));
    }
    return A::Node(A::Pugi(*this).append_child(TCText(name).c_str()));
}

std::size_t TXmlNode::AttributeCount() const noexcept
{
    std::size_t n = 0;
    for (TXmlAttribute a = FirstAttribute(); a; a = a.Next()) ++n;
    return n;
}

TXmlAttribute TXmlNode::FirstAttribute() const noexcept
{
    if (!FNode) return {};
    if (A::IsBuilt(*this)) return A::Attribute(A::Built(*this)->FirstAttribute);
    return A::Attribute(A::Pugi(*this).first_attribute());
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
std::size_t MatchCandidate(std::string_view name, std::span<const std::string_view> names,
                           std::span<TXmlNameMatch> found, THandle TXmlNameMatch::*slot, THandle candidate,
                           bool distinct, std::size_t& next, std::size_t missing) noexcept
{
    const std::size_t count = names.size();
    std::size_t i = distinct ? next : 0;
    for (std::size_t tried = 0; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1) {
        if (found[i].*slot || !SameName(name, names[i])) continue;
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
    for (TXmlAttribute a = FirstAttribute(); a && missing > 0; a = a.Next())
        missing = MatchCandidate(a.NameView(), names, found, &TXmlNameMatch::Attribute, a, namesDistinct, next, missing);
    if (!searchChildren) return;
    missing = names.size();
    next = 0;
    for (TXmlNode c = FirstChild(); c && missing > 0; c = c.NextSibling())
        missing = MatchCandidate(c.NameView(), names, found, &TXmlNameMatch::Child, c, namesDistinct, next, missing);
}

TXmlAttribute TXmlNode::FindAttribute(std::string_view name) const noexcept
{
    for (TXmlAttribute a = FirstAttribute(); a; a = a.Next()) {
        if (SameName(a.NameView(), name)) return a;
    }
    return {};
}

std::string TXmlNode::AttributeValue(std::string_view name) const { return FindAttribute(name).Value(); }

void TXmlNode::SetAttribute(std::string_view name, std::string_view value)
{
    if (!FNode) return;
    const TXmlAttribute found = FindAttribute(name);
    if (A::IsBuilt(*this)) {
        TBuiltElement* element = A::Built(*this);
        TXmlTree& tree = *element->Tree;
        if (found) {
            A::Built(found)->Value = tree.Copy(value);
            return;
        }
        TBuiltAttribute* attribute = tree.New<TBuiltAttribute>();
        attribute->Name = tree.Copy(name);
        attribute->Value = tree.Copy(value);
        tree.PrintSize += 4;
        (element->LastAttribute ? element->LastAttribute->Next : element->FirstAttribute) = attribute;
        element->LastAttribute = attribute;
        return;
    }
    const TCText v(value);
    if (found) {
        A::Pugi(found).set_value(v.c_str(), v.size());
    } else {
        A::Pugi(*this).append_attribute(TCText(name).c_str()).set_value(v.c_str(), v.size());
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
    FTree.reset();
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

TXmlNode TXmlDocument::Root() const noexcept
{
    if (FTree) return A::Node(FTree->Root);
    return A::Node(FDocument->document_element());
}

TXmlNode TXmlDocument::CreateRoot(std::string_view name)
{
    FDocument->reset();
    FTree = std::make_unique<TXmlTree>();
    FTree->Root = FTree->NewElement(name, nullptr);
    return A::Node(FTree->Root);
}

std::string TXmlDocument::Print() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (FTree) {
        out.reserve(out.size() + FTree->PrintSize);
        PrintTree<TBuiltTree, const TBuiltElement*>(out, FTree->Root);
        return out;
    }
    const pugi::xml_node root = FDocument->document_element();
    if (root) PrintTree<TPugiTree, pugi::xml_node>(out, root);
    return out;
}
