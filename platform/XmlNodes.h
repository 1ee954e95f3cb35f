#pragma once
// A thin XML node layer over pugixml, offering what the serialization framework needs, with
// every element and attribute name compared without regard to ASCII letter case, and our own
// printer that gives every document the system writes its one exact layout.
//
// pugixml parses; the document's tree is our own, held in a few large blocks: a parsed one
// refers to the names and texts where pugixml left them and keeps pugixml's attributes, and a
// built one (from CreateRoot on) holds copies of everything. Walks and searches are steps
// through plain memory, and printing goes straight from the blocks.
//
// TXmlNode and TXmlAttribute are cheap handles (one word) into a TXmlDocument; they stay
// valid while the document lives and the node is not removed. A default-constructed or
// "not found" handle is null: every query on it answers empty/null/0, and changing it does
// nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}  // namespace pugi

namespace vlk {

// The document's tree, and the access of the implementation to the handles.
struct TXmlTree;
struct TXmlAccess;
class TXmlShape;

class TXmlAttribute {
public:
    TXmlAttribute() noexcept = default;

    bool IsNull() const noexcept { return FAttribute == 0; }
    explicit operator bool() const noexcept { return FAttribute != 0; }

    std::string Name() const;
    std::string Value() const;
    // The same without a copy; valid while the attribute lives and keeps its name and value.
    std::string_view NameView() const noexcept;
    std::string_view ValueView() const noexcept;
    // The next attribute of the same element, in document order; null after the last.
    TXmlAttribute Next() const noexcept;

private:
    friend struct TXmlAccess;
    explicit TXmlAttribute(std::uintptr_t Attribute) noexcept : FAttribute(Attribute) {}
    // The attribute in the document's tree.
    std::uintptr_t FAttribute = 0;
};

// An element. Children are element children only: text, CDATA, comments and processing
// instructions never count as children.
class TXmlNode {
public:
    TXmlNode() noexcept = default;

    bool IsNull() const noexcept { return FNode == 0; }
    explicit operator bool() const noexcept { return FNode != 0; }
    friend bool operator==(TXmlNode A, TXmlNode B) noexcept { return A.FNode == B.FNode; }

    // The name as it stands in the document, prefix included ("tns:FileIdentification").
    std::string Name() const;
    // The same without a copy; valid while the node lives and keeps its name.
    std::string_view NameView() const noexcept;
    void SetName(std::string_view Name);

    // The element's own text: its direct text and CDATA children joined; empty when none.
    std::string Text() const;
    // The same text without a copy; valid while the node lives and keeps its text.
    std::string_view TextView() const noexcept;
    // Replaces the element's text; child elements stay.
    void SetText(std::string_view Text);
    // The text of the first child element of that name, or of a new one after the last child
    // where there is none, written straight where the document keeps it: write gets room for
    // room bytes and answers how many it wrote, a text without a NUL. Answers the child; null,
    // with nothing changed, where write answers 0 (and for a room of 0).
    using TTextWriter = std::size_t (*)(const void* Context, char* Room);
    TXmlNode SetChildText(std::string_view Name, std::size_t Room, TTextWriter Write, const void* Context);

    TXmlNode Parent() const noexcept;

    // Walking the children: for (TXmlNode c = n.FirstChild(); c; c = c.NextSibling()) ...
    // Each step is constant time, so a walk over n children is linear.
    TXmlNode FirstChild() const noexcept;
    TXmlNode NextSibling() const noexcept;
    // The same walk restricted to one name.
    TXmlNode FirstChild(std::string_view Name) const noexcept;
    TXmlNode NextSibling(std::string_view Name) const noexcept;
    std::size_t ChildCount() const noexcept;

    // The first child element of that name; null when none.
    TXmlNode FindChild(std::string_view Name) const noexcept { return FirstChild(Name); }
    // The first descendant of that name in depth-first pre-order (a child, then that child's
    // descendants, then the next child); the node itself is not a candidate. Null when none.
    TXmlNode FindDescendant(std::string_view Name) const noexcept;
    // Many names at once, each answered as FindDescendant(names[i]) would, in one walk that
    // ends when every name is found. The spans are of equal size.
    void FindDescendants(std::span<const std::string_view> Names, std::span<TXmlNode> Found) const noexcept;
    // A new child element after the last child.
    TXmlNode AppendChild(std::string_view Name);
    // The same with its attributes, in one step: what AppendChild(name) and then
    // SetAttribute(name, value) for each attribute in order make (a later one of a name that an
    // earlier one has replaces its value). Names that are known to differ from each other
    // without regard to case and to hold no NUL (namesDistinct) are taken without that search.
    TXmlNode AppendChild(std::string_view Name, std::span<const struct TXmlAttributeText> Attributes,
                         bool NamesDistinct = false);
    // The name and attribute names of children to be made many times over (the items of a
    // list), copied into this element's document once. Empty for a null node, and where two
    // attribute names match without regard to case or one holds a NUL (such children are made
    // by AppendChild(name, attributes)). A shape serves while the document keeps its tree
    // (until it is parsed or given a new root).
    TXmlShape MakeShape(std::string_view Name, std::span<const std::string_view> AttributeNames) const;
    // What AppendChild(name, attributes) makes of the shape's name and attribute names, each
    // with the value of its place (there are as many values as names). Null for an empty shape.
    TXmlNode AppendChild(const TXmlShape& Shape, std::span<const std::string_view> Values);
    // The same with values written straight where the document keeps them: write gets room for
    // room bytes, into which it writes the values one after the other, and their sizes in order
    // (as many as the shape has names); the values hold no NUL. Null, with nothing made, where
    // write answers false, and for an empty shape. Values that the writer knows to need no
    // escaping (plain: no byte below the apostrophe and no angle bracket, as in numbers) are
    // taken without that check; other values must not be passed as plain.
    using TValuesWriter = bool (*)(const void* Context, char* Room, std::size_t* Sizes);
    TXmlNode AppendChild(const TXmlShape& Shape, std::size_t Room, TValuesWriter Write, const void* Context,
                         bool ValuesPlain = false);

