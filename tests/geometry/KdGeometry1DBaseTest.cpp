/*
 * Tests a one-dimensional soil profile: its layers with their levels and values, the ids and soil
 * types of those layers, and the text body it is written to and read from. Written and ReadBody
 * take a profile to text and back through a TextFile in memory, so that one string comparison
 * covers the values of the body. FillTwoLayers and Version5Body belong together: the body is the
 * exact text of the filled profile, so a value changed in one must be changed in the other. The
 * test of refused calls uses the same text as a snapshot to see that nothing moved.
 */
#include "KdGeometry1DBase.h"
#include "TestSupport.h"

#include "KdGeometryError.h"
#include "KdStrings.h"
#include "RunTime.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The name, the layer ids and the special layer indexes are no part of this text, so two profiles
// that differ only there give equal strings; tests that care about them ask for them separately.
std::string Written(const TDGeometry1DBase& Profile)
{
    TextFile F;
    F.RewriteText("profile");
    Profile.WriteGeometry1DData(F);
    return F.Text();
}

void ReadBody(TDGeometry1DBase& Profile, std::string Text)
{
    TextFile F;
    // The name given here is the one that a refusal quotes: a negative layer count raises with
    // "profile.geo" in its message.
    F.ResetText(std::move(Text), "profile.geo");
    Profile.ReadGeometry1DData(F);
}

// Two layers with every value set and a phreatic level: written as version 5.
void FillTwoLayers(TDGeometry1DBase& P)
{
    P.SetLayerCount(2);
    P.SetTopLevel(0, 1.5);
    P.SetMaterialName(0, "Zand");
    P.SetPLAtTop(0, 1);
    P.SetPLAtBottom(0, 2);
    P.SetExcessPorePressureAtTop(0, 0.5);
    P.SetExcessPorePressureAtBottom(0, 1.25);
    P.SetOCRValue(0, 1.0);
    P.SetTopLevel(1, -2.25);
    P.SetMaterialName(1, "  Klei, zandig ");
    P.SetPLAtTop(1, 3);
    P.SetPLAtBottom(1, 99);
    P.SetExcessPorePressureAtTop(1, 0.0);
    P.SetExcessPorePressureAtBottom(1, -3.5);
    P.SetOCRValue(1, 2.5);
    P.HasPhreaticLevel = true;
    P.PhreaticLevel = -0.5;
    // Both tops lie above -10, so this level holds whichever is set first; a top set below the
    // bottom would pull the bottom down with it.
    P.SetBottomLevel(-10.0);
    P.XCoordinate = 12.345;
    P.YCoordinate = -6.5;
}

// The layer count, then a top level and a name for each layer, then the version number, the
// phreatic level, the bottom and the position, and last five values for each layer: two PL-line
// numbers, two excess pore pressures and the OCR value. The version stands behind the first layer
// part, so a reader meets levels and names before it knows the version. Levels and co-ordinates
// take 13 characters with three decimals; pressures and OCR values carry 14 decimals and a
// four-digit exponent.
const std::string Version5Body =
    "2\r\n"
    "        1.500\r\n"
    "Zand\r\n"
    "       -2.250\r\n"
    "  Klei, zandig \r\n"
    "5\r\n"
    "       -0.500\r\n"
    "      -10.000\r\n"
    "       12.345\r\n"
    "       -6.500\r\n"
    "1\r\n"
    "2\r\n"
    " 5.00000000000000E-0001\r\n"
    " 1.25000000000000E+0000\r\n"
    " 1.00000000000000E+0000\r\n"
    "3\r\n"
    "99\r\n"
    " 0.00000000000000E+0000\r\n"
    "-3.50000000000000E+0000\r\n"
    " 2.50000000000000E+0000\r\n";

