#include "XmlNodes.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <type_traits>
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
    // The root has none. A count of 32 bits: a tree deeper than that would not fit in memory.
    std::uint32_t Depth = 0;
    // What the attributes add to the printed tag, where every value is known to go out as it
    // is (the numbers of a list's items) and the names are a shape's; 0 where that is not known.
    std::uint32_t PlainAttributes = 0;
};

// The word at P, whatever its alignment.
template <class W>
inline W LoadWord(const char* P) noexcept
{
    W w;
    std::memcpy(&w, P, sizeof(W));
    return w;
}

// Whether a byte of the word is zero.
template <class W>
constexpr bool HasZeroByte(W Word) noexcept
{
    constexpr W Ones = static_cast<W>(~W(0)) / 0xFF;
    return ((Word - Ones) & ~Word & (Ones << 7)) != 0;
}

// A text of one to two words copied as its first and last word, which overlap where it is
// shorter; false, with nothing copied, where either word holds a NUL.
template <class W>
[[gnu::always_inline]] inline bool CopyByEnds(const char* Text, std::size_t Size, char* Copy) noexcept
{
    const W first = LoadWord<W>(Text);
    const W last = LoadWord<W>(Text + Size - sizeof(W));
    if (HasZeroByte(first) || HasZeroByte(last)) return false;
    std::memcpy(Copy, &first, sizeof(W));
    std::memcpy(Copy + Size - sizeof(W), &last, sizeof(W));
    return true;
}

// Whether the bytes are the same, a word at a time: overlapping words cover the ends.
inline bool SameBytes(const char* A, const char* B, std::size_t Size) noexcept
{
    const auto word = LoadWord<std::uint64_t>;
    const auto half = LoadWord<std::uint32_t>;
    if (Size >= 8) {
        for (std::size_t i = 0; i + 8 < Size; i += 8)
            if (word(A + i) != word(B + i)) return false;
        return word(A + Size - 8) == word(B + Size - 8);
    }
    if (Size >= 4) return half(A) == half(B) && half(A + Size - 4) == half(B + Size - 4);
    for (std::size_t i = 0; i < Size; ++i)
        if (A[i] != B[i]) return false;
    return true;
}

using TBlock = std::unique_ptr<std::max_align_t[]>;

// Blocks of one modest size, or of the size of a text that needs more. The tree alone owns
// them while it lives: nothing of a document outlives it.
constexpr std::size_t BlockSize = XmlSpareBlockSize;

TBlock NewBlock(std::size_t Size)
{
    // Left uninitialised.
    return TBlock(new std::max_align_t[(Size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]);
}

// Blocks of BlockSize in one region made with the store, of which trees take what is free and
// give it back when they go. One region, made at start-up, lies apart from the memory the rest
// of a conversion takes and gives back, so that keeping it disturbs nobody's reuse of theirs;
// the room for the whole free list is reserved with it, so that giving back never allocates.
struct TSpareBlocks {
    std::mutex Lock;
    TBlock Region = NewBlock(XmlSpareBlockLimit * BlockSize);
    std::vector<char*> Free;
    std::uint64_t Reused = 0;
    // Shut down while trees held blocks: the last of them to give its blocks back frees it.
    bool Closed = false;
};

TSpareBlocks* SpareBlocks = nullptr;

// A free block of the store, which the tree then gives back to it; null when there is none.
char* TakeSpareBlock(TSpareBlocks*& Store)
{
    // A tree gives all its blocks back to one store.
    if (!SpareBlocks || (Store && Store != SpareBlocks)) return nullptr;
    const std::lock_guard<std::mutex> hold(SpareBlocks->Lock);
    if (SpareBlocks->Free.empty()) return nullptr;
    char* block = SpareBlocks->Free.back();
    SpareBlocks->Free.pop_back();
    ++SpareBlocks->Reused;
    Store = SpareBlocks;
    return block;
}

void GiveBackSpareBlocks(TSpareBlocks* Store, const std::vector<char*>& Blocks) noexcept
{
    if (!Store) return;
    bool last = false;
    {
        const std::lock_guard<std::mutex> hold(Store->Lock);
        Store->Free.insert(Store->Free.end(), Blocks.rbegin(), Blocks.rend());
        last = Store->Closed && Store->Free.size() == XmlSpareBlockLimit;
    }
    if (last) delete Store;
}

}  // namespace

void InitializeXmlSpareBlocks()
{
    if (SpareBlocks) return;
    auto store = std::make_unique<TSpareBlocks>();
    store->Free.reserve(XmlSpareBlockLimit);
    // Taken from the region's start first.
    char* const region = reinterpret_cast<char*>(store->Region.get());
    for (std::size_t i = XmlSpareBlockLimit; i > 0; --i) store->Free.push_back(region + (i - 1) * BlockSize);
    SpareBlocks = store.release();
}

void FinalizeXmlSpareBlocks()
{
    TSpareBlocks* const store = SpareBlocks;
    if (!store) return;
    SpareBlocks = nullptr;
    bool unused = false;
    {
        const std::lock_guard<std::mutex> hold(store->Lock);
        store->Closed = true;
        unused = store->Free.size() == XmlSpareBlockLimit;
    }
    if (unused) delete store;
}

std::size_t XmlSpareBlocksFree()
{
    if (!SpareBlocks) return 0;
    const std::lock_guard<std::mutex> hold(SpareBlocks->Lock);
    return SpareBlocks->Free.size();
}

std::uint64_t XmlSpareBlocksReused()
{
    if (!SpareBlocks) return 0;
    const std::lock_guard<std::mutex> hold(SpareBlocks->Lock);
    return SpareBlocks->Reused;
}

namespace {

// The line end and indentation before the element's tag.
inline std::size_t LineSize(const TTreeElement& Element) noexcept
{
    return 2 + 2 * std::size_t(Element.Depth);
}

}  // namespace

// Elements, attributes and texts in blocks that live as long as the tree; a text that is
// replaced stays in its block until then.
struct TXmlTree {
    TXmlTree() = default;
    ~TXmlTree() { GiveBackSpareBlocks(FStore, FSpareBlocks); }
    TXmlTree(const TXmlTree&) = delete;
    TXmlTree& operator=(const TXmlTree&) = delete;