    // Attributes, in document order.
    std::size_t AttributeCount() const noexcept;
    TXmlAttribute FirstAttribute() const noexcept;
    // The index-th attribute counted from 0 (a walk from the first one); null when out of range.
    TXmlAttribute AttributeAt(std::size_t Index) const noexcept;
    TXmlAttribute FindAttribute(std::string_view Name) const noexcept;
    // What many names find in this element, in one walk over its attributes and, when asked,
    // one over its children (see TXmlNameMatch). The spans are of equal size. Names that are
    // known to differ from each other (namesDistinct) are matched faster, in the order the
    // attributes and children come in: each takes the first match, as it does otherwise.
    void MatchNames(std::span<const std::string_view> Names, std::span<struct TXmlNameMatch> Found,
                    bool SearchChildren, bool NamesDistinct = false) const noexcept;
    bool HasAttribute(std::string_view Name) const noexcept { return !FindAttribute(Name).IsNull(); }
    // The attribute's value; empty when the attribute is absent.
    std::string AttributeValue(std::string_view Name) const;
    // Replaces the value of the first attribute of that name in place, or adds the attribute
    // after the last one.
    void SetAttribute(std::string_view Name, std::string_view Value);

private:
    friend struct TXmlAccess;
    explicit TXmlNode(std::uintptr_t Node) noexcept : FNode(Node) {}
    // The element in the document's tree.
    std::uintptr_t FNode = 0;
};

// See TXmlNode::MakeShape.
class TXmlShape {
public:
    TXmlShape() noexcept = default;

    explicit operator bool() const noexcept { return FTree != nullptr; }
    std::size_t AttributeCount() const noexcept { return FCount; }

private:
    friend class TXmlNode;
    TXmlTree* FTree = nullptr;
    // Copies in the tree.
    std::string_view FName;
    const std::string_view* FAttributeNames = nullptr;
    std::size_t FCount = 0;
    // What the names add to the printed size of each element.
    std::size_t FPrintedNames = 0;
};

// An attribute to be made: its name and value.
struct TXmlAttributeText {
    std::string_view Name;
    std::string_view Value;
};

// What a name finds in one element: FindAttribute(name), and FindChild(name) when the
// children were searched.
struct TXmlNameMatch {
    TXmlAttribute Attribute;
    // The attribute's value (ValueView), taken with it; empty when there is none.
    std::string_view AttributeValue;
    TXmlNode Child;
    bool ChildSearched = false;
};

// True when the text is UTF-8 made only of characters that an XML document may hold: no
// control character but tab, LF and CR, no surrogate, no U+FFFE or U+FFFF, no overlong or
// broken sequence. The printer writes text as it is, so only such text gives a readable file.
bool IsXmlText(std::string_view Text) noexcept;

// Spare blocks of document trees, kept between documents. A process-wide store made at start-up
// holds XmlSpareBlockLimit blocks of XmlSpareBlockSize bytes in one piece of memory; trees take
// free ones before they make their own and give them back when they go, so that the system need
// not hand out (and fault in) fresh memory for every document. Documents on many threads share
// it. Without the store (before start-up, and in tests that make none), or when all its blocks
// are taken, a tree makes its own.
inline constexpr std::size_t XmlSpareBlockSize = 65536 - 64;
inline constexpr std::size_t XmlSpareBlockLimit = 128;
void InitializeXmlSpareBlocks();
// Ends the store; its memory is freed once no tree holds any of its blocks.
void FinalizeXmlSpareBlocks();
// How many of the store's blocks are free, and how many were taken since it was made.
std::size_t XmlSpareBlocksFree();
std::uint64_t XmlSpareBlocksReused();

// One XML document: its root element and everything below it.
class TXmlDocument {
public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    // Replaces the whole content by the parsed text (UTF-8 unless a byte-order mark or the
    // declaration says otherwise; the content is UTF-8 afterwards). Only the built-in entities
    // and character references are expanded; a document type declaration is skipped and
    // nothing is ever fetched. False, with a reason such as "Start-end tags mismatch at
    // offset 17", when the text is no well-formed document with a root element; the document
    // is empty then. Leniently, text outside the root and further top-level elements are
    // ignored: the root is the first element.
    bool Parse(std::string_view Text, std::string& Error);

    // The root element; null when the document is empty.
    TXmlNode Root() const noexcept;
    // Removes everything and makes a new, empty root element.
    TXmlNode CreateRoot(std::string_view Name);

    // The document as text in the system's one layout: the declaration
    // <?xml version="1.0" encoding="UTF-8"?>, then one element per line, indented by two
    // blanks per level, CR LF between lines and none after the last; an element's text on its
    // tag's line, an element without children and text as <X/>, attribute values in double
    // quotes. Text escapes & < >, and a CR as &#13; unless it begins a line end CR LF after
    // anything but a CR; a text of blanks alone (blank, tab, LF, CR) is written as references
    // whole. So a text reads back unchanged but for its line ends CR LF, which read back as LF,
    // as XML has it. Attribute values escape & < > " and CR, LF, tab as &#13; &#10; &#9; and
    // read back unchanged. No byte-order mark.
    std::string Print() const;

private:
    // What a parse read; the tree refers to its texts.
    std::unique_ptr<pugi::xml_document> FDocument;
    // None while the document is empty.
    std::unique_ptr<TXmlTree> FTree;
};

}  // namespace vlk
