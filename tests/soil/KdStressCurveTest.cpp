/*
 * Pins down the text form and the editing rules of stress curves, bond-stress diagrams and their
 * lists. The tests write objects into an in-memory TextFile, read hand-made sections back and
 * compare values, texts and error messages. Single objects raise on bad input, while lists turn
 * the failure into a shown message and carry on, so list tests count messages instead of catching
 * exceptions. The StressCurveTest cases share soil parameter definitions made once for the suite.
 * The last test needs those definitions to be gone.
 */
#include "KdBondStressDiagram.h"
#include "KdBondStressDiagramList.h"
#include "KdStressCurve.h"
#include "KdStressCurveList.h"

#include "KdSoilParameters.h"
#include "MessageSink.h"
#include "RunTime.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

class StressCurveTest : public ::testing::Test {
protected:
    // The definitions live in the global SoilParameters and are needed to write a curve. The
    // teardown matters beyond this suite, because WithoutParameterDefinitionsWritingRaises asserts
    // that SoilParameters is empty.
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }

    // Shown messages outlive a single test, so the checks for exactly 0 or 1 messages need a clean
    // start.
    void SetUp() override { ClearShownMessages(); }

    // The 1000 is the same number both list classes report as their file version.
    static std::string Written(TDObject& Object)
    {
        TextFile F;
        F.RewriteText("curve");
        Object.WriteToFile(F, 1000);
        return F.Text();
    }

    // The name "curve.txt" comes back in the error texts compared below, so it can't change alone.
    // An exception passes through to the caller, who still owns Object and can look at what the
    // failed read left in it.
    static void Read(TDObject& Object, const std::string& Text)
    {
        TextFile F;
        F.ResetText(Text, "curve.txt");
        std::int32_t version = 1000;
        Object.ReadFromFile(F, version);
    }

    // A section of the given lines, each ended by CR LF.
    static std::string Lines(const std::vector<std::string>& Lines)
    {
        std::string text;
        // An empty string still makes a line: {"c", ""} becomes "c\r\n\r\n". The tests for an
        // empty count and an empty value line rely on this.
        for (const std::string& line : Lines) text += line + "\r\n";
        return text;
    }
};

// A new object has two zero points and the name "Curve (1)". The curve writes four columns and a
// test count; the diagram writes two columns under its own keys and no test count, yet both use
// the same section header.
TEST_F(StressCurveTest, NewObjectsWriteTheirClassColumns)
{
    TDStressCurve curve;
    EXPECT_EQ(Written(curve),
              Lines({"[STRESS CURVE]", "Curve (1)", "2", "[POINT]", "SoilStressTableSigma=0.00",
                     "SoilStressTableTau=0.00", "SoilStressTableTauCharacteristic=0.00",
                     "SoilStressTableTauMean=0.00", "[END OF POINT]", "[POINT]", "SoilStressTableSigma=0.00",
                     "SoilStressTableTau=0.00", "SoilStressTableTauCharacteristic=0.00",
                     "SoilStressTableTauMean=0.00", "[END OF POINT]", "SoilStressTableNumberOfTests=0",
                     "[END OF STRESS CURVE]"}));

    TDBondStressDiagram diagram;
    EXPECT_EQ(Written(diagram),
              Lines({"[STRESS CURVE]", "Curve (1)", "2", "[POINT]", "SoilBondStressTableSigmaUltimate=0.00",
                     "SoilBondStressTableTauUltimate=0.00", "[END OF POINT]", "[POINT]",
                     "SoilBondStressTableSigmaUltimate=0.00", "SoilBondStressTableTauUltimate=0.00",
                     "[END OF POINT]", "[END OF STRESS CURVE]"}));
    // The key is filled although the diagram's text has no such line, so a filled key alone
    // doesn't cause the line to be written.
    EXPECT_EQ(diagram.NumberOfTestsKey, "SoilStressTableNumberOfTests");
    EXPECT_EQ(diagram.MinPointCount(), 2);

    // Without the name line the count follows the header directly. The 19 characters are 14 for
    // the header, 1 for the digit and 2 for each of the two line ends.
    diagram.SkipNameLine = true;
    EXPECT_EQ(Written(diagram).substr(0, 19), "[STRESS CURVE]\r\n2\r\n");
}

