/*
 * Writes a filled slope model to XML and reads it back, comparing with a stored file byte for byte
 * and with the model field by field. FillGoldenModel supplies the model; most tests spoil or edit
 * either that model or its text and then check the result or the exact message. A document must be
 * given its model with SetGlobals before it writes or reads, and it works on that model itself,
 * not on a copy. Bad model contents raise EDSerializerXMLBase on writing, while unreadable input
 * or a missing model raises EDSerializeXMLDocBase.
 */
#include "KdZarnSerializeXMLDoc.h"
#include "TestSupport.h"

#include "FileSystem.h"
#include "KdZarnAnalysisSerializeXML.h"
#include "KdZarnMaterialDataSerializeXML.h"
#include "KdZarnPiezometricLineSerializeXML.h"
#include "WholeFile.h"
#include "XmlNodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

const std::string GoldenFile = std::string(VLK_TEST_DATA) + "/slopew/dike-two-materials.xml";

// Raises with the reason when the file cannot be read. Otherwise a missing expected file would
// look like a difference in contents.
std::string ReadBytes(const std::string& Path)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(Path, text, reason)) throw Exception(reason);
    return text;
}

// Adds an item with its default values and returns a reference for filling it in place. The list
// owns the item, so the reference must not be used after the list drops it.
template <class T>
T& AddItem(TDZarnObjectList<T>& List)
{
    return List.Add(std::make_unique<T>());
}

void AddDataPoint(TDZarnSlopeItemEntry& Entry, std::int32_t Number, double X, double Y)
{
    TDZarnDataPoint& point = AddItem(Entry.DataPoints);
    point.SetNumber(Number);
    point.X = X;
    point.Y = Y;
}

// The model of the expected file: one analysis, one context, four points and two regions, two
// materials (one without cohesion) and one slope item with every part.
void FillGoldenModel(TDZarnGlobals& Model)
{
    // The ampersand is in the name on purpose: XML requires it to be escaped, so the expected file
    // covers escaping as well.
    AddItem(Model.Analyses).Name = "Dijk & polder";

    TDZarnContext& context = AddItem(Model.Contexts);
    context.AnalysisID = 1;
    context.IsDefined = true;
    // IDs count from 1, and region 1 uses material 1, region 2 material 2.
    for (std::int32_t i = 1; i <= 2; ++i) {
        TDZarnRegionUsesMaterial& pair = AddItem(context.RegionUsesMaterials);
        pair.ID = i;
        pair.UsesID = i;
    }

    auto geometry = std::make_unique<TDZarnGeometryItems>();
    // The values mix whole numbers, fractions and a negative one below 1, so the expected file
    // fixes how each of these is written.
    const double points[][2] = {{0, 0}, {20.5, 0}, {20.5, 4.25}, {-0.125, 3.1}};
    for (std::int32_t i = 0; i < 4; ++i) {
        TDZarnGeometryPoint& point = AddItem(geometry->Points);
        point.ID = i + 1;
        point.X = points[i][0];
        point.Y = points[i][1];
    }
    // The numbers are the point IDs given above, not list indexes: the second region runs through
    // points 1, 3 and 4.
    const char* outlines[] = {"1,2,3", "1,3,4"};
    for (std::int32_t i = 0; i < 2; ++i) {
        TDZarnGeometryRegion& region = AddItem(geometry->Regions);
        region.ID = i + 1;
        region.SetPointIDsText(outlines[i]);
    }
    Model.SetGeometryItems(std::move(geometry));

    TDZarnMaterial& clay = AddItem(Model.Materials);
    clay.ID = 1;
    clay.Name = "Klei";
    clay.StressStrain.UnitWeight = 17.5;
    clay.StressStrain.SlopeCohesion = 5.25;
    clay.StressStrain.SlopePhi = 22.5;
    TDZarnMaterial& sand = AddItem(Model.Materials);
    sand.ID = 2;
    sand.Name = "Zand";
    sand.StressStrain.UnitWeight = 18.0;
    // Zero lies at or below the threshold for writing, so the file has no cohesion for this
    // material. It still reads back equal, because 0 is also the default.
    sand.StressStrain.SlopeCohesion = 0.0;
    sand.StressStrain.SlopePhi = 30.0;

    TDZarnSlopeItem& item = AddItem(Model.SlopeItems);
    item.AnalysisID = 1;
    TDZarnSlopeItemEntry& entry = *item.GetEntry();
    // The points are numbered from 1 in this order, and the grid, the radius and the lines below
    // refer to them by number. Moving or inserting a point changes what those references mean.
    const double dataPoints[][2] = {{2.5, 12},   {2.5, 8.75}, {7.5, 8.75}, {0, 3},      {20.5, 3},
                                    {20.5, .5},  {0, .5},     {0, 2},      {20.5, 1.5}, {0, 1},
                                    {20.5, .05}, {5, 4.1},    {9, 4.2}};
    for (std::int32_t i = 0; i < 13; ++i) AddDataPoint(entry, i + 1, dataPoints[i][0], dataPoints[i][1]);
    // Points 1, 2 and 3 are (2.5, 12), (2.5, 8.75) and (7.5, 8.75), the three corners that span
    // the grid.
    entry.SlipSurfaceGrid.PointUL = 1;
    entry.SlipSurfaceGrid.PointLL = 2;
    entry.SlipSurfaceGrid.PointLR = 3;
    entry.SlipSurfaceGrid.NumXInc = 10;
    entry.SlipSurfaceGrid.NumYInc = 7;
    entry.SlipSurfaceRadius.PointUL = 4;
    entry.SlipSurfaceRadius.PointUR = 5;
    // The lower left is 7 and the lower right 6, not the reverse: point 6 lies at x = 20.5 and
    // point 7 at x = 0.
    entry.SlipSurfaceRadius.PointLL = 7;
    entry.SlipSurfaceRadius.PointLR = 6;
    entry.SlipSurfaceRadius.NumInc = 4;
    entry.SlipSurfaceRadius.PointLeftCorner = 4;
    entry.SlipSurfaceRadius.PointRightCorner = 5;
    entry.SlipSurfaceLimit.XLeft = 0;
    entry.SlipSurfaceLimit.YLeft = 3.1;
    entry.SlipSurfaceLimit.XRight = 20.5;
    entry.SlipSurfaceLimit.YRight = 4.25;
    for (std::int32_t i = 1; i <= 2; ++i) {
        TDZarnPiezometricLine& line = AddItem(entry.PiezometricLines);
        line.ID = i;
        line.BoundBySL = true;
        // Only the first line has the flag, so the expected file contains one line with the
        // element and one without it.
        line.CapSuction = i == 1;
        line.DataPoints.Set(0, 6 + 2 * i);
        line.DataPoints.Set(1, 7 + 2 * i);
        TDZarnRegionUsesMaterial& uses = AddItem(entry.MaterialUsesPiezs);
        uses.ID = i;
        uses.UsesID = i;
    }
    TDZarnPressureLine& pressure = AddItem(entry.PressureLines);
    pressure.ID = 1;
    // This has 15 significant digits, more than the file keeps. It comes back as 12.3456789012,
    // about 3.5e-11 off, which is why the comparison of pressures allows 1e-9.
    pressure.Pressure = 12.3456789012345;
    pressure.DataPoints.Set(0, 12);
    pressure.DataPoints.Set(1, 13);
}

