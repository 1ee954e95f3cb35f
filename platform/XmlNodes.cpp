#include "XmlNodes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace vlk {

// --- The tree ----------------------------------------------------------------------------

namespace {

struct TTreeAttribute {
    TTreeAttribute* Next = nullptr;
    std::string_view Name;
    std::string_view Value;
};

struct TTreeElement {
    TXmlTree* Tree = nullptr;
    TTreeElement* Parent = nullptr;
    TTreeElement* FirstChild = nullptr;
    TTreeElement* LastChild = nullptr;
    TTreeElement* Next = nullptr;
    // A built element's attributes; a parsed one keeps pugixml's (Parsed).
    TTreeAttribute* FirstAttribute = nullptr;
    pugi::xml_node_struct* Parsed = nullptr;
    std::string_view Name;
    // The element's own text, all its text and CDATA pieces joined.
    std::string_view Text;
};

using TBlock = std::unique_ptr<std::max_align_t[]>;

// Blocks of one modest size, or of the size of a text that needs more. The tree alone owns
// them: nothing of a document outlives it.
constexpr std::size_t BlockSize = 65536 - 64;

TBlock NewBlock(std::size_t size)
{
    // Left uninitialised.
    return TBlock(new std::max_align_t[(size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]);
}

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
        return {copy, text.size()};
    }

    // The two texts one after the other.
    std::string_view Join(std::string_view first, std::string_view second)
    {
        if (first.empty()) return second;
        if (second.empty()) return first;
        char* joined = static_cast<char*>(Allocate(first.size() + second.size(), 1));
        first.copy(joined, first.size());
        second.copy(joined + first.size(), second.size());
        return {joined, first.size() + second.size()};
    }

    // A new last child of parent (or the root), named by a text that lives as long as the tree.
    TTreeElement* NewElement(std::string_view name, TTreeElement* parent)
    {
        TTreeElement* element = New<TTreeElement>();
        element->Tree = this;
        element->Name = name;
        element->Parent = parent;
        if (parent) {
            (parent->LastChild ? parent->LastChild->Next : parent->FirstChild) = element;
            parent->LastChild = element;
        }
        return element;
    }

    // A new attribute after the last one, which is given (none: the element has none yet);
    // its texts live as long as the tree.
    TTreeAttribute* NewAttribute(TTreeElement* element, TTreeAttribute* last, std::string_view name,
                                 std::string_view value)
    {
        TTreeAttribute* attribute = New<TTreeAttribute>();
        attribute->Name = name;
        attribute->Value = value;
        (last ? last->Next : element->FirstAttribute) = attribute;
        return attribute;
    }

    TTreeElement* Root = nullptr;

private:
    // The alignment is a power of two. Inline: every node of a tree comes this way.
    [[gnu::always_inline]] void* Allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t offset = (FUsed + alignment - 1) & ~(alignment - 1);
        if (offset + size > FBlockSize) return AllocateInNewBlock(size);
        FUsed = offset + size;
        return FBlock + offset;
    }

    void* AllocateInNewBlock(std::size_t size)
    {
        FBlockSize = std::max(size, BlockSize);
        FBlocks.push_back(NewBlock(FBlockSize));
        FBlock = reinterpret_cast<char*>(FBlocks.back().get());
        FUsed = size;
        return FBlock;
    }

    std::vector<TBlock> FBlocks;
    char* FBlock = nullptr;
    std::size_t FBlockSize = 0;
    std::size_t FUsed = 0;
};