// The numbers have at most two decimals and are exact in binary (10.25, 61.25, 4.5), so the
// written text can give back the same doubles.
TEST_F(StressCurveTest, TextFormsRoundTrip)
{
    TDStressCurve curve;
    curve.SetName("Clay table");
    curve.SetPointCount(3);
    // The values are in the order Sigma, Tau, TauCharacteristic, TauMean, and all differ within a
    // point, so swapped columns would show up.
    curve.SetPoint(0, {0, 5, 4, 4.5});
    curve.SetPoint(1, {10.25, 12.5, 11, 11.75});
    curve.SetPoint(2, {100, 61.25, 58, 60});
    curve.NumberOfTests = 7;
    const std::string text = Written(curve);

    TDStressCurve back;
    Read(back, text);
    EXPECT_EQ(back.Name(), "Clay table");
    ASSERT_EQ(back.PointCount(), 3);
    EXPECT_DOUBLE_EQ(back.GetPoint(1).Sigma, 10.25);
    EXPECT_DOUBLE_EQ(back.GetPoint(2).Tau, 61.25);
    EXPECT_DOUBLE_EQ(back.GetPoint(1).TauCharacteristic, 11);
    EXPECT_DOUBLE_EQ(back.GetPoint(0).TauMean, 4.5);
    EXPECT_EQ(back.NumberOfTests, 7);
    // Writing the copy again compares the fields that have no check of their own above.
    EXPECT_EQ(Written(back), text);

    TDBondStressDiagram diagram;
    diagram.SetName("Anchor");
    // Raising the minimum to 3 adds a third point to the two default ones, which is what makes
    // index 2 valid in the next line. The two zeros there are for columns a diagram doesn't write.
    diagram.SetMinPointCount(3);
    diagram.SetPoint(2, {50, 75.5, 0, 0});
    const std::string diagramText = Written(diagram);
    TDBondStressDiagram diagramBack;
    Read(diagramBack, diagramText);
    EXPECT_EQ(diagramBack.PointCount(), 3);
    EXPECT_DOUBLE_EQ(diagramBack.GetPoint(2).Tau, 75.5);
    EXPECT_EQ(Written(diagramBack), diagramText);

    // Through a list: the list's count line, then each section.
    TDBondStressDiagramList list;
    // The list gets a copy of its own, so diagram stays with the test. The -1 in the next line
    // asks for a fresh item rather than a copy of an existing one.
    list.AddCurve(TDBondStressDiagram::CreateCopy(&diagram));
    list.AddNew(-1)->SetName("Second");
    std::vector<std::string> strings;
    std::int32_t version = 1000;
    list.SaveToStrings(strings, version);
    TDBondStressDiagramList listBack;
    listBack.LoadFromStrings(strings, version);
    ASSERT_EQ(listBack.Count(), 2);
    EXPECT_EQ(Written(*listBack.GetStressCurve(0)), diagramText);
    EXPECT_EQ(listBack.GetStressCurve(1)->Name(), "Second");
    // Number is the item's zero-based position in the list, so the second item has 1.
    EXPECT_EQ(listBack.GetStressCurve(1)->Number, 1);
    // Loading a list reports a bad section as a message instead of raising, so this check is what
    // proves both sections were read without an error.
    EXPECT_EQ(ShownMessages().size(), 0u);
}

