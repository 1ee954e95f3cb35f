/*
 * Tests how a TDGeometry is written as a bracketed text block, read back from a file and saved as
 * a .geo file. SmallGeometry builds the reference object, WrittenData turns a geometry into text,
 * and SmallData is a hand-written block that Replaced damages or varies for one case at a time.
 * The fixture writes such text into its test folder and loads it from there. Read errors are
 * checked twice, by the exception thrown and by the list of shown messages, which is shared state
 * and has to be cleared between loads. Project settings, company data and version info are
 * process-wide objects too, so tests that set them free them again.
 */
#include "KdGeometry.h"
#include "TestSupport.h"

#include "KdCompanyData.h"
#include "KdGeometryError.h"
#include "KdList.h"
#include "KdProjectSettings.h"
#include "KdSetUp.h"
#include "KdVersionInfo.h"
#include "MessageSink.h"
#include "RegistryStore.h"
#include "RunTime.h"
#include "TextFile.h"
#include "WholeFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::HasSubstr;

const std::string DataFolder = std::string(VLK_TEST_DATA) + "/geometry/";

// A bottom boundary of 23 curves along Y = 0 from X = 0 to 23 (points 1 .. 24, curves 1 .. 23),
// a top boundary of one curve along Y = 10 (points 25, 26, curve 24) and a PL-line of one curve
// with points of its own (points 27, 28, curve 25), with one layer that carries every layer
// value the file holds.
std::unique_ptr<TDGeometry> SmallGeometry()
{
    auto geometry = std::make_unique<TDGeometry>();
    // The loop runs to 23 inclusive, which gives 24 points. Numbers count from 1 in the order of
    // adding, so the point at X = i has number i + 1, and the curves below depend on this order.
    for (int i = 0; i <= 23; ++i) geometry->AddPointXYZ(i, 0, 0);
    // This is the only Z that is not zero. The writer puts it in the file but the reader does not
    // take it back, so the round-trip test expects a difference at exactly this value.
    geometry->AddPointXYZ(0, 10, 0.5);
    geometry->AddPointXYZ(23, 10, 0);
    geometry->AddPointXYZ(0, 5, 0);
    geometry->AddPointXYZ(23, 5.25, 0);
    // First and Second are point numbers counted from 1. The curve is made from pointers to points
    // the geometry already holds, so the points have to be added before any curve, and the curves
    // before the chains below.
    const auto addCurve = [&](int First, int Second) {
        TDGeometryCurve curve;
        curve.AddPoint(geometry->GetPoint(First));
        curve.AddPoint(geometry->GetPoint(Second));
        EXPECT_TRUE(geometry->AddCurve(curve));
    };
    for (int i = 1; i <= 23; ++i) addCurve(i, i + 1);
    addCurve(25, 26);
    addCurve(27, 28);
    // Boundaries count from 0, unlike points, curves, layers and PL-lines. The bottom is added
    // first and becomes boundary 0, the top becomes boundary 1, and layer 1 lies between them.
    TDGeometryBoundary bottom;
    for (int i = 1; i <= 23; ++i) bottom.AddCurve(geometry->GetCurve(i));
    EXPECT_TRUE(geometry->AddBoundary(bottom));
    TDGeometryBoundary top;
    top.AddCurve(geometry->GetCurve(24));
    EXPECT_TRUE(geometry->AddBoundary(top));
    TDGeometryBoundary line;
    line.AddCurve(geometry->GetCurve(25));
    EXPECT_TRUE(geometry->AddPLLine(line));
    geometry->SetLayerMaterialName(1, "Clay, silty");
    geometry->SetLayerIsLoad(1, true);
    geometry->GetBoundary(1)->PLLineAtBottom = NoPLLine;
    geometry->GetBoundary(0)->LayerUseProbDefaults = false;
    geometry->GetBoundary(1)->LayerStandardDeviation = 1.5;
    geometry->GetBoundary(1)->LayerDistribution = 2;
    // Beyond the PL-lines: the writer lowers it.
    geometry->PhreaticLine = 3;
    geometry->WorldX1 = -12.5;
    geometry->WorldY1 = 3;
    // The fourth decimal is there to show the rounding of the file: 1234.5678 is written with
    // three decimals and comes back as 1234.568.
    geometry->WorldX2 = 1234.5678;
    geometry->WorldY2 = 0;
    return geometry;
}

// The geometry is taken by non-const reference because writing can change it: a PhreaticLine above
// the number of PL-lines is lowered in the object itself. The text is collected in memory, so no
// file is needed.
std::string WrittenData(TDGeometry& Geometry)
{
    TextFile F;
    F.RewriteText("geometry");
    Geometry.WriteGeometryData(F);
    return F.Text();
}

// Changes the first occurrence only, so a pattern that occurs more than once hits the earliest
// line. A pattern that is not found fails the test and gives the text back unchanged; without that
// check a case would silently test the undamaged text.
std::string Replaced(std::string Text, const std::string& From, const std::string& To)
{
    const std::size_t p = Text.find(From);
    EXPECT_NE(p, std::string::npos) << From;
    if (p != std::string::npos) Text.replace(p, From.size(), To);
    return Text;
}

std::string WithoutCR(std::string Text)
{
    std::erase(Text, '\r');
    return Text;
}

// The indices of the points of curve Index.
std::vector<std::int32_t> CurvePoints(const TDGeometry& Geometry, std::int32_t Index)
{
    // Points are turned into their positions in their own geometry. Two geometries hold different
    // point objects, so pointers could not be compared between them, but lists such as {1, 2} can.
    std::vector<std::int32_t> indices;
    const TDGeometryCurve& curve = *Geometry.GetCurve(Index);
    for (std::int32_t j = 1; j <= curve.PointCount(); ++j)
        indices.push_back(Geometry.IndexOfPoint(curve.GetPoint(j)));
    return indices;
}

// Works for boundaries and PL-lines alike, since both are TDGeometryBoundary chains. As with
// CurvePoints, positions are returned so that chains of different geometries can be compared.
std::vector<std::int32_t> ChainCurves(const TDGeometry& Geometry, const TDGeometryBoundary& Chain)
{
    std::vector<std::int32_t> indices;
    for (const TDGeometryCurve* curve : Chain.Curves()) indices.push_back(Geometry.IndexOfCurve(curve));
    return indices;
}

std::string ReadErrorMessage(const std::string& Section)
{
    // The line break is LF followed by CR, the reverse of the line ends in the files. The tests
    // compare whole messages, so this order matters.
    return "Error reading " + Section + "\n\rPlease select other file.";
}

// Geometry files in a folder of their own, loaded into a new geometry.
class GeometryFileTest : public ::testing::Test {
protected:
    // Shown messages outlive a single test. Clearing them first lets a test expect an empty list,
    // or exactly one message, whatever ran before it.
    void SetUp() override { ClearShownMessages(); }

    std::string Put(const std::string& Name, const std::string& Text)
    {
        // The name is joined to the folder path as it stands. Tests that use the same name twice
        // overwrite the earlier file, which is fine because each load is finished before the next
        // file is written.
        const std::string path = Folder.Path() + Name;
        PutFile(path, Text);
        return path;
    }

    // LoadFromFile of Text into Geometry.
    bool Load(const std::string& Text, TDList* SoilList = nullptr, std::int32_t SoilVersion = 1001)
    {
        // With the default arguments no soil list is filled, and 1001 is the version handed on for
        // a file that states none.
        return Geometry.LoadFromFile(Put("input.sti", Text), SoilList, SoilVersion);
    }