// Between the handles and the tree.
struct TXmlAccess {
    static TTreeElement* Element(TXmlNode node) noexcept
    {
        return reinterpret_cast<TTreeElement*>(node.FNode);
    }
    static TXmlNode Node(TTreeElement* element) noexcept
    {
        return TXmlNode(reinterpret_cast<std::uintptr_t>(element));
    }
    // Attributes of parsed elements are pugixml's, told apart by the lowest bit (both kinds are
    // aligned, so that bit is free).
    static constexpr std::uintptr_t ParsedBit = 1;
    static bool IsParsed(TXmlAttribute attribute) noexcept { return (attribute.FAttribute & ParsedBit) != 0; }
    static TTreeAttribute* Attribute(TXmlAttribute attribute) noexcept
    {
        return reinterpret_cast<TTreeAttribute*>(attribute.FAttribute);
    }
    static pugi::xml_attribute Parsed(TXmlAttribute attribute) noexcept
    {
        return pugi::xml_attribute(
            reinterpret_cast<pugi::xml_attribute_struct*>(attribute.FAttribute & ~ParsedBit));
    }
    static TXmlAttribute Handle(TTreeAttribute* attribute) noexcept
    {
        return TXmlAttribute(reinterpret_cast<std::uintptr_t>(attribute));
    }
    static TXmlAttribute Handle(pugi::xml_attribute attribute) noexcept
    {
        pugi::xml_attribute_struct* const a = attribute.internal_object();
        return TXmlAttribute(a ? reinterpret_cast<std::uintptr_t>(a) | ParsedBit : 0);
    }
};

namespace {

using A = TXmlAccess;

char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII-only, so that no locale changes which names match. Names mostly match in their case
// as well, which eight bytes at a time tell; otherwise the bytes are compared from the end,
// where names of one document differ (they share their prefix).
inline bool SameName(std::string_view a, std::string_view b) noexcept
{
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
    }
    if (i + 8 > n) {
        while (i < n && a[i] == b[i]) ++i;
        if (i == n) return true;
    }
    for (std::size_t k = n; k > 0; --k) {
        const char c = a[k - 1];
        if (c != b[k - 1] && Lower(c) != Lower(b[k - 1])) return false;
    }
    return true;
}

// The tree of what pugixml parsed, taken in its own pre-order walk (iterative, so that deep
// nesting cannot exhaust the stack). The names and texts stay where pugixml put them (only
// texts of several pieces are joined into copies), and the attributes are pugixml's: most
// elements of a document have several, and each is read once.
class TTreeTaker : public pugi::xml_tree_walker {
public:
    TTreeTaker(TXmlTree& tree, TTreeElement* root) : FTree(tree), FOpen{root} {}

    bool for_each(pugi::xml_node& node) override
    {
        // The elements open at each depth: the parent of a node at depth d is FOpen[d].
        const std::size_t level = static_cast<std::size_t>(depth());
        TTreeElement* parent = FOpen[level];
        switch (node.type()) {
            case pugi::node_element: {
                TTreeElement* element = FTree.NewElement(node.name(), parent);
                element->Parsed = node.internal_object();
                if (FOpen.size() < level + 2) FOpen.resize(level + 2);
                FOpen[level + 1] = element;
                break;
            }
            case pugi::node_pcdata:
            case pugi::node_cdata:
                parent->Text = FTree.Join(parent->Text, node.value());
                break;
            default:
                break;
        }
        return true;
    }

private:
    TXmlTree& FTree;
    std::vector<TTreeElement*> FOpen;
};

TTreeElement* TakeParsedTree(TXmlTree& tree, pugi::xml_node root)
{
    TTreeElement* top = tree.NewElement(root.name(), nullptr);
    top->Parsed = root.internal_object();
    TTreeTaker taker(tree, top);
    root.traverse(taker);
    return top;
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

// --- Printing ----------------------------------------------------------------------------

// What the printer escapes: 1 in text and attribute values, 2 in attribute values only (and a
// CR of a text that begins no line end).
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
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\r':
            return "&#13;";
        case '\n':
            return "&#10;";
        default:
            return "&#9;";
    }
}

// Attribute values escape & < > " CR LF tab. Plain runs go out whole.
void AppendEscapedAttribute(std::string& out, std::string_view text)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (EscapeKinds.Kind[static_cast<unsigned char>(text[i])] == 0) continue;
        out.append(text.data() + run, i - run);
        out.append(Escaped(text[i]));
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