// Uses a new document for each call, so no state of an earlier write can influence the text. The
// model is not const because SetGlobals takes it as one that may be changed.
std::string Write(TDZarnGlobals& Model)
{
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(Model);
    return document.WriteToString();
}

void Read(TDZarnGlobals& Model, const std::string& Text)
{
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(Model);
    document.ReadFromString(Text);
}

// Builds the text from the model instead of loading the expected file, so tests that edit the text
// do not depend on the file.
std::string GoldenText()
{
    TDZarnGlobals model;
    FillGoldenModel(model);
    return Write(model);
}

// The message of what reading text into a fresh model raises.
std::string ReadError(const std::string& Text)
{
    TDZarnGlobals model;
    return MessageOf<EDSerializeXMLDocBase>([&] { Read(model, Text); });
}

// Replaces the first occurrence only and works on its own copy, so the caller's text stays intact
// for the next case. A pattern that is not found fails the test, since the edit under test would
// otherwise silently not happen.
std::string Replaced(std::string Text, const std::string& From, const std::string& To)
{
    const std::size_t at = Text.find(From);
    // EXPECT is needed here because the ASSERT macros can only be used in functions that return
    // void.
    EXPECT_NE(at, std::string::npos) << From;
    if (at != std::string::npos) Text.replace(at, From.size(), To);
    return Text;
}

void ExpectPointsEqual(const TDZarnGeometryPoint& A, const TDZarnGeometryPoint& B)
{
    EXPECT_EQ(A.ID, B.ID);
    EXPECT_DOUBLE_EQ(A.X, B.X);
    EXPECT_DOUBLE_EQ(A.Y, B.Y);
}

void ExpectIntegersEqual(const TDZarnIntegerList& A, const TDZarnIntegerList& B) { EXPECT_TRUE(A == B); }

void ExpectPairsEqual(const TDZarnObjectList<TDZarnRegionUsesMaterial>& A,
                      const TDZarnObjectList<TDZarnRegionUsesMaterial>& B)
{
    // Stops before the loop when the counts differ, because Get answers null past the end and the
    // loop dereferences it. ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(A.Count(), B.Count());
    for (std::int32_t i = 0; i < A.Count(); ++i) {
        EXPECT_EQ(A.Get(i)->ID, B.Get(i)->ID);
        EXPECT_EQ(A.Get(i)->UsesID, B.Get(i)->UsesID);
    }
}

// SlopePWPCondSource is missing from this list because the file leaves it out when there are
// piezometric lines. It then reads back empty instead of equal, so the tests that care check it
// themselves.
void ExpectAnalysesEqual(const TDZarnAnalysis& A, const TDZarnAnalysis& B)
{
    EXPECT_EQ(A.ID, B.ID);
    EXPECT_EQ(A.Name, B.Name);
    EXPECT_EQ(A.Kind, B.Kind);
    EXPECT_EQ(A.Method, B.Method);
    EXPECT_EQ(A.OptimizeCriticalLocation, B.OptimizeCriticalLocation);
    EXPECT_EQ(A.InitialStressSource, B.InitialStressSource);
    EXPECT_EQ(A.DynamicStressSource, B.DynamicStressSource);
    EXPECT_EQ(A.InitialCondSource, B.InitialCondSource);
    EXPECT_EQ(A.InitialThermCondSource, B.InitialThermCondSource);
    EXPECT_EQ(A.VolChangePWPStartSource, B.VolChangePWPStartSource);
    EXPECT_EQ(A.VolChangePWPSource, B.VolChangePWPSource);
    EXPECT_EQ(A.HasPiezometricLines, B.HasPiezometricLines);
    EXPECT_EQ(A.SeepResultSource, B.SeepResultSource);
    EXPECT_EQ(A.ParticleCondSource, B.ParticleCondSource);
    EXPECT_EQ(A.ConcCondSource, B.ConcCondSource);
    EXPECT_EQ(A.AirFlowCondSource, B.AirFlowCondSource);
    EXPECT_TRUE(A.TimeIncrements.Save == B.TimeIncrements.Save);
}

