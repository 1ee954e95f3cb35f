/*
 * Tests XML documents assembled from part serializers that map struct fields to attributes and
 * child elements. TSurveyDoc lists a file identification and a survey part; the survey part passes
 * its node and data on to a nested gauge, and the document hands out the namespace prefixes.
 * Golden is the exact text of SampleSurvey, so writing, reading and file tests compare against the
 * same pair. The fixture fixes version, clock and decimal separator before each test, because all
 * three could otherwise change the text.
 */
#include "KdSerializeXMLDocBase.h"

#include "Clock.h"
#include "FileSizeLimit.h"
#include "KdSerializeXMLDocBaseWithFileIdentification.h"
#include "KdSerializerXMLFunctions.h"
#include "KdVersionInfo.h"
#include "TestSupport.h"
#include "XmlNodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vlk;

namespace {

// --- A small document: a survey part with a gauge child that has a namespace of its own.

struct TSurvey {
    std::string Name;
    std::int32_t Count = 0;
    double Scale = 0;
    bool Active = false;
    std::string Remark;
    bool Enabled = false;
    double Level = 0;
    std::vector<std::pair<double, double>> Points;
    // Depth and Mark are read and written by the gauge serializer, which works on this same
    // struct.
    std::int32_t Depth = 0;
    std::string Mark;
};

// Nested part that stores Depth on the node it is given and the label on a Mark child. The node
// itself is created and named by the caller, while the child gets this serializer's own prefix.
class TGaugeSerializer : public TDSerializerXMLBase {
public:
    TGaugeSerializer()
    {
        NamespaceURI = MakeNamespaceURI("/2008/GaugeDefinition");
        Name = "Gauge";
        // The last argument marks the field as required; a required text that is missing or empty
        // raises an error naming the field and the node.
        AddField(FDepth, "Depth", xftInteger, xskAttribute, true);
        AddField(FLabel, "Label", xftString, xskAttribute, false);
    }
    void WriteObject(TXmlNode Node) override
    {
        WriteField(Node, FDepth, Survey->Depth);
        WriteField(Node.AppendChild(Prefix + "Mark"), FLabel, Survey->Mark);
    }
    void ReadObject(TXmlNode Node) override
    {
        ReadField(Node, FDepth, Survey->Depth);
        // Without a Mark element the old value in the struct stays.
        if (const TXmlNode mark = Node.FindDescendant(Prefix + "Mark")) ReadField(mark, FLabel, Survey->Mark);
    }