    TTestFolder Folder;
    TDGeometry Geometry;
};

// Four points, two curves, two boundaries and one layer, as another program may write them.
const std::string SmallData =
    "[GEOMETRY DATA]\r\n"
    "[POINTS]\r\n"
    "      4  - Number of geometry points -\r\n"
    "       1          0.000          0.000          0.000\r\n"
    "       2         10.000          0.000          0.000\r\n"
    "       3          0.000          5.000          0.000\r\n"
    "       4         10.000          5.000          0.000\r\n"
    "[END OF POINTS]\r\n"
    "\r\n"
    "[CURVES]\r\n"
    "   2 - Number of curves -\r\n"
    "     1 - Curve number\r\n"
    "       2 - number of points on curve,  next line(s) are pointnumbers\r\n"
    "         1     2\r\n"
    "     2 - Curve number\r\n"
    "       2 - number of points on curve,  next line(s) are pointnumbers\r\n"
    "         3     4\r\n"
    "[END OF CURVES]\r\n"
    "\r\n"
    "[BOUNDARIES]\r\n"
    "   2 - Number of boundaries -\r\n"
    "     0 - Boundary number\r\n"
    "       1 - number of curves on boundary, next line(s) are curvenumbers\r\n"
    "         1\r\n"
    "     1 - Boundary number\r\n"
    "       1 - number of curves on boundary, next line(s) are curvenumbers\r\n"
    "         2\r\n"
    "[END OF BOUNDARIES]\r\n"
    "\r\n"
    "[LAYERS]\r\n"
    "   1 - Number of layers -\r\n"
    "     1 - Layer number, next line is material of layer\r\n"
    "       Sand\r\n"
    "       0 - Piezometric level line at top of layer\r\n"
    "       0 - Piezometric level line at bottom of layer\r\n"
    "       1 - Boundarynumber at top of layer\r\n"
    "       0 - Boundarynumber at bottom of layer\r\n"
    "[END OF LAYERS]\r\n"
    "\r\n"
    "[END OF GEOMETRY DATA]\r\n";

// Serves as the place where tests insert further sections before the end of SmallData, and its
// length is used to cut the closing line off the golden text.
const std::string EndOfData = "[END OF GEOMETRY DATA]\r\n";

// --- Writing --------------------------------------------------------------------------------

TEST(GeometryDataWriting, MatchesTheGoldenFileByteForByte)
{
    const std::unique_ptr<TDGeometry> geometry = SmallGeometry();
    const std::string written = WrittenData(*geometry);
    EXPECT_EQ(written, FileBytes(DataFolder + "GeometryData.txt"));
    EXPECT_EQ(geometry->PhreaticLine, 1);
}

