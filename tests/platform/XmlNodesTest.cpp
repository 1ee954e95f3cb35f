#include "XmlNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace vlk;

namespace {

TXmlNode ParseRoot(TXmlDocument& Document, const std::string& Text)
{
    std::string error;
    EXPECT_TRUE(Document.Parse(Text, error)) << error;
    return Document.Root();
}

TEST(XmlNodes, PrintsTheOneLayout)
{
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("tns:Doc");
    root.SetAttribute("xmlns:tns", "http://example/2008/Doc");
    TXmlNode group = root.AppendChild("Group");
    group.SetAttribute("Name", "a&b<c>d\"e\r\nf\tg'h");
    group.AppendChild("Item").SetText("x < y & z > w");
    group.AppendChild("Empty");
    root.AppendChild("Last").SetAttribute("N", "1");

    EXPECT_EQ(document.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<tns:Doc xmlns:tns=\"http://example/2008/Doc\">\r\n"
              "  <Group Name=\"a&amp;b&lt;c&gt;d&quot;e&#13;&#10;f&#9;g'h\">\r\n"
              "    <Item>x &lt; y &amp; z &gt; w</Item>\r\n"
              "    <Empty/>\r\n"
              "  </Group>\r\n"
              "  <Last N=\"1\"/>\r\n"
              "</tns:Doc>");

    TXmlDocument alone;
    alone.CreateRoot("Root");
    EXPECT_EQ(alone.Print(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root/>");
}

// A built document without anything to escape prints into room reserved once for its exact
// size: room reserved short would be grown to twice the size, room reserved long is held for
// nothing while the text lives. Each case builds elements of every printed form many times.
TEST(XmlNodes, ABuiltDocumentPrintsIntoRoomOfItsSize)
{
    static constexpr std::string_view Values[] = {"17", "-2.5", ".125"};
    static constexpr TXmlAttributeText Attributes[] = {{"ID", "17"}, {"X", "-2.5"}, {"Y", ".125"}};
    struct TCase {
        const char* Label;
        void (*Build)(TXmlNode Item, int Index, const TXmlShape& Shape);
    };
    const TCase cases[] = {
        {"empty elements and attributes",
         [](TXmlNode Item, int Index, const TXmlShape&) {
             Item.AppendChild("E");
             Item.AppendChild("A").SetAttribute("N", std::to_string(Index));
             Item.SetAttribute("Index", std::to_string(Index));
         }},
        {"texts before and after children",
         [](TXmlNode Item, int Index, const TXmlShape&) {
             Item.AppendChild("T").SetText(std::to_string(Index));
             TXmlNode both = Item.AppendChild("Both");
             both.SetText("first");
             both.AppendChild("C");
             TXmlNode later = Item.AppendChild("Later");
             later.AppendChild("C").AppendChild("D");
             later.SetText("then");
             Item.AppendChild("Cleared").SetText("");
         }},
        {"children with their attributes",
         [](TXmlNode Item, int, const TXmlShape& Shape) {
             Item.AppendChild("P", Attributes, true);
             Item.AppendChild("Q", Attributes);
             Item.AppendChild(Shape, Values);
             const TXmlNode::TValuesWriter write = [](const void*, char* Room, std::size_t* Sizes) {
                 std::memcpy(Room, "9-1.5.25", 8);
                 Sizes[0] = 1;
                 Sizes[1] = 4;
                 Sizes[2] = 3;
                 return true;
             };
             Item.AppendChild(Shape, 3 * 40, write, nullptr);
         }},
        {"child texts written in place",
         [](TXmlNode Item, int, const TXmlShape&) {
             const TXmlNode::TTextWriter write = [](const void*, char* Room) {
                 std::memcpy(Room, "1,2,3", 5);
                 return std::size_t(5);
             };
             Item.SetChildText("IDs", 8, write, nullptr);
             Item.AppendChild("Old");
             Item.SetChildText("old", 8, write, nullptr);
         }},
        {"deep nesting",
         [](TXmlNode Item, int Index, const TXmlShape&) {
             if (Index % 10 != 0) return;
             TXmlNode n = Item;
             for (int depth = 0; depth < 40; ++depth) n = n.AppendChild("N");
             n.SetText("deep");
         }},
    };
    const std::string_view names[] = {"ID", "X", "Y"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TXmlDocument document;
        TXmlNode root = document.CreateRoot("Root");
        root.SetAttribute("Version", "1");
        TXmlNode list = root.AppendChild("List");
        const TXmlShape shape = list.MakeShape("S", names);
        for (int i = 0; i < 400; ++i) c.Build(list.AppendChild("Item"), i, shape);
        const std::string text = document.Print();
        EXPECT_GT(text.size(), 4000u);
        EXPECT_LE(text.capacity(), text.size() + 64);
    }
}

TEST(XmlNodes, PrintedAttributesAndTextReadBackUnchanged)
{
    const std::string value = "a&b<c>d\"e\r\nf\tg  h\xC3\xA9";
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("R");
    root.SetAttribute("A", value);
    root.SetText("1 < 2 & 3 > 2 \xC3\xA9");

    TXmlDocument again;
    const TXmlNode read = ParseRoot(again, document.Print());
    EXPECT_EQ(read.AttributeValue("A"), value);
    EXPECT_EQ(read.Text(), "1 < 2 & 3 > 2 \xC3\xA9");
}

// Texts without anything to escape are recognised a word at a time: every byte that printing
// escapes must be escaped at any place of a text of any length, and the bytes beside them in
// value (the blank, the apostrophe, '=', ';') must not.
TEST(XmlNodes, EveryEscapedByteIsEscapedAtAnyPlace)
{
    const struct {
        char Byte;
        const char* InAttribute;
        const char* InText;
    } bytes[] = {
        {'&', "&amp;", "&amp;"}, {'<', "&lt;", "&lt;"}, {'>', "&gt;", "&gt;"},    {'"', "&quot;", "\""},
        {'\t', "&#9;", "\t"},    {'\n', "&#10;", "\n"}, {' ', " ", " "},          {'\'', "'", "'"},
        {'=', "=", "="},         {';', ";", ";"},       {'\r', "&#13;", "&#13;"},
    };
    for (std::size_t length = 1; length <= 24; ++length) {
        for (const auto& b : bytes) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string value(length, '7');
                value[at] = b.Byte;
                std::string attribute = value.substr(0, at) + b.InAttribute + value.substr(at + 1);
                // A text of one blank is written as a reference.
                std::string text = value.substr(0, at) + b.InText + value.substr(at + 1);
                if (length == 1 && std::string_view(" \t\n").find(b.Byte) != std::string_view::npos)
                    text = attribute == " " ? "&#32;" : attribute;
                SCOPED_TRACE(value);
                TXmlDocument document;
                TXmlNode root = document.CreateRoot("R");
                root.SetAttribute("a", value);
                root.AppendChild("T").SetText(value);
                EXPECT_EQ(document.Print(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R a=\"" +
                                                attribute + "\">\r\n  <T>" + text + "</T>\r\n</R>");
            }
        }
    }
}

// Escaped values print longer than they are: whatever follows one in its tag, and the tags
// after it, must still find room, wherever the value ends in the room made so far.
TEST(XmlNodes, TagsWithEscapedValuesAmongPlainOnesPrintWhole)
{
    const std::string plain(200, 'p');
    struct TCase {
        std::string_view Value;
        std::string_view Printed;
    };
    const TCase cases[] = {{"<", "&lt;"}, {"&", "&amp;"}, {"a\tb\"c", "a&#9;b&quot;c"}};
    for (const TCase& c : cases) {
        TXmlDocument document;
        TXmlNode root = document.CreateRoot("R");
        std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>";
        for (int i = 0; i < 400; ++i) {
            // Values of many lengths, so that some escaped one ends close to where the room ends.
            const std::string first(1 + i % 37, 'n');
            std::string value;
            std::string printed;
            for (int k = 0; k <= i * 7 % 389; ++k) {
                value += c.Value;
                printed += c.Printed;
            }
            TXmlNode item = root.AppendChild("Item");
            item.SetAttribute("N", first);
            item.SetAttribute("E", value);
            item.SetAttribute("Last", plain);
            if (i % 2) item.SetText("t");
            expected += "\r\n  <Item N=\"" + first + "\" E=\"" + printed + "\" Last=\"" + plain + "\"";
            expected += i % 2 ? ">t</Item>" : "/>";
        }
        expected += "\r\n</R>";
        EXPECT_EQ(document.Print(), expected) << c.Value;

        TXmlDocument parsed;
        ParseRoot(parsed, expected);
        EXPECT_EQ(parsed.Print(), expected) << c.Value;
    }
}

TEST(XmlNodes, CarriageReturnsAndTextsOfBlanksAloneReadBack)
{
    // A parser turns every CR of a text into LF and drops a text of blanks alone. A line end CR
    // LF reads back as LF, as XML has it; every other CR, and the blanks, come back as they were.
    const struct {
        const char* Text;
        const char* Printed;
        const char* ReadBack;
    } cases[] = {
        {"Other\r", "<R>Other&#13;</R>", "Other\r"},
        {"a\rb", "<R>a&#13;b</R>", "a\rb"},
        {"two\r\nlines", "<R>two\r\nlines</R>", "two\nlines"},
        {"x\r\r\ny", "<R>x&#13;&#13;\ny</R>", "x\r\r\ny"},
        {"  ", "<R>&#32;&#32;</R>", "  "},
        {" \t\r\n", "<R>&#32;&#9;&#13;&#10;</R>", " \t\r\n"},
        {" a ", "<R> a </R>", " a "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Printed);
        TXmlDocument document;
        document.CreateRoot("R").SetText(c.Text);
        const std::string printed = document.Print();
        EXPECT_EQ(printed, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + c.Printed);
        TXmlDocument again;
        EXPECT_EQ(ParseRoot(again, printed).Text(), c.ReadBack);
    }
}

TEST(XmlNodes, NamesMatchWithoutRegardToAsciiCase)
{
    TXmlDocument document;
    TXmlNode root = ParseRoot(document,
                              "<Root XCoord=\"1\" Name=\"n\"><Point ID=\"1\"/><point ID=\"2\"/><Other/>"
                              "<POINT ID=\"3\"/></Root>");
    EXPECT_EQ(root.FindChild("pOiNt").AttributeValue("id"), "1");
    EXPECT_EQ(root.AttributeValue("xcoord"), "1");
    EXPECT_FALSE(root.FindChild("Poin"));
    EXPECT_FALSE(root.HasAttribute("XCoor"));

    std::string ids;
    for (TXmlNode p = root.FirstChild("POINT"); p; p = p.NextSibling("Point")) ids += p.AttributeValue("ID");
    EXPECT_EQ(ids, "123");

    // Only ASCII letters fold: 'E' with acute accent is no 'e'.
    TXmlDocument accented;
    EXPECT_FALSE(ParseRoot(accented, "<r><\xC3\x89t/></r>").FindChild("\xC3\xA9t"));
}

TEST(XmlNodes, SetAttributeReplacesInPlaceOrAppends)
{
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("R");
    root.SetAttribute("A", "1");
    root.SetAttribute("B", "2");
    root.SetAttribute("a", "3");
    root.SetAttribute("C", "4");
    EXPECT_EQ(document.Print(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R A=\"3\" B=\"2\" C=\"4\"/>");
    EXPECT_EQ(root.AttributeCount(), 3u);
    EXPECT_EQ(root.AttributeAt(1).Name(), "B");
    EXPECT_EQ(root.AttributeAt(2).Value(), "4");
    EXPECT_FALSE(root.AttributeAt(3));
}

// The element with its attributes in one step against the same built a call at a time.
TEST(XmlNodes, AChildWithItsAttributesIsWhatSettingThemOneByOneMakes)
{
    // Literals of static storage: the views outlive the table.
    using namespace std::string_view_literals;
    const std::vector<std::vector<TXmlAttributeText>> cases = {
        {},
        {{"ID", "1"}, {"X", "2.5"}, {"Y", "-.125"}},
        // A later name of any case replaces the earlier value in place.
        {{"A", "1"}, {"B", "2"}, {"a", "3"}, {"C", "4"}, {"b", ""}},
        // Texts end at their first NUL, the names compared as given.
        {{"n\0x"sv, "1\0002"sv}, {"n\0y"sv, "3"}, {"n", "4"}, {"e", "\0z"sv}},
        {{"v", "a&b<c>\"d\r\n\t"}, {"", "x"}, {"", "y"}},
    };
    for (const auto& attributes : cases) {
        TXmlDocument oneByOne;
        TXmlNode root = oneByOne.CreateRoot("R");
        root.AppendChild("First");
        TXmlNode child = root.AppendChild("P");
        for (const TXmlAttributeText& a : attributes) child.SetAttribute(a.Name, a.Value);
        root.AppendChild("Last").SetAttribute("N", "1");

        TXmlDocument inOneStep;
        TXmlNode root2 = inOneStep.CreateRoot("R");
        root2.AppendChild("First");
        TXmlNode child2 = root2.AppendChild("P", attributes);
        root2.AppendChild("Last").SetAttribute("N", "1");

        EXPECT_EQ(inOneStep.Print(), oneByOne.Print());
        ASSERT_EQ(child2.AttributeCount(), child.AttributeCount());
        EXPECT_EQ(child2.NextSibling().Name(), "Last");
        EXPECT_EQ(child2.Parent(), root2);
        // It changes as any element does afterwards.
        child2.SetAttribute("Z", "9");
        child.SetAttribute("Z", "9");
        child2.SetAttribute("a", "8");
        child.SetAttribute("a", "8");
        EXPECT_EQ(inOneStep.Print(), oneByOne.Print());
    }
    TXmlNode none;
    const TXmlAttributeText one[] = {{"a", "b"}};
    EXPECT_FALSE(none.AppendChild("P", one));
}

// Names known to differ are taken as they come; the element is the same.
TEST(XmlNodes, AChildWithAttributesOfDistinctNamesIsTheSame)
{
    const TXmlAttributeText attributes[] = {
        {"ID", "12"}, {"X", "-.5"}, {"Y", "1E-3"}, {"XY", ""}, {"Number", "a&b"}};
    TXmlDocument oneByOne;
    TXmlDocument inOneStep;
    TXmlNode root = oneByOne.CreateRoot("R");
    TXmlNode root2 = inOneStep.CreateRoot("R");
    for (std::size_t count = 0; count <= std::size(attributes); ++count) {
        const std::span<const TXmlAttributeText> some(attributes, count);
        TXmlNode child = root.AppendChild("P");
        for (const TXmlAttributeText& a : some) child.SetAttribute(a.Name, a.Value);
        TXmlNode child2 = root2.AppendChild("P", some, true);
        EXPECT_EQ(child2.AttributeCount(), count);
        if (count > 0) {
            EXPECT_EQ(child2.FindAttribute(attributes[count - 1].Name).Value(), attributes[count - 1].Value);
        }
    }
    EXPECT_EQ(inOneStep.Print(), oneByOne.Print());
}

// An element made in one step with distinct names: a value replaced or added afterwards is
// printed, and read, as on an element made a call at a time.
TEST(XmlNodes, AChildOfDistinctPlainAttributesChangesAsAnyOther)
{
    const TXmlAttributeText attributes[] = {{"ID", "12"}, {"X", "-.5"}, {"Y", "1.00000000000E14"}};
    const std::vector<std::vector<TXmlAttributeText>> changes = {
        {}, {{"X", "a&b\""}}, {{"y", "7"}}, {{"W", "1"}}, {{"ID", "3"}, {"Q", "<"}, {"Y", ""}},
    };
    for (const auto& change : changes) {
        TXmlDocument oneByOne;
        TXmlDocument inOneStep;
        TXmlNode root = oneByOne.CreateRoot("R");
        TXmlNode root2 = inOneStep.CreateRoot("R");
        TXmlNode child = root.AppendChild("P");
        for (const TXmlAttributeText& a : attributes) child.SetAttribute(a.Name, a.Value);
        TXmlNode child2 = root2.AppendChild("P", attributes, true);
        EXPECT_EQ(inOneStep.Print(), oneByOne.Print());
        for (const TXmlAttributeText& a : change) {
            child.SetAttribute(a.Name, a.Value);
            child2.SetAttribute(a.Name, a.Value);
        }
        // Text and children after the attributes.
        child.AppendChild("C").SetText("t");
        child2.AppendChild("C").SetText("t");
        EXPECT_EQ(inOneStep.Print(), oneByOne.Print());
        ASSERT_EQ(child2.AttributeCount(), child.AttributeCount());
        for (std::size_t i = 0; i < child.AttributeCount(); ++i) {
            EXPECT_EQ(child2.AttributeAt(i).Name(), child.AttributeAt(i).Name());
            EXPECT_EQ(child2.AttributeAt(i).Value(), child.AttributeAt(i).Value());
        }
    }
}

// Children of a shape against the same made with their attributes: the shape's names are its
// own copies, and the children change as any other afterwards.
TEST(XmlNodes, ChildrenOfAShapeAreWhatTheirAttributesMake)
{
    const std::vector<std::string_view> values = {"12", "-.5", "a&b\"", ""};
    TXmlDocument given;
    TXmlDocument shaped;
    TXmlNode root = given.CreateRoot("R");
    TXmlNode root2 = shaped.CreateRoot("R");
    TXmlShape shape;
    {
        // Names that are gone before the children are made.
        const std::vector<std::string> names = {"ID", "X", "Y", "Number"};
        const std::vector<std::string_view> views(names.begin(), names.end());
        shape = root2.MakeShape(std::string("Point"), views);
    }
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape.AttributeCount(), 4u);
    const TXmlAttributeText attributes[] = {
        {"ID", values[0]}, {"X", values[1]}, {"Y", values[2]}, {"Number", values[3]}};
    // Enough children to fill several blocks of the tree.
    for (int i = 0; i < 3000; ++i) {
        root.AppendChild("Point", attributes, true);
        const TXmlNode child = root2.AppendChild(shape, values);
        ASSERT_TRUE(child);
        EXPECT_EQ(child.Parent(), root2);
    }
    // Fewer values than names: the first names take them.
    root.AppendChild("Point", std::span(attributes, 2), true);
    root2.AppendChild(shape, std::span(values.data(), 2));
    EXPECT_EQ(shaped.Print(), given.Print());

    TXmlNode last = root.FirstChild();
    TXmlNode last2 = root2.FirstChild();
    for (TXmlNode n = last; n; n = n.NextSibling()) last = n;
    for (TXmlNode n = last2; n; n = n.NextSibling()) last2 = n;
    last.SetAttribute("x", "7");
    last2.SetAttribute("x", "7");
    last.SetAttribute("W", "1");
    last2.SetAttribute("W", "1");
    last.AppendChild("C").SetText("t");
    last2.AppendChild("C").SetText("t");
    EXPECT_EQ(shaped.Print(), given.Print());
    EXPECT_EQ(last2.AttributeValue("X"), "7");

    // A shape of another document makes its children there all the same.
    TXmlDocument other;
    TXmlNode root3 = other.CreateRoot("R");
    root3.AppendChild(shape, values);
    TXmlDocument expected;
    expected.CreateRoot("R").AppendChild("Point", attributes, true);
    EXPECT_EQ(other.Print(), expected.Print());
}

// Values written straight into the document make the children given values make; a writer
// that refuses makes nothing, and what it wrote leaves no trace.
TEST(XmlNodes, ChildrenOfWrittenValuesAreWhatGivenValuesMake)
{
    struct TValues {
        std::vector<std::string> Texts;
        bool Refuse = false;
    };
    const TXmlNode::TValuesWriter write = [](const void* Context, char* Room, std::size_t* Sizes) {
        const TValues& values = *static_cast<const TValues*>(Context);
        for (std::size_t i = 0; i < values.Texts.size(); ++i) {
            // Beyond what it keeps, a writer may scribble over its room.
            std::fill(Room, Room + 2 * values.Texts[i].size() + 1, 'z');
            values.Texts[i].copy(Room, values.Texts[i].size());
            Sizes[i] = values.Texts[i].size();
            Room += Sizes[i];
        }
        return !values.Refuse;
    };
    const std::string_view names[] = {"ID", "X", "Y"};
    TXmlDocument given;
    TXmlDocument written;
    // The same values, which need no escaping, passed as plain.
    TXmlDocument vouched;
    TXmlNode root = given.CreateRoot("R");
    TXmlNode root2 = written.CreateRoot("R");
    TXmlNode rootPlain = vouched.CreateRoot("R");
    const TXmlShape shape = root.MakeShape("P", names);
    const TXmlShape shape2 = root2.MakeShape("P", names);
    const TXmlShape shapePlain = rootPlain.MakeShape("P", names);
    // Enough children to fill several blocks, with values of every length up to a room's.
    for (int i = 0; i < 4000; ++i) {
        TValues values{{std::to_string(i), std::string(static_cast<std::size_t>(i % 20), 'x'), "-.5"}};
        values.Refuse = i % 7 == 3;
        const std::vector<std::string_view> views(values.Texts.begin(), values.Texts.end());
        if (!values.Refuse) root.AppendChild(shape, views);
        const TXmlNode child = root2.AppendChild(shape2, 3 * 40, write, &values);
        EXPECT_EQ(static_cast<bool>(child), !values.Refuse);
        const TXmlNode plain = rootPlain.AppendChild(shapePlain, 3 * 40, write, &values, true);
        EXPECT_EQ(static_cast<bool>(plain), !values.Refuse);
        if (plain) {
            EXPECT_EQ(plain.AttributeValue("Y"), "-.5");
        }
        if (child && i % 500 == 0) {
            EXPECT_EQ(child.AttributeValue("ID"), values.Texts[0]);
            EXPECT_EQ(child.AttributeValue("X"), values.Texts[1]);
            EXPECT_EQ(child.Parent(), root2);
        }
    }
    root.AppendChild("Last").SetText("t");
    root2.AppendChild("Last").SetText("t");
    rootPlain.AppendChild("Last").SetText("t");
    EXPECT_EQ(written.Print(), given.Print());
    EXPECT_EQ(vouched.Print(), given.Print());

    // A shape of another document, and neither an empty shape nor a null node makes anything.
    TXmlDocument other;
    TXmlNode root3 = other.CreateRoot("R");
    TValues values{{"1", "2", "3"}};
    EXPECT_TRUE(root3.AppendChild(shape, 3 * 40, write, &values));
    TXmlDocument expected;
    const std::string_view views[] = {"1", "2", "3"};
    TXmlNode root4 = expected.CreateRoot("R");
    root4.AppendChild(root4.MakeShape("P", names), views);
    EXPECT_EQ(other.Print(), expected.Print());
    EXPECT_FALSE(root3.AppendChild(TXmlShape(), 3 * 40, write, &values));
    EXPECT_FALSE(TXmlNode().AppendChild(shape, 3 * 40, write, &values));
    EXPECT_EQ(root3.ChildCount(), 1u);
}

// A child's text written in place is what SetText on FindChild or AppendChild makes: the first
// child of the name takes it, texts of every length fill several blocks, and escaping holds. A
// writer that answers 0 changes nothing and makes no child.
TEST(XmlNodes, ChildTextWrittenInPlaceIsWhatSetTextMakes)
{
    struct TText {
        std::string Text;
        std::size_t Calls = 0;
    };
    const TXmlNode::TTextWriter write = [](const void* Context, char* Room) {
        auto& text = *const_cast<TText*>(static_cast<const TText*>(Context));
        ++text.Calls;
        // Beyond what it keeps, a writer may scribble over its room.
        std::fill(Room, Room + 2 * text.Text.size() + 1, 'z');
        text.Text.copy(Room, text.Text.size());
        return text.Text.size();
    };
    TXmlDocument given;
    TXmlDocument written;
    TXmlNode root = given.CreateRoot("R");
    TXmlNode root2 = written.CreateRoot("R");
    for (int i = 0; i < 3000; ++i) {
        TText text{std::string(static_cast<std::size_t>(i % 300), static_cast<char>('0' + i % 10))};
        if (i % 11 == 0) text.Text = "a<&>\r\nb";
        TXmlNode item = root.AppendChild("Item");
        TXmlNode item2 = root2.AppendChild("Item");
        item.AppendChild("ID").SetText(std::to_string(i));
        item2.AppendChild("ID").SetText(std::to_string(i));
        // Every third item has the element already, under a name of another case.
        if (i % 3 == 0) {
            item.AppendChild("IDS").SetText("old");
            item2.AppendChild("IDS").SetText("old");
        }
        const TXmlNode child = item2.SetChildText("ids", 2 * text.Text.size() + 1, write, &text);
        EXPECT_EQ(text.Calls, 1u);
        if (text.Text.empty()) {
            EXPECT_FALSE(child);
            EXPECT_EQ(item2.ChildCount(), i % 3 == 0 ? 2u : 1u);
            continue;
        }
        (i % 3 == 0 ? item.FindChild("IDS") : item.AppendChild("ids")).SetText(text.Text);
        ASSERT_TRUE(child);
        EXPECT_EQ(child.Parent(), item2);
        EXPECT_EQ(child.TextView(), text.Text);
        EXPECT_EQ(item2.ChildCount(), 2u);
    }
    EXPECT_EQ(written.Print(), given.Print());

    // No room, no writer or no node: nothing is written.
    TText text{"1"};
    EXPECT_FALSE(root2.SetChildText("N", 0, write, &text));
    EXPECT_FALSE(root2.SetChildText("N", 4, nullptr, &text));
    EXPECT_FALSE(TXmlNode().SetChildText("N", 4, write, &text));
    EXPECT_EQ(text.Calls, 0u);
    EXPECT_FALSE(root2.FindChild("N"));
}

// Written values that need escaping are escaped, whatever the count of the shape's names, and
// so is a value of a written child that is replaced or added afterwards.
TEST(XmlNodes, WrittenValuesPrintEscapedWhereTheyNeedIt)
{
    const TXmlNode::TValuesWriter write = [](const void* Context, char* Room, std::size_t* Sizes) {
        const auto& texts = *static_cast<const std::vector<std::string_view>*>(Context);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i].copy(Room, texts[i].size());
            Sizes[i] = texts[i].size();
            Room += Sizes[i];
        }
        return true;
    };
    const std::string_view names[] = {"A", "B", "C", "D", "E", "F"};
    // Plain numbers, then each byte that an attribute value escapes, first, last or alone.
    const std::vector<std::string_view> kinds = {"12.5", "a&b",  "<", "x>",   "\"q",
                                                 "1\t2", "\r\n", "",  "-3E-4"};
    for (std::size_t count = 1; count <= std::size(names); ++count) {
        for (std::size_t first = 0; first < kinds.size(); ++first) {
            std::vector<std::string_view> values;
            for (std::size_t i = 0; i < count; ++i) values.push_back(kinds[(first + i) % kinds.size()]);
            TXmlDocument given;
            TXmlDocument written;
            TXmlNode root = given.CreateRoot("R");
            TXmlNode root2 = written.CreateRoot("R");
            const std::span<const std::string_view> shapeNames(names, count);
            TXmlNode child = root.AppendChild(root.MakeShape("P", shapeNames), values);
            TXmlNode child2 = root2.AppendChild(root2.MakeShape("P", shapeNames), count * 40, write, &values);
            ASSERT_TRUE(child2);
            EXPECT_EQ(written.Print(), given.Print()) << count << " " << first;
            // A replaced value, longer than any written, and one added after the last.
            child.SetAttribute("A", "<replaced & longer than it was>");
            child2.SetAttribute("A", "<replaced & longer than it was>");
            child.SetAttribute("Z", "\"");
            child2.SetAttribute("Z", "\"");
            EXPECT_EQ(written.Print(), given.Print()) << count << " " << first;
            EXPECT_NE(written.Print().find("A=\"&lt;replaced &amp; longer than it was&gt;\""),
                      std::string::npos);
        }
    }
}