    template <class T>
    T* New()
    {
        return new (Allocate(sizeof(T), alignof(T))) T();
    }

    // Room for count objects, left for the caller to fill.
    template <class T>
    T* Room(std::size_t Count)
    {
        return static_cast<T*>(Allocate(Count * sizeof(T), alignof(T)));
    }

    // Of the room for text last taken (Room<char>), the part after the first kept bytes is
    // given back, where it ends the block in use.
    void KeepRoom(char* Room, std::size_t Size, std::size_t Kept) noexcept
    {
        if (FBlock && Room + Size == FBlock + FUsed) FUsed -= Size - Kept;
    }

    // A copy that ends at the first NUL, as a C text of pugixml would. Names and numbers are
    // short: those are checked for a NUL and copied a word at a time.
    [[gnu::always_inline]] std::string_view Copy(std::string_view Text)
    {
        const std::size_t n = Text.size();
        if (n == 0) return {};
        const char* const s = Text.data();
        if (n <= 16) {
            char* copy = static_cast<char*>(Allocate(n, 1));
            if (n >= 8) {
                if (CopyByEnds<std::uint64_t>(s, n, copy)) return {copy, n};
            } else if (n >= 4) {
                if (CopyByEnds<std::uint32_t>(s, n, copy)) return {copy, n};
            } else if (s[0] != '\0' && s[n / 2] != '\0' && s[n - 1] != '\0') {
                copy[0] = s[0];
                copy[n / 2] = s[n / 2];
                copy[n - 1] = s[n - 1];
                return {copy, n};
            }
            return CopyBeforeNul(Text, copy);
        }
        return CopyLong(Text);
    }

    // A copy of a name, the one made before when the same name was copied lately: the elements
    // of a list and their attributes repeat a few names many times. Names are never changed
    // in place, so that elements and attributes can share them.
    [[gnu::always_inline]] std::string_view CopyName(std::string_view Name)
    {
        if (Name.empty()) return {};
        std::string_view& recent = FRecentNames[(Name.size() * 31 + static_cast<unsigned char>(Name.back())) %
                                                std::size(FRecentNames)];
        // A copy holds no NUL: one that matches is the copy this name would get.
        if (recent.size() == Name.size() && SameBytes(recent.data(), Name.data(), Name.size())) return recent;
        return CopyNewName(Name, recent);
    }

    // The two texts one after the other.
    std::string_view Join(std::string_view First, std::string_view Second)
    {
        if (First.empty()) return Second;
        if (Second.empty()) return First;
        char* joined = static_cast<char*>(Allocate(First.size() + Second.size(), 1));
        First.copy(joined, First.size());
        Second.copy(joined + First.size(), Second.size());
        return {joined, First.size() + Second.size()};
    }

    // A new last child of parent (or the root), named by a text that lives as long as the tree.
    TTreeElement* NewElement(std::string_view Name, TTreeElement* Parent)
    {
        return PlaceElement(Allocate(sizeof(TTreeElement), alignof(TTreeElement)), Name, Parent);
    }

    // The same with room for that many attributes right after the element, where printing
    // reads them next; the room is left for the caller to fill (AttributeRoom).
    TTreeElement* NewElementWithRoom(std::string_view Name, TTreeElement* Parent, std::size_t Attributes)
    {
        static_assert(alignof(TTreeAttribute) <= alignof(TTreeElement) &&
                      sizeof(TTreeElement) % alignof(TTreeAttribute) == 0);
        void* room =
            Allocate(sizeof(TTreeElement) + Attributes * sizeof(TTreeAttribute), alignof(TTreeElement));
        return PlaceElement(room, Name, Parent);
    }
    static void* AttributeRoom(TTreeElement* Element, std::size_t Index) noexcept
    {
        return reinterpret_cast<char*>(Element) + sizeof(TTreeElement) + Index * sizeof(TTreeAttribute);
    }

    TTreeElement* PlaceElement(void* Room, std::string_view Name, TTreeElement* Parent)
    {
        // Every member given in one expression, so that the new memory is written once.
        TTreeElement* element =
            new (Room) TTreeElement{this,    Parent,  nullptr, nullptr, nullptr,
                                    nullptr, nullptr, Name,    {},      Parent ? Parent->Depth + 1 : 0,
                                    0};
        // Its line as <X/>, until it gets a child or a text.
        PrintedEstimate += LineSize(*element) + Name.size() + 3;
        if (Parent) {
            if (Parent->LastChild) {
                Parent->LastChild->Next = element;
            } else {
                // The parent's first child: its tag opens and closes on a line of its own.
                PrintedEstimate += LineSize(*Parent) + (Parent->Text.empty() ? Parent->Name.size() + 2 : 0);
                Parent->FirstChild = element;
            }
            Parent->LastChild = element;
        }
        return element;
    }

    // What a new text of that size adds to the printed element: a text on an element of
    // neither text nor children turns its <X/> into <X>text</X>. Before the text is set.
    void NoteText(const TTreeElement& Element, std::size_t Size) noexcept
    {
        if (Size == 0) return;
        PrintedEstimate += Size + (!Element.FirstChild && Element.Text.empty() ? Element.Name.size() + 2 : 0);
    }

    // A new attribute after the last one, which is given (none: the element has none yet);
    // its texts live as long as the tree.
    TTreeAttribute* NewAttribute(TTreeElement* Element, TTreeAttribute* Last, std::string_view Name,
                                 std::string_view Value)
    {
        TTreeAttribute* attribute = New<TTreeAttribute>();
        attribute->Name = Name;
        attribute->Value = Value;
        PrintedEstimate += Name.size() + Value.size() + 4;
        (Last ? Last->Next : Element->FirstAttribute) = attribute;
        return attribute;
    }

