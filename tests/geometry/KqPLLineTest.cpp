/*
 * Pins down the text form of a PL-line and of the list that holds such lines, and the list's rules
 * for adding, copying and bad indexes. The Written helpers send an object through WriteToFile into
 * an in-memory text file and return the text, which is compared character by character or fed back
 * through ReadFromFile. The last test covers the process-wide list, which exists only between its
 * initialize and finalize calls.
 */
#include "KqPLLineList.h"

#include "KdObject.h"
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

// Each number is right-aligned in eight columns, so 2 is preceded by seven blanks.
const std::string LineL1 = "L1\r\n       2       3 = PL-line top, PL-line bottom\r\n";

std::string Written(TDObject& Object)
{
    TextFile F;
    F.RewriteText("memory");
    Object.WriteToFile(F, 0);
    return F.Text();
}

std::string Written(TDList& List)
{
    TextFile F;
    F.RewriteText("memory");
    List.WriteToFile(F, 0);
    return F.Text();
}

TEST(TqPLLine, WritesTheNameLineAndBothNumbersAndReadsThemBack)
{
    TTqPLLine line;
    EXPECT_EQ(line.PLLineAtTop, 0);
    EXPECT_EQ(line.PLLineAtBottom, 0);
    line.SetName("L1");
    line.PLLineAtTop = 2;
    line.PLLineAtBottom = 3;
    EXPECT_EQ(Written(line), LineL1);

    TextFile F;
    // The extra line shows where reading stops: it must still be there for the next reader.
    F.ResetText(LineL1 + "next\r\n");
    TTqPLLine read;
    std::int32_t version = 0;
    read.ReadFromFile(F, version);
    EXPECT_EQ(read.Name(), "L1");
    EXPECT_EQ(read.PLLineAtTop, 2);
    EXPECT_EQ(read.PLLineAtBottom, 3);
    // The rest of the number line is skipped.
    EXPECT_EQ(F.ReadLine(), "next");
}

TEST(TqPLLine, TheNumbersMayStandOnTheirOwnLines)
{
    TextFile F;
    // Line ends and blank lines before a number are skipped like blanks, so -4 and 99 are found on
    // separate lines. After the second number the rest of its line is dropped.
    F.ResetText("L2\n  -4\n\n 99 rest\nnext\n");
    TTqPLLine read;
    std::int32_t version = 0;
    read.ReadFromFile(F, version);
    EXPECT_EQ(read.PLLineAtTop, -4);
    EXPECT_EQ(read.PLLineAtBottom, 99);
    EXPECT_EQ(F.ReadLine(), "next");
}

TEST(TqPLLine, ACopyTakesTheNumbersButNotTheName)
{
    TTqPLLine source;
    source.SetName("L1");
    source.PLLineAtTop = 5;
    source.PLLineAtBottom = 6;
    const auto copy = TTqPLLine::CreateCopy(&source);
    EXPECT_EQ(copy->Name(), "");
    EXPECT_EQ(copy->PLLineAtTop, 5);
    EXPECT_EQ(copy->PLLineAtBottom, 6);
    // A null source gives a fresh line with both numbers zero.
    const auto none = TTqPLLine::CreateCopy(nullptr);
    EXPECT_EQ(none->PLLineAtTop, 0);
    EXPECT_EQ(none->PLLineAtBottom, 0);
}

TEST(TqPLLineList, AddNewAppendsANewLineOrACopyOfOne)
{
    TTqPLLineList list;
    // The index -1 asks for a fresh line; an existing index appends a copy of that line. The
    // returned pointer stays good while the list grows, as the last check on first shows.
    TTqPLLine* first = list.AddNew(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PLLineAtTop, 0);
    EXPECT_EQ(first->PLLineAtBottom, 0);
    first->SetName("L1");
    first->PLLineAtTop = 2;
    first->PLLineAtBottom = 3;
    TTqPLLine* copy = list.AddNew(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetPLLine(1), copy);
    EXPECT_EQ(copy->Name(), "");
    EXPECT_EQ(copy->PLLineAtTop, 2);
    EXPECT_EQ(copy->PLLineAtBottom, 3);

    // The copy takes index 0 itself and pushes the original to 1 and the earlier copy to 2.
    list.InsertCopy(0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetPLLine(0)->Name(), "");
    EXPECT_EQ(list.GetPLLine(0)->PLLineAtBottom, 3);
    EXPECT_EQ(list.GetPLLine(1), first);
}

TEST(TqPLLineList, AnIndexWithoutALineChangesNothing)
{
    TTqPLLineList list;
    // On an empty list even 0 names no line. The value -1 is left out because AddNew takes it as a
    // request for a new line.
    for (std::int32_t index : {-2, 0, 5}) {
        EXPECT_EQ(list.AddNew(index), nullptr) << index;
        list.InsertCopy(index);
        EXPECT_EQ(list.GetPLLine(index), nullptr) << index;
    }
    EXPECT_EQ(list.Count(), 0);
    list.AddNew(-1)->PLLineAtTop = 7;
    // With one line in the list, 1 is the first index past the end. The largest 32-bit value would
    // overflow if a bounds check added one to it.
    for (std::int32_t index : {-2, 1, 2147483647}) {
        EXPECT_EQ(list.AddNew(index), nullptr) << index;
        list.InsertCopy(index);
        EXPECT_EQ(list.GetPLLine(index), nullptr) << index;
    }
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetPLLine(0)->PLLineAtTop, 7);
}

TEST(TqPLLineList, ListTextRoundTrip)
{
    TTqPLLineList list;
    TTqPLLine* a = list.AddNew(-1);
    a->SetName("L1");
    a->PLLineAtTop = 2;
    a->PLLineAtBottom = 3;
    TTqPLLine* b = list.AddNew(-1);
    b->SetName("Layer 2");
    b->PLLineAtTop = -12345678;
    b->PLLineAtBottom = 99;
    const std::string text = Written(list);
    // The count takes five columns. -12345678 has nine characters, one more than its column, and
    // is written in full instead of being cut; 99 is padded to eight again.
    EXPECT_EQ(text, "    2 = number of items\r\n" + LineL1 +
                        "Layer 2\r\n-12345678      99 = PL-line top, PL-line bottom\r\n");

    TTqPLLineList read;
    TextFile F;
    F.ResetText(text);
    std::int32_t version = 0;
    read.ReadFromFile(F, version);
    EXPECT_EQ(Written(read), text);
    // Number is not part of the text; after reading, it holds the position counted from zero.
    EXPECT_EQ(read.GetPLLine(1)->Number, 1);

    read.FreeAllPLLines();
    EXPECT_EQ(read.Count(), 0);
}

TEST(TqPLLineList, TheProcessWideListStartsEmpty)
{
    InitializeKqPLLineList();
    ASSERT_TRUE(TqPLLineList);
    EXPECT_EQ(TqPLLineList->Count(), 0);
    // Finalizing must also cope with a list that still holds a line.
    TqPLLineList->AddNew(-1);
    FinalizeKqPLLineList();
    EXPECT_FALSE(TqPLLineList);
}

}  // namespace