TEST(Geometry1DBase, NewAndResetProfileIsTheDefaultProfile)
{
    // The default material name follows the language at the moment a profile is made or reset, so
    // the guard has to stand before the profile.
    const TLanguageGuard dutch(LanguageDutch);
    TDGeometry1DBase p;
    const auto expectDefault = [](const TDGeometry1DBase& P, const std::string& Material) {
        ASSERT_EQ(P.GetLayerCount(), 1);
        EXPECT_EQ(P.GetBoundaryCount(), 2);
        EXPECT_EQ(P.GetLayerId(0), "L0");
        EXPECT_EQ(P.GetTopLevel(0), 0.0);
        EXPECT_EQ(P.GetMaterialName(0), Material);
        EXPECT_EQ(P.GetPLAtTop(0), 0);
        EXPECT_EQ(P.GetPLAtBottom(0), 0);
        EXPECT_EQ(P.GetExcessPorePressureAtTop(0), 0.0);
        EXPECT_EQ(P.GetExcessPorePressureAtBottom(0), 0.0);
        EXPECT_EQ(P.GetOCRValue(0), 1.0);
        EXPECT_EQ(P.GetBottomLevel(), -10.0);
        EXPECT_EQ(P.Name(), "New Profile");
    };
    expectDefault(p, "Onbepaald");
    EXPECT_FALSE(p.OpenBottom);
    EXPECT_FALSE(p.HasPhreaticLevel);
    EXPECT_EQ(p.GetInBetweenSandLayerIndex(), 0);
    EXPECT_EQ(p.GetInfiltrationLayerIndex(), 0);
    EXPECT_EQ(p.GetBottomSandLayerIndex(), 0);

    // Reset leaves the bottom flag, the phreatic level, the position and the special layers.
    FillTwoLayers(p);
    p.SetName("Dike");
    p.SetLayerId(1, "L7");
    p.OpenBottom = true;
    p.SetInBetweenSandLayerIndex(1);
    p.SetInfiltrationLayerIndex(-1);
    p.SetBottomSandLayerIndex(1);
    const TLanguageGuard french(LanguageFrench);
    p.Reset();
    // An open bottom makes GetBottomLevel answer -1.7e308, and Reset leaves the flag set, so it is
    // cleared here before the bottom is compared with -10.
    p.OpenBottom = false;
    expectDefault(p, "Indéterminé");
    EXPECT_TRUE(p.HasPhreaticLevel);
    EXPECT_EQ(p.PhreaticLevel, -0.5);
    EXPECT_EQ(p.XCoordinate, 12.345);
    EXPECT_EQ(p.YCoordinate, -6.5);
    EXPECT_EQ(p.GetInBetweenSandLayerIndex(), 1);
    EXPECT_EQ(p.GetInfiltrationLayerIndex(), -1);
    EXPECT_EQ(p.GetBottomSandLayerIndex(), 1);
}

TEST(Geometry1DBase, TopLevelsMoveTheBottomOnlyThroughSetTopLevel)
{
    TDGeometry1DBase p;
    // Boundary 0 is the top of layer 0, stored directly: -12 ends up below the bottom at -10 and
    // the bottom stays. SetTopLevel with the same -12 takes the bottom down to -12.
    p.SetBoundaryLevel(0, -12.0);
    EXPECT_EQ(p.GetTopLevel(0), -12.0);
    EXPECT_EQ(p.GetBottomLevel(), -10.0);

    TDGeometry1DBase q;
    q.SetTopLevel(0, -12.0);
    EXPECT_EQ(q.GetBottomLevel(), -12.0);
    q.SetTopLevel(0, 3.0);  // above the bottom: the bottom stays
    EXPECT_EQ(q.GetBottomLevel(), -12.0);

    // Layer bottoms: the next layer's top, set directly; the last one is the profile's bottom.
    q.SetLayerCount(2);
    q.SetTopLevel(1, -1.0);
    EXPECT_EQ(q.GetLayerBottomLevel(0), -1.0);
    // The bottom of layer 0 is the top of layer 1, so -20 goes there without the step that lowers
    // the profile's bottom, which stays at -12.
    q.SetLayerBottomLevel(0, -20.0);
    EXPECT_EQ(q.GetTopLevel(1), -20.0);
    EXPECT_EQ(q.GetBottomLevel(), -12.0);
    q.SetLayerBottomLevel(1, -30.0);
    EXPECT_EQ(q.GetBottomLevel(), -30.0);
    EXPECT_EQ(q.GetLayerBottomLevel(1), -30.0);
    q.SetBoundaryLevel(q.GetLayerCount(), -40.0);
    EXPECT_EQ(q.GetBoundaryLevel(2), -40.0);
    EXPECT_EQ(q.GetHighestLevel(), 3.0);
    EXPECT_EQ(q.GetLowestLevel(), -40.0);
}