// Names that a later one would replace, or that end early at a NUL, make no shape; nor does a
// null node, and an empty shape makes nothing.
TEST(XmlNodes, AShapeIsEmptyWhereItsNamesAreNotDistinct)
{
    using namespace std::string_view_literals;
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("R");
    const std::vector<std::vector<std::string_view>> refused = {
        {"A", "B", "a"}, {"ID", "id"}, {"n\0x"sv, "m"}, {"n", "n"}};
    for (const auto& names : refused) EXPECT_FALSE(root.MakeShape("P", names)) << names.front();
    const std::string_view two[] = {"A", "B"};
    EXPECT_TRUE(root.MakeShape("P", two));
    EXPECT_TRUE(root.MakeShape("P", {}));
    TXmlNode none;
    EXPECT_FALSE(none.MakeShape("P", two));
    const std::string_view values[] = {"1", "2"};
    EXPECT_FALSE(none.AppendChild(root.MakeShape("P", two), values));
    EXPECT_FALSE(root.AppendChild(TXmlShape(), values));
    EXPECT_EQ(root.ChildCount(), 0u);
}

// More attributes than a block of the tree holds, and many elements that fill blocks unevenly.
TEST(XmlNodes, ChildrenWithManyAttributesTakeRoomBeyondABlock)
{
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back("attribute" + std::to_string(i));
    std::vector<TXmlAttributeText> many;
    for (const std::string& name : names) many.push_back({name, name});
    TXmlDocument oneByOne;
    TXmlDocument inOneStep;
    TXmlDocument distinct;
    TXmlNode root = oneByOne.CreateRoot("R");
    TXmlNode root2 = inOneStep.CreateRoot("R");
    TXmlNode root3 = distinct.CreateRoot("R");
    for (std::size_t count : {std::size_t(5000), std::size_t(3), std::size_t(700), std::size_t(1)}) {
        for (int k = 0; k < 40; ++k) {
            const std::span<const TXmlAttributeText> some(many.data(), count);
            TXmlNode child = root.AppendChild("P");
            for (const TXmlAttributeText& a : some) child.SetAttribute(a.Name, a.Value);
            root2.AppendChild("P", some);
            root3.AppendChild("P", some, true);
        }
    }
    EXPECT_EQ(inOneStep.Print(), oneByOne.Print());
    EXPECT_EQ(distinct.Print(), oneByOne.Print());
    EXPECT_EQ(root2.FirstChild().AttributeAt(4999).Value(), "attribute4999");
    EXPECT_EQ(root3.FirstChild().AttributeAt(4999).Value(), "attribute4999");
}