void ExpectEntriesEqual(const TDZarnSlopeItemEntry& A, const TDZarnSlopeItemEntry& B)
{
    // The items are dereferenced without a check, so this helper is meant for entries without
    // empty slots.
    ASSERT_EQ(A.DataPoints.Count(), B.DataPoints.Count());
    for (std::int32_t i = 0; i < A.DataPoints.Count(); ++i)
        ExpectPointsEqual(*A.DataPoints.Get(i), *B.DataPoints.Get(i));
    const TDZarnSlipSurfaceGrid &ga = A.SlipSurfaceGrid, &gb = B.SlipSurfaceGrid;
    // Comparing the numbers as one vector prints all of them together when one differs.
    EXPECT_EQ(std::vector<int>({ga.PointUL, ga.PointLL, ga.PointLR, ga.NumXInc, ga.NumYInc}),
              std::vector<int>({gb.PointUL, gb.PointLL, gb.PointLR, gb.NumXInc, gb.NumYInc}));
    const TDZarnSlipSurfaceRadius &ra = A.SlipSurfaceRadius, &rb = B.SlipSurfaceRadius;
    EXPECT_EQ(std::vector<int>({ra.PointUL, ra.PointUR, ra.PointLL, ra.PointLR, ra.NumInc, ra.PointLeftCorner,
                                ra.PointRightCorner}),
              std::vector<int>({rb.PointUL, rb.PointUR, rb.PointLL, rb.PointLR, rb.NumInc, rb.PointLeftCorner,
                                rb.PointRightCorner}));
    EXPECT_DOUBLE_EQ(A.SlipSurfaceLimit.XLeft, B.SlipSurfaceLimit.XLeft);
    EXPECT_DOUBLE_EQ(A.SlipSurfaceLimit.YLeft, B.SlipSurfaceLimit.YLeft);
    EXPECT_DOUBLE_EQ(A.SlipSurfaceLimit.XRight, B.SlipSurfaceLimit.XRight);
    EXPECT_DOUBLE_EQ(A.SlipSurfaceLimit.YRight, B.SlipSurfaceLimit.YRight);
    ASSERT_EQ(A.PiezometricLines.Count(), B.PiezometricLines.Count());
    for (std::int32_t i = 0; i < A.PiezometricLines.Count(); ++i) {
        const TDZarnPiezometricLine &la = *A.PiezometricLines.Get(i), &lb = *B.PiezometricLines.Get(i);
        EXPECT_EQ(la.ID, lb.ID);
        EXPECT_EQ(la.BoundBySL, lb.BoundBySL);
        EXPECT_EQ(la.CapSuction, lb.CapSuction);
        ExpectIntegersEqual(la.DataPoints, lb.DataPoints);
    }
    ExpectPairsEqual(A.MaterialUsesPiezs, B.MaterialUsesPiezs);
    ASSERT_EQ(A.PressureLines.Count(), B.PressureLines.Count());
    for (std::int32_t i = 0; i < A.PressureLines.Count(); ++i) {
        const TDZarnPressureLine &pa = *A.PressureLines.Get(i), &pb = *B.PressureLines.Get(i);
        EXPECT_EQ(pa.ID, pb.ID);
        // The file keeps twelve significant digits.
        EXPECT_NEAR(pa.Pressure, pb.Pressure, 1e-9);
        ExpectIntegersEqual(pa.DataPoints, pb.DataPoints);
    }
}

// Compares what the file carries. The model's Version is left out, because reading does not take
// it from the root element.
void ExpectModelsEqual(TDZarnGlobals& A, TDZarnGlobals& B)
{
    EXPECT_EQ(A.FileVersion, B.FileVersion);
    EXPECT_EQ(A.FileBuildNumber, B.FileBuildNumber);
    // GetAnalyses is called on both models before the flags are compared. It derives
    // HasPiezometricLines from the first slope item, and the file itself does not store that flag.
    ASSERT_EQ(A.GetAnalyses().Count(), B.GetAnalyses().Count());
    for (std::int32_t i = 0; i < A.Analyses.Count(); ++i)
        ExpectAnalysesEqual(*A.Analyses.Get(i), *B.Analyses.Get(i));
    ASSERT_EQ(A.Contexts.Count(), B.Contexts.Count());
    for (std::int32_t i = 0; i < A.Contexts.Count(); ++i) {
        EXPECT_EQ(A.Contexts.Get(i)->AnalysisID, B.Contexts.Get(i)->AnalysisID);
        EXPECT_EQ(A.Contexts.Get(i)->IsDefined, B.Contexts.Get(i)->IsDefined);
        ExpectPairsEqual(A.Contexts.Get(i)->RegionUsesMaterials, B.Contexts.Get(i)->RegionUsesMaterials);
    }
    // Both pointers are dereferenced below, so a model without geometry has to end the comparison
    // here.
    ASSERT_NE(A.GetGeometryItems(), nullptr);
    ASSERT_NE(B.GetGeometryItems(), nullptr);
    const TDZarnGeometryItems &ga = *A.GetGeometryItems(), &gb = *B.GetGeometryItems();
    ASSERT_EQ(ga.Points.Count(), gb.Points.Count());
    for (std::int32_t i = 0; i < ga.Points.Count(); ++i)
        ExpectPointsEqual(*ga.Points.Get(i), *gb.Points.Get(i));
    // Only the number of lines is compared, as the golden model has none. Their contents are
    // checked in the test that writes lines.
    EXPECT_EQ(ga.Lines.Count(), gb.Lines.Count());
    ASSERT_EQ(ga.Regions.Count(), gb.Regions.Count());
    for (std::int32_t i = 0; i < ga.Regions.Count(); ++i) {
        EXPECT_EQ(ga.Regions.Get(i)->ID, gb.Regions.Get(i)->ID);
        ExpectIntegersEqual(ga.Regions.Get(i)->PointIDs, gb.Regions.Get(i)->PointIDs);
    }
    ASSERT_EQ(A.Materials.Count(), B.Materials.Count());
    for (std::int32_t i = 0; i < A.Materials.Count(); ++i) {
        const TDZarnMaterial &ma = *A.Materials.Get(i), &mb = *B.Materials.Get(i);
        EXPECT_EQ(ma.ID, mb.ID);
        EXPECT_EQ(ma.Name, mb.Name);
        EXPECT_EQ(ma.SlopeModel, mb.SlopeModel);
        EXPECT_DOUBLE_EQ(ma.StressStrain.UnitWeight, mb.StressStrain.UnitWeight);
        EXPECT_DOUBLE_EQ(ma.StressStrain.SlopeCohesion, mb.StressStrain.SlopeCohesion);
        EXPECT_DOUBLE_EQ(ma.StressStrain.SlopePhi, mb.StressStrain.SlopePhi);
    }
    ASSERT_EQ(A.SlopeItems.Count(), B.SlopeItems.Count());
    for (std::int32_t i = 0; i < A.SlopeItems.Count(); ++i) {
        EXPECT_EQ(A.SlopeItems.Get(i)->AnalysisID, B.SlopeItems.Get(i)->AnalysisID);
        ExpectEntriesEqual(*A.SlopeItems.Get(i)->GetEntry(), *B.SlopeItems.Get(i)->GetEntry());
    }
}

}  // namespace