TEST(Geometry1DBase, OpenBottomHasNoBottomLevel)
{
    TDGeometry1DBase p;
    p.SetLayerCount(2);
    p.SetTopLevel(1, -3.0);
    p.OpenBottom = true;
    EXPECT_EQ(p.GetBottomLevel(), -1.7e308);
    EXPECT_EQ(p.GetBoundaryLevel(2), -1.7e308);
    EXPECT_EQ(p.GetLayerBottomLevel(1), -1.7e308);
    // An open bottom takes no part in the lowest level, so the tops 0 and -3 decide.
    EXPECT_EQ(p.GetLowestLevel(), -3.0);
    EXPECT_EQ(p.GetHighestLevel(), 0.0);
    EXPECT_EQ(p.BottomLevel, -10.0);
    p.SetLayerCount(0);
    // With neither layers nor a bottom there is no level to compare, and each search answers the
    // extreme opposite to the one it looks for.
    EXPECT_EQ(p.GetLowestLevel(), 1.7e308);
    EXPECT_EQ(p.GetHighestLevel(), -1.7e308);
}

TEST(Geometry1DBase, NewLayerRecordsStartEmptyAndResetLayerValuesGivesOcrOne)
{
    TDGeometry1DBase p;
    p.SetLayerCount(3);
    EXPECT_EQ(p.GetLayerId(0), "L0");
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TDGeometry1DLayer& layer = p.GetLayer(i);
        EXPECT_EQ(layer.Id, "");
        EXPECT_EQ(layer.MaterialName, "");
        EXPECT_EQ(layer.TopLevel, 0.0);
        EXPECT_EQ(layer.PLAtTop, 0);
        EXPECT_EQ(layer.PLAtBottom, 0);
        EXPECT_EQ(layer.ExcessPorePressureAtTop, 0.0);
        EXPECT_EQ(layer.ExcessPorePressureAtBottom, 0.0);
        // A new record has OCR value 0.0, not the 1.0 of the profile's first layer; code that adds
        // layers must call ResetLayerValues or set the value to get 1.0.
        EXPECT_EQ(layer.OCRValue, 0.0);
    }
    p.SetPLAtTop(2, 5);
    p.SetOCRValue(2, 3.0);
    p.ResetLayerValues(2);
    EXPECT_EQ(p.GetPLAtTop(2), 0);
    EXPECT_EQ(p.GetOCRValue(2), 1.0);

    p.SetPLAtTop(0, 4);
    p.SetExcessPorePressureAtBottom(0, 2.5);
    // Set to 8.0 so that a copied top would show: CopyLayerValues takes the PL-line numbers,
    // pressures and OCR value, and leaves the top and the id of the target layer.
    p.SetTopLevel(0, 8.0);
    p.CopyLayerValues(0, 1);
    EXPECT_EQ(p.GetPLAtTop(1), 4);
    EXPECT_EQ(p.GetExcessPorePressureAtBottom(1), 2.5);
    EXPECT_EQ(p.GetOCRValue(1), 1.0);
    EXPECT_EQ(p.GetTopLevel(1), 0.0);
    EXPECT_EQ(p.GetLayerId(1), "");
}

TEST(Geometry1DBase, SoilTypeCodeAndColourOfMaterialNames)
{
    struct TCase {
        const char* Name;
        std::int32_t Type;
        int Code;
        TColor Color;
    };
    // The keyword that begins first in the name decides, Dutch or English, in capitals or not, and
    // also inside a word: "Grindzand" has "grind" at 1 and "zand" at 6 and so is gravel. A name
    // without a keyword, the empty one included, gets SoilTypeNone.
    const TCase cases[] = {
        {"Zandige klei", SoilTypeSand, 5, 851951},  // "zand" at 1 before "klei" at 9
        {"Klei, zandig", SoilTypeClay, 1, 11141025}, {"Grindzand", SoilTypeGravel, 6, 5244889},
        {"Silty SAND", SoilTypeSand, 5, 851951},     {"Veen", SoilTypePeat, 3, 7077877},
        {"LEEM", SoilTypeLoam, 2, 13407356},         {"sandy loam", SoilTypeSand, 5, 851951},
        {"Rock", SoilTypeNone, 4, 16777215},         {"", SoilTypeNone, 4, 16777215},
    };
    TDGeometry1DBase p;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(p.SoilTypeFromMaterialName(c.Name), c.Type);
        EXPECT_EQ(p.SoilCodeFromMaterialName(c.Name), c.Code);
        EXPECT_EQ(p.GetSoilColor(c.Name), c.Color);
        p.SetMaterialName(0, c.Name);
        EXPECT_EQ(p.GetLayerSoilType(0), c.Type);
        EXPECT_EQ(p.GetLayerSoilCode(0), c.Code);
    }
}