    TTreeElement* Root = nullptr;
    // The size of the printed tree when nothing needs escaping, or more (replaced names and
    // texts stay counted), so that printing seldom grows its text and holds no more room than
    // it needs. Kept for a built tree, which holds all its attributes itself; a parsed one is
    // measured when printed.
    std::size_t PrintedEstimate = 0;
    bool Built = false;

private:
    [[gnu::noinline]] std::string_view CopyNewName(std::string_view Name, std::string_view& Recent)
    {
        Recent = Copy(Name);
        return Recent;
    }

    // Up to a NUL that the text holds, into room for the whole text.
    [[gnu::noinline]] static std::string_view CopyBeforeNul(std::string_view Text, char* Copy)
    {
        const std::size_t kept = Text.find('\0');
        if (kept == 0) return {};
        Text.copy(Copy, kept);
        return {Copy, kept};
    }

    [[gnu::noinline]] std::string_view CopyLong(std::string_view Text)
    {
        Text = Text.substr(0, Text.find('\0'));
        if (Text.empty()) return {};
        char* copy = static_cast<char*>(Allocate(Text.size(), 1));
        Text.copy(copy, Text.size());
        return {copy, Text.size()};
    }

    // The alignment is a power of two. Inline: every node of a tree comes this way.
    [[gnu::always_inline]] void* Allocate(std::size_t Size, std::size_t Alignment)
    {
        const std::size_t offset = (FUsed + Alignment - 1) & ~(Alignment - 1);
        if (offset + Size > FBlockSize) return AllocateInNewBlock(Size);
        FUsed = offset + Size;
        return FBlock + offset;
    }

    // A text longer than a block gets one of its own, and the block in use stays in use.
    [[gnu::noinline]] void* AllocateInNewBlock(std::size_t Size)
    {
        if (Size > BlockSize) {
            FLargeBlocks.push_back(NewBlock(Size));
            return FLargeBlocks.back().get();
        }
        // Room to note a block taken, made before it is taken.
        if (FSpareBlocks.size() == FSpareBlocks.capacity()) FSpareBlocks.reserve(2 * FSpareBlocks.size() + 8);
        char* block = TakeSpareBlock(FStore);
        if (block) {
            FSpareBlocks.push_back(block);
        } else {
            FBlocks.push_back(NewBlock(BlockSize));
            block = reinterpret_cast<char*>(FBlocks.back().get());
        }
        FBlock = block;
        FBlockSize = BlockSize;
        FUsed = Size;
        return FBlock;
    }

    std::string_view FRecentNames[16];
    // Blocks of BlockSize taken from the spare store and made for this tree, and those of texts
    // longer than that.
    std::vector<char*> FSpareBlocks;
    TSpareBlocks* FStore = nullptr;
    std::vector<TBlock> FBlocks;
    std::vector<TBlock> FLargeBlocks;
    char* FBlock = nullptr;
    std::size_t FBlockSize = 0;
    std::size_t FUsed = 0;
};

// Between the handles and the tree.
struct TXmlAccess {
    static TTreeElement* Element(TXmlNode Node) noexcept
    {
        return reinterpret_cast<TTreeElement*>(Node.FNode);
    }
    static TXmlNode Node(TTreeElement* Element) noexcept
    {
        return TXmlNode(reinterpret_cast<std::uintptr_t>(Element));
    }
    // Attributes of parsed elements are pugixml's, told apart by the lowest bit (both kinds are
    // aligned, so that bit is free).
    static constexpr std::uintptr_t ParsedBit = 1;
    static bool IsParsed(TXmlAttribute Attribute) noexcept { return (Attribute.FAttribute & ParsedBit) != 0; }
    static TTreeAttribute* Attribute(TXmlAttribute Attribute) noexcept
    {
        return reinterpret_cast<TTreeAttribute*>(Attribute.FAttribute);
    }
    static pugi::xml_attribute Parsed(TXmlAttribute Attribute) noexcept
    {
        return pugi::xml_attribute(
            reinterpret_cast<pugi::xml_attribute_struct*>(Attribute.FAttribute & ~ParsedBit));
    }
    static TXmlAttribute Handle(TTreeAttribute* Attribute) noexcept
    {
        return TXmlAttribute(reinterpret_cast<std::uintptr_t>(Attribute));
    }
    static TXmlAttribute Handle(pugi::xml_attribute Attribute) noexcept
    {
        return Handle(Attribute.internal_object());
    }
    static TXmlAttribute Handle(pugi::xml_attribute_struct* Attribute) noexcept
    {
        return TXmlAttribute(Attribute ? reinterpret_cast<std::uintptr_t>(Attribute) | ParsedBit : 0);
    }
};

