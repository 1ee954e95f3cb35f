/*
 * Tests how an input document with a soil profile is written as XML text and read back, and how
 * the calculation container reports an input it cannot read. Small builders put together XML texts
 * for the reading rules, and fill functions set known values for the writing tests. The profile
 * lives outside the document: a test attaches it with SetProfile first, and reading then fills
 * that object. Most rules stand in tables of cases, where a loop gives each case a new document
 * and profile, so that no values carry over. The last tests read the shipped example files and run
 * the container.
 */
#include "KdLerkTralkSerializeXMLDoc.h"

#include "KdFileVersion.h"
#include "KdGeometry1DBase.h"
#include "KdZarnCalculationContainer.h"
#include "RunTime.h"
#include "TestSupport.h"
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vlk;

namespace {

const std::string ExamplesFolder = std::string(VLK_EXAMPLES) + "/";

// Raises the reason of a failed read, so that a missing example shows as a file error and not as
// an XML error further on.
std::string ReadBytes(const std::string& Path)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(Path, text, reason)) throw Exception(reason);
    return text;
}

// The root element is left open: a text that starts with it must add its parts and the closing tag
// itself. It binds tns, tns2 and tns3 but not tns1, the prefix that the writer gives to the file
// identification.
const std::string RootStart =
    "<tns:LerkTralkDoc xmlns:tns=\"http://www.vandrel.com/2008/LerkTralkDocDefinition\""
    " xmlns:tns2=\"http://www.vandrel.com/2008/LerkTralkInputDefinition\""
    " xmlns:tns3=\"http://www.vandrel.com/2008/ProfileDefinition\">";

// A document with the two required input names, the given further input attributes and
// groups, and whatever else follows the input part (a profile, say).
std::string InputDoc(const std::string& Groups, const std::string& Attributes = "",
                     const std::string& After = "")
{
    // The parts are joined as they are, without escaping. Attributes follows a closing quote
    // directly, so a text given there must begin with a space, and Groups and After must be
    // well-formed elements.
    return RootStart + "<tns:LerkTralkInput SoilDBName=\"soils.mdb\" TralkFileName=\"out.xml\"" + Attributes +
           ">" + Groups + "</tns:LerkTralkInput>" + After + "</tns:LerkTralkDoc>";
}

// A document whose profile has the given attributes and layers element.
std::string ProfileDoc(const std::string& Attributes, const std::string& Layers)
{
    // The profile goes in behind the input part, as its sibling. The input part itself has no
    // groups, so its values other than the two names stay initial.
    return InputDoc("", "", "<tns:Profile Name=\"P\"" + Attributes + ">" + Layers + "</tns:Profile>");
}

// The ids count from 1 while layer indices count from 0, so "L2" is the layer with index 1. A
// reader that took the number in the id for the index would show in the tests.
const std::string ThreeLayers =
    "<tns3:Layers>"
    "<tns3:Layer ID=\"L1\" SoilID=\"Clay\" TopLevel=\"5\"/>"
    "<tns3:Layer ID=\"L2\" SoilID=\"Peat\" TopLevel=\"0\"/>"
    "<tns3:Layer ID=\"L3\" SoilID=\"Sand\" TopLevel=\"-6\"/>"
    "</tns3:Layers>";

// Every input value set to a value of its own, so that a swapped or lost field shows.
void FillInput(TDLerkTralkSerializeXML& Input)
{
    // The numbers are sums of powers of two, such as 5.125 = 5 + 1/8, so they are exact as doubles
    // and in decimal text. That is why the round trip can compare with EXPECT_EQ, without a
    // tolerance.
    Input.SurfaceLine.Points = {{0.0, 0.0}, {10.5, 0.25}, {20.0, 5.125}, {34.0, -0.5}};
    Input.ExternalPLLines.PLLines = {
        {{{0.0, 4.0}, {20.0, 4.0}, {50.0, -0.75}}, 0, true},
        {{{0.0, -2.5}, {50.0, -3.5}}, 3, false},
        {{}, 0, false},  // a PL-line without points is written as an empty element
    };
    // The ampersand here and the quotes in the next name must be escaped inside an attribute. The
    // writer test expects &amp; and &quot;, and the round trip expects the plain characters back.
    Input.SoilDBName = "Soils & more.mdb";
    Input.TralkFileName = "out/dike \"A\".xml";
    Input.ShearStrength = ssmCUGradient;
    Input.CalculationModel = cmUpliftVan;
    Input.Probabilistic = true;
    Input.SearchMethod = smGeneticAlgorithm;
    // These groups are filled by position, so a new order of the members in their types would
    // silently give the values another meaning.
    Input.ZoneAreas = {1.25, 20.5, 24.75, 40.0, 1.125, 0.875};
    Input.TrafficLoad = {20.25, 23.5, 13.0};
    Input.GridPosition = gpLeft;
    Input.MinimalCircleDepth = 1.5;
    Input.SheetPiling = {12.5, -3.25, 0.5, 8.0};
    Input.GeometryCreationOptions = {SoilGeometry2D,  "dike.geo", -2.5, "Dike clay",
                                     "Shoulder sand", true,       true};
    Input.ZonesType = ztForbiddenZone;
    // The two flags come first and then the two limits, while the XML puts each flag beside its
    // limit: minimum used with 2.5, maximum not used with 45. The flags differ, so that an
    // exchange of the two shows.
    Input.ForbiddenZone = {true, false, 2.5, 45.0};
}