TEST(Geometry1DBase, LayerIdsIgnoreCaseAndRefuseDuplicates)
{
    TDGeometry1DBase p;
    p.SetLayerCount(3);
    p.AssignDefaultLayerIds();
    EXPECT_EQ(p.GetLayerId(0), "L0");
    EXPECT_EQ(p.GetLayerId(1), "L1");
    EXPECT_EQ(p.GetLayerId(2), "L2");
    EXPECT_EQ(p.GetLayerId(-1), "");
    EXPECT_EQ(p.GetLayerId(3), "");
    EXPECT_EQ(p.IndexOfLayerId("l1"), 1);
    EXPECT_EQ(p.IndexOfLayerId("L9"), -1);

    // SetLayerId stores the duplicate; it is the search for it that raises, and both ids stay as
    // they are.
    p.SetLayerId(2, "l1");
    EXPECT_EQ(MessageOf<EGeometryError>([&] { (void)p.IndexOfLayerId("l1"); }), "Duplicate Layer Id \"l1\"");
    EXPECT_EQ(p.GetLayerId(1), "L1");
    EXPECT_EQ(p.GetLayerId(2), "l1");
    EXPECT_EQ(p.IndexOfLayerId("L0"), 0);  // only the searched id must be unique
}

TEST(Geometry1DBase, BadLayerIndexRaisesAndChangesNothing)
{
    TDGeometry1DBase p;
    p.SetLayerCount(2);
    const std::string before = Written(p);
    using TOperation = std::function<void(TDGeometry1DBase&)>;
    // With two layers the valid indexes are 0 and 1 for layers and 0 to 2 for boundaries. Some
    // values would leave a trace if the index were checked too late: a top of -50 would pull the
    // bottom down, and the bottom of layer -1 would be the top of layer 0, a record that exists.
    const std::vector<std::pair<const char*, TOperation>> operations = {
        {"GetTopLevel", [](TDGeometry1DBase& P) { (void)P.GetTopLevel(2); }},
        {"SetTopLevel", [](TDGeometry1DBase& P) { P.SetTopLevel(-1, -50.0); }},
        {"SetLayerBottomLevel", [](TDGeometry1DBase& P) { P.SetLayerBottomLevel(-1, 7.0); }},
        {"GetLayerBottomLevel", [](TDGeometry1DBase& P) { (void)P.GetLayerBottomLevel(2); }},
        {"SetMaterialName", [](TDGeometry1DBase& P) { P.SetMaterialName(2, "x"); }},
        {"SetPLAtBottom", [](TDGeometry1DBase& P) { P.SetPLAtBottom(5, 1); }},
        {"SetOCRValue", [](TDGeometry1DBase& P) { P.SetOCRValue(-1, 1.0); }},
        {"SetLayerId", [](TDGeometry1DBase& P) { P.SetLayerId(2, "x"); }},
        {"SetBoundaryLevel", [](TDGeometry1DBase& P) { P.SetBoundaryLevel(3, 1.0); }},
        {"GetBoundaryLevel", [](TDGeometry1DBase& P) { (void)P.GetBoundaryLevel(-1); }},
        {"CopyLayerValues", [](TDGeometry1DBase& P) { P.CopyLayerValues(0, 2); }},
        {"ResetLayerValues", [](TDGeometry1DBase& P) { P.ResetLayerValues(2); }},
        {"GetLayerSoilType", [](TDGeometry1DBase& P) { (void)P.GetLayerSoilType(2); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_THROW(operation(p), EListError);
        EXPECT_EQ(Written(p), before);
    }
    EXPECT_THROW(p.SetLayerCount(-1), EListError);
    EXPECT_THROW(p.SetBoundaryCount(0), EListError);
    EXPECT_EQ(p.GetLayerCount(), 2);
}

TEST(Geometry1DBase, CurrentBodyIsWrittenExactlyAndReadsBackByteForByte)
{
    TDGeometry1DBase p;
    FillTwoLayers(p);
    EXPECT_EQ(Written(p), Version5Body);

    TDGeometry1DBase q;
    ReadBody(q, Version5Body);
    EXPECT_EQ(Written(q), Version5Body);
    EXPECT_EQ(q.GetMaterialName(1), "  Klei, zandig ");  // the line as it stands
    EXPECT_EQ(q.GetPLAtBottom(1), 99);
    EXPECT_EQ(q.GetOCRValue(1), 2.5);
    EXPECT_TRUE(q.HasPhreaticLevel);
    // Ids are not part of the body: the read layers keep their records' ids.
    EXPECT_EQ(q.GetLayerId(0), "L0");
    EXPECT_EQ(q.GetLayerId(1), "");

    // Without a phreatic level the body is version 4; levels keep three decimals.
    p.HasPhreaticLevel = false;
    p.SetTopLevel(0, 1.23456);
    std::string version4 = Version5Body;
    // No line ahead of the version line ends in 5, so the first 5 before a line end is the
    // version. The phreatic level stays in the body; only the version number tells that it does
    // not hold.
    version4.replace(version4.find("5\r\n"), 3, "4\r\n");
    version4.replace(version4.find("1.500"), 5, "1.235");
    EXPECT_EQ(Written(p), version4);
    TDGeometry1DBase r;
    ReadBody(r, version4);
    EXPECT_FALSE(r.HasPhreaticLevel);
    EXPECT_EQ(r.GetTopLevel(0), 1.235);
    EXPECT_EQ(Written(r), version4);
}

TEST(Geometry1DBase, OlderBodiesReadWhatTheirVersionCarries)
{
    // Version 1 stops after the position, versions 2 and 3 add the PL-line numbers, and versions 4
    // and 5 the pressures and the OCR value as well. The odd versions have a phreatic level, the
    // even ones do not. Values that a body lacks keep what the profile held.
    struct TCase {
        const char* Name;
        std::string Body;
        bool HasPhreaticLevel;
        std::int32_t PLAtTop;
        std::int32_t PLAtBottom;
        double OCRValue;
    };
    // The profile read into has PL-line numbers 7 and 8 and OCRValue 3.0 in its one layer.
    const std::string head = "1\r\n   -1.000  top of the layer\r\nVeen \r\n";
    const std::string tail = "   -2.000\r\n  -15.000\r\n    4.000\r\n    5.000\r\n";
    const TCase cases[] = {
        {"version 1", head + "1\r\n" + tail, true, 7, 8, 3.0},
        {"version 2", head + "2\r\n" + tail + "1\r\n2\r\n", false, 1, 2, 3.0},
        {"version 3", head + "3\r\n" + tail + "1\r\n2\r\n", true, 1, 2, 3.0},
        {"version 4", head + "4\r\n" + tail + "1\r\n2\r\n0\r\n0\r\n1.5\r\n", false, 1, 2, 1.5},
        {"LF line ends",
         "1\n   -1.000\nVeen \n5\n   -2.000\n  -15.000\n    4.000\n    5.000\n1\n2\n0\n0\n1.5\n", true, 1, 2,
         1.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDGeometry1DBase p;
        // Starts as the opposite of the expected flag, so the version number must have set it.
        p.HasPhreaticLevel = !c.HasPhreaticLevel;
        p.SetPLAtTop(0, 7);
        p.SetPLAtBottom(0, 8);
        p.SetOCRValue(0, 3.0);
        ReadBody(p, c.Body);
        ASSERT_EQ(p.GetLayerCount(), 1);
        // Text behind the number on the level line is skipped, while a material name keeps its
        // trailing blank.
        EXPECT_EQ(p.GetTopLevel(0), -1.0);
        EXPECT_EQ(p.GetMaterialName(0), "Veen ");
        EXPECT_EQ(p.HasPhreaticLevel, c.HasPhreaticLevel);
        EXPECT_EQ(p.PhreaticLevel, -2.0);
        EXPECT_EQ(p.BottomLevel, -15.0);
        EXPECT_EQ(p.XCoordinate, 4.0);
        EXPECT_EQ(p.YCoordinate, 5.0);
        EXPECT_EQ(p.GetPLAtTop(0), c.PLAtTop);
        EXPECT_EQ(p.GetPLAtBottom(0), c.PLAtBottom);
        EXPECT_EQ(p.GetOCRValue(0), c.OCRValue);
    }
}

TEST(Geometry1DBase, ReadingStoresLevelsWithoutMovingTheBottomAndKeepsOrDropsRecords)
{
    // A top below the bottom that the body gives is stored as it is.
    TDGeometry1DBase p;
    ReadBody(p, "1\r\n  -30.000\r\nZand\r\n4\r\n0\r\n  -20.000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n");
    EXPECT_EQ(p.GetTopLevel(0), -30.0);
    EXPECT_EQ(p.BottomLevel, -20.0);

    // Fewer layers than the profile has: the rest go; the kept record keeps its id.
    TDGeometry1DBase q;
    q.SetLayerCount(3);
    q.AssignDefaultLayerIds();
    ReadBody(q, "1\r\n0\r\nZand\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(q.GetLayerCount(), 1);
    EXPECT_EQ(q.GetLayerId(0), "L0");
}

TEST(Geometry1DBase, UnreadableBodiesRaiseAndKeepWhatWasRead)
{
    {
        SCOPED_TRACE("no number where the position belongs");
        TDGeometry1DBase p;
        // Reading writes straight into the profile, value by value. The X co-ordinate fails after
        // the bottom has been stored, so a caller that needs all or nothing must read into a spare
        // profile.
        EXPECT_THROW(ReadBody(p, "1\r\n    2.000\r\nZand\r\n5\r\n   -1.000\r\n   -9.000\r\nxyz\r\n"),
                     EInOutError);
        EXPECT_EQ(p.GetTopLevel(0), 2.0);
        EXPECT_EQ(p.GetMaterialName(0), "Zand");
        EXPECT_TRUE(p.HasPhreaticLevel);
        EXPECT_EQ(p.BottomLevel, -9.0);
        EXPECT_EQ(p.XCoordinate, 0.0);
    }
    {
        SCOPED_TRACE("a negative layer count");
        TDGeometry1DBase p;
        EXPECT_EQ(MessageOf<EInOutError>([&] { ReadBody(p, "-1\r\n"); }),
                  "Invalid number of layers (-1) in file \"profile.geo\"");
        EXPECT_EQ(p.GetLayerCount(), 1);
    }
    {
        // Must fail at the end of the text, not try to make two thousand million records.
        SCOPED_TRACE("a layer count beyond the text");
        TDGeometry1DBase p;
        // The count fits in 32 bits and so passes as a number; records are added only as their
        // lines are read, and the text ends after the first layer.
        EXPECT_THROW(ReadBody(p, "2000000000\r\n    1.000\r\nZand\r\n"), EInOutError);
        EXPECT_EQ(p.GetLayerCount(), 1);
        EXPECT_EQ(p.GetTopLevel(0), 1.0);
    }
    {
        SCOPED_TRACE("an empty text");
        TDGeometry1DBase p;
        EXPECT_THROW(ReadBody(p, ""), EInOutError);
    }
}

TEST(Geometry1DBase, AssignCopiesLevelsAndValuesButNotIdsOrSpecialLayers)
{
    TDGeometry1DBase source;
    FillTwoLayers(source);
    source.SetName("Source");
    source.SetLayerId(0, "Top");
    source.SetBottomLevel(-1.0);  // above the lowest top, and copied as it is
    source.OpenBottom = true;
    source.SetInfiltrationLayerIndex(1);

    TDGeometry1DBase target;
    target.SetLayerId(0, "Mine");
    target.SetInBetweenSandLayerIndex(-1);
    target.Assign(source);
    EXPECT_EQ(target.Name(), "Source");
    ASSERT_EQ(target.GetLayerCount(), 2);
    EXPECT_EQ(target.BottomLevel, -1.0);
    EXPECT_TRUE(target.OpenBottom);
    EXPECT_EQ(target.XCoordinate, 12.345);
    EXPECT_EQ(target.YCoordinate, -6.5);
    EXPECT_EQ(target.PhreaticLevel, -0.5);
    EXPECT_TRUE(target.HasPhreaticLevel);
    EXPECT_EQ(Written(target), Written(source));
    EXPECT_EQ(target.GetLayerId(0), "Mine");
    EXPECT_EQ(target.GetLayerId(1), "");
    EXPECT_EQ(target.GetInBetweenSandLayerIndex(), -1);
    EXPECT_EQ(target.GetInfiltrationLayerIndex(), 0);

    // Anything but a profile is refused before the name is touched.
    TDObject other;
    other.SetName("Other");
    // The type is tested first, as the name would otherwise already be "Other" when the exception
    // arrives.
    EXPECT_THROW(target.Assign(other), EInvalidCast);
    EXPECT_EQ(target.Name(), "Source");
}

}  // namespace