// --- The whole file ---------------------------------------------------------------------

TEST(ZarnCalcSerializeXMLDoc, WritesTheExpectedFileByteForByte)
{
    const std::string expected = ReadBytes(GoldenFile);
    // Writing to a string and saving to a file are checked against the same bytes, so the two ways
    // cannot drift apart.
    EXPECT_EQ(GoldenText(), expected);

    TTestFolder folder;
    // The name is appended directly, so Path must end with a separator.
    const std::string fileName = folder.Path() + "dike.xml";
    TDZarnGlobals model;
    FillGoldenModel(model);
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(model);
    document.SaveToFile(fileName);
    EXPECT_EQ(ReadBytes(fileName), expected);
}

TEST(ZarnCalcSerializeXMLDoc, ReadsTheExpectedFileBackIntoAnEqualModel)
{
    TDZarnGlobals expected;
    FillGoldenModel(expected);
    TDZarnGlobals read;
    // A new model already holds the version and build number that the file contains. Clearing them
    // first means that equality below can come only from reading.
    read.FileVersion.clear();
    read.FileBuildNumber = 0;
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(read);
    document.LoadFromFile(GoldenFile);

    ExpectModelsEqual(read, expected);
    // The file leaves this source out while piezometric lines give the pressures, so it reads
    // as the field's empty default.
    EXPECT_EQ(read.Analyses.Get(0)->SlopePWPCondSource, "");
    // Writing the model that was read must give the file again. This holds for the rounded
    // pressure too, since its twelve kept digits are written unchanged.
    EXPECT_EQ(Write(read), ReadBytes(GoldenFile));
}

TEST(ZarnCalcSerializeXMLDoc, ReadsAModelWithoutPiezometricLinesBackWithItsSource)
{
    TDZarnGlobals model;
    FillGoldenModel(model);
    // Without these lines the pressure source belongs in the file. The text set next differs from
    // the default "None" and from an empty field, so finding it again shows that it was both
    // written and read.
    model.SlopeItems.Get(0)->GetEntry()->PiezometricLines.Clear();
    model.Analyses.Get(0)->SlopePWPCondSource = "Piezometric Line";
    TDZarnGlobals read;
    Read(read, Write(model));
    ExpectModelsEqual(read, model);
    EXPECT_EQ(read.Analyses.Get(0)->SlopePWPCondSource, "Piezometric Line");
}

// --- Edge cases of the layout -----------------------------------------------------------

TEST(ZarnCalcSerializeXMLDoc, ListsCarryTheirLengthAndEmptyListsHaveNoItems)
{
    TXmlDocument xml;
    std::string error;
    ASSERT_TRUE(xml.Parse(GoldenText(), error)) << error;
    const TXmlNode root = xml.Root();
    struct Case {
        const char* element;
        const char* len;
        std::size_t children;
    };
    const Case cases[] = {
        {"Analyses", "1", 1},         {"TimeSteps", "1", 1},
        {"Contexts", "1", 1},         {"RegionUsesMaterials", "2", 2},
        {"Points", "4", 4},           {"Lines", "0", 0},
        {"Regions", "2", 2},          {"Materials", "2", 2},
        {"SlopeItems", "1", 1},       {"DataPoints", "13", 13},
        {"PiezometricLines", "2", 2}, {"MaterialUsesPiezs", "2", 2},
        {"PressureLines", "1", 1},
    };
    for (const Case& c : cases) {
        // FindDescendant is used from the root, since these lists lie at different depths. A
        // missing element stops the test before its attributes are read.
        const TXmlNode node = root.FindDescendant(c.element);
        ASSERT_TRUE(node) << c.element;
        EXPECT_EQ(node.AttributeValue("Len"), c.len) << c.element;
        EXPECT_EQ(node.ChildCount(), c.children) << c.element;
    }
    // The list of lines is empty, so no Line element may exist. Names must match as a whole here,
    // as Lines and PiezometricLine do occur.
    EXPECT_FALSE(root.FindDescendant("Line"));
}

TEST(ZarnCalcSerializeXMLDoc, RootCarriesOnlyTheVersion)
{
    TDZarnGlobals model;
    FillGoldenModel(model);
    // The value differs from the default, which shows that the attribute comes from the model and
    // is no fixed text.
    model.Version = "8.0";
    TXmlDocument xml;
    std::string error;
    ASSERT_TRUE(xml.Parse(Write(model), error)) << error;
    const TXmlNode root = xml.Root();
    EXPECT_EQ(root.Name(), "GSIData");
    ASSERT_EQ(root.AttributeCount(), 1u);
    EXPECT_EQ(root.FirstAttribute().Name(), "Version");
    EXPECT_EQ(root.FirstAttribute().Value(), "8.0");
    std::vector<std::string> parts;
    for (TXmlNode part = root.FirstChild(); part; part = part.NextSibling()) parts.push_back(part.Name());
    // The comparison covers the order of the parts as well as their presence, so a new part or a
    // changed order must be entered here.
    EXPECT_EQ(parts, (std::vector<std::string>{"Analyses", "Contexts", "FileInfo", "GeometryItems",
                                               "Materials", "SlopeItems"}));
}