void FillProfile(TDGeometry1DBase& Profile)
{
    Profile.SetName("Dike profile");
    Profile.XCoordinate = 120.5;
    Profile.YCoordinate = -4.25;
    Profile.PhreaticLevel = -0.5;
    Profile.HasPhreaticLevel = true;
    // The layers must exist before the loop sets their values by index.
    Profile.SetLayerCount(3);
    const char* const names[] = {"Dike clay", "Peat", "Sand"};
    const double tops[] = {5.0, 0.0, -6.5};
    for (std::int32_t i = 0; i < 3; ++i) {
        // Gives ids such as "XPeat", which differ from the "L0", "L1", "L2" that writing hands
        // out, so that the round trip can see them being replaced.
        Profile.SetLayerId(i, std::string("X") + names[i]);
        Profile.SetMaterialName(i, names[i]);
        Profile.SetTopLevel(i, tops[i]);
        Profile.SetExcessPorePressureAtTop(i, 0.25 * i);
        // For layer 0 this is -0.5 * 0, a negative zero. The writer test expects it as plain "0",
        // and the round trip still holds because both zeros compare equal. Layer 2 gets -1.
        Profile.SetExcessPorePressureAtBottom(i, -0.5 * i);
        Profile.SetOCRValue(i, 1.0 + 0.5 * i);
        Profile.SetPLAtTop(i, i + 1);
        Profile.SetPLAtBottom(i, 2 * i + 1);
    }
    // Lies below the lowest top, -6.5. Reading moves a bottom level that is above the lowest top
    // down to that top, so a higher value here would not come back unchanged.
    Profile.SetBottomLevel(-20.0);
    Profile.SetInBetweenSandLayerIndex(-1);
    Profile.SetInfiltrationLayerIndex(1);
    Profile.SetBottomSandLayerIndex(2);
}

// Profile is not const because writing gives its layers new ids. Application and Version are set
// here since an identification without its required texts cannot be written.
std::string WriteFilled(TDGeometry1DBase& Profile)
{
    TDLerkTralkSerializeXMLDoc document;
    document.FileIdentification().Application = "Lerk";
    document.FileIdentification().Version = "3.2.1.0";
    FillInput(document.LerkTralkSerializer());
    document.SetProfile(Profile);
    return document.WriteToString();
}

TEST(LerkTralkSerializeXMLDoc, RoundTripGivesEqualValues)
{
    TDGeometry1DBase source;
    FillProfile(source);
    const std::string text = WriteFilled(source);

    // Filled by hand and never written or read, this document supplies the values to compare with,
    // so the test does not repeat the numbers of FillInput.
    TDLerkTralkSerializeXMLDoc expected;
    FillInput(expected.LerkTralkSerializer());
    TDGeometry1DBase profile;
    TDLerkTralkSerializeXMLDoc document;
    // Must come before the reading, which puts the layers into the attached profile.
    document.SetProfile(profile);
    document.ReadFromString(text);

    EXPECT_EQ(document.GetSurfaceLine(), expected.GetSurfaceLine());
    EXPECT_EQ(document.GetExternalPLLines(), expected.GetExternalPLLines());
    EXPECT_EQ(document.GetSoilDBName(), "Soils & more.mdb");
    EXPECT_EQ(document.GetTralkFileName(), "out/dike \"A\".xml");
    EXPECT_EQ(document.GetShearStrength(), ssmCUGradient);
    EXPECT_EQ(document.GetCalculationModel(), cmUpliftVan);
    EXPECT_TRUE(document.GetProbabilistic());
    EXPECT_EQ(document.GetSearchMethod(), smGeneticAlgorithm);
    EXPECT_EQ(document.GetZoneAreas(), expected.GetZoneAreas());
    EXPECT_EQ(document.GetTrafficLoad(), expected.GetTrafficLoad());
    EXPECT_EQ(document.GetGridPosition(), gpLeft);
    EXPECT_EQ(document.GetMinimalCircleDepth(), expected.GetMinimalCircleDepth());
    EXPECT_EQ(document.GetSheetPiling(), expected.GetSheetPiling());
    EXPECT_EQ(document.GetGeometryCreationOptions(), expected.GetGeometryCreationOptions());
    EXPECT_EQ(document.GetZonesType(), ztForbiddenZone);
    EXPECT_EQ(document.GetForbiddenZone(), expected.GetForbiddenZone());
    EXPECT_EQ(document.FileIdentification().Application, "Lerk");
    EXPECT_EQ(document.FileIdentification().Version, "3.2.1.0");

    EXPECT_EQ(profile.Name(), source.Name());
    EXPECT_EQ(profile.XCoordinate, source.XCoordinate);
    EXPECT_EQ(profile.YCoordinate, source.YCoordinate);
    EXPECT_EQ(profile.PhreaticLevel, source.PhreaticLevel);
    EXPECT_TRUE(profile.HasPhreaticLevel);
    EXPECT_EQ(profile.BottomLevel, source.BottomLevel);
    ASSERT_EQ(profile.GetLayerCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Writing gave the source the ids that were written.
        EXPECT_EQ(source.GetLayerId(i), "L" + IntToStr(i));
        EXPECT_EQ(profile.GetLayerId(i), source.GetLayerId(i));
        EXPECT_EQ(profile.GetMaterialName(i), source.GetMaterialName(i));
        EXPECT_EQ(profile.GetTopLevel(i), source.GetTopLevel(i));
        EXPECT_EQ(profile.GetExcessPorePressureAtTop(i), source.GetExcessPorePressureAtTop(i));
        EXPECT_EQ(profile.GetExcessPorePressureAtBottom(i), source.GetExcessPorePressureAtBottom(i));
        EXPECT_EQ(profile.GetOCRValue(i), source.GetOCRValue(i));
        EXPECT_EQ(profile.GetPLAtTop(i), source.GetPLAtTop(i));
        EXPECT_EQ(profile.GetPLAtBottom(i), source.GetPLAtBottom(i));
    }
    // The text holds ids and not indices: 1 and 2 are written as "L1" and "L2" and looked up again
    // among the layers read. For -1 no attribute is written, and a missing attribute reads as -1.
    EXPECT_EQ(profile.GetInBetweenSandLayerIndex(), -1);
    EXPECT_EQ(profile.GetInfiltrationLayerIndex(), 1);
    EXPECT_EQ(profile.GetBottomSandLayerIndex(), 2);
}