    // Borrowed, and null until the survey serializer sets it just before each call.
    TSurvey* Survey = nullptr;

private:
    TXMLSerializerField FDepth, FLabel;
};

// Main part of the test document. It covers attributes, child elements, a repeated element and a
// nested serializer, so one round trip exercises them together.
class TSurveySerializer : public TDSerializerXMLBase {
public:
    TSurveySerializer()
    {
        NamespaceURI = MakeNamespaceURI("/2008/SurveyDefinition");
        Name = "Survey";
        // Raised by ReadSerializer when the element of this part is not found.
        Message = "No survey found";
        // Listing the gauge here makes the document declare its namespace and give it a prefix,
        // tns3 in Golden.
        Serializers = {&Gauge};
        AddField(FName, "Name", xftString, xskAttribute, true);
        AddField(FCount, "Count", xftInteger, xskAttribute, true);
        // The "1" is the value used when the attribute is absent: a survey without Scale reads as
        // 1.0.
        AddField(FScale, "Scale", xftFloat, xskAttribute, false, "1");
        AddField(FActive, "Active", xftBoolean, xskAttribute, false);
        AddField(FRemark, "Remark", xftString, xskChildElement, false);
        AddField(FEnabled, "Enabled", xftBoolean, xskChildElement, false);
        AddField(FLevel, "Level", xftFloat, xskChildElement, false);
        // These two are applied to the Point nodes, not to the survey node that the other fields
        // use.
        AddField(FX, "X", xftFloat, xskAttribute, true);
        AddField(FY, "Y", xftFloat, xskAttribute, true);
    }
    // The order of the calls is the order of attributes and elements in the output, so rearranging
    // them breaks the comparison with Golden.
    void WriteObject(TXmlNode Node) override
    {
        WriteField(Node, FName, Survey->Name);
        WriteField(Node, FCount, Survey->Count);
        WriteField(Node, FScale, Survey->Scale);
        WriteField(Node, FActive, Survey->Active);
        WriteField(Node, FRemark, Survey->Remark);
        WriteField(Node, FEnabled, Survey->Enabled);
        WriteField(Node, FLevel, Survey->Level);
        TXmlNode points = Node.AppendChild(Prefix + "Points");
        for (const auto& [x, y] : Survey->Points) {
            TXmlNode point = points.AppendChild(Prefix + "Point");
            WriteField(point, FX, x);
            WriteField(point, FY, y);
        }
        // An element without content must come out in the short form, as <tns2:Empty/>.
        Node.AppendChild(Prefix + "Empty");
        // The gauge must have its data before WriteObject, which dereferences the pointer
        // unchecked.
        Gauge.Survey = Survey;
        // The Gauge element carries the prefix of this part; the prefix of the gauge starts at its
        // children, giving tns3:Mark inside tns2:Gauge.
        Gauge.WriteObject(Node.AppendChild(Prefix + "Gauge"));
    }
    void ReadObject(TXmlNode Node) override
    {
        // Records the separator in force during reading, for the test that checks it from outside.
        SeenSeparator = DecimalSeparator();
        ReadField(Node, FName, Survey->Name);
        ReadField(Node, FCount, Survey->Count);
        ReadField(Node, FScale, Survey->Scale);
        ReadField(Node, FActive, Survey->Active);
        ReadField(Node, FRemark, Survey->Remark);
        ReadField(Node, FEnabled, Survey->Enabled);
        ReadField(Node, FLevel, Survey->Level);
        if (const TXmlNode points = Node.FindDescendant(Prefix + "Points")) {
            // Old points are dropped only once a Points element is found; without one the list
            // stays as it was.
            Survey->Points.clear();
            // Children are taken whatever their name, so an element called Other adds a point as
            // well.
            for (TXmlNode p = points.FirstChild(); p; p = p.NextSibling()) {
                double x = 0, y = 0;
                ReadField(p, FX, x);
                ReadField(p, FY, y);
                Survey->Points.emplace_back(x, y);
            }
        }
        if (const TXmlNode gauge = Node.FindDescendant(Prefix + "Gauge")) {
            Gauge.Survey = Survey;
            Gauge.ReadObject(gauge);
        }
    }

    TSurvey* Survey = nullptr;
    TGaugeSerializer Gauge;
    // The zero character means that ReadObject has not run yet.
    char SeenSeparator = '\0';

private:
    TXMLSerializerField FName, FCount, FScale, FActive, FRemark, FEnabled, FLevel, FX, FY;
};

// Document with two parts that owns both the data and the serializer working on it.
class TSurveyDoc : public TDSerializeXMLDocBaseWithFileIdentification {
public:
    TSurveyDoc()
    {
        RootName = "SurveyDoc";
        NamespaceURI = MakeNamespaceURI("/2008/SurveyDocDefinition");
        // Points into this same object, so a copied or moved document would still refer to the
        // survey of the first one.
        Part.Survey = &Survey;
    }
    // The order decides both the sequence of the elements and the numbering of the prefixes:
    // identification gets tns1, survey tns2 and its gauge tns3.
    TSerializers Parts() { return {&FileIdentificationSerializer(), &Part}; }
    void ReadFromString(const std::string& Text) override { ReadSerializers(Parts(), Text); }
    std::string WriteToString() override
    {
        // A statement of its own, because the operands of a plus may be evaluated in either order
        // and the stamp has to precede the writing of the parts. The returned text adds nothing
        // here, as Golden begins with the declaration that WriteSerializers produces.
        std::string text =
            TDSerializeXMLDocBaseWithFileIdentification::WriteToString();  // stamps the version first
        return text + WriteSerializers(Parts());
    }

