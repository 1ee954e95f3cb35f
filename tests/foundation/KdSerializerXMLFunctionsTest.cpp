/*
 * Pins down the helpers that hand out namespace prefixes, build namespace URIs, bind a prefix on
 * an element and look one up again. A prefix is passed around with its trailing colon, as in
 * "tns1:", and loses it only where the xmlns attribute is written. The lookup cases each parse a
 * one-element document and compare the prefix found for a URI.
 */
#include "KdSerializerXMLFunctions.h"

#include <gtest/gtest.h>

#include <string>

using namespace vlk;

namespace {

TEST(SerializerXMLFunctions, PrefixesAreNumberedFromTheSecond)
{
    // The caller keeps the counter: a call uses its value and then raises it by one, and 0 gives
    // the bare "tns:". Setting it to 12 below shows that the number comes from the counter alone,
    // not from how many calls came before.
    int counter = 0;
    EXPECT_EQ(NextNamespacePrefix(counter), "tns:");
    EXPECT_EQ(NextNamespacePrefix(counter), "tns1:");
    EXPECT_EQ(NextNamespacePrefix(counter), "tns2:");
    EXPECT_EQ(counter, 3);
    counter = 12;
    EXPECT_EQ(NextNamespacePrefix(counter), "tns12:");
}

TEST(SerializerXMLFunctions, TheDomainIsOneSetting)
{
    EXPECT_EQ(NamespaceDomain(), "http://www.vandrel.com");
    EXPECT_EQ(MakeNamespaceURI("/2008/FileIdentificationDefinition"),
              "http://www.vandrel.com/2008/FileIdentificationDefinition");
}

TEST(SerializerXMLFunctions, AddNamespaceAttributeBindsThePrefixWithoutItsColon)
{
    TXmlDocument document;
    TXmlNode root = document.CreateRoot("R");
    AddNamespaceAttribute(root, "tns1:", "urn:a");
    AddNamespaceAttribute(root, "tns:", "urn:b");
    // An empty prefix makes the default binding, a plain xmlns attribute.
    AddNamespaceAttribute(root, "", "urn:c");
    AddNamespaceAttribute(root, "tns1:", "urn:d");  // rebinding replaces, never duplicates
    // The rebound tns1 keeps its first place while its value changes from urn:a to urn:d.
    EXPECT_EQ(document.Print(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<R xmlns:tns1=\"urn:d\" xmlns:tns=\"urn:b\" "
              "xmlns=\"urn:c\"/>");
}

TEST(SerializerXMLFunctions, FindNamespacePrefix)
{
    const std::string ours = "http://www.vandrel.com/2008/SurveyDefinition";
    // Where nothing matches the URI, the expected prefix is "tns:", even on an element without
    // attributes.
    const struct {
        const char* Attributes;
        std::string Uri;
        const char* Prefix;
    } cases[] = {
        {"xmlns:xsi=\"x\" xmlns:tns=\"urn:doc\" xmlns:tns2=\"http://www.vandrel.com/2008/SurveyDefinition\"",
         ours, "tns2:"},
        {"xmlns:tns=\"urn:doc\"", ours, "tns:"},
        {"", ours, "tns:"},
        // Another web domain with the same path still binds the part's prefix ...
        {"xmlns:tns=\"urn:doc\" xmlns:p7=\"https://example.org/2008/SurveyDefinition\"", ours, "p7:"},
        // ... but an exact binding always wins, wherever it stands.
        {"xmlns:p7=\"https://example.org/2008/SurveyDefinition\" "
         "xmlns:p8=\"http://www.vandrel.com/2008/SurveyDefinition\"",
         ours, "p8:"},
        // Only namespace bindings count for the path, and only the whole path.
        {"Remark=\"https://example.org/2008/SurveyDefinition\" "
         "xmlns:p1=\"https://example.org/2008/OtherSurveyDefinition\"",
         ours, "tns:"},
        // Kept as peers expect: exact matches on any attribute, a default binding, an empty URI.
        {"Name=\"http://www.vandrel.com/2008/SurveyDefinition\"", ours, "Name:"},
        {"xmlns=\"http://www.vandrel.com/2008/SurveyDefinition\"", ours, "xmlns:"},
        {"xmlns:tns=\"urn:doc\" Empty=\"\"", "", "Empty:"},
        {"xmlns:tns=\"urn:doc\"", "", "tns:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Attributes);
        TXmlDocument document;
        std::string error;
        ASSERT_TRUE(document.Parse("<R " + std::string(c.Attributes) + "/>", error)) << error;
        EXPECT_EQ(FindNamespacePrefix(document.Root(), c.Uri), c.Prefix);
    }
}

}  // namespace