TEST(LerkTralkSerializeXMLDoc, WritesTheInputVocabularyWithAPrefixPerPart)
{
    TDGeometry1DBase profile;
    FillProfile(profile);
    const std::string text = WriteFilled(profile);
    // Compared as an exact start of the text, with CR LF line ends and two spaces per level. It
    // stops after the Company attribute, because the rest of that element holds the Created value,
    // which the test does not set.
    const std::string root =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<tns:LerkTralkDoc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xmlns:tns=\"http://www.vandrel.com/2008/LerkTralkDocDefinition\""
        " xmlns:tns1=\"http://www.vandrel.com/2008/FileIdentificationDefinition\""
        " xmlns:tns2=\"http://www.vandrel.com/2008/LerkTralkInputDefinition\""
        " xmlns:tns3=\"http://www.vandrel.com/2008/ProfileDefinition\">\r\n"
        "  <tns:FileIdentification Application=\"Lerk\" Version=\"3.2.1.0\" Company=\"Vandrel\"";
    EXPECT_EQ(text.substr(0, root.size()), root);
    // Fragments that must occur somewhere in the text. They fix the number format, which drops the
    // zero before the point (0.25 is ".25", -0.5 is "-.5"), the empty element for a PL-line
    // without points, and the order of the attributes. The Profile tag has no
    // InBetweenSandLayerId, since that index is -1.
    for (const char* expected :
         {"  <tns:LerkTralkInput SoilDBName=\"Soils &amp; more.mdb\" TralkFileName=\"out/dike "
          "&quot;A&quot;.xml\">\r\n"
          "    <tns2:SurfaceLine>\r\n"
          "      <tns2:SurfacePoint XCoord=\"0\" YCoord=\"0\"/>\r\n"
          "      <tns2:SurfacePoint XCoord=\"10.5\" YCoord=\".25\"/>\r\n",
          "      </tns2:PLLines>\r\n      <tns2:PLLines/>\r\n    </tns2:ExternalPLLines>\r\n",
          "<tns2:Model CalculationModel=\"UpliftVan\" ShearStrength=\"CUGradient\" Probabilistic=\"true\""
          " SearchMethod=\"GeneticAlgorithm\" GridPosition=\"Left\"/>",
          "<tns2:CalculationOptions MinimalCircleDepth=\"1.5\" ZonesType=\"ForbiddenZone\"/>",
          "<tns2:ForbiddenZone IsXEntryMinUsed=\"true\" XEntryMin=\"2.5\" IsXEntryMaxUsed=\"false\" "
          "XEntryMax=\"45\"/>",
          "<tns2:GeometryCreationOptions SoilGeometryType=\"SoilGeometry2D\" "
          "SoilGeometry2DFilename=\"dike.geo\""
          " XOffsetSoilGeometry2DOrigin=\"-2.5\" MaterialForDike=\"Dike clay\" "
          "MaterialForShoulder=\"Shoulder sand\""
          " IsUseOriginalPLLineAssignments=\"true\" IsUseOriginalCalculationOptions=\"true\"/>\r\n"
          "  </tns:LerkTralkInput>\r\n"
          "  <tns:Profile Name=\"Dike profile\" XCoordinate=\"120.5\" YCoordinate=\"-4.25\" "
          "PhreaticLevel=\"-.5\""
          " HasPhreaticLevel=\"true\" BottomLevel=\"-20\" InfiltrationLayerId=\"L1\" "
          "BottomSandLayerId=\"L2\">\r\n"
          "    <tns3:Layers>\r\n"
          "      <tns3:Layer ID=\"L0\" SoilID=\"Dike clay\" TopLevel=\"5\" ExcessPorePressureAtTop=\"0\""
          " ExcessPorePressureAtBottom=\"0\" OCRValue=\"1\" PlAtTop=\"1\" PlAtBottom=\"1\"/>\r\n",
          "    </tns3:Layers>\r\n  </tns:Profile>\r\n</tns:LerkTralkDoc>"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // No line break follows the closing tag of the root.
    EXPECT_TRUE(text.ends_with("</tns:LerkTralkDoc>"));
}

// --- Reading rules, one small document each ---------------------------------------------------

struct TReadCase {
    // Shown with a failure in the case, so it states the rule that the case tests.
    const char* Name;
    std::string Text;
    // Runs after the reading. It returns void, as the ASSERT macros require, and a failed ASSERT
    // leaves only this function, so the remaining cases still run.
    std::function<void(const TDLerkTralkSerializeXMLDoc&, const TDGeometry1DBase&)> Check;
};

TEST(LerkTralkSerializeXMLDoc, ReadingRules)
{
    using Doc = const TDLerkTralkSerializeXMLDoc&;
    using Profile = const TDGeometry1DBase&;
    // Has just the three attributes that a Model element must carry, so that cases using it see
    // the defaults of the optional ones, GridPosition and Probabilistic.
    const std::string defaultModel =
        "<tns2:Model CalculationModel=\"Bishop\" ShearStrength=\"CPhi\" SearchMethod=\"Grid\"/>";
    const std::vector<TReadCase> cases = {
        {"enumeration texts in any case",
         InputDoc("<tns2:Model CalculationModel=\"bishop\" ShearStrength=\"cugradient\" Probabilistic=\"yes\""
                  " SearchMethod=\"GENETICALGORITHM\" GridPosition=\"LEFT\"/>"
                  "<tns2:CalculationOptions ZonesType=\"forbiddenZONE\"/>"
                  "<tns2:GeometryCreationOptions SoilGeometryType=\"soilgeometry2d\"/>"),
         [](Doc D, Profile) {
             EXPECT_EQ(D.GetCalculationModel(), cmBishop);
             EXPECT_EQ(D.GetShearStrength(), ssmCUGradient);
             // "yes" counts as true, as do "T" and "1" in cases further down.
             EXPECT_TRUE(D.GetProbabilistic());
             EXPECT_EQ(D.GetSearchMethod(), smGeneticAlgorithm);
             EXPECT_EQ(D.GetGridPosition(), gpLeft);
             EXPECT_EQ(D.GetZonesType(), ztForbiddenZone);
             EXPECT_EQ(D.GetGeometryCreationOptions().SoilGeometryType, SoilGeometry2D);
         }},
        {"unknown enumeration words take the fallback",
         InputDoc("<tns2:Model CalculationModel=\"Janbu\" ShearStrength=\"Su\" SearchMethod=\"Random\""
                  " GridPosition=\"Middle\"/>"
                  "<tns2:CalculationOptions ZonesType=\"Everywhere\"/>"
                  "<tns2:GeometryCreationOptions SoilGeometryType=\"SoilGeometry3D\"/>"),
         [](Doc D, Profile) {
             // A required attribute with an unknown word is no error, whereas a missing one is:
             // "Janbu" gives cmNone, but a Model without CalculationModel makes the document
             // unreadable. Model, strength and search method fall back to none, the other three to
             // a usable value.
             EXPECT_EQ(D.GetCalculationModel(), cmNone);
             EXPECT_EQ(D.GetShearStrength(), ssmNone);
             EXPECT_EQ(D.GetSearchMethod(), smNone);
             EXPECT_EQ(D.GetGridPosition(), gpRight);
             EXPECT_EQ(D.GetZonesType(), ztNoZones);
             EXPECT_EQ(D.GetGeometryCreationOptions().SoilGeometryType, SoilGeometry1D);
         }},
        {"optional enumerations missing or empty",
         InputDoc(defaultModel +
                  "<tns2:GeometryCreationOptions SoilGeometryType=\"\" MaterialForDike=\"Klei\"/>"),
         [](Doc D, Profile) {
             // An empty text counts as a missing one and gives the default, and the other
             // attributes of the same element are still read.
             EXPECT_EQ(D.GetGridPosition(), gpRight);
             EXPECT_EQ(D.GetGeometryCreationOptions().SoilGeometryType, SoilGeometry1D);
             EXPECT_EQ(D.GetGeometryCreationOptions().MaterialForDike, "Klei");
         }},
        {"missing groups keep the initial values", InputDoc("<tns2:TrafficLoad Load=\"13\"/>"),
         [](Doc D, Profile) {
             // Required attributes are asked for only where their element occurs. Without a Model
             // element nothing is missing and the values stay as the document was created.
             EXPECT_EQ(D.GetCalculationModel(), cmNone);
             EXPECT_EQ(D.GetShearStrength(), ssmNone);
             EXPECT_EQ(D.GetSearchMethod(), smNone);
             EXPECT_FALSE(D.GetProbabilistic());
             EXPECT_EQ(D.GetGridPosition(), gpRight);
             EXPECT_EQ(D.GetZonesType(), ztNoZones);
             EXPECT_TRUE(D.GetSurfaceLine().Points.empty());
             EXPECT_TRUE(D.GetExternalPLLines().PLLines.empty());
             EXPECT_EQ(D.GetZoneAreas(), TZoneAreas{});
             EXPECT_EQ(D.GetGeometryCreationOptions(), TGeometryCreationOptions{});
             EXPECT_DOUBLE_EQ(D.GetTrafficLoad().Load, 13.0);
             // The group is there but lacks this attribute, which then reads as 0.
             EXPECT_DOUBLE_EQ(D.GetTrafficLoad().XCoordinateAtRiver, 0.0);
             EXPECT_EQ(D.GetSoilDBName(), "soils.mdb");
             EXPECT_EQ(D.GetTralkFileName(), "out.xml");
         }},
        {"groups are found at any depth below the input",
         InputDoc("<tns2:Extra><tns2:TrafficLoad XCoordinateAtRiver=\"2.5\"/></tns2:Extra>"),
         [](Doc D, Profile) { EXPECT_DOUBLE_EQ(D.GetTrafficLoad().XCoordinateAtRiver, 2.5); }},
        {"a surface point without YCoord, and items of any name in document order",
         InputDoc("<tns2:SurfaceLine><tns2:SurfacePoint XCoord=\"1.5\"/><Punt XCoord=\"2,5\" YCoord=\"3\"/>"
                  "<tns2:Other YCoord=\"-1.25\"/></tns2:SurfaceLine>"),
         [](Doc D, Profile) {
             const TSurfacePoints points = D.GetSurfaceLine().Points;
             ASSERT_EQ(points.size(), 3u);
             EXPECT_DOUBLE_EQ(points[0].X, 1.5);
             EXPECT_DOUBLE_EQ(points[0].Y, 0.0);
             // The text is "2,5": a comma is taken as the decimal sign, as it is for the phreatic
             // level "-0,5" further down.
             EXPECT_DOUBLE_EQ(points[1].X, 2.5);
             EXPECT_DOUBLE_EQ(points[1].Y, 3.0);
             EXPECT_DOUBLE_EQ(points[2].X, 0.0);
             EXPECT_DOUBLE_EQ(points[2].Y, -1.25);
         }},
        {"an empty PLLines is a PL-line without points",
         InputDoc("<tns2:ExternalPLLines><tns2:PLLines/>"
                  "<Line IsPhreatic=\"T\" BoundaryLayer=\"2\"><P XCoord=\"1\" YCoord=\"2\"/><Q "
                  "XCoord=\"3\"/></Line>"
                  "</tns2:ExternalPLLines>"),
         [](Doc D, Profile) {
             const TExternalPLLines lines = D.GetExternalPLLines();
             ASSERT_EQ(lines.PLLines.size(), 2u);
             EXPECT_EQ(lines.PLLines[0], TExternalPLLine{});
             EXPECT_TRUE(lines.PLLines[1].IsPhreatic);
             EXPECT_EQ(lines.PLLines[1].BoundaryLayer, 2);
             ASSERT_EQ(lines.PLLines[1].Points.size(), 2u);
             EXPECT_DOUBLE_EQ(lines.PLLines[1].Points[1].X, 3.0);
             EXPECT_DOUBLE_EQ(lines.PLLines[1].Points[1].Y, 0.0);
         }},
        {"numbers that do not read or do not fit take the default",
         InputDoc(
             "<tns2:ExternalPLLines><tns2:PLLines IsPhreatic=\"maybe\" BoundaryLayer=\"4294967296\">"
             "<tns2:PLPoint XCoord=\"1e400\" YCoord=\"nan\"/><tns2:PLPoint XCoord=\"0x10\" YCoord=\"inf\"/>"
             "</tns2:PLLines><tns2:PLLines BoundaryLayer=\"-2147483648\"/></tns2:ExternalPLLines>"
             "<tns2:SheetPiling XCoordinate=\"1.5e3\" Length=\"12 m\"/>"),
         [](Doc D, Profile) {
             const TExternalPLLines lines = D.GetExternalPLLines();
             ASSERT_EQ(lines.PLLines.size(), 2u);
             // "maybe" is no known word for true or false and gives the default, false.
             EXPECT_FALSE(lines.PLLines[0].IsPhreatic);
             // 4294967296 is 2 to the power 32, too large for a 32-bit integer.
             EXPECT_EQ(lines.PLLines[0].BoundaryLayer, 0);
             ASSERT_EQ(lines.PLLines[0].Points.size(), 2u);
             // None of the four texts is taken as a number: 1e400 is beyond the range of a double,
             // "nan" and "inf" are not finite, and "0x10" is not read as hexadecimal 16.
             for (const TSurfacePoint& p : lines.PLLines[0].Points) {
                 EXPECT_DOUBLE_EQ(p.X, 0.0);
                 EXPECT_DOUBLE_EQ(p.Y, 0.0);
             }
             // The lowest 32-bit value still fits and must be read as it is. It is written as a
             // difference because the literal 2147483648 does not fit a 32-bit int.
             EXPECT_EQ(lines.PLLines[1].BoundaryLayer, -2147483647 - 1);
             EXPECT_DOUBLE_EQ(D.GetSheetPiling().XCoordinate, 1500.0);
             // Text behind the number rejects the whole value, so "12 m" gives 0 and not 12. An
             // exponent is part of the number: "1.5e3" is 1500.
             EXPECT_DOUBLE_EQ(D.GetSheetPiling().Length, 0.0);
         }},
        {"names and attributes match without regard to case",
         RootStart + "<TNS:lerktralkinput soildbname=\"a.mdb\" TRALKFILENAME=\"b.xml\">"
                     "<tns2:trafficload LOAD=\"7.5\"/></TNS:lerktralkinput></tns:LerkTralkDoc>",
         [](Doc D, Profile) {
             // The prefix is matched without regard to case as well: the element is named "TNS:"
             // here.
             EXPECT_EQ(D.GetSoilDBName(), "a.mdb");
             EXPECT_DOUBLE_EQ(D.GetTrafficLoad().Load, 7.5);
         }},
        {"a document bound to another web domain is read whole",
         "<tns:LerkTralkDoc xmlns:a=\"https://example.org/2008/LerkTralkInputDefinition\""
         " xmlns:b=\"https://example.org/2008/ProfileDefinition\">"
         "<tns:LerkTralkInput SoilDBName=\"a.mdb\" TralkFileName=\"b.xml\"><a:TrafficLoad Load=\"4\"/>"
         "</tns:LerkTralkInput><tns:Profile Name=\"P\"><b:Layers><b:Layer ID=\"X\" SoilID=\"Sand\"/>"
         "</b:Layers></tns:Profile></tns:LerkTralkDoc>",
         [](Doc D, Profile P) {
             // The text never binds tns, and it gives the input and profile groups the prefixes a
             // and b, so the elements must be found without these exact prefixes or addresses.
             EXPECT_DOUBLE_EQ(D.GetTrafficLoad().Load, 4.0);
             ASSERT_EQ(P.GetLayerCount(), 1);
             EXPECT_EQ(P.GetMaterialName(0), "Sand");
         }},
        {"special-layer ids match without regard to case; unknown ids give -1",
         ProfileDoc(" BottomLevel=\"-20\" BottomSandLayerId=\"l2\" InfiltrationLayerId=\"L9\"", ThreeLayers),
         [](Doc, Profile P) {
             ASSERT_EQ(P.GetLayerCount(), 3);
             // "l2" finds "L2", the second layer. The other two indices are -1 for different
             // reasons: "L9" names no layer, and the in-between id is not given at all.
             EXPECT_EQ(P.GetBottomSandLayerIndex(), 1);
             EXPECT_EQ(P.GetInfiltrationLayerIndex(), -1);
             EXPECT_EQ(P.GetInBetweenSandLayerIndex(), -1);
             EXPECT_EQ(P.Name(), "P");
             EXPECT_DOUBLE_EQ(P.BottomLevel, -20.0);
         }},
        {"a layer without OCRValue, and a layers element without prefix",
         ProfileDoc("", "<Layers><Item ID=\"A\" SoilID=\"Veen\" TopLevel=\"-1.5\" PlAtTop=\"2\"/></Layers>"),
         [](Doc, Profile P) {
             ASSERT_EQ(P.GetLayerCount(), 1);
             EXPECT_EQ(P.GetLayerId(0), "A");
             // The default of this value is 1, while the PL-line numbers default to 0.
             EXPECT_DOUBLE_EQ(P.GetOCRValue(0), 1.0);
             EXPECT_EQ(P.GetPLAtTop(0), 2);
             EXPECT_EQ(P.GetPLAtBottom(0), 0);
             // The bottom level read (0 by default) moves down to the lowest top.
             EXPECT_DOUBLE_EQ(P.BottomLevel, -1.5);
         }},
        {"a profile without layers element keeps its layers",
         ProfileDoc(" HasPhreaticLevel=\"1\" PhreaticLevel=\"-0,5\" BottomSandLayerId=\"l0\"", ""),
         [](Doc, Profile P) {
             // The profile keeps the one layer it was created with, whose id is "L0". The id "l0"
             // is looked up among the layers that stayed and so gives index 0.
             ASSERT_EQ(P.GetLayerCount(), 1);
             EXPECT_EQ(P.GetLayerId(0), "L0");
             EXPECT_EQ(P.GetBottomSandLayerIndex(), 0);
             EXPECT_TRUE(P.HasPhreaticLevel);
             EXPECT_DOUBLE_EQ(P.PhreaticLevel, -0.5);
             EXPECT_DOUBLE_EQ(P.BottomLevel, 0.0);
         }},
        {"a document without Profile leaves the profile as it was created",
         InputDoc(defaultModel, "", "<tns:Profile/>"),
         [](Doc D, Profile P) {
             // The text does hold a Profile element, but one without attributes or children is
             // passed over. With a BottomLevel and no Name it would make the document unreadable,
             // as the next test shows.
             EXPECT_EQ(D.GetCalculationModel(), cmBishop);
             const TDGeometry1DBase created;
             EXPECT_EQ(P.Name(), created.Name());
             ASSERT_EQ(P.GetLayerCount(), 1);
             EXPECT_EQ(P.GetLayerId(0), "L0");
             EXPECT_EQ(P.GetMaterialName(0), created.GetMaterialName(0));
             EXPECT_DOUBLE_EQ(P.BottomLevel, created.BottomLevel);
             EXPECT_EQ(P.GetBottomSandLayerIndex(), created.GetBottomSandLayerIndex());
         }},
        {"a document without LerkTralkInput leaves every input value initial",
         "<Anything><tns:LerkTralkInput/></Anything>",
         [](Doc D, Profile) {
             // The input element here has no attributes and stands under another root. It does not
             // raise the error for a missing SoilDBName.
             EXPECT_TRUE(D.GetSoilDBName().empty());
             EXPECT_TRUE(D.GetTralkFileName().empty());
             EXPECT_EQ(D.GetCalculationModel(), cmNone);
             EXPECT_EQ(D.GetGridPosition(), gpRight);
         }},
        {"a Geometry2DSectionInput element is not read",
         InputDoc("", "", "<tns:Geometry2DSectionInput XCoordinateSection=\"x\"/>"),
         [](Doc D, Profile) {
             // This part is not in the default selection, so the "x" that stands where a number
             // belongs does no harm.
             EXPECT_TRUE(D.Geometry2DSectionSerializer().SoilGeometry2DFilename.empty());
             EXPECT_FALSE(D.Geometry2DSectionSerializer().Present);
         }},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDGeometry1DBase profile;
        TDLerkTralkSerializeXMLDoc document;
        document.SetProfile(profile);
        // A case that raises ends the whole test here, because its check would look at a document
        // that was read only in part.
        ASSERT_NO_THROW(document.ReadFromString(c.Text));
        c.Check(document, profile);
    }
}

TEST(LerkTralkSerializeXMLDoc, UnreadableDocumentsNameTheirReason)
{
    // Opens the message of each failed read, with the reason on the next line. The table shows
    // that an empty required attribute counts as missing, that the node is named with its prefix,
    // and that "L1" and "l1" are duplicates because ids match without regard to case.
    const std::string unreadable = "The input XML string is unreadable.\r\n";
    const struct {
        std::string Text;
        std::string Reason;  // empty: any reason
    } cases[] = {
        {"", ""},
        {"not xml at all", ""},
        {"<tns:LerkTralkDoc><tns:LerkTralkInput SoilDBName=\"a\">", ""},
        {RootStart + "<tns:LerkTralkInput TralkFileName=\"out.xml\"/></tns:LerkTralkDoc>",
         "Field SoilDBName is required for node tns:LerkTralkInput."},
        {RootStart + "<tns:LerkTralkInput SoilDBName=\"a\" TralkFileName=\"\"/></tns:LerkTralkDoc>",
         "Field TralkFileName is required for node tns:LerkTralkInput."},
        {InputDoc("<tns2:Model ShearStrength=\"CPhi\" SearchMethod=\"Grid\"/>"),
         "Field CalculationModel is required for node tns2:Model."},
        {InputDoc("<tns2:Model CalculationModel=\"Bishop\" ShearStrength=\"CPhi\"/>"),
         "Field SearchMethod is required for node tns2:Model."},
        {InputDoc("<tns2:CalculationOptions MinimalCircleDepth=\"2\"/>"),
         "Field ZonesType is required for node tns2:CalculationOptions."},
        {InputDoc("", "", "<tns:Profile BottomLevel=\"-3\"/>"),
         "Field Name is required for node tns:Profile."},
        {ProfileDoc("", "<tns3:Layers><tns3:Layer ID=\"L1\" TopLevel=\"1\"/></tns3:Layers>"),
         "Field SoilID is required for node tns3:Layer."},
        {ProfileDoc("", "<tns3:Layers><tns3:Layer SoilID=\"Sand\"/></tns3:Layers>"),
         "Field ID is required for node tns3:Layer."},
        {ProfileDoc(" InBetweenSandLayerId=\"l1\"",
                    "<tns3:Layers><tns3:Layer ID=\"L1\" SoilID=\"A\"/><tns3:Layer ID=\"l1\" "
                    "SoilID=\"B\"/></tns3:Layers>"),
         "Duplicate Layer Id \"l1\""},
        {InputDoc("", "", "<tns:FileIdentification Application=\"Lerk\" Version=\"1\" Company=\"V\"/>"),
         "Field Created is required for node tns:FileIdentification."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TDGeometry1DBase profile;
        TDLerkTralkSerializeXMLDoc document;
        document.SetProfile(profile);
        const std::string message =
            MessageOf<EDSerializeXMLDocBase>([&] { document.ReadFromString(c.Text); });
        EXPECT_EQ(message.substr(0, unreadable.size()), unreadable);
        // Texts that are no well-formed XML are held to the opening line only. For the others the
        // whole message must agree.
        if (!c.Reason.empty()) {
            EXPECT_EQ(message, unreadable + c.Reason);
        }
    }
}

TEST(LerkTralkSerializeXMLDoc, RequiredTextsMustBeSetToWrite)
{
    const struct {
        const char* Name;
        std::function<void(TDLerkTralkSerializeXMLDoc&, TDGeometry1DBase&)> Prepare;
        // The text differs from the one that reading gives: it has two spaces before "for", and no
        // opening line about an unreadable string.
        std::string Message;
    } cases[] = {
        {"an identification without application",
         [](TDLerkTralkSerializeXMLDoc& D, TDGeometry1DBase&) { D.FileIdentification().Application.clear(); },
         "Field Application is required  for node tns:FileIdentification."},
        {"an input without soil database",
         [](TDLerkTralkSerializeXMLDoc& D, TDGeometry1DBase&) { D.LerkTralkSerializer().SoilDBName.clear(); },
         "Field SoilDBName is required  for node tns:LerkTralkInput."},
        {"a calculation model that is none",
         [](TDLerkTralkSerializeXMLDoc& D, TDGeometry1DBase&) {
             // A value without a text is treated like an empty required field. The zones type 9
             // below fails in the same way.
             D.LerkTralkSerializer().CalculationModel = cmNone;
         },
         "Field CalculationModel is required  for node tns2:Model."},
        {"a zones type outside the enumeration",
         [](TDLerkTralkSerializeXMLDoc& D, TDGeometry1DBase&) {
             D.LerkTralkSerializer().ZonesType = static_cast<TZonesType>(9);
         },
         "Field ZonesType is required  for node tns2:CalculationOptions."},
        {"a layer without soil name",
         [](TDLerkTralkSerializeXMLDoc&, TDGeometry1DBase& P) { P.SetMaterialName(0, ""); },
         "Field SoilID is required  for node tns3:Layer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDGeometry1DBase profile;
        TDLerkTralkSerializeXMLDoc document;
        document.FileIdentification().Application = "Lerk";
        document.FileIdentification().Version = "1";
        FillInput(document.LerkTralkSerializer());
        document.SetProfile(profile);
        // Must come after the fill functions, which would otherwise put back the value that the
        // case takes away. One missing value per case makes clear which field the message is
        // about.
        c.Prepare(document, profile);
        EXPECT_EQ(MessageOf<EDSerializerXMLBase>([&] { document.WriteToString(); }), c.Message);
    }
}

TEST(LerkTralkSerializeXMLDoc, PartSelectionOrdersTheSectionAfterTheProfile)
{
    TDLerkTralkSerializeXMLDoc document;
    EXPECT_EQ(document.GetPartSelection(), LerkTralkPartInput | LerkTralkPartProfile);
    // The identification is not counted, though it does stand in the part list: three selected
    // parts give a list of four.
    EXPECT_EQ(document.CountSelectedParts(), 2);
    // The section flag stands between the other two, yet the section comes last in the list, so
    // the order is the document's own and not that of the selection.
    document.SetPartSelection(LerkTralkPartInput | LerkTralkPartGeometry2DSection | LerkTralkPartProfile);
    const TSerializers parts = document.BuildPartList();
    ASSERT_EQ(parts.size(), 4u);
    // The list points at the serializers inside the document, so it must not be used after the
    // document is gone.
    EXPECT_EQ(parts[0], &document.FileIdentificationSerializer());
    EXPECT_EQ(parts[1], &document.LerkTralkSerializer());
    EXPECT_EQ(parts[2], &document.ProfileSerializer());
    EXPECT_EQ(parts[3], &document.Geometry2DSectionSerializer());

    document.FileIdentification().Application = "Lerk";
    document.FileIdentification().Version = "1";
    FillInput(document.LerkTralkSerializer());
    document.Geometry2DSectionSerializer().XCoordinateSection = 12.5;
    document.Geometry2DSectionSerializer().SoilGeometry2DFilename = "section.geo";
    // No profile was attached to this document, and yet the text holds a Profile element, so
    // writing works without SetProfile.
    const std::string text = document.WriteToString();
    // The fourth prefix belongs to the selected section. With the default selection the root tag
    // ends after tns3, as the writer test shows.
    EXPECT_NE(text.find("xmlns:tns4=\"http://www.vandrel.com/2008/Geometry2DSectionInputDefinition\""),
              std::string::npos);
    EXPECT_NE(text.find("</tns:Profile>\r\n  <tns:Geometry2DSectionInput XCoordinateSection=\"12.5\""
                        " SoilGeometry2DFilename=\"section.geo\"/>\r\n</tns:LerkTralkDoc>"),
              std::string::npos);

    TDLerkTralkSerializeXMLDoc reader;
    // The selection is not taken from the text. It must be set before reading, or the section is
    // passed over and its values stay initial.
    reader.SetPartSelection(document.GetPartSelection());
    reader.ReadFromString(text);
    EXPECT_DOUBLE_EQ(reader.Geometry2DSectionSerializer().XCoordinateSection, 12.5);
    EXPECT_EQ(reader.Geometry2DSectionSerializer().SoilGeometry2DFilename, "section.geo");
}

TEST(LerkTralkSerializeXML, EnumerationTextsOfValuesWithoutText)
{
    EXPECT_EQ(TDLerkTralkSerializeXML::ShearStrengthToText(ssmNone), "");
    EXPECT_EQ(TDLerkTralkSerializeXML::CalculationModelToText(cmNone), "");
    EXPECT_EQ(TDLerkTralkSerializeXML::SearchMethodToText(smNone), "");
    // Numbers cast to the type that match no value with a text give an empty text too, and writing
    // then reports a required field as missing.
    EXPECT_EQ(TDLerkTralkSerializeXML::GridPositionToText(static_cast<TGridPosition>(2)), "");
    EXPECT_EQ(TDLerkTralkSerializeXML::SoilGeometryTypeToText(static_cast<TSoilGeometryType>(200)), "");
    EXPECT_EQ(TDLerkTralkSerializeXML::ZonesTypeToText(static_cast<TZonesType>(3)), "");
    // Empty text and cmNone belong together in both directions.
    EXPECT_EQ(TDLerkTralkSerializeXML::TextToCalculationModel(""), cmNone);
    EXPECT_EQ(TDLerkTralkSerializeXML::TextToCalculationModel("HORIZONTALBALANCE"), cmHorizontalBalance);
    EXPECT_EQ(TDLerkTralkSerializeXML::TextToShearStrength("pseudovalues"), ssmPseudoValues);
}

// --- The shipped examples -------------------------------------------------------------------

TEST(LerkTralkSerializeXMLDoc, OneDimensionalExampleReadsAsIntended)
{
    TDGeometry1DBase profile;
    TDLerkTralkSerializeXMLDoc document;
    document.SetProfile(profile);
    // The checks below repeat the numbers of the example file, so a change to that file needs the
    // same change here.
    document.ReadFromString(ReadBytes(ExamplesFolder + "dike-1d.xml"));

    EXPECT_EQ(document.GetSoilDBName(), "soils.mdb");
    EXPECT_EQ(document.GetTralkFileName(), "dike-1d.slopew.xml");
    EXPECT_EQ(document.GetSurfaceLine().Points.size(), 6u);
    // PL-lines 1 and 3, which a conversion needs, and an empty PL-line 2.
    ASSERT_EQ(document.GetExternalPLLines().PLLines.size(), 3u);
    EXPECT_TRUE(document.GetExternalPLLines().PLLines[0].IsPhreatic);
    EXPECT_EQ(document.GetExternalPLLines().PLLines[0].Points.size(), 4u);
    EXPECT_TRUE(document.GetExternalPLLines().PLLines[1].Points.empty());
    EXPECT_EQ(document.GetExternalPLLines().PLLines[2].Points.size(), 2u);
    EXPECT_EQ(document.GetCalculationModel(), cmBishop);
    EXPECT_EQ(document.GetShearStrength(), ssmCPhi);
    EXPECT_EQ(document.GetSearchMethod(), smGrid);
    EXPECT_EQ(document.GetGridPosition(), gpRight);
    EXPECT_DOUBLE_EQ(document.GetZoneAreas().XCoordinateDikeTopAtRiver, 20.0);
    EXPECT_DOUBLE_EQ(document.GetZoneAreas().XCoordinateDikeTopAtPolder, 24.0);
    EXPECT_DOUBLE_EQ(document.GetTrafficLoad().XCoordinateAtRiver, 20.5);
    EXPECT_DOUBLE_EQ(document.GetTrafficLoad().XCoordinateAtPolder, 23.5);
    EXPECT_DOUBLE_EQ(document.GetTrafficLoad().Load, 13.0);
    EXPECT_EQ(document.GetGeometryCreationOptions().SoilGeometryType, SoilGeometry1D);

    EXPECT_EQ(profile.Name(), "Example profile");
    ASSERT_EQ(profile.GetLayerCount(), 3);
    EXPECT_EQ(profile.GetMaterialName(0), "Dike clay");
    EXPECT_EQ(profile.GetMaterialName(2), "Sand");
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(0), 6.0);
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(1), -1.0);
    // The example is not the profile that FillDike1D sets up: there the sand starts at -4 and ends
    // at -12, here it runs from -6 to -20.
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(2), -6.0);
    EXPECT_DOUBLE_EQ(profile.GetBottomLevel(), -20.0);
    EXPECT_EQ(profile.GetBottomSandLayerIndex(), 2);
    EXPECT_EQ(profile.GetInfiltrationLayerIndex(), -1);
    EXPECT_EQ(profile.GetInBetweenSandLayerIndex(), -1);
}

TEST(LerkTralkSerializeXMLDoc, TwoDimensionalExampleNamesItsGeometryFile)
{
    TDGeometry1DBase profile;
    TDLerkTralkSerializeXMLDoc document;
    document.SetProfile(profile);
    document.ReadFromString(ReadBytes(ExamplesFolder + "dike-2d.xml"));

    EXPECT_EQ(document.GetTralkFileName(), "dike-2d.slopew.xml");
    const TGeometryCreationOptions options = document.GetGeometryCreationOptions();
    EXPECT_EQ(options.SoilGeometryType, SoilGeometry2D);
    EXPECT_EQ(options.SoilGeometry2DFilename, "dike-2d.geo");
    EXPECT_EQ(options.MaterialForDike, "Dike clay");
    // A document that takes its soil layers from a geometry file still brings its own surface line
    // and PL-lines.
    EXPECT_FALSE(document.GetSurfaceLine().Points.empty());
    EXPECT_EQ(document.GetExternalPLLines().PLLines.size(), 3u);
    // No profile part: the profile stays as it was created.
    EXPECT_EQ(profile.Name(), TDGeometry1DBase().Name());
}

// --- The container's reading step -------------------------------------------------------------

TEST(ZarnCalculationContainer, AnInputThatCannotBeReadHasOneMessage)
{
    const struct {
        const char* Name;
        std::string Input;
        // A std::string cannot stand for a null pointer, so this flag selects it. Input is then
        // not used.
        bool Null;
        // The same for all cases: the container does not pass on the reason, not even for a
        // missing SoilDBName, which the document itself does name.
        std::string Message;
    } cases[] = {
        {"null", "", true, "Could not deserialize XML Input file"},
        {"empty", "", false, "Could not deserialize XML Input file"},
        {"no XML", "{\"LerkTralkDoc\": 1}", false, "Could not deserialize XML Input file"},
        {"without SoilDBName", RootStart + "<tns:LerkTralkInput TralkFileName=\"a\"/></tns:LerkTralkDoc>",
         false, "Could not deserialize XML Input file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDZarnCalculationContainer container;
        const auto execute = [&] { container.Execute(c.Null ? nullptr : c.Input.c_str()); };
        EXPECT_EQ(MessageOf<EDZarnCalculationContainerError>(execute), c.Message);
    }
}

TEST(ZarnCalculationContainer, EmptiesTheFileVersionList)
{
    // Puts one entry in the list, so that finding it empty below proves something.
    FileVersionData.Create().SetValue("Soil", 1001);
    TDZarnCalculationContainer container;
    // Execute was not called, so it is the constructor that empties the list.
    EXPECT_TRUE(FileVersionData->Values().empty());
    // The container above is still alive at this point and ends after the list is gone, so its
    // destructor must not need the list either.
    FileVersionData.Free();
    // Without a list there is nothing to empty, and the constructor must accept that.
    EXPECT_NO_THROW(TDZarnCalculationContainer());
}

}  // namespace