// The blanks that a parser drops from a text made of them alone.
bool IsXmlBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Text escapes & < >. A reader drops a text of blanks alone and turns every CR into LF. A CR LF
// after anything but a CR is a line end, which stays a line end; every other CR is written as a
// reference, and a text of blanks alone wholly so. Plain runs go out whole.
void AppendEscapedText(std::string& out, std::string_view text)
{
    if (!text.empty() && std::all_of(text.begin(), text.end(), IsXmlBlank)) {
        for (const char c : text)
            out += c == ' ' ? "&#32;" : c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
        return;
    }
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char kind = EscapeKinds.Kind[static_cast<unsigned char>(c)];
        if (kind == 0) continue;
        if (kind == 2) {
            if (c != '\r') continue;
            if (i + 1 < text.size() && text[i + 1] == '\n' && (i == 0 || text[i - 1] != '\r')) continue;
        }
        out.append(text.data() + run, i - run);
        out.append(Escaped(c));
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

template <class F>
void ForEachAttribute(const TTreeElement* element, F f)
{
    if (element->Parsed) {
        for (pugi::xml_attribute a = pugi::xml_node(element->Parsed).first_attribute(); a;
             a = a.next_attribute())
            f(a.name(), a.value());
    } else {
        for (const TTreeAttribute* a = element->FirstAttribute; a; a = a->Next) f(a->Name, a->Value);
    }
}

// The size of the printed tree when nothing needs escaping, so that printing seldom grows its
// text.
std::size_t PrintedSize(const TTreeElement* root)
{
    std::size_t size = 0;
    std::size_t depth = 0;
    const TTreeElement* n = root;
    while (true) {
        // Both tags with their line breaks and indentation.
        size += 2 * (n->Name.size() + 2 * depth) + 12 + n->Text.size();
        ForEachAttribute(n, [&size](std::string_view name, std::string_view value) {
            size += name.size() + value.size() + 4;
        });
        if (n->FirstChild) {
            n = n->FirstChild;
            ++depth;
            continue;
        }
        while (n != root && !n->Next) {
            n = n->Parent;
            --depth;
        }
        if (n == root) return size;
        n = n->Next;
    }
}

// A pre-order walk that writes an element's closing tag when it leaves the element, iterative
// so that deep nesting cannot exhaust the stack.
void PrintTree(std::string& out, const TTreeElement* root)
{
    const TTreeElement* n = root;
    std::size_t depth = 0;
    while (true) {
        AppendLineAndIndent(out, depth);
        out += '<';
        out += n->Name;
        ForEachAttribute(n, [&out](std::string_view name, std::string_view value) {
            out += ' ';
            out += name;
            out += "=\"";
            AppendEscapedAttribute(out, value);
            out += '"';
        });
        if (!n->FirstChild && n->Text.empty()) {
            out += "/>";
        } else {
            out += '>';
            AppendEscapedText(out, n->Text);
            if (n->FirstChild) {
                n = n->FirstChild;
                ++depth;
                continue;
            }
            out += "</";
            out += n->Name;
            out += '>';
        }
        // Leave finished elements, closing their parents, until a next sibling exists.
        while (true) {
            if (n == root) return;
            if (n->Next) {
                n = n->Next;
                break;
            }
            n = n->Parent;
            --depth;
            AppendLineAndIndent(out, depth);
            out += "</";
            out += n->Name;
            out += '>';
        }
    }
}

}  // namespace

// --- TXmlAttribute ----------------------------------------------------------------------

std::string TXmlAttribute::Name() const { return std::string(NameView()); }

std::string TXmlAttribute::Value() const { return std::string(ValueView()); }

std::string_view TXmlAttribute::NameView() const noexcept
{
    if (!FAttribute) return {};
    return A::IsParsed(*this) ? std::string_view(A::Parsed(*this).name()) : A::Attribute(*this)->Name;
}

std::string_view TXmlAttribute::ValueView() const noexcept
{
    if (!FAttribute) return {};
    return A::IsParsed(*this) ? std::string_view(A::Parsed(*this).value()) : A::Attribute(*this)->Value;
}

TXmlAttribute TXmlAttribute::Next() const noexcept
{
    if (!FAttribute) return {};
    return A::IsParsed(*this) ? A::Handle(A::Parsed(*this).next_attribute())
                              : A::Handle(A::Attribute(*this)->Next);
}

// --- TXmlNode ---------------------------------------------------------------------------

std::string TXmlNode::Name() const { return std::string(NameView()); }

std::string_view TXmlNode::NameView() const noexcept
{
    return FNode ? A::Element(*this)->Name : std::string_view();
}