// Reading is lenient about layout but strict about place: a point value counts when it stands
// inside a block that the count allows for. For example, Tau=8 ahead of the first block is
// dropped, and with a count of 1 the second block's Tau=9 is dropped, leaving one point with Tau
// 1.
TEST_F(StressCurveTest, ReadingTakesWhatTheSectionHolds)
{
    const struct {
        const char* Name;
        std::string Text;
        std::int32_t Points;
        double Sigma1;  // of the last point
        double Tau0;
        std::int32_t Tests;
    } cases[] = {
        {"keys in any letter case, ',' as separator",
         Lines({"[STRESS CURVE]", "c", "1", "[POINT]", "soilstresstablesigma=2,5", "SOILSTRESSTABLETAU=3.5",
                "[END OF POINT]", "soilStressTableNumberOfTests=4", "[END OF STRESS CURVE]"}),
         1, 2.5, 3.5, 4},
        {"blocks beyond the count are ignored",
         Lines({"[STRESS CURVE]", "c", "1", "[POINT]", "SoilStressTableTau=1", "[END OF POINT]", "[POINT]",
                "SoilStressTableTau=9", "SoilStressTableSigma=9", "[END OF POINT]", "[END OF STRESS CURVE]"}),
         1, 0, 1, 0},
        {"values before the first block are ignored",
         Lines({"[STRESS CURVE]", "c", "2", "SoilStressTableTau=8", "[POINT]", "[END OF POINT]", "[POINT]",
                "SoilStressTableSigma=6", "[END OF POINT]", "[END OF STRESS CURVE]"}),
         2, 6, 0, 0},
        {"the number of tests without any point, rounded halves to even",
         Lines({"[STRESS CURVE]", "c", "0", "SoilStressTableNumberOfTests=2.5", "[END OF STRESS CURVE]"}), 0,
         0, 0, 2},
        {"a count with blanks and an LF line end",
         "[STRESS CURVE]\nc\n  1 \r\n[POINT]\nSoilStressTableTau=5\n", 1, 0, 5, 0},
        {"the end of the file ends the section, also inside a block",
         Lines({"[STRESS CURVE]", "c", "2", "[POINT]", "SoilStressTableTau=1", "[END OF POINT]", "[POINT]",
                "SoilStressTableSigma=3"}),
         2, 3, 1, 0},
        {"unknown keys change nothing",
         Lines({"[STRESS CURVE]", "c", "1", "[POINT]", "SoilBondStressTableTauUltimate=7", "[END OF POINT]",
                "[END OF STRESS CURVE]", "SoilStressTableTau=3"}),
         1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDStressCurve curve;
        // Set here so that an expected 0 means the section left the number alone, whatever a new
        // curve starts with.
        curve.NumberOfTests = 0;
        Read(curve, c.Text);
        EXPECT_EQ(curve.Name(), "c");
        // ASSERT leaves the whole test on a mismatch, which keeps the GetPoint calls below from
        // running with a wrong count. The check for zero points avoids GetPoint(-1), which would
        // raise.
        ASSERT_EQ(curve.PointCount(), c.Points);
        if (c.Points > 0) {
            EXPECT_DOUBLE_EQ(curve.GetPoint(c.Points - 1).Sigma, c.Sigma1);
            EXPECT_DOUBLE_EQ(curve.GetPoint(0).Tau, c.Tau0);
        }
        EXPECT_EQ(curve.NumberOfTests, c.Tests);
    }

    // A bond-stress diagram takes neither characteristic values nor a number of tests.
    TDBondStressDiagram diagram;
    Read(diagram, Lines({"[STRESS CURVE]", "d", "1", "[POINT]", "SoilStressTableTauMean=4",
                         "soilbondstresstabletauultimate=6", "[END OF POINT]",
                         "SoilStressTableNumberOfTests=3", "[END OF STRESS CURVE]"}));
    // Both classes keep the value in the same Tau field and differ in the key that leads to it.
    EXPECT_DOUBLE_EQ(diagram.GetPoint(0).Tau, 6);
    EXPECT_DOUBLE_EQ(diagram.GetPoint(0).TauMean, 0);
    EXPECT_EQ(diagram.NumberOfTests, 0);
}

// Two stages can refuse a count. Text that is no 32-bit integer fails in the conversion, with the
// text quoted in the message; an integer below 0 or above 100000 fails the range check, with the
// file name in the message.
TEST_F(StressCurveTest, ABadCountOrValueIsAReadError)
{
    const struct {
        const char* Name;
        const char* Count;
        const char* Message;
    } cases[] = {
        {"negative", "-1", "Invalid number of points (-1) in file \"curve.txt\""},
        {"huge", "2000000000", "Invalid number of points (2000000000) in file \"curve.txt\""},
        {"just above the limit", "100001", "Invalid number of points (100001) in file \"curve.txt\""},
        {"beyond 32 bits", "99999999999", "'99999999999' is not a valid integer value"},
        {"no integer", "2.0", "'2.0' is not a valid integer value"},
        {"empty", "", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDStressCurve curve;
        EXPECT_EQ(MessageOf<EConvertError>([&] {
                      Read(curve, Lines({"[STRESS CURVE]", "c", c.Count, "[END OF STRESS CURVE]"}));
                  }),
                  c.Message);
        // A refused count leaves the two default points in place. This differs from a permitted
        // count with too few blocks, where the points are those actually read.
        EXPECT_EQ(curve.PointCount(), 2);
    }

    TDStressCurve curve;
    // Count and blocks agree here, so the value 'x' is the one thing that can fail.
    EXPECT_EQ(MessageOf<EConvertError>([&] {
                  Read(curve, Lines({"[STRESS CURVE]", "c", "1", "[POINT]", "SoilStressTableTau=x",
                                     "[END OF POINT]", "[END OF STRESS CURVE]"}));
              }),
              "'x' is not a valid floating point value");
    // An empty line is a value line without a value.
    EXPECT_THROW(Read(curve, Lines({"[STRESS CURVE]", "c", "1", "", "[END OF STRESS CURVE]"})),
                 EConvertError);

    // A list reports the failing item, keeps it and reads on.
    TDStressCurveList list;
    // The bad section breaks off at its count and has no end line, so the next item has to start
    // right after the failing line.
    std::vector<std::string> strings = {
        "    2 = number of items", "[STRESS CURVE]", "bad", "-5",
        "[STRESS CURVE]",          "good",           "0",   "[END OF STRESS CURVE]"};
    std::int32_t version = 1000;
    list.LoadFromStrings(strings, version);
    EXPECT_EQ(ShownMessages().size(), 1u);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetStressCurve(1)->Name(), "good");
    // A count of 0 in the text is taken as it stands, although a new curve has two points and a
    // minimum of 2.
    EXPECT_EQ(list.GetStressCurve(1)->PointCount(), 0);
}

TEST_F(StressCurveTest, ACountAboveThePointBlocksIsAReadError)
{
    // A count line alone, a few bytes, once made a hundred thousand points.
    const struct {
        const char* Name;
        std::string Text;
        const char* Message;
        // What the curve holds after the error: the blocks found, not the count asked for. A count
        // of 3 with two blocks leaves 2 points, the last with Tau 2.
        std::int32_t Points;
        double LastTau;
    } cases[] = {
        {"a count without blocks", Lines({"[STRESS CURVE]", "c", "100000", "[END OF STRESS CURVE]"}),
         "Invalid number of points (100000) in file \"curve.txt\"", 0, 0},
        {"one block short",
         Lines({"[STRESS CURVE]", "c", "3", "[POINT]", "SoilStressTableTau=1", "[END OF POINT]", "[POINT]",
                "SoilStressTableTau=2", "[END OF POINT]", "[END OF STRESS CURVE]"}),
         "Invalid number of points (3) in file \"curve.txt\"", 2, 2},
        {"the file ends first", Lines({"[STRESS CURVE]", "c", "2", "[POINT]", "SoilStressTableTau=4"}),
         "Invalid number of points (2) in file \"curve.txt\"", 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDStressCurve curve;
        // A block that has begun counts as a point even if the text stops before its end line,
        // which is why the last case keeps one point with Tau 4.
        EXPECT_EQ(MessageOf<EConvertError>([&] { Read(curve, c.Text); }), c.Message);
        ASSERT_EQ(curve.PointCount(), c.Points);
        if (c.Points > 0) {
            EXPECT_DOUBLE_EQ(curve.GetPoint(c.Points - 1).Tau, c.LastTau);
        }
    }

    // The section is read to its end line, so a list reports the curve and reads the next one.
    TDStressCurveList list;
    std::vector<std::string> strings = {"    2 = number of items",
                                        "[STRESS CURVE]",
                                        "short",
                                        "100000",
                                        "[END OF STRESS CURVE]",
                                        "[STRESS CURVE]",
                                        "next",
                                        "1",
                                        "[POINT]",
                                        "SoilStressTableSigma=5",
                                        "[END OF POINT]",
                                        "[END OF STRESS CURVE]"};
    std::int32_t version = 1000;
    list.LoadFromStrings(strings, version);
    EXPECT_EQ(ShownMessages().size(), 1u);
    ASSERT_EQ(list.Count(), 2);
    // The failed curve stays in the list without points, so the following one keeps index 1.
    EXPECT_EQ(list.GetStressCurve(0)->PointCount(), 0);
    EXPECT_EQ(list.GetStressCurve(1)->Name(), "next");
    ASSERT_EQ(list.GetStressCurve(1)->PointCount(), 1);
    EXPECT_DOUBLE_EQ(list.GetStressCurve(1)->GetPoint(0).Sigma, 5);
}

TEST_F(StressCurveTest, PointsAreReachedOnlyWithinTheirRange)
{
    TDStressCurve curve;
    // Index 1 is the last of the two default points. Growing to five has to keep its values and
    // fill the new points with zeros.
    curve.SetPoint(1, {1, 2, 3, 4});
    curve.SetMinPointCount(5);
    ASSERT_EQ(curve.PointCount(), 5);
    EXPECT_EQ(curve.MinPointCount(), 5);
    EXPECT_DOUBLE_EQ(curve.GetPoint(1).TauMean, 4);
    for (std::int32_t i = 2; i < 5; ++i) EXPECT_DOUBLE_EQ(curve.GetPoint(i).Tau, 0);
    // Lowering the minimum doesn't remove points; it just permits fewer from now on.
    curve.SetMinPointCount(1);
    EXPECT_EQ(curve.PointCount(), 5);
    EXPECT_EQ(curve.MinPointCount(), 1);

    // With five points the valid indexes are 0 to 4. Reading and setting outside them raises, as
    // do a negative count and a minimum above MaxPointCount, and the count is still 5 afterwards.
    EXPECT_EQ(MessageOf<EListError>([&] { curve.GetPoint(5); }), "List index out of bounds (5)");
    EXPECT_EQ(MessageOf<EListError>([&] { curve.SetPoint(-1, {}); }), "List index out of bounds (-1)");
    EXPECT_THROW(curve.SetPointCount(-1), EListError);
    EXPECT_THROW(curve.SetMinPointCount(TDStressCurve::MaxPointCount + 1), EListError);
    EXPECT_EQ(curve.PointCount(), 5);

    // A point value outside the range is ignored; the number of tests is not a point value.
    curve.SetPointValue("SoilStressTableTau", 5, 9);
    // The index plays no part for this key, so -1 is accepted. The value is rounded with halves
    // going to the even number: 3.5 gives 4, just as 2.5 gives 2 when read from text.
    curve.SetPointValue("SoilStressTableNumberOfTests", -1, 3.5);
    EXPECT_EQ(curve.NumberOfTests, 4);
    // 1e12 is far beyond a 32-bit integer (about 2.1e9), and the conversion has to raise rather
    // than wrap round.
    EXPECT_THROW(curve.SetPointValue("SoilStressTableNumberOfTests", 0, 1e12), EConvertError);
}

TEST_F(StressCurveTest, AssignTakesPointsAndColumns)
{
    TDStressCurve curve;
    curve.SetName("Peat");
    curve.SetPointCount(3);
    curve.SetPoint(2, {7, 8, 9, 10});
    curve.NumberOfTests = 12;
    // Chosen to differ from -1, the number the copy has below. A position belongs to the list an
    // object is in, so assigning doesn't carry it over.
    curve.Number = 4;

    // A diagram assigned from a curve takes the curve's keys as well.
    const std::unique_ptr<TDBondStressDiagram> copy = TDBondStressDiagram::CreateCopy(&curve);
    EXPECT_EQ(copy->Name(), "Peat");
    EXPECT_EQ(copy->PointCount(), 3);
    EXPECT_DOUBLE_EQ(copy->GetPoint(2).TauCharacteristic, 9);
    EXPECT_TRUE(copy->HasCharacteristicValues);
    EXPECT_EQ(copy->SigmaKey, "SoilStressTableSigma");
    EXPECT_EQ(copy->NumberOfTests, 12);
    EXPECT_EQ(copy->Number, -1);
    // The columns written follow the keys and flags held in the object, not its class, so this
    // diagram writes exactly what the curve does.
    EXPECT_EQ(Written(*copy), Written(curve));

    // A null source is allowed and gives a new object with its defaults.
    EXPECT_EQ(TDStressCurve::CreateCopy(nullptr)->Name(), "Curve (1)");

    // A TDObject of an unrelated class. Assign has to refuse it before it changes the points.
    class TOther : public TDObject {};
    EXPECT_THROW(curve.Assign(TOther()), EInvalidCast);
    EXPECT_EQ(curve.PointCount(), 3);
}

TEST_F(StressCurveTest, ListsMakeItemsOfTheirClass)
{
    TDStressCurveList curves;
    EXPECT_TRUE(curves.HasCharacteristicValues);
    EXPECT_EQ(curves.TauMeanKey, "SoilStressTableTauMean");
    EXPECT_EQ(curves.MinPointCount, 2);
    EXPECT_EQ(curves.Parameters, SoilParameters.get());

    TDBondStressDiagramList diagrams;
    EXPECT_FALSE(diagrams.HasCharacteristicValues);
    EXPECT_FALSE(diagrams.HasNumberOfTests);
    EXPECT_EQ(diagrams.SigmaKey, "SoilBondStressTableSigmaUltimate");
    EXPECT_EQ(diagrams.TauCharacteristicKey, "");
    // The dynamic type is checked because the items are used through the base class. Adding null
    // makes a new item of the list's own class, so both calls add one.
    EXPECT_NE(dynamic_cast<TDBondStressDiagram*>(diagrams.AddNew(-1)), nullptr);
    EXPECT_NE(dynamic_cast<TDBondStressDiagram*>(diagrams.AddCurve(nullptr)), nullptr);
    EXPECT_EQ(diagrams.Count(), 2);

    TDStressCurve* first = curves.AddNew(-1);
    first->SetName("A");
    first->SetPointCount(4);
    EXPECT_EQ(dynamic_cast<TDBondStressDiagram*>(first), nullptr);

    // No item at the index: nothing happens.
    EXPECT_EQ(curves.AddNew(1), nullptr);
    EXPECT_EQ(curves.AddNew(-2), nullptr);
    curves.InsertCopy(1);
    curves.InsertCopy(-1);
    EXPECT_EQ(curves.Count(), 1);

    // With a valid index AddNew copies that item, and the copy ends up at index 1 here.
    TDStressCurve* copy = curves.AddNew(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "A");
    EXPECT_EQ(copy->PointCount(), 4);
    copy->SetName("B");
    // The new copy takes the index and pushes its source up by one, so the old pointer is found at
    // 2 and remains valid.
    curves.InsertCopy(1);
    ASSERT_EQ(curves.Count(), 3);
    EXPECT_EQ(curves.GetStressCurve(1)->Name(), "B");
    EXPECT_NE(curves.GetStressCurve(1), copy);
    EXPECT_EQ(curves.GetStressCurve(2), copy);

    auto own = std::make_unique<TDStressCurve>();
    // Taken before the move, since own is empty afterwards. It shows that the list keeps the very
    // object it was given and puts it at the end.
    TDStressCurve* ownPointer = own.get();
    EXPECT_EQ(curves.AddCurve(std::move(own)), ownPointer);
    EXPECT_EQ(curves.GetStressCurve(3), ownPointer);

    // Copies of another list's items, and of the list's own, in order.
    diagrams.AddCopies(curves);
    // Two items were there and four come from curves, so the copies start at index 2. They have
    // the receiving list's class, not that of their source.
    ASSERT_EQ(diagrams.Count(), 6);
    EXPECT_EQ(diagrams.GetStressCurve(2)->Name(), "A");
    EXPECT_NE(dynamic_cast<TDBondStressDiagram*>(diagrams.GetStressCurve(2)), nullptr);
    EXPECT_EQ(diagrams.GetStressCurve(2)->PointCount(), 4);
    // Copying a list into itself has to stop at the four items it began with, not follow its own
    // growing end. Index 5 is the copy of item 1, named "B".
    curves.AddCopies(curves);
    ASSERT_EQ(curves.Count(), 8);
    EXPECT_EQ(curves.GetStressCurve(5)->Name(), "B");

    EXPECT_THROW(curves.GetStressCurve(8), EListError);
}

TEST(StressCurveFormat, VersionNumbers)
{
    // Written, Read and the list tests pass this number as a literal, so a new one has to be
    // changed there too.
    EXPECT_EQ(TDStressCurveList::GetStressCurveFileVersion(), 1000);
    EXPECT_EQ(TDBondStressDiagramList::GetBondStressDiagramFileVersion(), 1000);
}

TEST(StressCurveFormat, WithoutParameterDefinitionsWritingRaises)
{
    // This stands outside the fixture so that no suite setup makes the definitions. If they are
    // still there the test stops here. A curve can be made without them; it is writing that
    // raises.
    ASSERT_FALSE(SoilParameters);
    TDStressCurve curve;
    EXPECT_EQ(curve.Parameters, nullptr);
    TextFile F;
    F.RewriteText();
    EXPECT_THROW(curve.WriteToFile(F, 1000), EParameterError);
}

}  // namespace