TEST(ZarnCalcSerializeXMLDoc, SlopePWPCondSourceOnlyWithoutPiezometricLines)
{
    struct Case {
        int lines;
        bool written;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        TDZarnGlobals model;
        FillGoldenModel(model);
        TDZarnSlopeItemEntry& entry = *model.SlopeItems.Get(0)->GetEntry();
        // The golden model has two lines: a count of 0 or 1 cuts the list, and 2 leaves it whole.
        entry.PiezometricLines.SetCount(c.lines);
        // The pairs that went with the lines are removed too, so the entry keeps no pairs for
        // lines that are gone.
        entry.MaterialUsesPiezs.Clear();
        TXmlDocument xml;
        std::string error;
        ASSERT_TRUE(xml.Parse(Write(model), error)) << error;
        const TXmlNode source = xml.Root().FindDescendant("SlopePWPCondSource");
        EXPECT_EQ(static_cast<bool>(source), c.written) << c.lines;
        if (c.written) {
            EXPECT_EQ(source.Text(), "None");
        }
        // The reader of the file expects the fields in their fixed order, this one included.
        std::vector<std::string> fields;
        for (TXmlNode f = xml.Root().FindDescendant("Analysis").FirstChild(); f; f = f.NextSibling())
            fields.push_back(f.Name());
        std::vector<std::string> expected = {"ID",
                                             "Name",
                                             "Kind",
                                             "Method",
                                             "OptimizeCriticalLocation",
                                             "InitialStressSource",
                                             "DynamicStressSource",
                                             "InitialCondSource",
                                             "InitialThermCondSource",
                                             "VolChangePWPStartSource",
                                             "VolChangePWPSource",
                                             "SlopePWPCondSource",
                                             "SeepResultSource",
                                             "ParticleCondSource",
                                             "ConcCondSource",
                                             "AirFlowCondSource",
                                             "TimeIncrements"};
        // Index 11 is SlopePWPCondSource, counting ID as 0. A field inserted before it in the list
        // above shifts this number.
        if (!c.written) expected.erase(expected.begin() + 11);
        EXPECT_EQ(fields, expected) << c.lines;
    }
}

TEST(ZarnCalcSerializeXMLDoc, LinesAndRegionsHoldTheirValuesInChildElements)
{
    TDZarnGlobals model;
    FillGoldenModel(model);
    TDZarnGeometryItems& geometry = *model.GetGeometryItems();
    for (std::int32_t i = 1; i <= 2; ++i) {
        TDZarnGeometryLine& line = AddItem(geometry.Lines);
        line.ID = i;
        line.PointID1 = i;
        line.PointID2 = i + 2;
    }
    // The model has only four points, so 7 and 12 name none. Neither writing nor reading looks the
    // IDs up.
    geometry.Regions.Get(0)->SetPointIDsText("3,7,12");
    const std::string text = Write(model);
    // The piece is compared as raw text, which fixes the indentation of two spaces per level, the
    // CRLF line ends and the absence of spaces in the ID list. Len must equal the number of items
    // written.
    const std::string expected =
        "    <Lines Len=\"2\">\r\n"
        "      <Line>\r\n"
        "        <ID>1</ID>\r\n"
        "        <PointID1>1</PointID1>\r\n"
        "        <PointID2>3</PointID2>\r\n"
        "      </Line>\r\n"
        "      <Line>\r\n"
        "        <ID>2</ID>\r\n"
        "        <PointID1>2</PointID1>\r\n"
        "        <PointID2>4</PointID2>\r\n"
        "      </Line>\r\n"
        "    </Lines>\r\n"
        "    <Regions Len=\"2\">\r\n"
        "      <Region>\r\n"
        "        <ID>1</ID>\r\n"
        "        <PointIDs>3,7,12</PointIDs>\r\n"
        "      </Region>\r\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;

    TDZarnGlobals read;
    Read(read, text);
    ASSERT_NE(read.GetGeometryItems(), nullptr);
    const TDZarnObjectList<TDZarnGeometryLine>& lines = read.GetGeometryItems()->Lines;
    ASSERT_EQ(lines.Count(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lines.Get(i)->ID, i + 1);
        EXPECT_EQ(lines.Get(i)->PointID1, i + 1);
        EXPECT_EQ(lines.Get(i)->PointID2, i + 3);
    }
    EXPECT_EQ(read.GetGeometryItems()->Regions.Get(0)->GetPointIDsText(), "3,7,12");
}

TEST(ZarnAnalysisSerializeXML, WritesBooleansAsTextAndTimeStepsAsAttributes)
{
    // The two flags have opposite values in each case. They also differ in form: the element holds
    // "True" or "False", the attribute "true" or "false".
    struct Case {
        bool optimize;
        bool save;
        const char* element;
        const char* attribute;
    };
    for (const Case c : {Case{false, true, "False", "true"}, Case{true, false, "True", "false"}}) {
        TDZarnAnalysis analysis;
        analysis.OptimizeCriticalLocation = c.optimize;
        analysis.TimeIncrements.Save.Set(0, c.save);
        // There is no model here whose GetAnalyses could set this flag, so the test sets it. That
        // is what keeps SlopePWPCondSource out of the node checked at the end.
        analysis.HasPiezometricLines = true;
        TDZarnAnalysisSerializeXML serializer;
        // The serializer gets a pointer, so the analysis has to live until WriteObject is done.
        serializer.SetObject(&analysis);
        TXmlDocument xml;
        const TXmlNode node = xml.CreateRoot("Analysis");
        serializer.WriteObject(node);
        EXPECT_EQ(node.FindChild("OptimizeCriticalLocation").Text(), c.element);
        const TXmlNode steps = node.FindChild("TimeIncrements").FindChild("TimeSteps");
        EXPECT_EQ(steps.AttributeValue("Len"), "1");
        ASSERT_EQ(steps.ChildCount(), 1u);
        EXPECT_EQ(steps.FirstChild().Name(), "TimeStep");
        EXPECT_EQ(steps.FirstChild().AttributeValue("Save"), c.attribute);
        EXPECT_FALSE(node.FindChild("SlopePWPCondSource"));
    }
}