void TXmlNode::SetName(std::string_view name)
{
    if (!FNode) return;
    TTreeElement* element = A::Element(*this);
    element->Name = element->Tree->Copy(name);
}

std::string TXmlNode::Text() const { return FNode ? std::string(A::Element(*this)->Text) : std::string(); }

std::string_view TXmlNode::TextView() const noexcept
{
    return FNode ? A::Element(*this)->Text : std::string_view();
}

void TXmlNode::SetText(std::string_view text)
{
    if (!FNode) return;
    TTreeElement* element = A::Element(*this);
    element->Text = element->Tree->Copy(text);
}

TXmlNode TXmlNode::Parent() const noexcept { return FNode ? A::Node(A::Element(*this)->Parent) : TXmlNode(); }

TXmlNode TXmlNode::FirstChild() const noexcept
{
    return FNode ? A::Node(A::Element(*this)->FirstChild) : TXmlNode();
}

TXmlNode TXmlNode::NextSibling() const noexcept
{
    return FNode ? A::Node(A::Element(*this)->Next) : TXmlNode();
}

TXmlNode TXmlNode::FirstChild(std::string_view name) const noexcept
{
    if (!FNode) return {};
    TTreeElement* c = A::Element(*this)->FirstChild;
    while (c && !SameName(c->Name, name)) c = c->Next;
    return A::Node(c);
}

TXmlNode TXmlNode::NextSibling(std::string_view name) const noexcept
{
    if (!FNode) return {};
    TTreeElement* c = A::Element(*this)->Next;
    while (c && !SameName(c->Name, name)) c = c->Next;
    return A::Node(c);
}

std::size_t TXmlNode::ChildCount() const noexcept
{
    std::size_t n = 0;
    if (FNode)
        for (const TTreeElement* c = A::Element(*this)->FirstChild; c; c = c->Next) ++n;
    return n;
}

TXmlNode TXmlNode::FindDescendant(std::string_view name) const noexcept
{
    TXmlNode found;
    FindDescendants({&name, 1}, {&found, 1});
    return found;
}

void TXmlNode::FindDescendants(std::span<const std::string_view> names,
                               std::span<TXmlNode> found) const noexcept
{
    std::fill(found.begin(), found.end(), TXmlNode());
    std::size_t missing = names.size();
    if (!FNode || missing == 0) return;
    // Iterative, so that a deeply nested input cannot exhaust the stack.
    const TTreeElement* const top = A::Element(*this);
    // The lengths of the names, as bits: most elements of a walk have a length none of them has.
    std::uint64_t lengths = 0;
    for (const std::string_view name : names) lengths |= std::uint64_t(1) << (name.size() & 63);
    TTreeElement* n = top->FirstChild;
    while (n) {
        if ((lengths >> (n->Name.size() & 63)) & 1) {
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (found[i] || !SameName(n->Name, names[i])) continue;
                found[i] = A::Node(n);
                if (--missing == 0) return;
            }
        }
        if (n->FirstChild) {
            n = n->FirstChild;
            continue;
        }
        // Climb until a following sibling exists, never above the starting node.
        while (n != top && !n->Next) n = n->Parent;
        if (n == top) return;
        n = n->Next;
    }
}

TXmlNode TXmlNode::AppendChild(std::string_view name)
{
    if (!FNode) return {};
    TTreeElement* parent = A::Element(*this);
    TXmlTree& tree = *parent->Tree;
    return A::Node(tree.NewElement(tree.Copy(name), parent));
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
    const TTreeElement* element = A::Element(*this);
    if (element->Parsed) return A::Handle(pugi::xml_node(element->Parsed).first_attribute());
    return A::Handle(element->FirstAttribute);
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
template <class TTaken, class TTake>
inline std::size_t MatchCandidate(std::string_view name, std::span<const std::string_view> names,
                                  std::span<TXmlNameMatch> found, TTaken taken, TTake take, bool distinct,
                                  std::size_t& next, std::size_t missing)
{
    const std::size_t count = names.size();
    if (distinct) {
        // Most often the expected name.
        if (next < count && !taken(found[next]) && SameName(name, names[next])) {
            take(found[next]);
            ++next;
            return missing - 1;
        }
        for (std::size_t tried = 0, i = next < count ? next : 0; tried < count;
             ++tried, i = i + 1 >= count ? 0 : i + 1) {
            if (!SameName(name, names[i]) || taken(found[i])) continue;
            take(found[i]);
            next = i + 1;
            return missing - 1;
        }
        return missing;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (taken(found[i]) || !SameName(name, names[i])) continue;
        take(found[i]);
        --missing;
    }
    return missing;
}

}  // namespace

