/*
 * Checks how the identification of a file (application, version, company, license, creation date)
 * is written to XML and read back. The fixture fixes the clock, since a new identification and an
 * empty creation date both take the current time. A small document class runs the identification
 * serializer alone, and the version is stamped from VersionInfo or, without it, from the module.
 * The date conversions are also tested directly, as their reading rules are looser than their
 * writing.
 */
#include "KdFileIdentificationSerializeXML.h"

#include "Clock.h"
#include "KdSerializeXMLDocBaseWithFileIdentification.h"
#include "KdVersionInfo.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace vlk;

namespace {

class FileIdentification : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClockOverride([] { return TLocalTime{2011, 2, 3, 4, 5, 6, 7}; });
    }
    // Runs after a failed assertion too, so neither the fixed clock nor a version record installed
    // by one test reaches the next.
    void TearDown() override
    {
        SetClockOverride({});
        // One test relies on VersionInfo being empty when it starts.
        VersionInfo.Free();
    }
};

// A document that writes and reads the identification alone.
class TIdentificationDoc : public TDSerializeXMLDocBaseWithFileIdentification {
public:
    // The serializer is passed by address and fills the identification it currently points to,
    // which need not be the document's own.
    void ReadFromString(const std::string& Text) override
    {
        ReadSerializers({&FileIdentificationSerializer()}, Text);
    }
    std::string WriteToString() override
    {
        // The order matters: the base call puts the current version into the identification, and
        // serializing before it would write the old one.
        std::string text =
            TDSerializeXMLDocBaseWithFileIdentification::WriteToString();  // stamps the version first
        return text + WriteSerializers({&FileIdentificationSerializer()});
    }
};

TEST_F(FileIdentification, StartsWithTheCompanyAndTheCurrentTime)
{
    const TDFileIdentification id;
    EXPECT_EQ(id.Application, "");
    EXPECT_EQ(id.Version, "");
    EXPECT_EQ(id.Company, "Vandrel");
    EXPECT_EQ(id.License, "");
    // The default comes from the clock, so the exact comparison works because SetUp has fixed it.
    EXPECT_DOUBLE_EQ(id.Created, EncodeDate(2011, 2, 3) + EncodeTime(4, 5, 6, 7));
    EXPECT_EQ(id.Description, "");

    const TDFileIdentificationSerializeXML serializer;
    EXPECT_EQ(serializer.Name, "FileIdentification");
    EXPECT_EQ(serializer.Message, "No file identification found");
    EXPECT_EQ(serializer.NamespaceURI, "http://www.vandrel.com/2008/FileIdentificationDefinition");
}