TEST(GeometryDataWriting, AnEmptyGeometryCountsNoBoundaryAndMinusTwoLayers)
{
    // Both counts in the file follow from one rule. BoundaryCount is -1 when there is no boundary,
    // and the layers are written as one less than the boundaries: -1 - 1 = -2, just as two
    // boundaries give one layer. GetLayerCount still reports 0 after such a block is read.
    TDGeometry geometry;
    const std::string written = WrittenData(geometry);
    EXPECT_NE(written.find("[BOUNDARIES]\r\n  -1 - Number of boundaries -\r\n[END OF BOUNDARIES]\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("[LAYERS]\r\n  -2 - Number of layers -\r\n[END OF LAYERS]\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("[LAYERLOADS]\r\n - Layers which are loads -\r\n\r\n[END OF LAYERLOADS]\r\n"),
              std::string::npos);

    TDGeometry read;
    TextFile F;
    // The first line is cut off, its two line-end bytes included, because ReadGeometryData starts
    // behind the opening bracket. Finding that bracket is the work of LoadFromFile, which is not
    // used here.
    F.ResetText(written.substr(written.find("\r\n") + 2), "empty");
    read.ReadGeometryData(F);
    EXPECT_EQ(read.BoundaryCount(), -1);
    EXPECT_EQ(read.GetLayerCount(), 0);
    EXPECT_EQ(read.PointCount(), 0);
    EXPECT_EQ(WrittenData(read), written);
}

// A chain without curves writes a line of four blanks for its numbers, so the reader, which
// skips a line after the numbers, stays in step; the block of an older writer, which had no
// line at all, is read in step as well.
TEST_F(GeometryFileTest, AChainWithoutCurvesStaysInStep)
{
    TDGeometry source;
    source.AddPointXYZ(0, 0, 0);
    source.AddPointXYZ(10, 0, 0);
    TDGeometryCurve curve;
    curve.AddPoint(source.GetPoint(1));
    curve.AddPoint(source.GetPoint(2));
    ASSERT_TRUE(source.AddCurve(curve));
    // The empty chain is added before the one with a curve on purpose. If the reader took one line
    // too many or too few for boundary 0, boundary 1 would come out wrong, which the checks at the
    // end would show.
    ASSERT_TRUE(source.AddBoundary(TDGeometryBoundary()));
    TDGeometryBoundary bottom;
    bottom.AddCurve(source.GetCurve(1));
    ASSERT_TRUE(source.AddBoundary(bottom));
    const std::string written = WrittenData(source);
    const std::string emptyBlock =
        "       0 - number of curves on boundary, next line(s) are curvenumbers\r\n    \r\n";
    ASSERT_NE(written.find(emptyBlock), std::string::npos);

    // The first text has the line of four blanks after the count of 0, the second goes straight on
    // to the next boundary. Both have to give an empty boundary 0 and a boundary 1 on curve 1.
    for (const std::string& text :
         {written, Replaced(written, emptyBlock,
                            "       0 - number of curves on boundary, next line(s) are curvenumbers\r\n")}) {
        TDGeometry read;
        ASSERT_TRUE(read.LoadFromFile(Put("chains.sti", text)));
        ASSERT_EQ(read.BoundaryCount(), 2);
        EXPECT_EQ(read.GetBoundary(0)->CurveCount(), 0);
        EXPECT_EQ(ChainCurves(read, *read.GetBoundary(1)), std::vector<std::int32_t>{1});
    }
}

// --- Reading back -----------------------------------------------------------------------------

void ExpectSameAsSmallGeometry(const TDGeometry& Read)
{
    // The expected values come from a fresh SmallGeometry, so a change there is followed here,
    // except for the literals further down. The ASSERT lines compare the counts before elements
    // are fetched by number; a failing one leaves this function only, and the calling test goes
    // on.
    const std::unique_ptr<TDGeometry> source = SmallGeometry();
    EXPECT_TRUE(Read.IsTwoDimensional);
    ASSERT_EQ(Read.PointCount(), source->PointCount());
    for (std::int32_t i = 1; i <= source->PointCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(Read.GetPoint(i)->X(), source->GetPoint(i)->X());
        EXPECT_DOUBLE_EQ(Read.GetPoint(i)->Y(), source->GetPoint(i)->Y());
        // Z is not read back, and the file's numbers are the points' positions.
        EXPECT_EQ(Read.GetPoint(i)->Z(), 0.0);
        EXPECT_EQ(Read.GetPoint(i)->Number, 0);
    }
    ASSERT_EQ(Read.CurveCount(), source->CurveCount());
    for (std::int32_t i = 1; i <= source->CurveCount(); ++i)
        EXPECT_EQ(CurvePoints(Read, i), CurvePoints(*source, i)) << i;
    ASSERT_EQ(Read.BoundaryCount(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TDGeometryBoundary& read = *Read.GetBoundary(i);
        const TDGeometryBoundary& written = *source->GetBoundary(i);
        EXPECT_EQ(ChainCurves(Read, read), ChainCurves(*source, written));
        EXPECT_EQ(read.LayerUseProbDefaults, written.LayerUseProbDefaults);
        EXPECT_DOUBLE_EQ(read.LayerStandardDeviation, written.LayerStandardDeviation);
        EXPECT_EQ(read.LayerDistribution, written.LayerDistribution);
    }
    // A written 0 clears the flag that a new boundary sets.
    EXPECT_FALSE(Read.GetBoundary(0)->LayerUseProbDefaults);
    // Boundary 0 was written with the flag off and boundary 1 with the value a new boundary has.
    // Checking both shows that the flag is read for each boundary and not applied to the whole
    // geometry.
    EXPECT_TRUE(Read.GetBoundary(1)->LayerUseProbDefaults);
    // SmallGeometry never sets PLLineAtTop, so 1 is the value the boundary got without being told,
    // while the bottom was explicitly set to NoPLLine. The pair shows that the two fields are not
    // mixed up.
    EXPECT_EQ(Read.GetBoundary(1)->PLLineAtTop, 1);
    EXPECT_EQ(Read.GetBoundary(1)->PLLineAtBottom, NoPLLine);
    ASSERT_EQ(Read.PLLineCount(), 1);
    EXPECT_EQ(ChainCurves(Read, *Read.GetPLLine(1)), std::vector<std::int32_t>{25});
    EXPECT_EQ(Read.PhreaticLine, 1);
    EXPECT_EQ(Read.GetLayerCount(), 1);
    EXPECT_EQ(Read.GetLayerMaterialName(1), "Clay, silty");
    EXPECT_TRUE(Read.GetLayerIsLoad(1));
    EXPECT_DOUBLE_EQ(Read.WorldX1, -12.5);
    EXPECT_DOUBLE_EQ(Read.WorldY1, 3.0);
    EXPECT_DOUBLE_EQ(Read.WorldX2, 1234.568);
    EXPECT_DOUBLE_EQ(Read.WorldY2, 0.0);
}

TEST_F(GeometryFileTest, WhatIsWrittenIsReadBackWhole)
{
    ASSERT_TRUE(Load(FileBytes(DataFolder + "GeometryData.txt")));
    ExpectSameAsSmallGeometry(Geometry);
    EXPECT_TRUE(ShownMessages().empty());
    // Written again, byte for byte but for the Z that was not read.
    EXPECT_EQ(WrittenData(Geometry), Replaced(FileBytes(DataFolder + "GeometryData.txt"),
                                              "10.000          0.500", "10.000          0.000"));
}

TEST_F(GeometryFileTest, LineEndsOfEitherKindAndJunkAroundTheData)
{
    const std::string golden = FileBytes(DataFolder + "GeometryData.txt");
    struct TCase {
        const char* Name;
        std::string Text;
    };
    // Each text has to give the same geometry as the golden one. Cutting 4 more bytes than the
    // closing line also removes the two line ends before it. In the last case the innermost
    // Replaced is applied first: the values of point 2 are spread over several lines, "3 x" ends a
    // curve with junk behind the last number, and "15e-1" is 15 / 10 = 1.5, the same standard
    // deviation as the golden 1.50000000000000E+0000.
    const TCase cases[] = {
        {"LF only", WithoutCR(golden)},
        {"junk before, blanks around the data line",
         "Input file of a slope-stability program\r\n[GEOMETRY]\r\n[SOIL COLLECTION] junk\r\n" +
             Replaced(golden, "[GEOMETRY DATA]\r\n", "  [GEOMETRY DATA] \t\r\n") +
             "[RUN IDENTIFICATION]\r\nmore\r\n"},
        {"the data line in lower case", Replaced(golden, "[GEOMETRY DATA]\r\n", "[geometry data]\r\n")},
        {"no end line", golden.substr(0, golden.size() - EndOfData.size())},
        {"no end line and no last line end", golden.substr(0, golden.size() - EndOfData.size() - 4)},
        // Numbers read as tokens go on over line ends; the rest of the line of the last is passed.
        {"numbers on later lines",
         Replaced(
             Replaced(Replaced(Replaced(Replaced(golden,
                                                 "       2          1.000          0.000          0.000\r\n",
                                                 "       2\r\n   1.000\r\n\r\n 0.000  0.000\r\n"),
                                        "         2     3\r\n", "         2\r\n     3 x\r\n"),
                               "     28  - Number of geometry points -\r\n", "\r\n     28\r\n"),
                      "         1     2     3     4     5     6     7     8     9    10\r\n",
                      "         1     2     3\r\n     4     5     6     7     8     9    10\r\n"),
             "   1.50000000000000E+0000\r\n", "\t15e-1 - more\r\n")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new geometry per case keeps one case from passing on what an earlier one has read.
        TDGeometry read;
        ASSERT_TRUE(read.LoadFromFile(Put("case.sti", c.Text)));
        ExpectSameAsSmallGeometry(read);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(GeometryFileTest, ASectionLineWithABlankIsNoSection)
{
    // Only the search for the data line trims; within the data, " [LAYERS]" names nothing and
    // its lines are passed over.
    ASSERT_TRUE(Load(Replaced(SmallData, "[LAYERS]\r\n", " [LAYERS]\r\n")));
    // The layer itself still exists, because two boundaries always enclose one layer. Only what
    // the skipped section would have set is missing, so the material name stays empty; the load of
    // the unchanged text below shows that the name does come from that section.
    EXPECT_EQ(Geometry.BoundaryCount(), 2);
    EXPECT_EQ(Geometry.GetLayerMaterialName(1), "");
    TDGeometry plain;
    ASSERT_TRUE(plain.LoadFromFile(Put("plain.sti", SmallData)));
    EXPECT_EQ(plain.GetLayerMaterialName(1), "Sand");
}

TEST_F(GeometryFileTest, PointNumbersAreKeptOnlyWhereTheyDifferFromThePosition)
{
    // The third point gets the number 17 at position 3. The curve that names points 3 and 4 still
    // loads, because curves refer to positions and not to these numbers.
    ASSERT_TRUE(Load(Replaced(SmallData, "       3          0.000", "      17          0.000")));
    EXPECT_EQ(Geometry.GetPoint(1)->Number, 0);
    EXPECT_EQ(Geometry.GetPoint(3)->Number, 17);
    // Point 2 has a stored Number of 0, yet it is found under 2: a number equal to the position is
    // not stored, but the lookup still answers to it. The third point is found under 17.
    EXPECT_EQ(Geometry.IndexOfPointNumber(2), 2);
    EXPECT_EQ(Geometry.IndexOfPointNumber(17), 3);
    // Points take the use of the chains they are on.
    EXPECT_EQ(Geometry.GetPoint(1)->UseKind, PointUseBoundary);
}

// What the reader stores is what adding the same points and curves one by one stores: the
// co-ordinates rounded alike at every size, the curves of fewer than two points as they are,
// and each curve filed under its ends.
TEST_F(GeometryFileTest, PointsAndCurvesAreStoredAsAddingThemStores)
{
    ASSERT_TRUE(
        Load("[GEOMETRY DATA]\r\n[POINTS]\r\n    4 -\r\n  1  0.0025 -0.0004\r\n"
             "  2  1234567890123.4567 0.0015\r\n  3  -2.5 1e12\r\n  9  4 0\r\n[END OF POINTS]\r\n"
             "[CURVES]\r\n   4 -\r\n  1 -\r\n    2 -\r\n  1 2\r\n  2 -\r\n    1 -\r\n  3\r\n"
             "  3 -\r\n    0 -\r\n    \r\n  4 -\r\n    2 -\r\n  4 4\r\n[END OF CURVES]\r\n"));
    TDGeometry added;
    // The same co-ordinates as in the text above, chosen for rounding: 0.0025 lies halfway between
    // two thousandths, -0.0004 is closer to zero than to a thousandth, and the large values leave
    // few bits for decimals.
    const double xy[4][2] = {{0.0025, -0.0004}, {1234567890123.4567, 0.0015}, {-2.5, 1e12}, {4, 0}};
    for (const auto& p : xy) {
        TDGeometryPoint point;
        point.SetX(p[0]);
        point.SetY(p[1]);
        ASSERT_TRUE(added.AddPoint(point));
    }
    // The text numbers its fourth point 9, which differs from its position, so the reader keeps
    // the number. The twin added by hand has to be given the same one before the two are compared.
    added.GetPoint(4)->Number = 9;
    ASSERT_EQ(Geometry.PointCount(), 4);
    for (std::int32_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const TDGeometryPoint& read = *Geometry.GetPoint(i);
        const TDGeometryPoint& want = *added.GetPoint(i);
        // Comparing the bits is stricter than ==. It tells -0.0 from 0.0, which matters for a
        // value such as -0.0004 that may round to either, and it allows no difference in the last
        // bit.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.X()), std::bit_cast<std::uint64_t>(want.X()));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.Y()), std::bit_cast<std::uint64_t>(want.Y()));
        EXPECT_EQ(read.Z(), 0.0);
        EXPECT_EQ(read.Number, want.Number);
        // There are curves but no chains in this text, and being on a curve does not change the
        // use of a point, so the points stay free.
        EXPECT_EQ(read.UseKind, PointUseFree);
        EXPECT_FALSE(read.Selected);
    }
    ASSERT_EQ(Geometry.CurveCount(), 4);
    EXPECT_EQ(CurvePoints(Geometry, 1), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(CurvePoints(Geometry, 2), std::vector<std::int32_t>{3});
    EXPECT_EQ(CurvePoints(Geometry, 3), std::vector<std::int32_t>{});
    // The curve names point 4 twice, and position 4 holds the point numbered 9. Both ends are that
    // point: the reference goes by position, and equal ends are kept as they are.
    EXPECT_EQ(CurvePoints(Geometry, 4), (std::vector<std::int32_t>{4, 4}));
    for (std::int32_t i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const TDGeometryCurve& curve = *Geometry.GetCurve(i);
        EXPECT_FALSE(curve.Selected);
        EXPECT_EQ(curve.LineWidth, 1);
        EXPECT_EQ(curve.Color, 0);
    }
    // The points are given in the order 2, 1 while curve 1 holds 1, 2. Finding it shows that the
    // reader enters its curves in the lookup by ends, and that the direction of a curve does not
    // count.
    TDGeometryCurve reversed;
    reversed.AddPoint(Geometry.GetPoint(2));
    reversed.AddPoint(Geometry.GetPoint(1));
    EXPECT_EQ(Geometry.FindEqualCurve(reversed), 1);
}

TEST_F(GeometryFileTest, LayerLoadsNameLayersByNumber)
{
    // Four boundaries, three layers; the items 1, 3, x and 9 make layers 1 and 3 loads.
    std::string text = "[GEOMETRY DATA]\r\n[POINTS]\r\n    8 - points -\r\n";
    // Pass i puts two points on the line Y = i, numbered 2i + 1 and 2i + 2. For i = 3 these are
    // points 7 and 8 at Y = 3. Curve i + 1 below joins such a pair, and boundary i takes that
    // curve.
    for (int i = 0; i < 4; ++i) {
        text += IntToStr(2 * i + 1) + " 0 " + IntToStr(i) + "\r\n";
        text += IntToStr(2 * i + 2) + " 10 " + IntToStr(i) + "\r\n";
    }
    text += "[CURVES]\r\n   4 - curves -\r\n";
    for (int i = 0; i < 4; ++i)
        text += "  " + IntToStr(i + 1) + "\r\n    2 -\r\n  " + IntToStr(2 * i + 1) + " " +
                IntToStr(2 * i + 2) + "\r\n";
    // The sections are left without their closing lines: the next bracketed line is enough to
    // start a new section.
    text += "[BOUNDARIES]\r\n   4 - boundaries -\r\n";
    for (int i = 0; i < 4; ++i) text += "  " + IntToStr(i) + "\r\n    1 -\r\n  " + IntToStr(i + 1) + "\r\n";
    text += "[LAYERLOADS]\r\n - Layers which are loads -\r\n    1    3\tx    9\r\n[END OF LAYERLOADS]\r\n";
    ASSERT_TRUE(Load(text));
    // Four boundaries enclose three layers, so item 9 names no layer and x is no number. Both are
    // passed over without a message, while the 1 and 3 around them still count, whether a blank or
    // a tab stands between the items.
    ASSERT_EQ(Geometry.GetLayerCount(), 3);
    EXPECT_TRUE(Geometry.GetLayerIsLoad(1));
    EXPECT_FALSE(Geometry.GetLayerIsLoad(2));
    EXPECT_TRUE(Geometry.GetLayerIsLoad(3));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(GeometryFileTest, WithoutBoundariesTheLimitsFollowThePoints)
{
    ASSERT_TRUE(
        Load("[GEOMETRY DATA]\r\n[POINTS]\r\n    2 -\r\n  1  -5.5 0\r\n  2  50 1\r\n[END OF POINTS]\r\n"));
    // With a boundary count of -1 the limits are taken from the points instead, which gives the X
    // of the second point as maximum and that of the first as minimum.
    EXPECT_EQ(Geometry.BoundaryCount(), -1);
    EXPECT_DOUBLE_EQ(Geometry.GetXMax(), 50.0);
    EXPECT_DOUBLE_EQ(Geometry.GetXMin(), -5.5);
}

TEST_F(GeometryFileTest, NoGeometryDataLeavesEverythingAsItWas)
{
    // The geometry is given values that differ from those of a new one, so that a reader which
    // reset it before finding any data would be noticed.
    Geometry.AddPointXYZ(1, 2, 3);
    Geometry.IsTwoDimensional = false;
    // A list that only counts how often it is asked to read. The text below does hold a soil
    // collection, so a count of 0 shows that the list is left alone when the file has no geometry
    // data. "[GEOMETRY DATA 2]" does not count as data either, as the whole line has to match.
    struct TRecordingList : TDList {
        TDObject* AddNew(std::int32_t) override { return nullptr; }
        void InsertCopy(std::int32_t) override {}
        void ReadFromFile(TextFile&, std::int32_t&) override { ++Reads; }
        int Reads = 0;
    } list;
    EXPECT_FALSE(
        Load("[GEOMETRY]\r\n[GEOMETRY DATA 2]\r\n[SOIL COLLECTION]\r\n    0 = number of items\r\n", &list));
    EXPECT_EQ(Geometry.PointCount(), 1);
    EXPECT_FALSE(Geometry.IsTwoDimensional);
    EXPECT_EQ(Geometry.Geometry1D, nullptr);
    EXPECT_EQ(list.Reads, 0);
    // An empty file is an ordinary "no data" answer and returns false, whereas a file that cannot
    // be opened raises an exception. Callers have to handle both.
    EXPECT_FALSE(Load(""));
    EXPECT_THROW(Geometry.LoadFromFile(Folder.Path() + "missing.sti"), EInOutError);
}

TEST_F(GeometryFileTest, AFileWithoutLineEndsIsAReadError)
{
    // Blanks without end inside a section, and a device that never ends.
    const std::string blanks =
        "[GEOMETRY DATA]\r\n[POINTS]\r\n" + std::string(TextFile::DefaultMaxLineLength + 1, ' ');
    TDGeometry read;
    EXPECT_THAT(MessageOf<Exception>([&] { read.LoadFromFile(Put("blanks.sti", blanks)); }),
                HasSubstr("Line 3 is longer than 1048576 bytes"));
    // Skipping ends the test here, after the first half has already been checked, on systems that
    // have no such device.
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    TDGeometry zero;
    EXPECT_EQ(MessageOf<EInOutError>([&] { zero.LoadFromFile("/dev/zero"); }),
              "Cannot read file \"/dev/zero\". Line 1 is longer than 1048576 bytes");
}

TEST_F(GeometryFileTest, AOneDimensionalSectionFillsANewProfile)
{
    // A profile of five layers is put in place first. Finding two layers after the load shows that
    // the old profile is replaced and not added to.
    Geometry.Geometry1D = std::make_unique<TDGeometry1D>();
    Geometry.Geometry1D->SetLayerCount(5);
    const std::string text =
        "[Geometry 1D Data]\r\n"
        "2\r\n      0.000\r\nClay\r\n     -5.000\r\nSand\r\n"
        "5\r\n     -1.000\r\n    -10.000\r\n     12.000\r\n      0.000\r\n"
        "1\r\n2\r\n 0.0\r\n 0.0\r\n 1.0\r\n"
        "3\r\n4\r\n 0.0\r\n 0.0\r\n 2.0\r\n"
        "[END OF GEOMETRY 1D DATA]\r\n"
        // Only the first geometry section of a file is read.
        + SmallData;
    ASSERT_TRUE(Load(text));
    EXPECT_FALSE(Geometry.IsTwoDimensional);
    ASSERT_NE(Geometry.Geometry1D, nullptr);
    // Layers of a profile count from 0, unlike those of TDGeometry, so index 1 is the second one,
    // Sand with its top at -5. Its five values in the last block of the text are 3, 4, 0.0, 0.0
    // and 2.0, of which the 4 is the PL-line at the bottom and the 2.0 the OCR value.
    const TDGeometry1D& profile = *Geometry.Geometry1D;
    ASSERT_EQ(profile.GetLayerCount(), 2);
    EXPECT_EQ(profile.GetMaterialName(1), "Sand");
    EXPECT_DOUBLE_EQ(profile.GetTopLevel(1), -5.0);
    EXPECT_TRUE(profile.HasPhreaticLevel);
    EXPECT_DOUBLE_EQ(profile.XCoordinate, 12.0);
    EXPECT_EQ(profile.GetPLAtBottom(1), 4);
    EXPECT_DOUBLE_EQ(profile.GetOCRValue(1), 2.0);
    EXPECT_EQ(Geometry.PointCount(), 0);
}

// --- Damaged files ----------------------------------------------------------------------------

TEST_F(GeometryFileTest, ADamagedSectionIsAReadErrorOfThatSection)
{
    // A count line followed by the values 1 for boundary 0 and 0 for boundary 1. Cases change the
    // last value or put the section name in front.
    const std::string twoValues = "   2 - Number of boundaries -\r\n  1\r\n  0\r\n";
    // These sections follow those of SmallData, and a repeated section adds to what is there.
    // After 4 points and 2 curves the new points therefore get positions 5 and 6 and the new curve
    // position 3, whatever numbers their own lines carry.
    const std::string PLLineFirst =
        "[POINTS]\r\n   2 -\r\n   1    0.0   8.0\r\n   2   10.0   8.0\r\n"
        "[CURVES]\r\n   1 -\r\n     1 -\r\n       2 -\r\n         5     6\r\n"
        "[PIEZO LINES]\r\n   1 -\r\n     1 -\r\n       1 -\r\n         3\r\n";
    const auto BoundaryOnCurve = [](int Curve) {
        return "[BOUNDARIES]\r\n   1 -\r\n     2 -\r\n       1 -\r\n         " + std::to_string(Curve) +
               "\r\n";
    };
    // Places a section after the regular ones but still inside the data block, so points, curves
    // and boundaries are already known when it is read.
    const auto beforeEnd = [](const std::string& Section) {
        return Replaced(SmallData, EndOfData, Section + EndOfData);
    };
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Section;
    };
    // Each case names the section that has to be blamed. The count 2147483647 is the largest
    // 32-bit signed value and has to end as a read error like any other damage. Co-ordinates have
    // to be finite and within the grid, so "nan" and 1e308 fail although both can be parsed. Two
    // boundaries enclose one layer, which makes a second layer one too many, and 256 is the first
    // value that does not fit in a byte.
    const TCase cases[] = {
        {"a number that does not read",
         Replaced(SmallData, "         10.000          0.000", "         10.0x0          0.000"), "[POINTS]"},
        {"a co-ordinate that is no number", Replaced(SmallData, "         10.000", "            nan"),
         "[POINTS]"},
        {"a co-ordinate beyond the grid", Replaced(SmallData, "         10.000", "          1e308"),
         "[POINTS]"},
        {"more points than the text holds", Replaced(SmallData, "      4  - Number", "2147483647  - Number"),
         "[POINTS]"},
        {"a curve naming point 99 of 4", Replaced(SmallData, "         3     4", "         3    99"),
         "[CURVES]"},
        {"a curve naming point 0", Replaced(SmallData, "         3     4", "         0     4"), "[CURVES]"},
        {"a curve naming point -1", Replaced(SmallData, "         3     4", "        -1     4"), "[CURVES]"},
        {"a curve of three points",
         Replaced(SmallData,
                  "       2 - number of points on curve,  next line(s) are pointnumbers\r\n         3     4",
                  "       3 - number of points on curve,  next line(s) are pointnumbers\r\n         3     4  "
                  "   1"),
         "[CURVES]"},
        {"a boundary of more curves than the text holds",
         Replaced(SmallData, "       1 - number of curves on boundary",
                  "2147483647 - number of curves on boundary"),
         "[BOUNDARIES]"},
        {"a PL-line of more curves than the text holds",
         beforeEnd(
             "[PIEZO LINES]\r\n   1 - lines -\r\n     1 - PlLine number\r\n2147483647 - curves\r\n         "
             "1\r\n"),
         "[PIEZO LINES]"},
        {"a boundary naming curve 3 of 2",
         Replaced(SmallData, "         2\r\n[END OF BOUNDARIES]", "         3\r\n[END OF BOUNDARIES]"),
         "[BOUNDARIES]"},
        // Points 5 and 6 and curve 3 on a PL-line, then a boundary that takes that curve, or one of
        // its points through a new curve 4.
        {"a boundary on a PL-line's curve", beforeEnd(PLLineFirst + BoundaryOnCurve(3)), "[BOUNDARIES]"},
        {"a boundary through a PL-line's point",
         beforeEnd(PLLineFirst + "[CURVES]\r\n   1 -\r\n     1 -\r\n       2 -\r\n         2     6\r\n" +
                   BoundaryOnCurve(4)),
         "[BOUNDARIES]"},
        {"a PL-line naming curve 0",
         beforeEnd("[PIEZO LINES]\r\n   1 - lines -\r\n     1 - PlLine number\r\n       1 - curves\r\n       "
                   "  0\r\n"),
         "[PIEZO LINES]"},
        {"more layers than boundaries",
         Replaced(Replaced(SmallData, "   1 - Number of layers -", "   2 - Number of layers -"),
                  "[END OF LAYERS]",
                  "     2 - Layer number\r\n       Clay\r\n       0 -\r\n       0 -\r\n       2 -\r\n       "
                  "1 -\r\n"
                  "[END OF LAYERS]"),
         "[LAYERS]"},
        {"defaults for three boundaries of two",
         beforeEnd("[USE PROBABILISTIC DEFAULTS BOUNDARIES]\r\n   3 - Number of boundaries -\r\n  1\r\n  "
                   "1\r\n  1\r\n"),
         "[USE PROBABILISTIC DEFAULTS BOUNDARIES]"},
        {"deviations for three boundaries of two",
         beforeEnd("[STDV BOUNDARIES]\r\n   3 - Number of boundaries -\r\n  1.0\r\n  1.0\r\n  1.0\r\n"),
         "[STDV BOUNDARIES]"},
        {"distributions for three boundaries of two",
         beforeEnd("[DISTRIBUTION BOUNDARIES]\r\n   3 - Number of boundaries -\r\n  1\r\n  1\r\n  1\r\n"),
         "[DISTRIBUTION BOUNDARIES]"},
        {"a distribution beyond its byte",
         beforeEnd("[DISTRIBUTION BOUNDARIES]\r\n" + Replaced(twoValues, "  0\r\n", "  256\r\n")),
         "[DISTRIBUTION BOUNDARIES]"},
        {"a phreatic line that is no number", beforeEnd("[PHREATIC LINE]\r\n  one\r\n"), "[PHREATIC LINE]"},
        {"world co-ordinates cut off", beforeEnd("[WORLD CO-ORDINATES]\r\n  1.0\r\n  2.0\r\n"),
         "[WORLD CO-ORDINATES]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearShownMessages();
        TDGeometry read;
        // The exception carries the same general text for each case; the section is named only in
        // the shown message. Comparing the whole list also makes sure that exactly one message is
        // shown per failed load.
        EXPECT_EQ(MessageOf<EGeometryError>([&] { read.LoadFromFile(Put("damaged.sti", c.Text)); }),
                  "Error reading geometry data");
        EXPECT_EQ(ShownMessages(), std::vector<std::string>{ReadErrorMessage(c.Section)});
    }
    // The same values for the boundaries that are there are read.
    ClearShownMessages();
    ASSERT_TRUE(
        Load(beforeEnd("[USE PROBABILISTIC DEFAULTS BOUNDARIES]\r\n" + twoValues +
                       "[DISTRIBUTION BOUNDARIES]\r\n" + Replaced(twoValues, "  0\r\n", "  255\r\n"))));
    // Boundary 1 takes the second value of each section: 255, the largest a byte holds and so
    // still accepted, and 0, which switches its defaults off.
    EXPECT_EQ(Geometry.GetBoundary(1)->LayerDistribution, 255);
    EXPECT_FALSE(Geometry.GetBoundary(1)->LayerUseProbDefaults);
    EXPECT_TRUE(ShownMessages().empty());
}

// A chain's curve count below zero counts no curve: the chain is read as one of none, and
// what follows is read as it stands.
TEST_F(GeometryFileTest, ANegativeCurveCountReadsAsNone)
{
    // Only the count of boundary 0 is changed. The line with its curve number stays in both texts,
    // so the two loads face the same leftover line.
    const std::string none = Replaced(SmallData, "       1 - number of curves on boundary",
                                      "       0 - number of curves on boundary");
    const std::string negative = Replaced(SmallData, "       1 - number of curves on boundary",
                                          "      -7 - number of curves on boundary");
    TDGeometry fromNone;
    // The result and messages of the count 0 are kept as the yardstick and then cleared, so that
    // the load with -7 can be compared with them. The test thus asks for equal behaviour and does
    // not fix what that result is.
    const bool noneRead = fromNone.LoadFromFile(Put("none.sti", none));
    const std::vector<std::string> noneMessages = ShownMessages();
    ClearShownMessages();
    ASSERT_EQ(Load(negative), noneRead);
    EXPECT_EQ(ShownMessages(), noneMessages);
    ASSERT_EQ(Geometry.BoundaryCount(), fromNone.BoundaryCount());
    ASSERT_GE(Geometry.BoundaryCount(), 1);
    for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i)
        EXPECT_EQ(ChainCurves(Geometry, *Geometry.GetBoundary(i)),
                  ChainCurves(fromNone, *fromNone.GetBoundary(i)))
            << i;
    EXPECT_EQ(Geometry.GetBoundary(0)->CurveCount(), 0);
}

TEST_F(GeometryFileTest, TheReadErrorSpeaksTheInterfaceLanguage)
{
    // The guard has a name so that it lives until the end of the test; an unnamed one would be
    // gone before the load.
    const TLanguageGuard french(LanguageFrench);
    EXPECT_THROW(Load(Replaced(SmallData, "         3     4", "         3    99")), EGeometryError);
    // The bytes C3 A9 are the letter é in UTF-8. The escape ends there because the following l is
    // not a hexadecimal digit.
    EXPECT_EQ(ShownMessages(),
              std::vector<std::string>{
                  "Erreur en lisant [CURVES]\n\rVeuillez s\xC3\xA9lectionner un autre fichier."});
}

// Elements beyond the geometry's room are refused, never dropped.
TEST_F(GeometryFileTest, ElementsBeyondTheCapacityAreAReadError)
{
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Section;
    };
    // The count in the text is a literal while the loop runs to the limit plus one. If a limit
    // changes, the literal has to change with it, here and in the texts below, or the count and
    // the elements no longer agree.
    std::string points = "[GEOMETRY DATA]\r\n[POINTS]\r\n15001 -\r\n";
    for (int i = 1; i <= MaxGeometryPoints + 1; ++i) points += IntToStr(i) + " 0 0\r\n";
    std::string curves = "[GEOMETRY DATA]\r\n[POINTS]\r\n2 -\r\n1 0 0\r\n2 1 0\r\n[CURVES]\r\n15001 -\r\n";
    for (int i = 1; i <= MaxGeometryCurves + 1; ++i) curves += "-\r\n2 -\r\n1 2\r\n";
    std::string chain =
        "[GEOMETRY DATA]\r\n[POINTS]\r\n2 -\r\n1 0 0\r\n2 1 0\r\n[CURVES]\r\n1 -\r\n-\r\n2 -\r\n1 2\r\n"
        "[BOUNDARIES]\r\n1 -\r\n-\r\n1001 -\r\n";
    // The same curve number is repeated, ten to a line, as the golden file also breaks its numbers
    // after ten.
    for (int i = 1; i <= MaxBoundaryCurves + 1; ++i) chain += i % 10 == 0 ? "1\r\n" : "1 ";
    chain += "\r\n";
    std::string boundaries = "[GEOMETRY DATA]\r\n[BOUNDARIES]\r\n501 -\r\n";
    std::string lines = "[GEOMETRY DATA]\r\n[PIEZO LINES]\r\n501 -\r\n";
    // Starting at 0 and running to the limit inclusive gives one chain too many. Each chain has no
    // curves, so it needs neither points nor curves, only the line of blanks that follows a count
    // of 0.
    for (int i = 0; i <= MaxGeometryBoundaries; ++i) {
        boundaries += "-\r\n0 -\r\n    \r\n";
        lines += "-\r\n0 -\r\n    \r\n";
    }
    const TCase cases[] = {
        {"points", points, "[POINTS]"},
        {"curves", curves, "[CURVES]"},
        {"curves on a boundary", chain, "[BOUNDARIES]"},
        {"boundaries", boundaries, "[BOUNDARIES]"},
        {"PL-lines", lines, "[PIEZO LINES]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearShownMessages();
        TDGeometry read;
        EXPECT_THROW(read.LoadFromFile(Put("full.sti", c.Text)), EGeometryError);
        EXPECT_EQ(ShownMessages(), std::vector<std::string>{ReadErrorMessage(c.Section)});
    }
    // One less fits.
    TDGeometry read;
    // The count becomes 500 and the first of the 501 empty blocks is removed, so the two agree
    // again and exactly fill the geometry.
    ASSERT_TRUE(read.LoadFromFile(
        Put("full.sti", Replaced(Replaced(boundaries, "501 -", "500 -"), "-\r\n0 -\r\n    \r\n", ""))));
    EXPECT_EQ(read.BoundaryCount(), MaxGeometryBoundaries);
}

// --- Titles -----------------------------------------------------------------------------------

// The process's project settings for the length of a test.
class TProjectSettingsGuard {
public:
    // The settings are shared by the whole process. Freeing them in the destructor also works when
    // an ASSERT leaves the test early, and since copying is ruled out they are freed once per
    // guard.
    TProjectSettingsGuard() { ProjectSettings.Create(); }
    ~TProjectSettingsGuard() { ProjectSettings.Free(); }
    TProjectSettingsGuard(const TProjectSettingsGuard&) = delete;
    TProjectSettingsGuard& operator=(const TProjectSettingsGuard&) = delete;
};

TEST_F(GeometryFileTest, TitlesFillOnlyEmptyProjectTitles)
{
    const std::string text = Replaced(SmallData, "[POINTS]\r\n",
                                      "[TITLES]\r\n  First title \r\n  Second\r\n[END OF TITLES]\r\n"
                                      "[EXTRA TITLE]\r\n  Extra\r\n[END OF EXTRA TITLE]\r\n[POINTS]\r\n");
    // Without project settings the lines are passed over.
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(Geometry.PointCount(), 4);

    // Created only after the first load, which needs the settings to be absent. From here on they
    // exist until the end of the test.
    const TProjectSettingsGuard settings;
    {
        TDGeometry read;
        ASSERT_TRUE(read.LoadFromFile(Put("titles.sti", text)));
        // The title stands in the file with blanks on both sides and is stored without them.
        EXPECT_EQ(ProjectSettings->Title1, "First title");
        EXPECT_EQ(ProjectSettings->Title2, "Second");
        EXPECT_EQ(ProjectSettings->ExtraTitle, "Extra");
        EXPECT_EQ(read.PointCount(), 4);
    }
    // A single blank already counts as a title and is kept, so the check is for an empty string
    // and not for a blank one. ExtraTitle is emptied again, because the previous load filled it.
    ProjectSettings->Title1 = " ";
    ProjectSettings->Title2 = "Kept";
    ProjectSettings->ExtraTitle = "";
    TDGeometry read;
    ASSERT_TRUE(read.LoadFromFile(Put("titles.sti", text)));
    EXPECT_EQ(ProjectSettings->Title1, " ");
    EXPECT_EQ(ProjectSettings->Title2, "Kept");
    EXPECT_EQ(ProjectSettings->ExtraTitle, "Extra");
}

// --- Soil collections -------------------------------------------------------------------------

// A list of named items that notes the version each read starts at; every read replaces the
// items, as the soil list's does.
class TRecordingList : public TDList {
public:
    TDObject* AddNew(std::int32_t) override
    {
        // The raw pointer is taken before the move, as the unique_ptr is null afterwards. The list
        // owns the item; the caller gets a pointer to fill in.
        auto item = std::make_unique<TDObject>();
        TDObject* added = item.get();
        AddItem(std::move(item));
        return added;
    }
    void InsertCopy(std::int32_t) override {}
    void ReadFromFile(TextFile& F, std::int32_t& Version) override
    {
        // The version is noted before the base class reads, because it is passed by reference and
        // may be changed there. Deleting the items first is what makes a second collection replace
        // the first instead of adding to it.
        Versions.push_back(Version);
        DeleteAllItems();
        TDList::ReadFromFile(F, Version);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < Count(); ++i) names.push_back(GetItem(i)->Name());
        return names;
    }

    std::vector<std::int32_t> Versions;
};

TEST_F(GeometryFileTest, EverySoilCollectionReplacesTheList)
{
    const std::string first =
        "[SOIL COLLECTION]\r\n    1 = number of items\r\nClay\r\n[END OF SOIL COLLECTION]\r\n";
    // The bracket is indented and in lower case here, and it still has to be recognised. This
    // collection stands behind the geometry data, so the search for soil goes on after that block.
    const std::string last =
        "  [soil collection]\r\n    2 = number of items\r\nPeat\r\nSand\r\n[END OF SOIL COLLECTION]\r\n";
    // The soil entry has lower case and blanks around name and value, and a line for another item
    // before it, all of which the reader has to cope with.
    const std::string versions = "[VERSION]\r\nGeometry=1000\r\n soil = 1000 \r\n[END OF VERSION]\r\n";
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<std::int32_t> Versions;
    };
    // The third member lists the version at which each of the two reads starts. A version block
    // counts from where it stands: placed between the collections it leaves the first at 1001 and
    // gives the second 1000. Without its closing line it still gives 999 and does not swallow the
    // collection after it, and a value that is no number leaves the caller's version in force.
    const TCase cases[] = {
        {"no version block: the caller's version", first + SmallData + last, {1001, 1001}},
        {"the version block's", versions + first + SmallData + last, {1000, 1000}},
        {"a version block from its place on", first + versions + SmallData + last, {1001, 1000}},
        {"a version block without its end",
         "[VERSION]\r\nSoil=999\r\n" + first + SmallData + last,
         {999, 999}},
        {"a soil version that is no number",
         "[VERSION]\r\nSoil=new\r\n[END OF VERSION]\r\n" + first + SmallData + last,
         {1001, 1001}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingList list;
        TDGeometry read;
        ASSERT_TRUE(read.LoadFromFile(Put("soils.sti", c.Text), &list, 1001));
        // Clay from the first collection is gone: the last one read decides what the list holds.
        EXPECT_EQ(list.Names(), (std::vector<std::string>{"Peat", "Sand"}));
        EXPECT_EQ(list.Versions, c.Versions);
        EXPECT_EQ(read.PointCount(), 4);
    }
}

// --- The geometry file ------------------------------------------------------------------------

// The lines of Text without their line ends.
std::vector<std::string> Lines(const std::string& Text)
{
    TextFile F;
    F.ResetText(Text, "lines");
    std::vector<std::string> lines;
    while (!F.Eof()) lines.push_back(F.ReadLine());
    return lines;
}

// What the geometry file holds after its header, made from the golden data block: titles
// first, no probabilistic defaults or distributions, and its own closing line.
std::string ExpectedGeoSections(const std::string& Title1, const std::string& Title2,
                                const std::string& Extra)
{
    // Derives the expected text from the golden file, so that one file serves both formats. The
    // part from the accuracy section up to the closing line is kept, and a missing accuracy
    // section makes substr throw, which fails the test.
    std::string sections = FileBytes(DataFolder + "GeometryData.txt");
    sections = sections.substr(sections.find("[ACCURACY]"));
    sections = sections.substr(0, sections.find(EndOfData));
    for (const char* name : {"USE PROBABILISTIC DEFAULTS BOUNDARIES", "DISTRIBUTION BOUNDARIES"}) {
        const std::size_t start = sections.find(std::string("[") + name + "]");
        const std::string end = std::string("[END OF ") + name + "]\r\n\r\n";
        const std::size_t stop = sections.find(end);
        // A text that can never match is returned, so the comparison in the test fails with a
        // readable reason instead of erase being called with a position that does not exist.
        if (start == std::string::npos || stop == std::string::npos) return "(section missing)";
        sections.erase(start, stop + end.size() - start);
    }
    return "[TITLES]\r\n  " + Title1 + "\r\n  " + Title2 + "\r\n[END OF TITLES]\r\n\r\n[EXTRA TITLE]\r\n  " +
           Extra + "\r\n[END OF EXTRA TITLE]\r\n\r\n" + sections + "END OF GEOMETRY FILE\r\n";
}

TEST_F(GeometryFileTest, TheGeoFileHasTheHeaderAndTheSectionsWithoutTheDataBracket)
{
    const std::unique_ptr<TDGeometry> geometry = SmallGeometry();
    const std::string name = Folder.Path() + "dike.txt";
    ASSERT_TRUE(geometry->SaveToFile(name));
    const std::string written = FileBytes(Folder.Path() + "dike.geo");
    const std::vector<std::string> lines = Lines(written);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "GEOMETRY FILE FOR THE PRUVEL-SERIES");
    EXPECT_EQ(lines[1], std::string(78, '='));
    // Without company data the company text is one blank.
    EXPECT_EQ(lines[2], "COMPANY    :  ");
    EXPECT_EQ(lines[3], "LICENSE    : ");
    // Date and time change from run to run, so only their labels are compared.
    EXPECT_TRUE(lines[4].starts_with("DATE       : "));
    EXPECT_TRUE(lines[5].starts_with("TIME       : "));
    EXPECT_EQ(lines[6], "FILENAME   : " + Folder.Path() + "dike.geo");
    EXPECT_EQ(lines[7], "CREATED BY : Value Not Available version Value Not Available");
    EXPECT_EQ(lines[8], "==========================    BEGINNING OF DATA     ==========================");
    std::size_t body = 0;
    // Each step moves to the first character after the next line end. After nine steps body stands
    // at the start of line ten, where the sections begin; the check of the line count above makes
    // sure there are nine lines to pass.
    for (int i = 0; i < 9; ++i) body = written.find("\r\n", body) + 2;
    EXPECT_EQ(written.substr(body), ExpectedGeoSections("", "", ""));
    EXPECT_EQ(geometry->PhreaticLine, 1);

    // The reader looks for the data bracket, which the geometry file does not have.
    TDGeometry read;
    EXPECT_FALSE(read.LoadFromFile(Folder.Path() + "dike.geo"));
    EXPECT_EQ(read.PointCount(), 0);
}

TEST_F(GeometryFileTest, TheGeoFileHeaderNamesCompanyInstallationAndProgram)
{
    std::string reason;
    // The file stands in for the machine's registry and has to exist before the store is opened on
    // this folder. Its one value is the text expected after LICENSE further down.
    ASSERT_TRUE(WriteWholeFile(Folder.Path() + "local-machine.ini",
                               "[Software\\Vandrel\\Path]\nCommon Files=string:4.1.2 (site licence)\n",
                               reason))
        << reason;
    const std::unique_ptr<TRegistryStore> store = TRegistryStore::InFolder(Folder.Path());
    CompanyData.Reset(std::make_unique<TDCompanyData>(*store));
    CompanyData->CompanyName = "Vandrel";
    CompanyData->CompanyAddress = "Delft";
    // The namespace is needed because inside a test of this fixture plain SetUp means the
    // fixture's own member function.
    vlk::SetUp.Reset(std::make_unique<TDSetUp>(*store));
    VersionInfo.Reset(std::make_unique<TDVersionInfo>(
        TVersionRecord{{{"ProductName", "Lerk"}, {"FileVersion", "3.2.1.0"}}}));
    const TProjectSettingsGuard settings;
    ProjectSettings->Title1 = "Dike 12";
    ProjectSettings->Title2 = "Cross-section 4";
    ProjectSettings->ExtraTitle = "Design";

    const std::unique_ptr<TDGeometry> geometry = SmallGeometry();
    // The result is kept and checked only after the three shared objects are freed. An ASSERT on
    // the call itself would leave the test on failure with them still in place, and later tests
    // expect to run without them.
    const bool saved = geometry->SaveToFile(Folder.Path() + "dike");
    CompanyData.Free();
    vlk::SetUp.Free();
    VersionInfo.Free();
    ASSERT_TRUE(saved);
    const std::string written = FileBytes(Folder.Path() + "dike.geo");
    const std::vector<std::string> lines = Lines(written);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[2], "COMPANY    : Vandrel Delft");
    EXPECT_EQ(lines[3], "LICENSE    : 4.1.2 (site licence)");
    EXPECT_EQ(lines[7], "CREATED BY : Lerk version 3.2.1.0");
    std::size_t body = 0;
    for (int i = 0; i < 9; ++i) body = written.find("\r\n", body) + 2;
    EXPECT_EQ(written.substr(body), ExpectedGeoSections("Dike 12", "Cross-section 4", "Design"));
}

TEST_F(GeometryFileTest, TheGeoFileTakesTheExtensionGeo)
{
    struct TCase {
        const char* Given;
        const char* Written;
    };
    // The last extension is replaced by .geo or added when there is none. An extension that is
    // already geo keeps its letters in either case, only .bak is taken from dike.sti.bak, and the
    // dot in the folder name v1.2 is not mistaken for the start of an extension.
    const TCase cases[] = {
        {"dike.txt", "dike.geo"},         {"dike.GEO", "dike.GEO"}, {"dike", "dike.geo"},
        {"dike.sti.bak", "dike.sti.geo"}, {".geo", ".geo"},         {"v1.2/dike", "v1.2/dike.geo"},
    };
    // Saving does not create folders, so this one has to be there before the loop.
    std::filesystem::create_directories(Folder.Path() + "v1.2");
    TDGeometry geometry;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given);
        ASSERT_TRUE(geometry.SaveToFile(Folder.Path() + c.Given));
        EXPECT_TRUE(std::filesystem::exists(Folder.Path() + c.Written));
        EXPECT_TRUE(FileBytes(Folder.Path() + c.Written).ends_with("\r\nEND OF GEOMETRY FILE\r\n"));
    }
}

TEST_F(GeometryFileTest, AGeoFileThatCannotBeWrittenIsReported)
{
    TDGeometry geometry;
    // Not created: the error passes.
    EXPECT_THROW(geometry.SaveToFile(Folder.Path() + "no folder/dike.geo"), EInOutError);
    // Created, but the data do not reach it: false.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no full device";
    // Opening the device succeeds but each write to it fails as if the disk were full. The link is
    // given the .geo extension so that SaveToFile keeps the name and really writes through it.
    std::filesystem::create_symlink("/dev/full", Folder.Path() + "full.geo");
    EXPECT_FALSE(geometry.SaveToFile(Folder.Path() + "full.geo"));
}

}  // namespace