    TSurvey Survey;
    TSurveySerializer Part;
};

const char* const Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

const std::string Golden =
    std::string(Declaration) +
    "<tns:SurveyDoc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:tns=\"http://www.vandrel.com/2008/SurveyDocDefinition\" "
    "xmlns:tns1=\"http://www.vandrel.com/2008/FileIdentificationDefinition\" "
    "xmlns:tns2=\"http://www.vandrel.com/2008/SurveyDefinition\" "
    "xmlns:tns3=\"http://www.vandrel.com/2008/GaugeDefinition\">\r\n"
    "  <tns:FileIdentification Application=\"Survey\" Version=\"7.1.0.3\" Company=\"Vandrel\" "
    "Created=\"2010-05-01T13:45:10.250Z\" Description=\"Dijk \xC3\xA9\xC3\xA9n\"/>\r\n"
    "  <tns:Survey Name=\"A &amp; B &lt;1&gt; &quot;q&quot;&#13;&#10;&#9;end\" Count=\"12\" Scale=\".5\" "
    "Active=\"true\">\r\n"
    "    <Remark>x &lt; y &amp; z &gt; w</Remark>\r\n"
    "    <Enabled>False</Enabled>\r\n"
    "    <Level>1.2E-4</Level>\r\n"
    "    <tns2:Points>\r\n"
    "      <tns2:Point X=\"1234.5\" Y=\"-2.5\"/>\r\n"
    "      <tns2:Point X=\"100\" Y=\"1.00000000000E20\"/>\r\n"
    "    </tns2:Points>\r\n"
    "    <tns2:Empty/>\r\n"
    "    <tns2:Gauge Depth=\"3\">\r\n"
    "      <tns3:Mark Label=\"m1\"/>\r\n"
    "    </tns2:Gauge>\r\n"
    "  </tns:Survey>\r\n"
    "</tns:SurveyDoc>";

// Source of Golden, so a value changed here has to be changed there too. The texts contain
// characters that XML must escape, and the numbers cover fractions, negatives and exponents.
TSurvey SampleSurvey()
{
    TSurvey s;
    s.Name = "A & B <1> \"q\"\r\n\tend";
    s.Count = 12;
    s.Scale = 0.5;
    s.Active = true;
    s.Remark = "x < y & z > w";
    s.Enabled = false;
    s.Level = 0.00012;
    s.Points = {{1234.5, -2.5}, {100, 1E20}};
    s.Depth = 3;
    s.Mark = "m1";
    return s;
}

void ExpectSameSurvey(const TSurvey& A, const TSurvey& B)
{
    EXPECT_EQ(A.Name, B.Name);
    EXPECT_EQ(A.Count, B.Count);
    EXPECT_DOUBLE_EQ(A.Scale, B.Scale);
    EXPECT_EQ(A.Active, B.Active);
    EXPECT_EQ(A.Remark, B.Remark);
    EXPECT_EQ(A.Enabled, B.Enabled);
    EXPECT_DOUBLE_EQ(A.Level, B.Level);
    // Stops before the loop could index past the shorter list. It leaves only this helper, so the
    // calling test goes on.
    ASSERT_EQ(A.Points.size(), B.Points.size());
    for (std::size_t i = 0; i < A.Points.size(); ++i) {
        EXPECT_DOUBLE_EQ(A.Points[i].first, B.Points[i].first);
        EXPECT_DOUBLE_EQ(A.Points[i].second, B.Points[i].second);
    }
    EXPECT_EQ(A.Depth, B.Depth);
    EXPECT_EQ(A.Mark, B.Mark);
}

// Message of a failed read: a fixed first line followed by the underlying reason.
std::string Unreadable(const std::string& Inner) { return "The input XML string is unreadable.\r\n" + Inner; }

class SerializeXMLDoc : public ::testing::Test {
protected:
    void SetUp() override
    {
        VersionInfo.Reset(std::make_unique<TDVersionInfo>(TVersionRecord{{{"FileVersion", "7.1.0.3"}}}));
        // Freezes the time at 13:45:10.250 on 1 May 2010, which Golden shows as
        // 2010-05-01T13:45:10.250Z.
        SetClockOverride([] { return TLocalTime{2010, 5, 1, 13, 45, 10, 250}; });
    }
    void TearDown() override
    {
        // Version and clock are set outside the fixture object, so they are undone here to keep
        // them from reaching later tests.
        VersionInfo.Free();
        SetClockOverride({});
    }