void TXmlNode::MatchNames(std::span<const std::string_view> names, std::span<TXmlNameMatch> found,
                          bool searchChildren, bool namesDistinct) const noexcept
{
    for (TXmlNameMatch& match : found) match = {{}, {}, {}, searchChildren};
    if (!FNode || names.empty()) return;
    const TTreeElement* element = A::Element(*this);
    std::size_t missing = names.size();
    std::size_t next = 0;
    const auto attributeTaken = [](const TXmlNameMatch& match) { return static_cast<bool>(match.Attribute); };
    if (element->Parsed) {
        for (pugi::xml_attribute a = pugi::xml_node(element->Parsed).first_attribute(); a && missing > 0;
             a = a.next_attribute()) {
            const auto take = [&a](TXmlNameMatch& match) {
                match.Attribute = A::Handle(a);
                match.AttributeValue = a.value();
            };
            missing =
                MatchCandidate(a.name(), names, found, attributeTaken, take, namesDistinct, next, missing);
        }
    } else {
        for (TTreeAttribute* a = element->FirstAttribute; a && missing > 0; a = a->Next) {
            const auto take = [a](TXmlNameMatch& match) {
                match.Attribute = A::Handle(a);
                match.AttributeValue = a->Value;
            };
            missing =
                MatchCandidate(a->Name, names, found, attributeTaken, take, namesDistinct, next, missing);
        }
    }
    if (!searchChildren) return;
    missing = names.size();
    next = 0;
    const auto childTaken = [](const TXmlNameMatch& match) { return static_cast<bool>(match.Child); };
    for (TTreeElement* c = element->FirstChild; c && missing > 0; c = c->Next) {
        const auto take = [c](TXmlNameMatch& match) { match.Child = A::Node(c); };
        missing = MatchCandidate(c->Name, names, found, childTaken, take, namesDistinct, next, missing);
    }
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
    TTreeElement* element = A::Element(*this);
    if (element->Parsed) {
        const TCText v(value);
        if (const TXmlAttribute found = FindAttribute(name)) {
            A::Parsed(found).set_value(v.c_str(), v.size());
        } else {
            pugi::xml_node(element->Parsed)
                .append_attribute(TCText(name).c_str())
                .set_value(v.c_str(), v.size());
        }
        return;
    }
    TXmlTree& tree = *element->Tree;
    TTreeAttribute* last = nullptr;
    for (TTreeAttribute* a = element->FirstAttribute; a; a = a->Next) {
        if (SameName(a->Name, name)) {
            a->Value = tree.Copy(value);
            return;
        }
        last = a;
    }
    const std::string_view copiedName = tree.Copy(name);
    tree.NewAttribute(element, last, copiedName, tree.Copy(value));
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
    FTree.reset();
    // The defaults without DOCTYPE, comment and declaration nodes: entities beyond the
    // built-in ones are never defined, so none is expanded, and nothing is loaded.
    constexpr unsigned options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;
    const pugi::xml_parse_result result =
        FDocument->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (result && FDocument->document_element()) {
        FTree = std::make_unique<TXmlTree>();
        FTree->Root = TakeParsedTree(*FTree, FDocument->document_element());
        return true;
    }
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

TXmlNode TXmlDocument::Root() const noexcept { return FTree ? A::Node(FTree->Root) : TXmlNode(); }

TXmlNode TXmlDocument::CreateRoot(std::string_view name)
{
    FDocument->reset();
    FTree = std::make_unique<TXmlTree>();
    FTree->Root = FTree->NewElement(FTree->Copy(name), nullptr);
    return A::Node(FTree->Root);
}

std::string TXmlDocument::Print() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (!FTree) return out;
    out.reserve(out.size() + PrintedSize(FTree->Root));
    PrintTree(out, FTree->Root);
    return out;
}

}  // namespace vlk