TEST(ZarnMaterialDataSerializeXML, LeavesOutValuesAtOrBelowTheThreshold)
{
    struct Case {
        double value;
        const char* text;  // nullptr: left out
    };
    // The limit itself counts as too small: 1e-8 is left out and 1.1e-8 is written. So is -5,
    // since the comparison is not on the absolute value. The expected texts also fix the number
    // format, with no zero before the decimal point and a capital E.
    const Case cases[] = {
        {0.0, nullptr}, {1e-8, nullptr}, {-5.0, nullptr}, {1.1e-8, "1.1E-8"}, {30.0, "30"}, {0.5, ".5"},
    };
    for (const Case& c : cases) {
        TDZarnMaterialData data;
        data.UnitWeight = 17.0;
        data.SlopeCohesion = c.value;
        data.SlopePhi = c.value;
        TDZarnMaterialDataSerializeXML serializer;
        serializer.SetObject(&data);
        TXmlDocument xml;
        const TXmlNode node = xml.CreateRoot("StressStrain");
        serializer.WriteObject(node);
        // The unit weight is present in all cases, which shows that leaving out the other two does
        // not stop the writing.
        EXPECT_EQ(node.FindChild("UnitWeight").Text(), "17");
        for (const char* name : {"SlopeCohesion", "SlopePhi"}) {
            // Left out means that there is no child element at all; an empty element would fail
            // this check.
            const TXmlNode value = node.FindChild(name);
            if (c.text) {
                EXPECT_EQ(value.Text(), c.text) << c.value;
            } else {
                EXPECT_FALSE(value) << name << " " << c.value;
            }
        }
    }
}

TEST(ZarnPiezometricLineSerializeXML, CapSuctionOnlyWhenTrue)
{
    for (const bool cap : {false, true}) {
        TDZarnPiezometricLine line;
        line.ID = 3;
        line.CapSuction = cap;
        TDZarnPiezometricLineSerializeXML serializer;
        serializer.SetObject(&line);
        TXmlDocument xml;
        const TXmlNode node = xml.CreateRoot("PiezometricLine");
        serializer.WriteObject(node);
        std::vector<std::string> children;
        // Each child becomes "name=text", so one comparison covers names, order and values.
        // DataPoints carries no text of its own and gives "DataPoints=".
        for (TXmlNode c = node.FirstChild(); c; c = c.NextSibling())
            children.push_back(c.Name() + "=" + c.Text());
        // BoundBySL is written even when it is False, whereas CapSuction appears only when True.
        std::vector<std::string> expected = {"ID=3", "DataPoints=", "BoundBySL=False"};
        if (cap) expected.push_back("CapSuction=True");
        EXPECT_EQ(children, expected);
        EXPECT_EQ(node.FindChild("DataPoints").AttributeValue("Len"), "0");
    }
}

// --- Incomplete models ------------------------------------------------------------------

TEST(ZarnCalcSerializeXMLDoc, EmptyRequiredTextFailsAndLeavesNoFile)
{
    // The lambdas below capture nothing, so they convert to this plain function pointer. Each
    // makes one change to an otherwise complete model.
    struct Case {
        void (*spoil)(TDZarnGlobals&);
        const char* message;
    };
    // The messages are compared exactly, including the two spaces after "required". The message
    // for a missing field on reading has a single space there.
    const Case cases[] = {
        {[](TDZarnGlobals& M) { M.Analyses.Get(0)->Name.clear(); },
         "Field Name is required  for node Analysis."},
        {[](TDZarnGlobals& M) { M.Analyses.Get(0)->Method.clear(); },
         "Field Method is required  for node Analysis."},
        {[](TDZarnGlobals& M) { M.Materials.Get(1)->Name.clear(); },
         "Field Name is required  for node Material."},
        {[](TDZarnGlobals& M) { M.Materials.Get(0)->SlopeModel.clear(); },
         "Field SlopeModel is required  for node Material."},
        {[](TDZarnGlobals& M) { M.GetGeometryItems()->Regions.Get(1)->PointIDs.Clear(); },
         "Field PointIDs is required  for node Region."},
        {[](TDZarnGlobals& M) { M.FileVersion.clear(); },
         "Field FileVersion is required  for node FileInfo."},
    };
    TTestFolder folder;
    const std::string fileName = folder.Path() + "incomplete.xml";
    for (const Case& c : cases) {
        TDZarnGlobals model;
        FillGoldenModel(model);
        c.spoil(model);
        TDZarnCalcSerializeXMLDoc document;
        document.SetGlobals(model);
        // All cases use the same file name, so a file left by one of them would be noticed at once
        // and not carried into the next.
        EXPECT_EQ(MessageOf<EDSerializerXMLBase>([&] { document.SaveToFile(fileName); }), c.message);
        EXPECT_FALSE(FileExists(fileName)) << c.message;
    }
}

TEST(ZarnCalcSerializeXMLDoc, TextsNoXmlReaderTakesFailAndLeaveNoFile)
{
    const std::string suffix = " holds a control character or bytes that are not UTF-8.";
    struct Case {
        void (*spoil)(TDZarnGlobals&);
        std::string message;
    };
    // The middle case is a lone byte E9, which starts a sequence in UTF-8 that the following "i"
    // does not continue. The last one gives the length 3 explicitly, because a string built from
    // the literal alone would end at the zero byte.
    const Case cases[] = {
        // "Clay&#1;" in the input document reads as this name.
        {[](TDZarnGlobals& M) { M.Materials.Get(0)->Name = "Clay\x01"; },
         "Value of field Name for node Material"},
        // A soil name from a database kept in Latin-1.
        {[](TDZarnGlobals& M) { M.Materials.Get(1)->Name = "Kl\xE9i"; },
         "Value of field Name for node Material"},
        {[](TDZarnGlobals& M) { M.Analyses.Get(0)->Name = std::string("a\0b", 3); },
         "Value of field Name for node Analysis"},
    };
    TTestFolder folder;
    const std::string fileName = folder.Path() + "bad-text.xml";
    for (const Case& c : cases) {
        TDZarnGlobals model;
        FillGoldenModel(model);
        c.spoil(model);
        TDZarnCalcSerializeXMLDoc document;
        document.SetGlobals(model);
        EXPECT_EQ(MessageOf<EDSerializerXMLBase>([&] { document.SaveToFile(fileName); }), c.message + suffix);
        EXPECT_FALSE(FileExists(fileName)) << c.message;
    }
}