TEST(XmlNodes, ChildrenAreElementsOnly)
{
    TXmlDocument document;
    TXmlNode root = ParseRoot(document, "<r>text<!-- c --><a/> more <?pi x?><b><c/></b><![CDATA[d]]></r>");
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.FirstChild().Name(), "a");
    EXPECT_EQ(root.FirstChild().NextSibling().Name(), "b");
    EXPECT_FALSE(root.FirstChild().NextSibling().NextSibling());
    EXPECT_EQ(root.Text(), "text more d");
    EXPECT_EQ(root.FirstChild().Parent(), root);
    EXPECT_FALSE(root.Parent());
}

TEST(XmlNodes, SetTextKeepsChildElements)
{
    TXmlDocument document;
    TXmlNode root = ParseRoot(document, "<r>old<a/>older</r>");
    root.SetText("new");
    EXPECT_EQ(root.Text(), "new");
    EXPECT_EQ(root.ChildCount(), 1u);
    root.SetText("");
    EXPECT_EQ(document.Print(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n  <a/>\r\n</r>");
}

TEST(XmlNodes, FindDescendantIsDepthFirstPreOrderBelowTheNode)
{
    TXmlDocument document;
    TXmlNode root =
        ParseRoot(document,
                  "<x id=\"root\"><a><b><x id=\"deep\"/></b></a><x id=\"second\"><x id=\"inner\"/></x>"
                  "</x>");
    EXPECT_EQ(root.FindDescendant("X").AttributeValue("id"), "deep");
    const TXmlNode second = root.FirstChild().NextSibling();
    EXPECT_EQ(second.FindDescendant("x").AttributeValue("id"), "inner");
    // The search stays below its node: nothing after "b" is a descendant of "b".
    TXmlNode b = root.FirstChild().FirstChild();
    EXPECT_FALSE(b.FirstChild().FindDescendant("x"));
    EXPECT_FALSE(root.FindDescendant("missing"));
}

std::string Nested(int Depth)
{
    std::string text;
    for (int i = 0; i < Depth; ++i) text += "<a>";
    text += "<z/>";
    for (int i = 0; i < Depth; ++i) text += "</a>";
    return text;
}

TEST(XmlNodes, DeepNestingNeitherOverflowsTheSearchNorThePrinter)
{
    TXmlDocument document;
    TXmlNode root = ParseRoot(document, Nested(100000));
    EXPECT_TRUE(root.FindDescendant("z"));
    EXPECT_FALSE(root.FindDescendant("y"));

    // The indentation alone grows with the square of the depth; a few thousand levels show
    // that printing does not recurse.
    TXmlDocument printed;
    ParseRoot(printed, Nested(3000));
    const std::string text = printed.Print();
    EXPECT_NE(
        text.find("\r\n" + std::string(2 * 3000, ' ') + "<z/>\r\n" + std::string(2 * 2999, ' ') + "</a>\r\n"),
        std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\n  </a>\r\n</a>"));

    // Every line of a depth where the indentation is written each of its ways.
    constexpr int Depth = 80;
    std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    for (int i = 0; i < Depth; ++i) expected += "\r\n" + std::string(2 * i, ' ') + "<a>";
    expected += "\r\n" + std::string(2 * Depth, ' ') + "<z/>";
    for (int i = Depth; i-- > 0;) expected += "\r\n" + std::string(2 * i, ' ') + "</a>";
    TXmlDocument moderate;
    ParseRoot(moderate, Nested(Depth));
    EXPECT_EQ(moderate.Print(), expected);
}

TEST(XmlNodes, ParsingExpandsOnlyTheBuiltInEntities)
{
    TXmlDocument document;
    const TXmlNode root =
        ParseRoot(document,
                  "<!DOCTYPE r [<!ENTITY e \"boom\"><!ENTITY f SYSTEM \"file:///etc/passwd\">]>"
                  "<r a=\"&e;&lt;&#65;\">&f;&amp;&#x42;</r>");
    EXPECT_EQ(root.AttributeValue("a"), "&e;<A");
    EXPECT_EQ(root.Text(), "&f;&B");
}

TEST(XmlNodes, ParsingTakesTheDeclaredEncodingAndGivesUtf8)
{
    TXmlDocument latin;
    EXPECT_EQ(ParseRoot(latin, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\"/>")
                  .AttributeValue("a"),
              "\xC3\xA9");
    TXmlDocument bom;
    EXPECT_EQ(ParseRoot(bom, "\xEF\xBB\xBF<r a=\"\xC3\xA9\"/>").AttributeValue("a"), "\xC3\xA9");
}

TEST(XmlNodes, UnparsableTextGivesAReasonAndAnEmptyDocument)
{
    for (const char* text : {"", "   ", "<a>", "<a></b>", "plain words", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(text);
        TXmlDocument document;
        document.CreateRoot("Before");
        std::string error;
        EXPECT_FALSE(document.Parse(text, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(document.Root());
    }
}

TEST(XmlNodes, IsXmlTextTakesOnlyWhatAReaderAccepts)
{
    const struct {
        std::string Text;
        bool Expected;
    } cases[] = {
        {"", true},
        {"Clay \t\r\n<&>\"", true},
        {"Kl\xC3\xA9i", true},                                          // é
        {"\xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBD", true},  // U+20AC U+D7FF U+E000 U+FFFD
        {"\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBD", true},                    // U+1F600, U+10FFFD
        {std::string("Clay\x01"), false},
        {std::string("a\0b", 3), false},
        {"\x1F", false},
        {"\x7F", true},      // DEL is a character of XML 1.0
        {"Kl\xE9i", false},  // Latin-1 é
        {"\xC3", false},     // cut short
        {"\xC3(", false},
        {"\x80", false},
        {"\xC0\xAF", false},  // overlong '/'
        {"\xE0\x80\xAF", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xEF\xBF\xBE", false},      // U+FFFE
        {"\xEF\xBF\xBF", false},      // U+FFFF
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(IsXmlText(c.Text), c.Expected);
    }
}

TEST(XmlNodes, FindDescendantsAnswersEachNameAsItsOwnSearchWould)
{
    TXmlDocument document;
    const TXmlNode root = ParseRoot(document,
                                    "<r><a id=\"1\"><b id=\"2\"><c id=\"3\"/></b></a><B id=\"4\"/>"
                                    "<c id=\"5\"><d id=\"6\"/></c></r>");
    // Repeated names, names in another case, one that is missing, and one found deep first.
    const std::string_view names[] = {"c", "B", "missing", "b", "D", "c", "a"};
    TXmlNode found[std::size(names)];
    root.FindDescendants(names, found);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(found[i] == root.FindDescendant(names[i]));
    }
    EXPECT_EQ(found[0].AttributeValue("id"), "3");
    EXPECT_EQ(found[1].AttributeValue("id"), "2");
    EXPECT_FALSE(found[2]);
    // Below a node, never beside or above it.
    const TXmlNode b = root.FirstChild().FirstChild();
    const std::string_view outside[] = {"B", "d", "a"};
    TXmlNode none[std::size(outside)];
    b.FindDescendants(outside, none);
    for (const TXmlNode& n : none) EXPECT_FALSE(n);
}

TEST(XmlNodes, MatchNamesTakesTheFirstAttributeAndChildOfEachName)
{
    TXmlDocument document;
    const TXmlNode root =
        ParseRoot(document, "<r Y=\"2\" x=\"1\" y=\"3\" Other=\"9\"><X>5</X><z/><x>6</x></r>");
    const struct {
        std::vector<std::string_view> Names;
        bool Distinct;
    } cases[] = {
        {{"X", "Y", "Z"}, true},
        {{"Y", "X"}, true},        // another order than the attributes'
        {{"x", "X", "y"}, false},  // one name twice
        {{"Missing", "Other"}, true},
    };
    for (const auto& c : cases) {
        for (const bool children : {false, true}) {
            SCOPED_TRACE(std::string(c.Names.front()) + (children ? ", children" : ""));
            std::vector<TXmlNameMatch> found(c.Names.size());
            root.MatchNames(c.Names, found, children, c.Distinct);
            for (std::size_t i = 0; i < c.Names.size(); ++i) {
                EXPECT_EQ(found[i].Attribute.ValueView(), root.FindAttribute(c.Names[i]).ValueView());
                EXPECT_EQ(found[i].ChildSearched, children);
                EXPECT_TRUE(found[i].Child == (children ? root.FindChild(c.Names[i]) : TXmlNode()));
            }
        }
    }
}

TEST(XmlNodes, AParsedDocumentChangesAndPrintsAsABuiltOne)
{
    TXmlDocument document;
    TXmlNode root = ParseRoot(document, "<r a=\"1\">one<![CDATA[ & two]]><k/>three<m x=\"&quot;\"/></r>");
    EXPECT_EQ(root.Text(), "one & twothree");
    EXPECT_EQ(root.TextView(), "one & twothree");
    root.SetAttribute("A", "2");
    root.SetAttribute("b", "<3>");
    root.FirstChild().SetName("kk");
    root.FirstChild().AppendChild("n").SetText("4");
    root.FirstChild().NextSibling().SetText("five");
    EXPECT_EQ(document.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<r a=\"2\" b=\"&lt;3&gt;\">one &amp; twothree\r\n"
              "  <kk>\r\n"
              "    <n>4</n>\r\n"
              "  </kk>\r\n"
              "  <m x=\"&quot;\">five</m>\r\n"
              "</r>");

    // Built anew, then parsed anew: each replaces the whole content.
    document.CreateRoot("New").SetAttribute("v", "1");
    EXPECT_EQ(document.Print(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<New v=\"1\"/>");
    EXPECT_EQ(ParseRoot(document, "<Again/>").Name(), "Again");
    EXPECT_FALSE(document.Root().FirstChild());
}

TEST(XmlNodes, BuiltNamesAndTextsEndAtTheFirstNul)
{
    using namespace std::string_literals;
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("R\0oot"s);
    TXmlNode child = root.AppendChild("C\0x"s);
    child.SetAttribute("a\0b"s, "1\0002"s);
    child.SetText("t\0u"s);
    EXPECT_EQ(root.Name(), "R");
    EXPECT_EQ(child.Name(), "C");
    EXPECT_EQ(child.AttributeValue("a"), "1");
    EXPECT_EQ(child.Text(), "t");
    EXPECT_EQ(document.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R>\r\n  <C a=\"1\">t</C>\r\n</R>");
}

// Short texts are copied a word at a time: a NUL at any place of any length ends the copy.
TEST(XmlNodes, BuiltTextsOfEveryLengthEndAtTheirFirstNul)
{
    for (std::size_t length = 1; length <= 40; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        // No NUL, then a NUL at each place.
        for (std::size_t nul = 0; nul <= length; ++nul) {
            std::string given = text;
            if (nul < length) given[nul] = '\0';
            const std::string expected = given.substr(0, std::min(nul, length));
            SCOPED_TRACE(std::to_string(length) + " bytes, NUL at " + std::to_string(nul));
            TXmlDocument document;
            TXmlNode root = document.CreateRoot("r");
            TXmlNode child = root.AppendChild(given);
            child.SetAttribute("v", given);
            root.SetText(given);
            EXPECT_EQ(child.Name(), expected);
            EXPECT_EQ(child.AttributeValue("v"), expected);
            EXPECT_EQ(root.Text(), expected);
        }
    }
}

// Elements and attributes of one name share its copy: renaming one leaves the others, and a
// name given from a text that changes afterwards keeps what it was.
TEST(XmlNodes, ElementsOfOneNameKeepTheirNamesApart)
{
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("r");
    std::string name = "Point";
    TXmlNode first = root.AppendChild(name);
    first.SetAttribute(name, "1");
    TXmlNode second = root.AppendChild(name);
    second.SetAttribute(name, "2");
    name[0] = 'J';
    TXmlNode third = root.AppendChild(name);
    first.SetName("Other");
    EXPECT_EQ(first.Name(), "Other");
    EXPECT_EQ(second.Name(), "Point");
    EXPECT_EQ(third.Name(), "Joint");
    EXPECT_EQ(second.FirstAttribute().Name(), "Point");
    EXPECT_EQ(document.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n  <Other Point=\"1\"/>\r\n"
              "  <Point Point=\"2\"/>\r\n  <Joint/>\r\n</r>");
}

TEST(XmlNodes, NullHandlesAnswerEmptyAndIgnoreChanges)
{
    TXmlNode none;
    EXPECT_FALSE(none.FindChild("a"));
    EXPECT_FALSE(none.FindDescendant("a"));
    EXPECT_FALSE(none.AppendChild("a"));
    EXPECT_EQ(none.ChildCount(), 0u);
    EXPECT_EQ(none.AttributeValue("a"), "");
    none.SetAttribute("a", "b");
    none.SetName("b");
    none.SetText("c");
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(TXmlAttribute().Name(), "");
}

// --- Spare blocks kept between documents ---------------------------------------------------

class XmlSpareBlocks : public ::testing::Test {
protected:
    XmlSpareBlocks() { InitializeXmlSpareBlocks(); }
    ~XmlSpareBlocks() override { FinalizeXmlSpareBlocks(); }

    // A text longer than half a block, so that no two of them share one.
    static std::string BigText(char Letter) { return std::string(XmlSpareBlockSize / 2 + 100, Letter); }

    // A document of count such texts, each in an element of its own, with a mark.
    static void Build(TXmlDocument& Document, std::size_t Count, char First, std::string_view Mark)
    {
        TXmlNode root = Document.CreateRoot("r");
        root.SetAttribute("m", Mark);
        for (std::size_t i = 0; i < Count; ++i)
            root.AppendChild("t").SetText(BigText(static_cast<char>(First + i % 26)));
    }
    static std::string Expected(std::size_t Count, char First, std::string_view Mark)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r m=\"" + std::string(Mark) + "\"";
        if (Count == 0) return text + "/>";
        text += ">";
        for (std::size_t i = 0; i < Count; ++i)
            text += "\r\n  <t>" + BigText(static_cast<char>(First + i % 26)) + "</t>";
        return text + "\r\n</r>";
    }
};

TEST_F(XmlSpareBlocks, TreesTakeFreeBlocksAndGiveThemBackWhenTheyGo)
{
    ASSERT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
    {
        TXmlDocument document;
        Build(document, 5, 'a', "1");
        EXPECT_LE(XmlSpareBlocksFree(), XmlSpareBlockLimit - 5);
        EXPECT_GE(XmlSpareBlocksReused(), 5u);
        EXPECT_EQ(document.Print(), Expected(5, 'a', "1"));
        // A new root gives the blocks of the old tree back first.
        Build(document, 3, 'k', "2");
        EXPECT_EQ(document.Print(), Expected(3, 'k', "2"));
        EXPECT_GE(XmlSpareBlocksFree(), XmlSpareBlockLimit - 4);
    }
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
    // The next document takes blocks given back, and what they held before shows nowhere.
    const std::uint64_t reused = XmlSpareBlocksReused();
    TXmlDocument next;
    Build(next, 2, 'x', "3");
    EXPECT_GE(XmlSpareBlocksReused(), reused + 2);
    EXPECT_EQ(next.Print(), Expected(2, 'x', "3"));
    std::string error;
    ASSERT_TRUE(next.Parse("<p a=\"1\"><q>text</q></p>", error)) << error;
    EXPECT_EQ(next.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<p a=\"1\">\r\n  <q>text</q>\r\n</p>");
}

TEST_F(XmlSpareBlocks, TreesBeyondTheStoreMakeTheirOwnAndTheStoreHoldsNoMore)
{
    {
        TXmlDocument document;
        Build(document, XmlSpareBlockLimit + 10, 'a', "big");
        EXPECT_EQ(XmlSpareBlocksFree(), 0u);
        TXmlDocument other;
        Build(other, 3, 'A', "other");
        EXPECT_EQ(other.Print(), Expected(3, 'A', "other"));
        EXPECT_EQ(document.Print(), Expected(XmlSpareBlockLimit + 10, 'a', "big"));
    }
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
    // A text longer than a block is no block of the store: only the root's block is taken.
    TXmlDocument large;
    large.CreateRoot("r").SetText(std::string(3 * XmlSpareBlockSize, 'z'));
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit - 1);
    EXPECT_EQ(large.Print().size(), 38 + 2 + 3 + 3 * XmlSpareBlockSize + 4);
}

TEST_F(XmlSpareBlocks, DocumentsOnTwoThreadsShareTheStore)
{
    std::vector<std::string> faults(2);
    const auto work = [&faults](std::size_t Thread) {
        for (int round = 0; round < 40; ++round) {
            const std::string mark = std::to_string(Thread) + "-" + std::to_string(round);
            const char first = static_cast<char>((Thread == 0 ? 'a' : 'A') + round % 20);
            TXmlDocument document;
            Build(document, 3 + static_cast<std::size_t>(round) % 5, first, mark);
            TXmlDocument parsed;
            std::string error;
            if (!parsed.Parse("<p n=\"" + mark + "\"/>", error) || parsed.Root().AttributeValue("n") != mark)
                faults[Thread] = "parsed " + mark;
            if (document.Print() != Expected(3 + static_cast<std::size_t>(round) % 5, first, mark))
                faults[Thread] = "printed " + mark;
        }
    };
    std::thread one(work, 0);
    std::thread two(work, 1);
    one.join();
    two.join();
    EXPECT_EQ(faults[0], "");
    EXPECT_EQ(faults[1], "");
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
}

TEST_F(XmlSpareBlocks, ADocumentOutlivesTheStoreThatLentItBlocks)
{
    auto document = std::make_unique<TXmlDocument>();
    Build(*document, 4, 'a', "1");
    FinalizeXmlSpareBlocks();
    EXPECT_EQ(XmlSpareBlocksFree(), 0u);
    // A new store lends this tree nothing: the tree gives back to the store it took from.
    InitializeXmlSpareBlocks();
    document->Root().AppendChild("t").SetText(BigText('e'));
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
    EXPECT_EQ(document->Print(), Expected(5, 'a', "1"));
    // The old store goes with the document's blocks; the sanitizer build finds a leak or a use
    // after its end.
    document.reset();
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
}

}  // namespace
