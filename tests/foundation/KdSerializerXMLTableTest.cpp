/*
 * Tests a serializer driven by tables of field rows, where a row ties an XML name to a member or
 * to a pair of text functions and says how it is stored. Small types defined here are written to a
 * document, read back, and compared either with exact text or with a second, more general way of
 * doing the same work. A serializer works on the object last given to SetObject, so the tests
 * point it at one before writing or reading through it, and can reuse it for another object later.
 * Without an object it raises its message.
 */
#include "KdSerializerXMLTable.h"

#include "KdEnumTexts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace vlk;

namespace {

enum TShade : std::uint8_t { shLight = 0, shDark = 1, shNone = 2 };

}  // namespace

// The texts are indexed by the enum's value, so their order must follow TShade: 0 gives Light and
// 1 gives Dark. shNone is 2, past the end of the array, which is why its text is empty; a text
// that matches neither entry reads as shNone.
template <>
struct vlk::TEnumTextTable<TShade> {
    static constexpr std::array<std::string_view, 2> Texts = {"Light", "Dark"};
    static constexpr TShade Fallback = shNone;
};

namespace {

// The expressions &TGauge::ID and &TPin::ID have the type of a pointer to a member of TMark, so
// this base checks that a row accepts a member its object type only inherits.
struct TMark {
    std::int32_t ID = 0;
};

// A gauge with one member of every kind, one from its base class.
struct TGauge : TMark {
    std::string Label;
    std::int32_t Count = 0;
    bool Active = false;
    double Level = 0;
    TShade Shade = shNone;
    std::vector<std::int32_t> Steps;
};

// Condition of the Level row: an inactive gauge is written without its level. Reading does not
// depend on it, since an inactive gauge still gets the default 2.5 when Level is missing.
bool IsActive(const TGauge& Gauge) { return Gauge.Active; }

// Joins the steps with commas, so {3, 7, 12} gives "3,7,12". The separator is left out only while
// the text is still empty, and no steps give an empty text, which lets the optional Steps element
// be omitted.
std::string StepsText(const TGauge& Gauge)
{
    std::string text;
    for (const std::int32_t step : Gauge.Steps) text += (text.empty() ? "" : ",") + IntToStr(step);
    return text;
}

// Replaces the steps by cutting one number off the front per turn: "3,7,12" yields 3 and leaves
// "7,12". Without a further comma the whole rest is converted and the loop ends. An empty text
// just clears the list, and a single trailing comma adds nothing. A part that is no number raises
// EConvertError from StrToInt, with the steps before it already stored.
void SetSteps(TGauge& Gauge, const std::string& Text)
{
    Gauge.Steps.clear();
    for (std::string_view rest = Text; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        Gauge.Steps.push_back(StrToInt(rest.substr(0, comma)));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
}

// A row holds the name, the member or text access, the place in the XML, whether it is required,
// and optionally a default and a write condition. Attributes and child elements are mixed on
// purpose, so that row order and output order differ. Label and Count are both required, but only
// Count has a default, so a missing Label raises an error and a missing Count becomes 7.
constexpr TXMLFieldRow<TGauge> GaugeFields[] = {
    {"ID", &TGauge::ID, xskAttribute, true},
    {"Label", &TGauge::Label, xskAttribute, true},
    {"Count", &TGauge::Count, xskChildElement, true, "7"},
    {"Active", &TGauge::Active, xskChildElement, false},
    {"Level", &TGauge::Level, xskAttribute, false, "2.5", IsActive},
    {"Shade", XMLEnumText<&TGauge::Shade>(), xskAttribute, false},
    {"Steps", TXMLTextAccess<TGauge>{StepsText, SetSteps}, xskChildElement, false},
};

class TGaugeSerializer : public TDSerializerXMLTable<TGauge> {
public:
    TGaugeSerializer() : TDSerializerXMLTable("Gauge", "No gauge found", "", GaugeFields) {}
};

std::string Printed(const TXmlDocument& Document)
{
    const std::string text = Document.Print();
    // Must match the start of Print's output in length, since the text is cut by size without
    // comparing it.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    return text.substr(declaration.size());
}

// The node returned is the root of the caller's Document, which has to stay alive while the node
// is used. A failed parse is recorded by EXPECT_TRUE because the ASSERT macros cannot be used in a
// function that returns a value.
TXmlNode Parsed(TXmlDocument& Document, const std::string& Text)
{
    std::string error;
    EXPECT_TRUE(Document.Parse(Text, error)) << error;
    return Document.Root();
}

TEST(SerializerXMLTable, WritesEveryRowInOrderAndReadsItBack)
{
    TGauge gauge;
    gauge.ID = 4;
    gauge.Label = "a & b";
    gauge.Count = -3;
    gauge.Active = true;
    gauge.Level = 0.5;
    gauge.Shade = shDark;
    gauge.Steps = {3, 7, 12};
    TGaugeSerializer serializer;
    serializer.SetObject(&gauge);
    TXmlDocument written;
    serializer.WriteObject(written.CreateRoot("Gauge"));
    // Attributes follow row order within the start tag and child elements follow it below, so
    // Level and Shade come before Count although their rows stand after it. The level 0.5 is
    // written without its leading zero.
    EXPECT_EQ(Printed(written),
              "<Gauge ID=\"4\" Label=\"a &amp; b\" Level=\".5\" Shade=\"Dark\">\r\n"
              "  <Count>-3</Count>\r\n"
              "  <Active>True</Active>\r\n"
              "  <Steps>3,7,12</Steps>\r\n"
              "</Gauge>");

    TGauge read;
    serializer.SetObject(&read);
    TXmlDocument document;
    serializer.ReadObject(Parsed(document, written.Print()));
    EXPECT_EQ(read.ID, 4);
    EXPECT_EQ(read.Label, "a & b");
    EXPECT_EQ(read.Count, -3);
    EXPECT_TRUE(read.Active);
    EXPECT_DOUBLE_EQ(read.Level, 0.5);
    EXPECT_EQ(read.Shade, shDark);
    EXPECT_EQ(read.Steps, (std::vector<std::int32_t>{3, 7, 12}));
}

TEST(SerializerXMLTable, DefaultsConditionsAndEmptyTexts)
{
    // Inactive: Level is left out; no shade and no steps: empty optional texts are left out.
    TGauge gauge;
    gauge.Label = "x";
    TGaugeSerializer serializer;
    serializer.SetObject(&gauge);
    TXmlDocument written;
    serializer.WriteObject(written.CreateRoot("Gauge"));
    EXPECT_EQ(Printed(written),
              "<Gauge ID=\"0\" Label=\"x\">\r\n"
              "  <Count>0</Count>\r\n"
              "  <Active>False</Active>\r\n"
              "</Gauge>");

    // Missing values take the row's default; an unknown shade its table's fallback.
    TGauge read;
    // Starts as shLight so that the shNone expected below can only come from the fallback, not
    // from the member's initial value.
    read.Shade = shLight;
    serializer.SetObject(&read);
    TXmlDocument document;
    serializer.ReadObject(Parsed(document, "<Gauge Label=\"y\" Shade=\"purple\"/>"));
    EXPECT_EQ(read.Count, 7);
    EXPECT_DOUBLE_EQ(read.Level, 2.5);
    EXPECT_EQ(read.Shade, shNone);

    // Label has no default to fall back on, unlike Count and Level above, so its absence stops the
    // read with an error naming field and node.
    EXPECT_EQ(
        MessageOf<EDSerializerXMLBase>([&] { serializer.ReadObject(Parsed(document, "<Gauge ID=\"1\"/>")); }),
        "Field Label is required for node Gauge.");
}

// Float attributes are read straight from the table; whatever their text, or none, the object
// gets what a ReadField of the row's field gives.
struct TSpot {
    // Both members start at -1, as x0 and y0 do below, so a value left untouched would show as
    // different from the defaults 0 and 1.5.
    double X = -1;
    double Y = -1;
};

constexpr TXMLFieldRow<TSpot> SpotFields[] = {
    {"X", &TSpot::X, xskAttribute, true, "0"},
    {"Y", &TSpot::Y, xskAttribute, false, "1.5"},
};

TEST(SerializerXMLTable, FloatAttributesReadAsTheirFieldsDo)
{
    // The table is read directly, without a serializer made for TSpot. The gauge serializer only
    // lends its reading functions: its own rows play no part and it needs no object.
    const TXMLFieldTable<TSpot> table(SpotFields);
    TGaugeSerializer serializer;
    const char* const texts[] = {"12.375", "-.104275286757", "1,5", "", "abc", "1e3", " 2", "+2", "-",
                                 "3.",     "1.5.5"};
    for (const char* x : texts)
        for (const char* y : {"", "7", "x"}) {
            // An empty y leaves the attribute out, while an empty x still writes X="", so both
            // missing and empty values occur. With x "1,5" the three turns give no Y, Y="7" and
            // Y="1,2,3".
            const std::string text = std::string("<Spot X=\"") + x + "\"" +
                                     (*y ? std::string(" Y=\"") + (y[0] == 'x' ? "1,2,3" : y) + "\"" : "") +
                                     "/>";
            SCOPED_TRACE(text);
            TXmlDocument document;
            const TXmlNode node = Parsed(document, text);
            TSpot read;
            table.Read(serializer, node, read);
            TXMLSerializerField fields[2];
            // These two fields repeat the rows of SpotFields, flags and defaults included; a
            // change to one side has to be made on the other, or the comparison means nothing.
            TDSerializerXMLBase::AddField(fields[0], "X", xftFloat, xskAttribute, true, std::string("0"));
            TDSerializerXMLBase::AddField(fields[1], "Y", xftFloat, xskAttribute, false, std::string("1.5"));
            double x0 = -1;
            double y0 = -1;
            serializer.ReadField(node, fields[0], x0);
            serializer.ReadField(node, fields[1], y0);
            // Comparing bits rather than values tells 0.0 from -0.0 and would accept two NaNs of
            // the same pattern, which EXPECT_EQ on doubles would not.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read.X), std::bit_cast<std::uint64_t>(x0));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read.Y), std::bit_cast<std::uint64_t>(y0));
        }
}

// A table of number attributes alone makes its element in one step: the same as writing it
// into a new element, for every kind of value and for names that repeat without regard to case.
struct TPin : TMark {
    double X = 0;
    double Y = 0;
};

// The last row stores Y under "x", which equals "X" apart from case. The test takes the first
// three rows for distinct names and all four for a repeated one.
constexpr TXMLFieldRow<TPin> PinFields[] = {
    {"ID", &TPin::ID, xskAttribute, true},
    {"X", &TPin::X, xskAttribute, true},
    {"Y", &TPin::Y, xskAttribute, false, "1.5"},
    {"x", &TPin::Y, xskAttribute, true},
};

class TPinSerializer : public TDSerializerXMLTable<TPin> {
public:
    explicit TPinSerializer(std::span<const TXMLFieldRow<TPin>> Rows, bool WithChild = false)
        : TDSerializerXMLTable("Pin", "No pin", "", Rows)
    {
        // The child writes the same pin with the same rows, so one object fills both levels; it
        // has no child itself, which ends the nesting. The unary plus turns the lambda into a
        // plain function pointer.
        if (WithChild)
            AddChild(std::make_unique<TDSerializerXMLTable<TPin>>("Inner", "", "", Rows),
                     +[](TPin& Pin, bool) { return &Pin; }, {.AfterField = 1});
    }
};

// What the serializer writes for the object under a new root, and the error it raised if any.
template <class S, class F>
std::string WrittenBy(S& Serializer, F Write)
{
    TXmlDocument document;
    const TXmlNode root = document.CreateRoot("Pins");
    std::string error;
    // The error is caught here so that whatever a failed write left in the document is compared
    // too. In the result the document stands before the bar and the error after it, empty on
    // success.
    try {
        Write(Serializer, root);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return Printed(document) + "|" + error;
}

TEST(SerializerXMLTable, AnElementOfNumberAttributesIsMadeAsWritingMakesIt)
{
    // No expected text is given for these values, among them negative zero, extreme exponents, NaN
    // and infinity; the test only demands that both ways of writing agree on them.
    const double values[] = {0.0,
                             -0.0,
                             12.375,
                             -.104275286757,
                             1e-300,
                             1e15,
                             123456789012.5,
                             2.5e-5,
                             -7.0,
                             1e300,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    // AppendObject makes the element itself, whereas WriteObject fills one the caller has
    // appended. Both lambdas do it twice, so that the second element is made when a first already
    // stands under the root.
    const auto appended = [](auto& Serializer, TXmlNode Root) {
        Serializer.AppendObject(Root, "Pin");
        Serializer.AppendObject(Root, "Pin");
    };
    const auto written = [](auto& Serializer, TXmlNode Root) {
        Serializer.WriteObject(Root.AppendChild("Pin"));
        Serializer.WriteObject(Root.AppendChild("Pin"));
    };
    for (const std::size_t rows : {std::size_t(3), std::size_t(4)}) {
        TPinSerializer serializer(std::span(PinFields, rows));
        for (const double x : values) {
            TPin pin;
            // The smallest 32-bit value is spelled as a difference because 2147483648 does not fit
            // an int, so its negation would not be an int either.
            pin.ID = -2147483647 - 1;
            pin.X = x;
            pin.Y = 3.25;
            serializer.SetObject(&pin);
            const std::string expected = WrittenBy(serializer, written);
            SCOPED_TRACE(expected);
            EXPECT_EQ(WrittenBy(serializer, appended), expected);
        }
    }
    // "x" takes the place of "X".
    TPin pin;
    pin.X = 0.5;
    pin.Y = 2;
    TPinSerializer nested(PinFields, true);
    nested.SetObject(&pin);
    EXPECT_EQ(WrittenBy(nested, appended), WrittenBy(nested, written));
    // Row "X" first gives 0.5, then row "x" puts Y's 2 into that same attribute, which keeps its
    // capital name and its place. The inner element goes through the same rows and ends up with
    // the same attributes.
    EXPECT_NE(WrittenBy(nested, appended)
                  .find("<Pin ID=\"0\" X=\"2\" Y=\"2\">\r\n    <Inner ID=\"0\" X=\"2\" Y=\"2\"/>"),
              std::string::npos)
        << WrittenBy(nested, appended);

    // No object is set, so both ways must raise the message. By then the general way has already
    // appended an empty Pin, and the equality requires AppendObject to leave the same document
    // behind.
    TPinSerializer none(PinFields);
    EXPECT_EQ(WrittenBy(none, appended), WrittenBy(none, written));
    EXPECT_NE(WrittenBy(none, written).find("No pin"), std::string::npos);

    // Other rows and children are written as WriteObject writes them.
    TGauge gauge;
    gauge.ID = 4;
    gauge.Label = "a";
    gauge.Steps = {1};
    TGaugeSerializer other;
    other.SetObject(&gauge);
    EXPECT_EQ(WrittenBy(other, appended), WrittenBy(other, written));
    EXPECT_NE(WrittenBy(other, appended).find("<Steps>1</Steps>"), std::string::npos);
}

TEST(SerializerXMLTable, TextAccessErrorsNameTheElementAndAMissingObjectTheMessage)
{
    TGauge gauge;
    TGaugeSerializer serializer;
    serializer.SetObject(&gauge);
    TXmlDocument document;
    // SetSteps converts the 1 and fails on the x. The error keeps its type EConvertError on the
    // way out and gains the element and its parent at the end of its message.
    const std::string message = MessageOf<EConvertError>(
        [&] { serializer.ReadObject(Parsed(document, "<Gauge Label=\"y\"><Steps>1,x</Steps></Gauge>")); });
    EXPECT_NE(message.find("'x'"), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with(" in element Steps of Gauge")) << message;

    serializer.SetObject(nullptr);
    EXPECT_EQ(MessageOf<EDSerializerXMLBase>([&] { serializer.WriteObject(document.CreateRoot("Gauge")); }),
              "No gauge found");
}

// A text written in place is what the text itself writes: the same element (reused when it is
// there), the same escaping, the same errors for an empty or unreadable text and nothing left
// behind by them; an attribute is written the general way.
struct TNote {
    std::string Body;
    std::string Tag;
};

std::string BodyOf(const TNote& Note) { return Note.Body; }
std::string TagOf(const TNote& Note) { return Note.Tag; }
void SetBody(TNote& Note, const std::string& Text) { Note.Body = Text; }
void SetTag(TNote& Note, const std::string& Text) { Note.Tag = Text; }
// The room functions tell how many characters the put functions below will write, and must not
// report fewer. A put function returns the position just after its last character; string::copy
// adds no terminating zero.
std::size_t BodyRoom(const TNote& Note) { return Note.Body.size(); }
std::size_t TagRoom(const TNote& Note) { return Note.Tag.size(); }
char* PutBody(const TNote& Note, char* Out) { return Out + Note.Body.copy(Out, Note.Body.size()); }
char* PutTag(const TNote& Note, char* Out) { return Out + Note.Tag.copy(Out, Note.Tag.size()); }

constexpr TXMLFieldRow<TNote> NoteFields[] = {
    {"Tag", TXMLTextAccess<TNote>{TagOf, SetTag}, xskAttribute, false},
    {"Body", TXMLTextAccess<TNote>{BodyOf, SetBody}, xskChildElement, true},
};
// Has the same rows as NoteFields and differs only in the room and put functions, so a difference
// in the output can come only from writing in place.
constexpr TXMLFieldRow<TNote> NoteFieldsInPlace[] = {
    {"Tag", TXMLTextAccess<TNote>{TagOf, SetTag, TagRoom, PutTag}, xskAttribute, false},
    {"Body", TXMLTextAccess<TNote>{BodyOf, SetBody, BodyRoom, PutBody}, xskChildElement, true},
};

TEST(SerializerXMLTable, ATextWrittenInPlaceIsWhatTheTextWrites)
{
    struct Case {
        std::string Body;
        std::string Tag;
        bool BodyThere;
    };
    // Besides plain, escaped and very long texts, the list holds ones that must be refused: an
    // empty required Body, control characters, and the byte C3 followed by a bracket, which is not
    // valid UTF-8. An empty Tag is fine because that row is optional.
    const Case cases[] = {
        {"3,7,12", "t", false},
        {"a < b & \"c\"\r\n", "x\ty", false},
        {std::string(70000, '7'), "", false},
        {"new", "", true},
        {"", "t", false},
        {"", "", true},
        {"bad\x01", "t", false},
        {"\xC3(", "", true},
        {"ok", "\x02", false},
    };
    for (const Case& c : cases) {
        TNote note{c.Body, c.Tag};
        TDSerializerXMLTable<TNote> general("Note", "No note", "", NoteFields);
        TDSerializerXMLTable<TNote> inPlace("Note", "No note", "", NoteFieldsInPlace);
        TXmlDocument generalDocument;
        TXmlDocument inPlaceDocument;
        const auto write = [&](TDSerializerXMLTable<TNote>& Serializer, TXmlDocument& Document) {
            TXmlNode root = Document.CreateRoot("Note");
            root.AppendChild("First");
            // The element already there is spelled in lower case and holds an old text, so the
            // comparison also covers how the row's name is matched and what a refused text leaves
            // of the old one.
            if (c.BodyThere) root.AppendChild("body").SetText("old");
            Serializer.SetObject(&note);
            std::string message;
            // Only the serializer's own error counts as a refusal; an exception of another type
            // escapes and fails the test.
            try {
                Serializer.WriteObject(root);
            } catch (const EDSerializerXMLBase& e) {
                message = e.Message();
            }
            return message + "|" + Printed(Document);
        };
        const std::string expected = write(general, generalDocument);
        EXPECT_EQ(write(inPlace, inPlaceDocument), expected) << c.Body.substr(0, 10);
        // The cases hold both written texts and refused ones.
        EXPECT_EQ(expected.starts_with("|"),
                  !c.Body.empty() && c.Body.find_first_of("\x01\xC3") == std::string::npos && c.Tag != "\x02")
            << expected.substr(0, 80);
    }
}

// --- Children ---------------------------------------------------------------------------

struct TDial {
    std::int32_t Number = 0;
    std::int32_t Size = 0;
    TGauge Needle;
    TGauge Face;
};

constexpr TXMLFieldRow<TDial> DialFields[] = {
    {"Number", &TDial::Number, xskChildElement, true},
    {"Size", &TDial::Size, xskChildElement, true},
};

// Needle and Face are both gauges but use different tables: here Count is an attribute and the
// only row, whereas GaugeFields makes it a child element among others.
constexpr TXMLFieldRow<TGauge> NeedleFields[] = {
    {"Count", &TGauge::Count, xskAttribute, true},
};

class TDialSerializer : public TDSerializerXMLTable<TDial> {
public:
    TDialSerializer() : TDSerializerXMLTable("Dial", "", "", DialFields)
    {
        // The parent takes over the child through the unique_ptr, and the reference AddChild
        // returns is kept as a plain pointer, valid only as long as the parent. AfterField 1
        // places the needle after the first row, between Number and Size; the face names no
        // position and follows the last row.
        Needle = &AddChild(std::make_unique<TDSerializerXMLTable<TGauge>>("Needle", "", "", NeedleFields),
                           &TDial::Needle, {.AfterField = 1});
        // ElementName replaces the serializer's own name, so the face is written as Face and not
        // as Gauge.
        Face = &AddChild(std::make_unique<TGaugeSerializer>(), &TDial::Face,
                         {.ElementName = "Face", .NeedsChildElements = true});
    }
    // The null initializers run before the constructor's body, so the pointers assigned there
    // stay.
    TDSerializerXMLTable<TGauge>* Needle = nullptr;
    TGaugeSerializer* Face = nullptr;
};

TEST(SerializerXMLTable, ChildrenStandAfterTheirFieldsAndAreReadWhenFound)
{
    TDial dial;
    dial.Number = 1;
    dial.Size = 2;
    dial.Needle.Count = 3;
    dial.Face.Label = "f";
    TDialSerializer serializer;
    // An empty message given to the constructor is replaced by this standard text.
    EXPECT_EQ(serializer.Message, "Data not available");
    // The list holds the children in the order they were added.
    EXPECT_EQ(serializer.Serializers, (TSerializers{serializer.Needle, serializer.Face}));
    serializer.SetObject(&dial);
    TXmlDocument written;
    serializer.WriteObject(written.CreateRoot("Dial"));
    EXPECT_EQ(Printed(written),
              "<Dial>\r\n"
              "  <Number>1</Number>\r\n"
              "  <Needle Count=\"3\"/>\r\n"
              "  <Size>2</Size>\r\n"
              "  <Face ID=\"0\" Label=\"f\">\r\n"
              "    <Count>0</Count>\r\n"
              "    <Active>False</Active>\r\n"
              "  </Face>\r\n"
              "</Dial>");

    struct Case {
        const char* Document;
        std::int32_t Needle;
        const char* Face;
    };
    const Case cases[] = {
        {"<Dial><Needle Count=\"9\"/><Face Label=\"g\"><Count>1</Count></Face></Dial>", 9, "g"},
        // A child whose element is missing keeps what it had.
        {"<Dial/>", 5, "kept"},
        // Found below the element at any depth.
        {"<Dial><x><Needle Count=\"8\"/></x></Dial>", 8, "kept"},
        // The face is read only from an element with child elements.
        {"<Dial><Face Label=\"g\"/></Dial>", 5, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Document);
        TDial read;
        // The values 5 and "kept" appear in none of the documents, so finding them afterwards
        // proves that the child was not read.
        read.Needle.Count = 5;
        read.Face.Label = "kept";
        serializer.SetObject(&read);
        TXmlDocument document;
        serializer.ReadObject(Parsed(document, c.Document));
        EXPECT_EQ(read.Needle.Count, c.Needle);
        EXPECT_EQ(read.Face.Label, c.Face);
    }
}

TEST(SerializerXMLTable, EnumerationTexts)
{
    EXPECT_EQ(EnumToText(shLight), "Light");
    EXPECT_EQ(EnumToText(shNone), "");
    // A value far outside the table gives an empty text instead of reading past the array.
    EXPECT_EQ(EnumToText(static_cast<TShade>(200)), "");
    // Case is ignored when matching, but blanks are not trimmed, so "Light " below falls back to
    // shNone.
    EXPECT_EQ(TextToEnum<TShade>("dARK"), shDark);
    EXPECT_EQ(TextToEnum<TShade>(""), shNone);
    EXPECT_EQ(TextToEnum<TShade>("Light "), shNone);
}

TEST(SerializerXMLBase, TheConstructorTakesNameMessageAndNamespaceTogether)
{
    // The empty overrides only make the type instantiable; the inherited constructors are what is
    // tested.
    struct TPlain : TDSerializerXMLBase {
        using TDSerializerXMLBase::TDSerializerXMLBase;
        void ReadObject(TXmlNode) override {}
        void WriteObject(TXmlNode) override {}
    };
    const TPlain named("Part", "No part found", "urn:part");
    EXPECT_EQ(named.Name, "Part");
    EXPECT_EQ(named.Message, "No part found");
    EXPECT_EQ(named.NamespaceURI, "urn:part");
    EXPECT_EQ(TPlain("Part", "", "").Message, "Data not available");
}

}  // namespace