TEST(ZarnCalcSerializeXMLDoc, HolesInTheModelFailWithTheMissingElementText)
{
    struct Case {
        void (*spoil)(TDZarnGlobals&);
        const char* message;
    };
    // Setting an index beyond the end creates holes: analysis 2 leaves slot 1 empty, and data
    // point 20 after 13 points leaves slots 13 to 20 empty. Writing must stop at the first hole
    // with the text for that kind of item and not skip it.
    const Case cases[] = {
        {[](TDZarnGlobals& M) { M.SetGeometryItems(nullptr); }, "No GeometryItems data found"},
        {[](TDZarnGlobals& M) { M.Analyses.Set(2, std::make_unique<TDZarnAnalysis>()); },
         "No Analysis data found"},
        {[](TDZarnGlobals& M) { M.Materials.Set(0, nullptr); }, "No Material data found"},
        {[](TDZarnGlobals& M) { M.SlopeItems.Get(0)->SetEntry(nullptr); }, "No SlopeItemEntry data found"},
        {[](TDZarnGlobals& M) { M.SlopeItems.Get(0)->GetEntry()->DataPoints.Set(20, nullptr); },
         "No DataPoint data found"},
        {[](TDZarnGlobals& M) { M.GetGeometryItems()->Points.Set(1, nullptr); },
         "No Geometry Point data found"},
    };
    for (const Case& c : cases) {
        TDZarnGlobals model;
        FillGoldenModel(model);
        c.spoil(model);
        EXPECT_EQ(MessageOf<EDSerializerXMLBase>([&] { Write(model); }), c.message);
    }
}

TEST(ZarnCalcSerializeXMLDoc, WithoutAModelNeitherWritesNorReads)
{
    // SetGlobals is left out on purpose. The text for reading is a valid one, so the missing model
    // is the only possible reason for the exception.
    TDZarnCalcSerializeXMLDoc document;
    EXPECT_THROW(document.WriteToString(), EDSerializeXMLDocBase);
    EXPECT_THROW(document.ReadFromString(GoldenText()), EDSerializeXMLDocBase);
}

// --- Reading ----------------------------------------------------------------------------

TEST(ZarnCalcSerializeXMLDoc, DamagedFilesRaiseNamingTheElement)
{
    const std::string golden = GoldenText();
    // Every reading error begins with this line and the reason follows after the line break.
    const std::string unreadable = "The input XML string is unreadable.\r\n";
    struct Case {
        const char* from;
        const char* to;
        std::string message;
    };
    // A count is refused when it exceeds the children present, when it is negative, and when it is
    // no whole number that fits. Damaged numbers are reported with their text, the element and the
    // item that contains it, and an empty number counts as damaged.
    const Case cases[] = {
        {"<Analyses Len=\"1\">", "<Analyses Len=\"2\">", "Element Analyses has Len 2 but 1 child elements."},
        {"<Materials Len=\"2\">", "<Materials Len=\"-1\">",
         "Element Materials has Len -1 but 2 child elements."},
        {"<SlopeItems Len=\"1\">", "<SlopeItems Len=\"7\">",
         "Element SlopeItems has Len 7 but 1 child elements."},
        {"<Analyses Len=\"1\">", "<Analyses Len=\"two\">",
         "Element Analyses has Len \"two\", which is no valid count."},
        {"<Contexts Len=\"1\">", "<Contexts Len=\"1.0\">",
         "Element Contexts has Len \"1.0\", which is no valid count."},
        {"<SlopeItems Len=\"1\">", "<SlopeItems Len=\"99999999999\">",
         "Element SlopeItems has Len \"99999999999\", which is no valid count."},
        {"<DataPoint>9</DataPoint>", "<DataPoint>9a</DataPoint>",
         "'9a' is not a valid integer value in element DataPoint of PiezometricLine"},
        {"<DataPoint>13</DataPoint>", "<DataPoint></DataPoint>",
         "'' is not a valid integer value in element DataPoint of PressureLine"},
        {"<PointIDs>1,3,4</PointIDs>", "<PointIDs>1,,4</PointIDs>",
         "'' is not a valid integer value in element PointIDs of Region"},
        {"<PointIDs>1,2,3</PointIDs>", "<PointIDs>1,2.5</PointIDs>",
         "'2.5' is not a valid integer value in element PointIDs of Region"},
        {"<PointIDs>1,2,3</PointIDs>", "<PointIDs></PointIDs>",
         "Field PointIDs is required for node Region."},
        {"<Name>Klei</Name>", "", "Field Name is required for node Material."},
        {"</GSIData>", "", ""},  // not well-formed: the parser's reason follows
    };
    for (const Case& c : cases) {
        // Each case edits a new copy of the golden text, so damage does not add up from one case
        // to the next.
        const std::string message = ReadError(Replaced(golden, c.from, c.to));
        if (c.message.empty()) {
            // The wording of the parser's reason is not fixed here; the test asks only that
            // something follows the first line.
            EXPECT_TRUE(message.starts_with(unreadable) && message.size() > unreadable.size()) << message;
        } else {
            EXPECT_EQ(message, unreadable + c.message);
        }
    }
}

TEST(ZarnCalcSerializeXMLDoc, InnerListsFollowTheirChildrenAndTopListsTheirLen)
{
    std::string text = GoldenText();
    // Inner lists ignore Len; a top-level list reads only Len items.
    text = Replaced(text, "<Points Len=\"4\">", "<Points Len=\"9\">");
    // An inner list can do without the attribute altogether, as both of its pairs are still read.
    text = Replaced(text, "<RegionUsesMaterials Len=\"2\">", "<RegionUsesMaterials>");
    // A Len below the number of children is accepted and reads the first items only, so just
    // "Klei" remains of the two materials. A Len above that number raises, as the damaged files
    // show.
    text = Replaced(text, "<Materials Len=\"2\">", "<Materials Len=\"1\">");
    TDZarnGlobals model;
    Read(model, text);
    ASSERT_NE(model.GetGeometryItems(), nullptr);
    EXPECT_EQ(model.GetGeometryItems()->Points.Count(), 4);
    EXPECT_EQ(model.Contexts.Get(0)->RegionUsesMaterials.Count(), 2);
    ASSERT_EQ(model.Materials.Count(), 1);
    EXPECT_EQ(model.Materials.Get(0)->Name, "Klei");
}