namespace {

using A = TXmlAccess;

char Lower(char C) noexcept { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

// ASCII-only, so that no locale changes which names match. Names mostly match in their case
// as well, which words of eight bytes tell; otherwise the bytes are compared from the end,
// where names of one document differ (they share their prefix).
inline bool SameName(std::string_view A, std::string_view B) noexcept
{
    const std::size_t n = A.size();
    if (n != B.size()) return false;
    if (SameBytes(A.data(), B.data(), n)) return true;
    for (std::size_t k = n; k > 0; --k) {
        const char c = A[k - 1];
        if (c != B[k - 1] && Lower(c) != Lower(B[k - 1])) return false;
    }
    return true;
}

// The tree of what pugixml parsed, taken in its own pre-order walk (iterative, so that deep
// nesting cannot exhaust the stack). The names and texts stay where pugixml put them (only
// texts of several pieces are joined into copies), and the attributes are pugixml's: most
// elements of a document have several, and each is read once.
class TTreeTaker : public pugi::xml_tree_walker {
public:
    TTreeTaker(TXmlTree& Tree, TTreeElement* Root) : FTree(Tree), FOpen{Root} {}

    bool for_each(pugi::xml_node& Node) override
    {
        // The elements open at each depth: the parent of a node at depth d is FOpen[d].
        const std::size_t level = static_cast<std::size_t>(depth());
        TTreeElement* parent = FOpen[level];
        switch (Node.type()) {
            case pugi::node_element: {
                TTreeElement* element = FTree.NewElement(Node.name(), parent);
                element->Parsed = Node.internal_object();
                if (FOpen.size() < level + 2) FOpen.resize(level + 2);
                FOpen[level + 1] = element;
                break;
            }
            case pugi::node_pcdata:
            case pugi::node_cdata:
                parent->Text = FTree.Join(parent->Text, Node.value());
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

TTreeElement* TakeParsedTree(TXmlTree& Tree, pugi::xml_node Root)
{
    TTreeElement* top = Tree.NewElement(Root.name(), nullptr);
    top->Parsed = Root.internal_object();
    TTreeTaker taker(Tree, top);
    Root.traverse(taker);
    return top;
}

// A NUL-terminated copy for pugixml, on the stack when short. Like a std::string's c_str(),
// it ends at the first NUL the text holds.
class TCText {
public:
    explicit TCText(std::string_view Text)
    {
        Text = Text.substr(0, Text.find('\0'));
        FSize = Text.size();
        if (Text.size() < sizeof FShort) {
            Text.copy(FShort, Text.size());
            FShort[Text.size()] = '\0';
            FText = FShort;
        } else {
            FLong.assign(Text);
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

std::string_view Escaped(char C) noexcept
{
    switch (C) {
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

// Copies a text and answers the position after it. Names, numbers and indentation are short:
// two overlapping moves of a fixed size copy them faster than a call would.
inline char* PutText(char* Out, std::string_view Text) noexcept
{
    const std::size_t n = Text.size();
    const char* const s = Text.data();
    if (n > 16) {
        std::memcpy(Out, s, n);
    } else if (n >= 8) {
        std::memcpy(Out, s, 8);
        std::memcpy(Out + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(Out, s, 4);
        std::memcpy(Out + n - 4, s + n - 4, 4);
    } else if (n > 0) {
        Out[0] = s[0];
        Out[n / 2] = s[n / 2];
        Out[n - 1] = s[n - 1];
    }
    return Out + n;
}

// The printed text, written through a pointer into a text reserved beforehand. Room is made a
// piece at a time (the text holds only what was written, and the piece made ready), so that
// the text is never filled with zeros as a whole.
class TPrintOut {
public:
    TPrintOut(std::string& Text, std::size_t Expected) : FText(Text)
    {
        Text.reserve(Text.size() + Expected);
        FNext = Text.data() + Text.size();
        FEnd = FNext;
    }
    TPrintOut(const TPrintOut&) = delete;
    TPrintOut& operator=(const TPrintOut&) = delete;

    // The position to write size more bytes at; Done takes the position after what was written.
    [[gnu::always_inline]] char* Room(std::size_t Size)
    {
        if (static_cast<std::size_t>(FEnd - FNext) < Size) Grow(Size);
        return FNext;
    }
    void Done(char* Next) noexcept { FNext = Next; }
    // The text as printed, cut to what was written.
    void Finish() { FText.resize(static_cast<std::size_t>(FNext - FText.data())); }

private:
    void Grow(std::size_t Size)
    {
        constexpr std::size_t Piece = 1024;
        const std::size_t used = static_cast<std::size_t>(FNext - FText.data());
        // The last piece ends where the reserved room does, when that room is enough.
        const std::size_t spare = FText.capacity() - used;
        const std::size_t wanted =
            used + (Size <= spare ? std::min(std::max(Size, Piece), spare) : std::max(Size, Piece));
        if (wanted > FText.capacity()) FText.reserve(std::max(wanted, 2 * FText.capacity()));
        FText.resize(wanted);
        FNext = FText.data() + used;
        FEnd = FText.data() + FText.size();
    }

    std::string& FText;
    char* FNext;
    char* FEnd;
};

// The longest reference a byte becomes.
constexpr std::size_t LongestReference = 6;

// Whether no byte of the word is one that printing may escape. Bytes below the apostrophe
// (blanks and controls among them) and the angle brackets count as such: numbers and names
// have none.
constexpr std::uint64_t EveryByte(std::uint8_t Byte) noexcept { return 0x0101010101010101u * Byte; }

inline bool IsPlainWord(std::uint64_t Word) noexcept
{
    const std::uint64_t below = (Word - EveryByte(0x27)) & ~Word & EveryByte(0x80);
    const std::uint64_t angle = (Word | EveryByte(0x02)) ^ EveryByte('>');  // zero for '<' and '>'
    return (below | ((angle - EveryByte(0x01)) & ~angle & EveryByte(0x80))) == 0;
}

// Whether the text goes out as it is, both as an attribute value and as element text (it is
// not blanks alone, since it holds no blank). A word at a time; overlapping words cover the
// ends.
inline bool IsPlain(std::string_view Text) noexcept
{
    const std::size_t n = Text.size();
    const char* const s = Text.data();
    const auto word = LoadWord<std::uint64_t>;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (!IsPlainWord(word(s + i))) return false;
        return IsPlainWord(word(s + n - 8));
    }
    if (n >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, s, 4);
        std::memcpy(&last, s + n - 4, 4);
        return IsPlainWord(first | std::uint64_t(last) << 32);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x27 || c == '<' || c == '>') return false;
    }
    return n > 0;
}

// Attribute values escape & < > " CR LF tab.
void PutEscapedAttribute(TPrintOut& Out, std::string_view Text)
{
    if (IsPlain(Text)) {
        Out.Done(PutText(Out.Room(Text.size()), Text));
        return;
    }
    char* p = Out.Room(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (EscapeKinds.Kind[static_cast<unsigned char>(c)] == 0) {
            *p++ = c;
            continue;
        }
        Out.Done(p);
        p = PutText(Out.Room(LongestReference + Text.size() - i), Escaped(c));
    }
    Out.Done(p);
}

// The blanks that a parser drops from a text made of them alone.
bool IsXmlBlank(char C) noexcept { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

// Text escapes & < >. A reader drops a text of blanks alone and turns every CR into LF. A CR LF
// after anything but a CR is a line end, which stays a line end; every other CR is written as a
// reference, and a text of blanks alone wholly so. Plain runs go out whole.
void PutEscapedText(TPrintOut& Out, std::string_view Text)
{
    if (Text.empty()) return;
    if (IsPlain(Text)) {
        Out.Done(PutText(Out.Room(Text.size()), Text));
        return;
    }
    if (!Text.empty() && std::all_of(Text.begin(), Text.end(), IsXmlBlank)) {
        char* p = Out.Room(LongestReference * Text.size());
        for (const char c : Text)
            p = PutText(p, c == ' ' ? "&#32;" : c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;");
        Out.Done(p);
        return;
    }
    char* p = Out.Room(Text.size());
    std::size_t run = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        const unsigned char kind = EscapeKinds.Kind[static_cast<unsigned char>(c)];
        if (kind == 0) continue;
        if (kind == 2) {
            if (c != '\r') continue;
            if (i + 1 < Text.size() && Text[i + 1] == '\n' && (i == 0 || Text[i - 1] != '\r')) continue;
        }
        Out.Done(PutText(p, Text.substr(run, i - run)));
        p = PutText(Out.Room(LongestReference + Text.size() - i), Escaped(c));
        run = i + 1;
    }
    Out.Done(PutText(p, Text.substr(run)));
}

// Most lines: a fixed 32 bytes moved, of which the line end and indentation stay.
constexpr std::size_t LineFixed = 32;

// The room a line end and indentation take to be written.
constexpr std::size_t LineRoom(std::size_t Depth) noexcept { return std::max(2 + 2 * Depth, LineFixed); }

// The line end and indentation at P, which has LineRoom(depth) bytes of room.
inline char* PutLineAndIndentAt(char* P, std::size_t Depth) noexcept
{
    static constexpr std::string_view LineAndBlanks =
        "\r\n                                                                "
        "                                                                ";
    const std::size_t size = 2 + 2 * Depth;
    if (size <= LineFixed) {
        std::memcpy(P, LineAndBlanks.data(), LineFixed);
        return P + size;
    }
    if (size <= LineAndBlanks.size()) return PutText(P, LineAndBlanks.substr(0, size));
    P = PutText(P, "\r\n");
    for (std::size_t i = 0; i < Depth; ++i) P = PutText(P, "  ");
    return P;
}

template <class F>
void ForEachAttribute(const TTreeElement* Element, F Action)
{
    if (Element->Parsed) {
        for (pugi::xml_attribute a = pugi::xml_node(Element->Parsed).first_attribute(); a;
             a = a.next_attribute())
            Action(a.name(), a.value());
    } else {
        for (const TTreeAttribute* a = Element->FirstAttribute; a; a = a->Next) Action(a->Name, a->Value);
    }
}

// The size of the printed tree when nothing needs escaping, so that printing seldom grows its
// text.
std::size_t PrintedSize(const TTreeElement* Root)
{
    std::size_t size = 0;
    std::size_t depth = 0;
    const TTreeElement* n = Root;
    while (true) {
        // Both tags with their line breaks and indentation.
        size += 2 * (n->Name.size() + 2 * depth) + 12 + n->Text.size();
        ForEachAttribute(n, [&size](std::string_view Name, std::string_view Value) {
            size += Name.size() + Value.size() + 4;
        });
        if (n->FirstChild) {
            n = n->FirstChild;
            ++depth;
            continue;
        }
        while (n != Root && !n->Next) {
            n = n->Parent;
            --depth;
        }
        if (n == Root) return size;
        n = n->Next;
    }
}

inline char* PutClosingTagAt(char* P, std::string_view Name) noexcept
{
    P = PutText(P, "</");
    P = PutText(P, Name);
    *P++ = '>';
    return P;
}

void PutClosingTag(TPrintOut& Out, std::string_view Name)
{
    Out.Done(PutClosingTagAt(Out.Room(Name.size() + 3), Name));
}

// The closing tag on a line of its own.
void PutClosingLine(TPrintOut& Out, std::size_t Depth, std::string_view Name)
{
    char* p = Out.Room(LineRoom(Depth) + Name.size() + 3);
    Out.Done(PutClosingTagAt(PutLineAndIndentAt(p, Depth), Name));
}

// A pre-order walk that writes an element's closing tag when it leaves the element, iterative
// so that deep nesting cannot exhaust the stack.
void PrintTree(TPrintOut& Out, const TTreeElement* Root)
{
    const TTreeElement* n = Root;
    std::size_t depth = 0;
    while (true) {
        // One piece of room for the line, the tag, its attributes as they are when nothing
        // needs escaping, and the tag's end "/>" or ">".
        std::size_t attributes = n->PlainAttributes;
        const bool plain = attributes != 0;
        if (!plain) {
            ForEachAttribute(n, [&attributes](std::string_view Name, std::string_view Value) {
                attributes += Name.size() + Value.size() + 4;
            });
        }
        char* p = Out.Room(LineRoom(depth) + n->Name.size() + 3 + attributes);
        p = PutLineAndIndentAt(p, depth);
        *p++ = '<';
        p = PutText(p, n->Name);
        if (plain) {
            // Attributes of a shape's names, which stand as printed (see MakeShape), whose size
            // is known, and nothing to escape.
            for (const TTreeAttribute* a = n->FirstAttribute; a; a = a->Next) {
                p = PutText(p, std::string_view(a->Name.data() - 1, a->Name.size() + 3));
                p = PutText(p, a->Value);
                *p++ = '"';
            }
        } else {
            ForEachAttribute(n, [&Out, &p, &attributes](std::string_view Name, std::string_view Value) {
                attributes -= Name.size() + Value.size() + 4;
                *p++ = ' ';
                p = PutText(p, Name);
                p[0] = '=';
                p[1] = '"';
                p += 2;
                if (IsPlain(Value)) {
                    p = PutText(p, Value);
                } else {
                    Out.Done(p);
                    PutEscapedAttribute(Out, Value);
                    // Room again for the rest of the tag.
                    p = Out.Room(3 + attributes);
                }
                *p++ = '"';
            });
        }
        if (!n->FirstChild && n->Text.empty()) {
            Out.Done(PutText(p, "/>"));
        } else {
            *p++ = '>';
            Out.Done(p);
            PutEscapedText(Out, n->Text);
            if (n->FirstChild) {
                n = n->FirstChild;
                ++depth;
                continue;
            }
            PutClosingTag(Out, n->Name);
        }
        // Leave finished elements, closing their parents, until a next sibling exists.
        while (true) {
            if (n == Root) return;
            if (n->Next) {
                n = n->Next;
                break;
            }
            n = n->Parent;
            --depth;
            PutClosingLine(Out, depth, n->Name);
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

void TXmlNode::SetName(std::string_view Name)
{
    if (!FNode) return;
    TTreeElement* element = A::Element(*this);
    element->Name = element->Tree->Copy(Name);
    element->Tree->PrintedEstimate += 2 * element->Name.size();
}

std::string TXmlNode::Text() const { return FNode ? std::string(A::Element(*this)->Text) : std::string(); }

std::string_view TXmlNode::TextView() const noexcept
{
    return FNode ? A::Element(*this)->Text : std::string_view();
}

void TXmlNode::SetText(std::string_view Text)
{
    if (!FNode) return;
    TTreeElement* element = A::Element(*this);
    const std::string_view copy = element->Tree->Copy(Text);
    element->Tree->NoteText(*element, copy.size());
    element->Text = copy;
}

TXmlNode TXmlNode::SetChildText(std::string_view Name, std::size_t Room, TTextWriter Write,
                                const void* Context)
{
    if (!FNode || !Write || Room == 0) return {};
    TXmlTree& tree = *A::Element(*this)->Tree;
    // The text before the child that may be made for it: a text refused leaves no child.
    char* const text = tree.Room<char>(Room);
    const std::size_t written = Write(Context, text);
    tree.KeepRoom(text, Room, written);
    if (written == 0) return {};
    TXmlNode child = FindChild(Name);
    if (!child) child = AppendChild(Name);
    TTreeElement* element = A::Element(child);
    tree.NoteText(*element, written);
    element->Text = std::string_view(text, written);
    return child;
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

TXmlNode TXmlNode::FirstChild(std::string_view Name) const noexcept
{
    if (!FNode) return {};
    TTreeElement* c = A::Element(*this)->FirstChild;
    while (c && !SameName(c->Name, Name)) c = c->Next;
    return A::Node(c);
}

TXmlNode TXmlNode::NextSibling(std::string_view Name) const noexcept
{
    if (!FNode) return {};
    TTreeElement* c = A::Element(*this)->Next;
    while (c && !SameName(c->Name, Name)) c = c->Next;
    return A::Node(c);
}

std::size_t TXmlNode::ChildCount() const noexcept
{
    std::size_t n = 0;
    if (FNode)
        for (const TTreeElement* c = A::Element(*this)->FirstChild; c; c = c->Next) ++n;
    return n;
}

TXmlNode TXmlNode::FindDescendant(std::string_view Name) const noexcept
{
    TXmlNode found;
    FindDescendants({&Name, 1}, {&found, 1});
    return found;
}

void TXmlNode::FindDescendants(std::span<const std::string_view> Names,
                               std::span<TXmlNode> Found) const noexcept
{
    std::fill(Found.begin(), Found.end(), TXmlNode());
    std::size_t missing = Names.size();
    if (!FNode || missing == 0) return;
    // Iterative, so that a deeply nested input cannot exhaust the stack.
    const TTreeElement* const top = A::Element(*this);
    // The lengths of the names, as bits: most elements of a walk have a length none of them has.
    std::uint64_t lengths = 0;
    for (const std::string_view name : Names) lengths |= std::uint64_t(1) << (name.size() & 63);
    TTreeElement* n = top->FirstChild;
    while (n) {
        if ((lengths >> (n->Name.size() & 63)) & 1) {
            for (std::size_t i = 0; i < Names.size(); ++i) {
                if (Found[i] || !SameName(n->Name, Names[i])) continue;
                Found[i] = A::Node(n);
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

TXmlNode TXmlNode::AppendChild(std::string_view Name)
{
    if (!FNode) return {};
    TTreeElement* parent = A::Element(*this);
    TXmlTree& tree = *parent->Tree;
    return A::Node(tree.NewElement(tree.CopyName(Name), parent));
}

TXmlNode TXmlNode::AppendChild(std::string_view Name, std::span<const TXmlAttributeText> Attributes,
                               bool NamesDistinct)
{
    if (!FNode) return {};
    TTreeElement* parent = A::Element(*this);
    TXmlTree& tree = *parent->Tree;
    TTreeElement* element = tree.NewElementWithRoom(tree.CopyName(Name), parent, Attributes.size());
    std::size_t made = 0;
    TTreeAttribute* last = nullptr;
    for (const TXmlAttributeText& given : Attributes) {
        TTreeAttribute* same = NamesDistinct ? nullptr : element->FirstAttribute;
        while (same && !SameName(same->Name, given.Name)) same = same->Next;
        if (same) {
            same->Value = tree.Copy(given.Value);
            tree.PrintedEstimate += same->Value.size();
            continue;
        }
        const std::string_view name = tree.CopyName(given.Name);
        TTreeAttribute* attribute = new (TXmlTree::AttributeRoom(element, made++)) TTreeAttribute();
        attribute->Name = name;
        attribute->Value = tree.Copy(given.Value);
        tree.PrintedEstimate += attribute->Name.size() + attribute->Value.size() + 4;
        (last ? last->Next : element->FirstAttribute) = attribute;
        last = attribute;
    }
    return A::Node(element);
}

TXmlShape TXmlNode::MakeShape(std::string_view Name, std::span<const std::string_view> AttributeNames) const
{
    if (!FNode) return {};
    for (std::size_t i = 0; i < AttributeNames.size(); ++i) {
        if (AttributeNames[i].find('\0') != std::string_view::npos) return {};
        for (std::size_t j = 0; j < i; ++j)
            if (SameName(AttributeNames[i], AttributeNames[j])) return {};
    }
    TXmlTree& tree = *A::Element(*this)->Tree;
    TXmlShape shape;
    shape.FTree = &tree;
    shape.FName = tree.CopyName(Name);
    std::string_view* names = tree.Room<std::string_view>(AttributeNames.size());
    for (std::size_t i = 0; i < AttributeNames.size(); ++i) {
        // Each name stands as printed, between its blank and its =", so that printing moves
        // the three in one piece.
        const std::string_view name = AttributeNames[i];
        char* printed = tree.Room<char>(name.size() + 3);
        printed[0] = ' ';
        name.copy(printed + 1, name.size());
        printed[name.size() + 1] = '=';
        printed[name.size() + 2] = '"';
        names[i] = std::string_view(printed + 1, name.size());
        shape.FPrintedNames += names[i].size() + 4;
    }
    shape.FAttributeNames = names;
    shape.FCount = AttributeNames.size();
    return shape;
}

TXmlNode TXmlNode::AppendChild(const TXmlShape& Shape, std::span<const std::string_view> Values)
{
    if (!FNode || !Shape) return {};
    TTreeElement* parent = A::Element(*this);
    TXmlTree& tree = *parent->Tree;
    const std::size_t count = std::min(Shape.FCount, Values.size());
    if (Shape.FTree != &tree) {
        // Another document's names, copied into this one.
        std::vector<TXmlAttributeText> attributes(count);
        for (std::size_t i = 0; i < count; ++i) attributes[i] = {Shape.FAttributeNames[i], Values[i]};
        return AppendChild(Shape.FName, attributes, true);
    }
    TTreeElement* element = tree.NewElementWithRoom(Shape.FName, parent, count);
    // With fewer values than names, the estimate is more than the size, as it may be.
    std::size_t printed = Shape.FPrintedNames;
    TTreeAttribute* last = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        TTreeAttribute* attribute = new (TXmlTree::AttributeRoom(element, i))
            TTreeAttribute{nullptr, Shape.FAttributeNames[i], tree.Copy(Values[i])};
        printed += attribute->Value.size();
        (last ? last->Next : element->FirstAttribute) = attribute;
        last = attribute;
    }
    tree.PrintedEstimate += printed;
    return A::Node(element);
}

TXmlNode TXmlNode::AppendChild(const TXmlShape& Shape, std::size_t Room, TValuesWriter Write,
                               const void* Context, bool ValuesPlain)
{
    if (!FNode || !Shape || !Write) return {};
    TTreeElement* parent = A::Element(*this);
    TXmlTree& tree = *parent->Tree;
    const std::size_t count = Shape.FCount;
    constexpr std::size_t Few = 8;
    std::size_t fewSizes[Few];
    std::vector<std::size_t> manySizes;
    std::size_t* sizes = fewSizes;
    if (count > Few) {
        manySizes.resize(count);
        sizes = manySizes.data();
    }
    if (Shape.FTree != &tree) {
        // Another document's names: the values are written aside and copied with them.
        std::string room(Room, '\0');
        if (!Write(Context, room.data(), sizes)) return {};
        std::vector<std::string_view> values(count);
        for (std::size_t i = 0, at = 0; i < count; at += sizes[i++])
            values[i] = std::string_view(room).substr(at, sizes[i]);
        return AppendChild(Shape, values);
    }
    char* const text = tree.Room<char>(Room);
    if (!Write(Context, text, sizes)) {
        tree.KeepRoom(text, Room, 0);
        return {};
    }
    // The element with its attributes, side by side, each pointing to the next. A count known
    // to the compiler (the few of a list's items) unrolls the loops.
    const auto place = [&](auto Count) {
        std::size_t written = 0;
        for (std::size_t i = 0; i < Count; ++i) written += sizes[i];
        tree.KeepRoom(text, Room, written);
        TTreeElement* element = tree.NewElementWithRoom(Shape.FName, parent, Count);
        // The values lie one after the other: one look tells whether any needs escaping.
        const std::size_t printed = Shape.FPrintedNames + written;
        if (printed <= std::numeric_limits<std::uint32_t>::max() &&
            (ValuesPlain || IsPlain(std::string_view(text, written))))
            element->PlainAttributes = static_cast<std::uint32_t>(printed);
        auto* const attributes = static_cast<TTreeAttribute*>(TXmlTree::AttributeRoom(element, 0));
        const char* value = text;
        for (std::size_t i = 0; i < Count; ++i) {
            new (attributes + i) TTreeAttribute{i + 1 < Count ? attributes + i + 1 : nullptr,
                                                Shape.FAttributeNames[i], std::string_view(value, sizes[i])};
            value += sizes[i];
        }
        if (Count > 0) element->FirstAttribute = attributes;
        tree.PrintedEstimate += printed;
        return A::Node(element);
    };
    switch (count) {
        case 2:
            return place(std::integral_constant<std::size_t, 2>());
        case 3:
            return place(std::integral_constant<std::size_t, 3>());
        case 4:
            return place(std::integral_constant<std::size_t, 4>());
        default:
            return place(count);
    }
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

TXmlAttribute TXmlNode::AttributeAt(std::size_t Index) const noexcept
{
    TXmlAttribute a = FirstAttribute();
    for (; a && Index > 0; --Index) a = a.Next();
    return a;
}

namespace {

// Gives each name not yet found the candidate when its name matches; answers how many are
// still missing. Distinct names: at most one matches, and the one after the last match is
// tried first, since elements hold their attributes and children in a fixed order.
template <class TTaken, class TTake>
inline std::size_t MatchCandidate(std::string_view Name, std::span<const std::string_view> Names,
                                  std::span<TXmlNameMatch> Found, TTaken Taken, TTake Take, bool Distinct,
                                  std::size_t& Next, std::size_t Missing)
{
    const std::size_t count = Names.size();
    if (Distinct) {
        // Most often the expected name.
        if (Next < count && !Taken(Found[Next]) && SameName(Name, Names[Next])) {
            Take(Found[Next]);
            ++Next;
            return Missing - 1;
        }
        for (std::size_t tried = 0, i = Next < count ? Next : 0; tried < count;
             ++tried, i = i + 1 >= count ? 0 : i + 1) {
            if (!SameName(Name, Names[i]) || Taken(Found[i])) continue;
            Take(Found[i]);
            Next = i + 1;
            return Missing - 1;
        }
        return Missing;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (Taken(Found[i]) || !SameName(Name, Names[i])) continue;
        Take(Found[i]);
        --Missing;
    }
    return Missing;
}

}  // namespace

void TXmlNode::MatchNames(std::span<const std::string_view> Names, std::span<TXmlNameMatch> Found,
                          bool SearchChildren, bool NamesDistinct) const noexcept
{
    for (TXmlNameMatch& match : Found) match = {{}, {}, {}, SearchChildren};
    if (!FNode || Names.empty()) return;
    const TTreeElement* element = A::Element(*this);
    std::size_t missing = Names.size();
    std::size_t next = 0;
    const auto attributeTaken = [](const TXmlNameMatch& Match) { return static_cast<bool>(Match.Attribute); };
    if (element->Parsed) {
        // Each call into pugixml counts here: an attribute is told from null by the handle it
        // is kept as, and the walk stops at the last name found, before it steps on.
        pugi::xml_attribute a = pugi::xml_node(element->Parsed).first_attribute();
        for (pugi::xml_attribute_struct* raw = a.internal_object(); raw; raw = a.internal_object()) {
            const auto take = [&a, raw](TXmlNameMatch& Match) {
                Match.Attribute = A::Handle(raw);
                Match.AttributeValue = a.value();
            };
            missing =
                MatchCandidate(a.name(), Names, Found, attributeTaken, take, NamesDistinct, next, missing);
            if (missing == 0) break;
            a = a.next_attribute();
        }
    } else {
        for (TTreeAttribute* a = element->FirstAttribute; a && missing > 0; a = a->Next) {
            const auto take = [a](TXmlNameMatch& Match) {
                Match.Attribute = A::Handle(a);
                Match.AttributeValue = a->Value;
            };
            missing =
                MatchCandidate(a->Name, Names, Found, attributeTaken, take, NamesDistinct, next, missing);
        }
    }
    if (!SearchChildren) return;
    missing = Names.size();
    next = 0;
    const auto childTaken = [](const TXmlNameMatch& Match) { return static_cast<bool>(Match.Child); };
    for (TTreeElement* c = element->FirstChild; c && missing > 0; c = c->Next) {
        const auto take = [c](TXmlNameMatch& Match) { Match.Child = A::Node(c); };
        missing = MatchCandidate(c->Name, Names, Found, childTaken, take, NamesDistinct, next, missing);
    }
}

TXmlAttribute TXmlNode::FindAttribute(std::string_view Name) const noexcept
{
    for (TXmlAttribute a = FirstAttribute(); a; a = a.Next()) {
        if (SameName(a.NameView(), Name)) return a;
    }
    return {};
}

std::string TXmlNode::AttributeValue(std::string_view Name) const { return FindAttribute(Name).Value(); }

namespace {

// The attribute of a parsed element, which keeps pugixml's attributes.
[[gnu::noinline]] void SetParsedAttribute(TXmlNode Node, pugi::xml_node_struct* Element,
                                          std::string_view Name, std::string_view Value)
{
    const TCText v(Value);
    if (const TXmlAttribute found = Node.FindAttribute(Name)) {
        A::Parsed(found).set_value(v.c_str(), v.size());
    } else {
        pugi::xml_node(Element).append_attribute(TCText(Name).c_str()).set_value(v.c_str(), v.size());
    }
}

}  // namespace

void TXmlNode::SetAttribute(std::string_view Name, std::string_view Value)
{
    if (!FNode) return;
    TTreeElement* element = A::Element(*this);
    if (element->Parsed) return SetParsedAttribute(*this, element->Parsed, Name, Value);
    TXmlTree& tree = *element->Tree;
    element->PlainAttributes = 0;
    TTreeAttribute* last = nullptr;
    for (TTreeAttribute* a = element->FirstAttribute; a; a = a->Next) {
        if (SameName(a->Name, Name)) {
            a->Value = tree.Copy(Value);
            tree.PrintedEstimate += a->Value.size();
            return;
        }
        last = a;
    }
    const std::string_view copiedName = tree.CopyName(Name);
    tree.NewAttribute(element, last, copiedName, tree.Copy(Value));
}

// --- Text --------------------------------------------------------------------------------

bool IsXmlText(std::string_view Text) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(Text.data());
    const auto* const end = p + Text.size();
    while (p < end) {
        // Printable ASCII, eight bytes at a time.
        if (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (((w | ((w - EveryByte(0x20)) & ~w)) & EveryByte(0x80)) == 0) {
                p += 8;
                continue;
            }
        }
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

bool TXmlDocument::Parse(std::string_view Text, std::string& Error)
{
    FTree.reset();
    // The defaults without DOCTYPE, comment and declaration nodes: entities beyond the
    // built-in ones are never defined, so none is expanded, and nothing is loaded.
    constexpr unsigned options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;
    const pugi::xml_parse_result result =
        FDocument->load_buffer(Text.data(), Text.size(), options, pugi::encoding_auto);
    if (result && FDocument->document_element()) {
        FTree = std::make_unique<TXmlTree>();
        FTree->Root = TakeParsedTree(*FTree, FDocument->document_element());
        return true;
    }
    if (result) {
        Error = "No document element found";
    } else {
        Error = result.description();
        Error += " at offset ";
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(result.offset));
        Error.append(digits, end.ptr);
    }
    FDocument->reset();
    return false;
}

TXmlNode TXmlDocument::Root() const noexcept { return FTree ? A::Node(FTree->Root) : TXmlNode(); }

TXmlNode TXmlDocument::CreateRoot(std::string_view Name)
{
    FDocument->reset();
    FTree = std::make_unique<TXmlTree>();
    FTree->Built = true;
    FTree->Root = FTree->NewElement(FTree->Copy(Name), nullptr);
    return A::Node(FTree->Root);
}

std::string TXmlDocument::Print() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (!FTree) return out;
    // Room for a line is asked for a fixed piece at a time, which may reach past the last one.
    TPrintOut printer(out, (FTree->Built ? FTree->PrintedEstimate : PrintedSize(FTree->Root)) + LineFixed);
    PrintTree(printer, FTree->Root);
    printer.Finish();
    return out;
}

}  // namespace vlk