    static std::unique_ptr<TSurveyDoc> SampleDoc()
    {
        auto doc = std::make_unique<TSurveyDoc>();
        doc->Survey = SampleSurvey();
        // Version and Created are not set here; they come from the fixture's version and clock
        // when the document is written.
        doc->FileIdentification().Application = "Survey";
        doc->FileIdentification().Description = "Dijk \xC3\xA9\xC3\xA9n";
        return doc;
    }

private:
    // As a member it is in force before SetUp and until after TearDown; a test may put another
    // guard on top of it.
    const TDecimalSeparatorGuard FPoint{'.'};
};

TEST_F(SerializeXMLDoc, WritesTheGoldenDocument) { EXPECT_EQ(SampleDoc()->WriteToString(), Golden); }

TEST_F(SerializeXMLDoc, ReadsTheGoldenDocumentBack)
{
    TSurveyDoc doc;
    // A value that differs from the sample, so the comparison fails if reading skips the name.
    doc.Survey.Name = "untouched";
    doc.ReadFromString(Golden);
    ExpectSameSurvey(doc.Survey, SampleSurvey());
    EXPECT_TRUE(doc.Part.Present);
    EXPECT_TRUE(doc.FileIdentificationSerializer().Present);
    const TDFileIdentification& id = doc.FileIdentification();
    EXPECT_EQ(id.Application, "Survey");
    EXPECT_EQ(id.Version, "7.1.0.3");
    EXPECT_EQ(id.Company, "Vandrel");
    EXPECT_EQ(id.License, "");
    // The date and the time of day are separate numbers that add up to one timestamp.
    EXPECT_DOUBLE_EQ(id.Created, EncodeDate(2010, 5, 1) + EncodeTime(13, 45, 10, 250));
    EXPECT_EQ(id.Description, "Dijk \xC3\xA9\xC3\xA9n");
    // Reading leaves the prefixes found in the text in the document and its serializers.
    EXPECT_EQ(doc.Prefix, "tns:");
    EXPECT_EQ(doc.Part.Prefix, "tns2:");
    EXPECT_EQ(doc.Part.Gauge.Prefix, "tns3:");
}

// A document without namespace that puts its own attribute on the root, as the project file does.
class TFileInfoSerializer : public TDSerializerXMLBase {
public:
    TFileInfoSerializer()
    {
        // With this off, the elements are written under their bare names.
        UseNamespacePrefix = false;
        Name = "FileInfo";
        AddField(FVersion, "FileVersion", xftString, xskAttribute, true);
        AddField(FBuild, "FileBuildNumber", xftInteger, xskAttribute, true);
    }
    void WriteObject(TXmlNode Node) override
    {
        WriteField(Node, FVersion, Version);
        WriteField(Node, FBuild, Build);
        // AppendChild returns the new node, so the calls nest Item inside Items and put the text
        // in the inner one.
        Node.AppendChild(Prefix + "Items").AppendChild(Prefix + "Item").SetText("7");
    }
    void ReadObject(TXmlNode Node) override
    {
        ReadField(Node, FVersion, Version);
        ReadField(Node, FBuild, Build);
    }
    std::string Version = "7.17";
    std::int32_t Build = 1;

private:
    TXMLSerializerField FVersion, FBuild;
};

// Replaces the schema instance declaration with a plain attribute, which is why no xmlns appears
// on the root in the expected text.
class TPlainDoc : public TDSerializeXMLDocBase {
public:
    void AddSchemaInstance(TXmlNode Root) override { Root.SetAttribute("Version", "7.17"); }
};

TEST_F(SerializeXMLDoc, WritesWithoutNamespaces)
{
    TFileInfoSerializer part;
    TPlainDoc doc;
    doc.RootName = "GSIData";
    doc.UseNamespace = false;
    EXPECT_EQ(doc.WriteSerializers({&part}), std::string(Declaration) +
                                                 "<GSIData Version=\"7.17\">\r\n"
                                                 "  <FileInfo FileVersion=\"7.17\" FileBuildNumber=\"1\">\r\n"
                                                 "    <Items>\r\n"
                                                 "      <Item>7</Item>\r\n"
                                                 "    </Items>\r\n"
                                                 "  </FileInfo>\r\n"
                                                 "</GSIData>");

    TFileInfoSerializer back;
    // Removes the initial 7.17 and 1, so the values checked below must have come from the text.
    back.Version.clear();
    back.Build = 0;
    TPlainDoc reader;
    reader.UseNamespace = false;
    reader.ReadSerializers(
        {&back}, "<GSIData Version=\"7.17\"><FileInfo FileVersion=\"7.2\" FileBuildNumber=\"9\"/></GSIData>");
    EXPECT_TRUE(back.Present);
    EXPECT_EQ(back.Version, "7.2");
    EXPECT_EQ(back.Build, 9);
    EXPECT_EQ(reader.RootName, "FileInfo");  // taken from the first part
}

TEST_F(SerializeXMLDoc, PartsWithoutNamespaceStillCarryTheDocumentPrefix)
{
    TFileInfoSerializer part;
    part.UseNamespacePrefix = true;
    TDSerializeXMLDocBase doc;
    // The part has no namespace of its own, so its elements use the document's tns prefix and no
    // tns1 is declared.
    doc.NamespaceURI = "urn:doc";
    EXPECT_EQ(doc.WriteSerializers({&part}),
              std::string(Declaration) +
                  "<tns:FileInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xmlns:tns=\"urn:doc\">\r\n"
                  "  <tns:FileInfo FileVersion=\"7.17\" FileBuildNumber=\"1\">\r\n"
                  "    <tns:Items>\r\n"
                  "      <tns:Item>7</tns:Item>\r\n"
                  "    </tns:Items>\r\n"
                  "  </tns:FileInfo>\r\n"
                  "</tns:FileInfo>");
    // No root name was given, so writing took the name of the first part.
    EXPECT_EQ(doc.RootName, "FileInfo");
}

TEST_F(SerializeXMLDoc, ReadsAnyRootAndPartsAtAnyDepth)
{
    TSurveyDoc doc;
    // The prefixes s and g are found through their declared addresses. The survey element uses tns
    // without any declaration and sits two levels below a root of another name.
    doc.ReadFromString(
        "<Whatever xmlns:s=\"http://www.vandrel.com/2008/SurveyDefinition\" "
        "xmlns:g=\"http://www.vandrel.com/2008/GaugeDefinition\">"
        "<a><b><tns:Survey Name=\"deep\" Count=\"2\">"
        "<s:Points><s:Point X=\"1\" Y=\"2\"/><Other X=\"3\"/></s:Points>"
        "<s:Gauge Depth=\"4\"><g:Mark Label=\"gm\"/></s:Gauge>"
        "</tns:Survey></b></a></Whatever>");
    EXPECT_FALSE(doc.FileIdentificationSerializer().Present);
    EXPECT_TRUE(doc.Part.Present);
    EXPECT_EQ(doc.Survey.Name, "deep");
    EXPECT_EQ(doc.Survey.Count, 2);
    EXPECT_DOUBLE_EQ(doc.Survey.Scale, 1.0);  // the default
    ASSERT_EQ(doc.Survey.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.Survey.Points[1].first, 3.0);
    // The second point has no Y attribute and gets 0, without an error.
    EXPECT_DOUBLE_EQ(doc.Survey.Points[1].second, 0.0);
    EXPECT_EQ(doc.Survey.Depth, 4);
    EXPECT_EQ(doc.Survey.Mark, "gm");
    EXPECT_EQ(doc.Part.Prefix, "s:");
    EXPECT_EQ(doc.Part.Gauge.Prefix, "g:");
}

TEST_F(SerializeXMLDoc, AnEmptyPartElementIsNotPresent)
{
    // The first text has parts without attributes or children, the second has no parts, and the
    // third has a part with text alone beside a Survey lacking the prefix. None of them counts as
    // present.
    for (const char* text :
         {"<SurveyDoc><tns:Survey/><tns:FileIdentification/></SurveyDoc>", "<SurveyDoc/>",
          "<SurveyDoc><tns:Survey>text</tns:Survey><Survey Name=\"no prefix\"/></SurveyDoc>"}) {
        SCOPED_TRACE(text);
        TSurveyDoc doc;
        doc.Survey.Name = "untouched";
        // Set beforehand to show that reading clears the flag and does not merely leave it.
        doc.Part.Present = true;
        doc.ReadFromString(text);
        EXPECT_FALSE(doc.Part.Present);
        EXPECT_FALSE(doc.FileIdentificationSerializer().Present);
        EXPECT_EQ(doc.Survey.Name, "untouched");
    }
}

// Reading makes the parsed tree and no other: a short document takes a single block of the
// spare store, which it gives back.
TEST_F(SerializeXMLDoc, ReadingTakesOneSpareBlockForAShortDocument)
{
    InitializeXmlSpareBlocks();
    // The counter runs on, so the test looks at the difference and not at its value.
    const std::uint64_t before = XmlSpareBlocksReused();
    TSurveyDoc doc;
    doc.ReadFromString(Golden);
    EXPECT_EQ(XmlSpareBlocksReused() - before, 1u);
    // The document is still alive at this point, so the block was given back by the read itself
    // and not by a destructor.
    EXPECT_EQ(XmlSpareBlocksFree(), XmlSpareBlockLimit);
    ExpectSameSurvey(doc.Survey, SampleSurvey());
    FinalizeXmlSpareBlocks();
}

TEST_F(SerializeXMLDoc, UnreadableTextsAndBadValuesAreWrapped)
{
    // Offsets count from zero. "no xml at all" has 13 characters and is reported at its end; in
    // the mismatch case the two start tags take 11 and 21 characters and the closing name follows
    // "</", giving 11 + 21 + 2 = 34. An empty Name is treated like a missing one.
    const struct {
        const char* Text;
        std::string Message;
    } cases[] = {
        {"", Unreadable("No document element found at offset 0")},
        {"no xml at all", Unreadable("No document element found at offset 13")},
        {"<SurveyDoc><tns:Survey Name=\"x\"></SurveyDoc>",
         Unreadable("Start-end tags mismatch at offset 34")},
        {"<D><tns:Survey Count=\"1\"/></D>", Unreadable("Field Name is required for node tns:Survey.")},
        {"<D><tns:Survey Name=\"\" Count=\"1\"/></D>",
         Unreadable("Field Name is required for node tns:Survey.")},
        {"<D><tns:FileIdentification Application=\"a\" Version=\"1\" Company=\"c\" "
         "Created=\"2010-13-01\"/></D>",
         Unreadable("The created date for the File is invalid.")},
        {"<D><tns:FileIdentification Application=\"a\" Version=\"1\" Company=\"c\"/></D>",
         Unreadable("Field Created is required for node tns:FileIdentification.")},
        {"<D><tns:FileIdentification Application=\"a\" Version=\"1\" Created=\"2010-05-01\"/></D>",
         Unreadable("Field Company is required for node tns:FileIdentification.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TSurveyDoc doc;
        EXPECT_EQ(MessageOf<EDSerializeXMLDocBase>([&] { doc.ReadFromString(c.Text); }), c.Message);
    }
}

TEST_F(SerializeXMLDoc, ReadSerializerRaisesThePartsMessageWhenItsElementIsMissing)
{
    TSurveyDoc doc;
    TXmlDocument xml;
    std::string error;
    ASSERT_TRUE(xml.Parse("<D><tns:Other a=\"1\"/></D>", error));
    // Calling the single-part method directly gives the bare message of the part, without the
    // "unreadable" line that ReadFromString puts in front.
    EXPECT_EQ(MessageOf<EDSerializeXMLDocBase>([&] { doc.ReadSerializer(doc.Part, xml, "tns:"); }),
              "No survey found");
}

TEST_F(SerializeXMLDoc, TheDecimalSeparatorIsPointWhileReadingAndRestoredAfter)
{
    // Covers the fixture's point with a comma; otherwise a separator left unrestored would go
    // unnoticed.
    const TDecimalSeparatorGuard comma(',');
    TSurveyDoc doc;
    doc.ReadFromString(Golden);
    EXPECT_EQ(doc.Part.SeenSeparator, '.');
    EXPECT_EQ(DecimalSeparator(), ',');

    // One failure arises inside a part and the next in the parser; the separator must be put back
    // on both paths.
    EXPECT_THROW(doc.ReadFromString("<D><tns:Survey Count=\"1\"/></D>"), EDSerializeXMLDocBase);
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_THROW(doc.ReadFromString("<D>"), EDSerializeXMLDocBase);
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(SerializeXMLDoc, ADocumentOfAnotherWebDomainIsReadWhole)
{
    std::string text = Golden;
    // The search text is 22 characters long. The replacement does not contain it, so the loop ends
    // once the last occurrence is gone.
    for (std::size_t at; (at = text.find("http://www.vandrel.com")) != std::string::npos;)
        text.replace(at, 22, "https://example.org");
    TSurveyDoc doc;
    doc.ReadFromString(text);
    ExpectSameSurvey(doc.Survey, SampleSurvey());
    EXPECT_EQ(doc.FileIdentification().Application, "Survey");
}

TEST_F(SerializeXMLDoc, FifteenThousandPointsRoundTrip)
{
    auto written = SampleDoc();
    written->Survey.Points.clear();
    // Gives halves and negative whole numbers, ending with 7499.5 and -14999.
    for (int i = 0; i < 15000; ++i) written->Survey.Points.emplace_back(i * 0.5, -i);
    const std::string text = written->WriteToString();

    TSurveyDoc doc;
    doc.ReadFromString(text);
    ExpectSameSurvey(doc.Survey, written->Survey);
}

// --- Files

class SerializeXMLDocFiles : public SerializeXMLDoc {
protected:
    // The folder path already ends in a separator, so the name is simply appended.
    std::string Path(const char* Name) const { return FFolder.Path() + Name; }

    TTestFolder FFolder;
};

TEST_F(SerializeXMLDocFiles, SavesTheExactTextAndLoadsItBack)
{
    SampleDoc()->SaveToFile(Path("survey.xml"));
    EXPECT_EQ(FileBytes(Path("survey.xml")), Golden);
    // Both ways of saving must produce the same bytes.
    SampleDoc()->SaveToNewFile(Path("new.xml"));
    EXPECT_EQ(FileBytes(Path("new.xml")), Golden);
    TSurveyDoc doc;
    doc.LoadFromFile(Path("survey.xml"));
    ExpectSameSurvey(doc.Survey, SampleSurvey());
}

TEST_F(SerializeXMLDocFiles, LoadingKeepsLineBreaksInsideTags)
{
    // The breaks inside the tag are what separates the element name from its attributes; if
    // loading joined the lines, "tns:Survey" and "Name" would run together.
    PutFile(Path("split.xml"),
            "<SurveyDoc>\r\n<tns:Survey\r\nName=\"split\"\nCount=\"5\"/>\r\n</SurveyDoc>\r\n");
    TSurveyDoc doc;
    doc.LoadFromFile(Path("split.xml"));
    EXPECT_EQ(doc.Survey.Name, "split");
    EXPECT_EQ(doc.Survey.Count, 5);
}

TEST_F(SerializeXMLDocFiles, FileErrorsNameTheFileAndTheReason)
{
    TSurveyDoc doc;
    // Each message consists of the action, the full path and the reason given by the system.
    const struct {
        std::function<void()> Action;
        std::string Message;
    } cases[] = {
        {[&] { doc.LoadFromFile(Path("missing.xml")); },
         "Cannot open file \"" + Path("missing.xml") + "\". No such file or directory"},
        {[&] { SampleDoc()->SaveToFile(Path("no/dir/x.xml")); },
         "Cannot create file \"" + Path("no/dir/x.xml") + "\". No such file or directory"},
        {[&] { SampleDoc()->SaveToNewFile(Path("no/dir/x.xml")); },
         "Cannot create file \"" + Path("no/dir/x.xml") + "\". No such file or directory"},
#if !defined(_WIN32)
        {[&] { SampleDoc()->SaveToFile("/dev/full"); },
         "Cannot create file \"/dev/full\". No space left on device"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(MessageOf<EInOutError>(c.Action), c.Message);
    }
}

TEST_F(SerializeXMLDocFiles, ADocumentThatCannotBeWrittenLeavesTheFileUntouched)
{
    PutFile(Path("keep.xml"), "previous");
    auto doc = SampleDoc();
    // Name is a required field, so producing the text fails before the file is opened for writing.
    doc->Survey.Name.clear();
    EXPECT_THROW(doc->SaveToFile(Path("keep.xml")), EDSerializerXMLBase);
    EXPECT_EQ(FileBytes(Path("keep.xml")), "previous");
}

TEST_F(SerializeXMLDocFiles, AFailedWriteLeavesTheOldFileWholeAndNothingBeside)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no file size limit to fill the disk with";
#else
    PutFile(Path("keep.xml"), "previous");
    const std::string text = SampleDoc()->WriteToString();
    // The text has to exceed the limit set below, or the save would succeed and test nothing.
    ASSERT_GT(text.size(), 100u);
    {
        // The disk fills up after 100 bytes.
        const TFileSizeLimitGuard limit(100);
        EXPECT_EQ(MessageOf<EInOutError>([&] { SampleDoc()->SaveToFile(Path("keep.xml")); }),
                  "Cannot create file \"" + Path("keep.xml") + "\". File too large");
    }
    // Read after the limit has ended. The old content must survive although the new text could be
    // written in part.
    EXPECT_EQ(FileBytes(Path("keep.xml")), "previous");
    // Listing the folder shows that no partly written helper file stays next to the original.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FFolder.Path()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"keep.xml"});
#endif
}

TEST_F(SerializeXMLDocFiles, ReplacingAFileKeepsItsPermissionsAndItsLink)
{
    namespace fs = std::filesystem;
    PutFile(Path("old.xml"), "previous");
    fs::permissions(Path("old.xml"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link target is relative to the folder of the link. Where links cannot be made, the rest
    // of the test is skipped.
    if (!MakeSymbolicLink("old.xml", Path("link.xml"))) GTEST_SKIP() << NoSymbolicLinks;
    // Saving through the link must replace the file it points to and keep the link itself.
    SampleDoc()->SaveToFile(Path("link.xml"));
    EXPECT_TRUE(fs::is_symlink(Path("link.xml")));
    EXPECT_EQ(FileBytes(Path("old.xml")), Golden);
    // Group read access was added above, so a file recreated with owner-only permissions would be
    // noticed.
    EXPECT_EQ(fs::status(Path("old.xml")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The longest name the system allows is replaced as well.
    const std::string longName(255, 'n');
    // A name of 255 characters leaves no room for a suffix, so a save that builds its temporary
    // name by lengthening this one would fail.
    PutFile(Path(longName.c_str()), "previous");
    SampleDoc()->SaveToFile(Path(longName.c_str()));
    EXPECT_EQ(FileBytes(Path(longName.c_str())), Golden);
}

}  // namespace