TEST(ZarnCalcSerializeXMLDoc, ListItemsAreReadWhateverTheirNames)
{
    std::string text = GoldenText();
    // Top-level list items by Len, inner list items one per child.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"<Material>", "<Soil>"},
             {"</Material>", "</Soil>"},
             {"<RegionUsesMaterial ", "<Pair "},
             {"<Point ", "<Node "},
             {"<DataPoint>12</DataPoint>", "<Number>12</Number>"}}) {
        // Replaces every occurrence and continues after the inserted text. The space or bracket
        // that ends each pattern keeps the list elements out: "<Point " does not match "<Points",
        // nor "<Material>" the "<Materials" element.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    TDZarnGlobals read;
    Read(read, text);
    TDZarnGlobals expected;
    FillGoldenModel(expected);
    ExpectModelsEqual(read, expected);
}

TEST(ZarnCalcSerializeXMLDoc, AFailedReadLeavesNoGeometryForTheNextRead)
{
    TDZarnGlobals model;
    // The same document and model serve both reads, since the test is about what the first one
    // leaves behind.
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(model);
    // The geometry is read before the damaged materials stop the reading.
    EXPECT_THROW(
        document.ReadFromString(Replaced(GoldenText(), "<Materials Len=\"2\">", "<Materials Len=\"3\">")),
        EDSerializeXMLDocBase);
    // This text has no geometry, and a missing part leaves the model as it was. Any geometry found
    // afterwards would therefore stem from the failed read.
    document.ReadFromString(
        "<GSIData Version=\"7.17\"><FileInfo FileVersion=\"7.2\" FileBuildNumber=\"1\"/></GSIData>");
    EXPECT_EQ(model.GetGeometryItems(), nullptr);
    // Shows that the second read did run and took its value from the new text.
    EXPECT_EQ(model.FileVersion, "7.2");
}

TEST(ZarnCalcSerializeXMLDoc, TheRootVersionIsNotReadBack)
{
    TDZarnGlobals model;
    model.Version = "6.0";
    // The golden text carries 7.17 and the edit makes it 9.1, so neither the default nor the
    // file's value equals the 6.0 that must remain. The materials prove that the rest was read.
    Read(model, Replaced(GoldenText(), "<GSIData Version=\"7.17\">", "<GSIData Version=\"9.1\">"));
    EXPECT_EQ(model.Version, "6.0");
    EXPECT_EQ(model.Materials.Count(), 2);
}

TEST(ZarnCalcSerializeXMLDoc, MissingPartsAndElementsLeaveTheModelAsItWas)
{
    // The names are in lower case, so this also shows that elements and attributes are found
    // whatever their case. The required texts are all given, while the optimisation flag, the time
    // steps and several whole parts are absent.
    const std::string text =
        "<?xml version=\"1.0\"?><gsidata><analyses len=\"1\"><analysis><id>4</id><name>a</name><kind>k</kind>"
        "<method>m</method><initialstresssource>s</initialstresssource><dynamicstresssource>s</"
        "dynamicstresssource>"
        "<initialcondsource>s</initialcondsource><initialthermcondsource>s</initialthermcondsource>"
        "<volchangepwpstartsource>s</volchangepwpstartsource><volchangepwpsource>s</volchangepwpsource>"
        "<seepresultsource>s</seepresultsource><particlecondsource>s</particlecondsource>"
        "<conccondsource>s</conccondsource><airflowcondsource>s</airflowcondsource></analysis></analyses>"
        "<Materials/></gsidata>";
    TDZarnGlobals model;
    // The empty Materials element has neither Len nor children. It must not clear the list, so
    // this material has to be there afterwards.
    model.Materials.Add(std::make_unique<TDZarnMaterial>()).Name = "kept";
    model.FileBuildNumber = 77;
    Read(model, text);
    ASSERT_EQ(model.Analyses.Count(), 1);
    const TDZarnAnalysis& analysis = *model.Analyses.Get(0);
    EXPECT_EQ(analysis.ID, 4);
    EXPECT_EQ(analysis.Method, "m");
    // No "TimeIncrements": the constructor's one saved step stays.
    EXPECT_EQ(analysis.TimeIncrements.Save.Count(), 1);
    EXPECT_EQ(model.Materials.Get(0)->Name, "kept");
    EXPECT_EQ(model.GetGeometryItems(), nullptr);
    EXPECT_EQ(model.FileBuildNumber, 77);
}

TEST(ZarnCalcSerializeXMLDoc, WritesTheModelAsItIsWhenWritten)
{
    TDZarnGlobals model;
    FillGoldenModel(model);
    TDZarnCalcSerializeXMLDoc document;
    // The changes below come after this call, and the written text must show them. A document that
    // took over values or kept a pointer to the old geometry here would fail.
    document.SetGlobals(model);
    // Replacing frees the geometry the document was given and empties the piezometric lines.
    model.SetGeometryItems(std::make_unique<TDZarnGeometryItems>());
    model.SlopeItems.Get(0)->GetEntry()->PiezometricLines.Clear();
    model.FileBuildNumber = 5000;
    TXmlDocument xml;
    std::string error;
    ASSERT_TRUE(xml.Parse(document.WriteToString(), error)) << error;
    // The golden geometry has four points, so 0 can come only from the new, empty geometry.
    EXPECT_EQ(xml.Root().FindDescendant("Points").AttributeValue("Len"), "0");
    // The pressure source appears because the lines were cleared after SetGlobals, so whether to
    // write it is decided at the time of writing.
    EXPECT_TRUE(xml.Root().FindDescendant("SlopePWPCondSource"));
    EXPECT_EQ(xml.Root().FindChild("FileInfo").AttributeValue("FileBuildNumber"), "5000");
}