TEST_F(FileIdentification, CreatedText)
{
    // A whole day is written without a time; a single millisecond is enough to add the full time
    // and the 'Z'. Before day 0 of 30 December 1899 the fraction counts away from zero, so the
    // time is subtracted: 31 December 999 at 23:59:59.999 is the day number minus that time.
    const struct {
        TDateTime Created;
        const char* Text;
    } cases[] = {
        {EncodeDate(2010, 5, 1), "2010-05-01"},
        {EncodeDate(2010, 5, 1) + EncodeTime(13, 45, 10, 250), "2010-05-01T13:45:10.250Z"},
        {EncodeDate(2010, 5, 1) + EncodeTime(0, 0, 0, 1), "2010-05-01T00:00:00.001Z"},
        {EncodeDate(999, 12, 31) - EncodeTime(23, 59, 59, 999), "0999-12-31T23:59:59.999Z"},
        {EncodeDate(1899, 12, 30), "1899-12-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CreatedDateToText(c.Created), c.Text);
        EXPECT_DOUBLE_EQ(CreatedTextToDate(c.Text), c.Created);
    }
}

TEST_F(FileIdentification, CreatedTextIsReadByPosition)
{
    const TDateTime day = EncodeDate(2010, 5, 1);
    // Characters are taken from fixed places and the separators between them are not examined, so
    // slashes and a blank pass. A time is read from 17 characters on. An unreadable hour is an
    // error, but unreadable seconds or milliseconds count as 0. The digits after the point are a
    // plain number of milliseconds, so ".25" means 25 and not 250.
    const struct {
        const char* Text;
        std::optional<TDateTime> Created;  // none: invalid
    } cases[] = {
        {"2010-05-01", day},
        {"2010-05-01T13:45:10.250Z", day + EncodeTime(13, 45, 10, 250)},
        {"2010-05-01T13:45", day},  // 16 characters: no time
        {"2010-05-01T13:45:", day + EncodeTime(13, 45, 0, 0)},
        {"2010-05-01T13:45:10", day + EncodeTime(13, 45, 10, 0)},
        {"2010-05-01T13:45:xx.abcZ", day + EncodeTime(13, 45, 0, 0)},
        {"2010/05/01 13:45:10.25", day + EncodeTime(13, 45, 10, 25)},
        {"2010-05-01T13:4", day},
        {"2010-13-01", std::nullopt},
        {"0000-05-01", std::nullopt},
        {"2010-04-31", std::nullopt},
        {"2010-02-29", std::nullopt},
        {"2010-05-01T24:00:00.000Z", std::nullopt},
        {"2010-05-01T13:60:00.000Z", std::nullopt},
        {"2010-05-01T13:45:60.000Z", std::nullopt},
        {"2010-05-01T1x:45:00", std::nullopt},
        {"2010-05-01T13:45:10.-12Z", std::nullopt},
        {"2010", std::nullopt},
        {"abcd-05-01", std::nullopt},
        {" ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        if (c.Created) {
            EXPECT_DOUBLE_EQ(CreatedTextToDate(c.Text), *c.Created);
            // Rows with a date end here; what follows expects the error.
            continue;
        }
        EXPECT_EQ(MessageOf<EFileIdentificationSerializeXML>([&] { CreatedTextToDate(c.Text); }),
                  "The created date for the File is invalid.");
    }
    // An empty text means the current time, unlike a single blank, which is invalid.
    EXPECT_DOUBLE_EQ(CreatedTextToDate(""), EncodeDate(2011, 2, 3) + EncodeTime(4, 5, 6, 7));
}

TEST_F(FileIdentification, WritingStampsThisLibrarysVersion)
{
    TIdentificationDoc doc;
    doc.FileIdentification().Application = "Lerk";
    // An outdated version that writing has to replace.
    doc.FileIdentification().Version = "old";
    doc.FileIdentification().License = "L-1";
    doc.FileIdentification().Created = EncodeDate(2010, 5, 1);

    // Without a VersionInfo the stamp must equal what a newly made TDVersionInfo reports for the
    // module.
    EXPECT_FALSE(VersionInfo);
    const std::string moduleVersion = TDVersionInfo().GetFileVersion();
    EXPECT_NE(doc.WriteToString().find(" Version=\"" + moduleVersion + "\""), std::string::npos);

    // An installed record takes precedence over the module, which gives the golden text below a
    // fixed version.
    VersionInfo.Reset(std::make_unique<TDVersionInfo>(TVersionRecord{{{"FileVersion", "9.8.7.6"}}}));
    // The empty Description has no attribute at all, and the creation date is a whole day, so it
    // has no time.
    EXPECT_EQ(doc.WriteToString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<tns:FileIdentification xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:tns1=\"http://www.vandrel.com/2008/FileIdentificationDefinition\">\r\n"
              "  <tns:FileIdentification Application=\"Lerk\" Version=\"9.8.7.6\" Company=\"Vandrel\" "
              "License=\"L-1\" "
              "Created=\"2010-05-01\"/>\r\n"
              "</tns:FileIdentification>");
    // The stamp changes the identification itself and not just the text written.
    EXPECT_EQ(doc.FileIdentification().Version, "9.8.7.6");
}

TEST_F(FileIdentification, RequiredValuesCannotBeWrittenEmpty)
{
    // With a version to stamp, the error can be traced to the field cleared below.
    VersionInfo.Reset(std::make_unique<TDVersionInfo>(TVersionRecord{{{"FileVersion", "1.0"}}}));
    for (const char* missing : {"Application", "Company"}) {
        SCOPED_TRACE(missing);
        // A new document for each round, so that a field cleared in one does not stay empty in the
        // next. Company is filled from the start, so Application is the one that needs a value.
        TIdentificationDoc doc;
        doc.FileIdentification().Application = "Lerk";
        if (std::string(missing) == "Application") doc.FileIdentification().Application.clear();
        if (std::string(missing) == "Company") doc.FileIdentification().Company.clear();
        EXPECT_EQ(MessageOf<EDSerializerXMLBase>([&] { doc.WriteToString(); }),
                  std::string("Field ") + missing + " is required  for node tns:FileIdentification.");
    }
}

TEST_F(FileIdentification, ADocumentMayServeAnIdentificationOfItsOwn)
{
    TIdentificationDoc doc;
    TDFileIdentification own;
    // The serializer keeps the pointer, so own must stay alive while it is in use. It is declared
    // after doc and therefore destroyed first; the pointer is set to null before that.
    doc.FileIdentificationSerializer().SetFileIdentification(&own);
    // The element sits below a root of another name, so reading has to look for it there.
    doc.ReadFromString(
        "<Doc><tns:FileIdentification Application=\"A\" Version=\"V\" Company=\"C\" "
        "Created=\"2010-05-01T13:45:10.250Z\" Description=\"D\"/></Doc>");
    // The same address shows that the document hands out this object and no copy of it.
    EXPECT_EQ(&doc.FileIdentification(), &own);
    EXPECT_EQ(own.Application, "A");
    EXPECT_EQ(own.Version, "V");
    EXPECT_EQ(own.Company, "C");
    EXPECT_EQ(own.Description, "D");
    EXPECT_DOUBLE_EQ(own.Created, EncodeDate(2010, 5, 1) + EncodeTime(13, 45, 10, 250));

    // With no identification to write, the serializer has to raise its own error instead of
    // following the null pointer.
    doc.FileIdentificationSerializer().SetFileIdentification(nullptr);
    TXmlDocument xml;
    EXPECT_THROW(doc.FileIdentificationSerializer().WriteObject(xml.CreateRoot("X")), EDSerializerXMLBase);
}

}  // namespace
