/*
 * Checks the list of drawing symbols and the single symbol it holds. A new list already contains
 * the built-in symbols, whose order, sizes, colours and primitives are compared with fixed tables,
 * looked up by ID through IndexOfID and Items. Further tests add symbols to see how IDs are kept
 * unique and who owns a refused one, and try the index checks and Reset of a lone TDShape.
 */
#include "KdShapeList.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The position in the result equals the index in the list, which lets a test compare the order as
// well as the names.
std::vector<std::string> IDs(const TDShapeList& List)
{
    std::vector<std::string> ids;
    for (std::int32_t i = 0; i < List.Count(); ++i) ids.push_back(List.Items(i).ID);
    return ids;
}

TEST(ShapeList, StartsWithTheThirteenBuiltInSymbolsInOrder)
{
    const TDShapeList list;
    EXPECT_THAT(IDs(list), ElementsAre("PolylinePoint", "Geometry1D", "CPT", "PictureCPT", "Boring",
                                       "PictureBoring", "PictureOther", "Zakbaak", "PipingSlitPoint",
                                       "Peilbuis", "SupportHinge", "Result", "LaneBorder"));
    EXPECT_EQ(list.Count(), BuiltInShapeCount);
    struct TCase {
        const char* ID;
        double Size;
        std::size_t PrimitiveCount;
        TColor Color0;
        TColor Color1;
    };
    // The two colours are the first of five slots; the other three are expected to be 0 for each
    // symbol.
    const TCase cases[] = {
        {"PolylinePoint", 1.0, 6, 0x000000, 0},
        {"Geometry1D", 4.0, 6, 0x000000, 0},
        {"CPT", 4.0, 5, 0x000000, 0},
        {"PictureCPT", 4.0, 11, 0xFF0000, 0},
        {"Boring", 4.0, 4, 0x000000, 0},
        {"PictureBoring", 4.0, 10, 0xFF0000, 0},
        {"PictureOther", 4.0, 7, 0xFF0000, 0},
        {"Zakbaak", 4.0, 6, 0x000000, 0},
        {"PipingSlitPoint", 5.0, 3, 0x000000, 0xFFFFFF},
        {"Peilbuis", 4.0, 6, 0x000000, 0xFFFFFF},
        {"SupportHinge", 5.0, 6, 0x000000, 0},
        {"Result", 4.0, 4, 0x000000, 0},
        {"LaneBorder", 1.0, 6, 0x000000, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ID);
        const TDShape& shape = list.Items(list.IndexOfID(c.ID));
        EXPECT_EQ(shape.Size1, c.Size);
        EXPECT_EQ(shape.Size2, c.Size);
        EXPECT_EQ(shape.Primitives.size(), c.PrimitiveCount);
        EXPECT_THAT(shape.Colors, ElementsAre(c.Color0, c.Color1, 0, 0, 0));
        EXPECT_FALSE(shape.Option1 || shape.Option2);
        EXPECT_EQ(shape.Extra1, 0);
        EXPECT_EQ(shape.Extra2, 0);
        EXPECT_EQ(shape.Scale, 1.0);
    }
}

TEST(ShapeList, BuiltInSymbolsHoldTheirPrimitivesExactly)
{
    const TDShapeList list;
    // The matcher compares the rows in order, so a swapped pair fails just as a changed number
    // does.
    EXPECT_THAT(list.Items(list.IndexOfID("PictureCPT")).Primitives,
                ElementsAreArray(std::vector<TShapePrimitive>{
                    {0, 0, 0, 160, 160},
                    {9, 35, 0, 160, 160},
                    {3, -50, -29, 50, -29},
                    {2, 0, 57, 50, -29},
                    {2, -50, -29, 50, -29},
                    {8, 1, -29, 50, -29},
                    {9, 50, -29, 50, -29},
                    {5, -80, -80, 80, 80},
                    {6, -80, 80, -80, 80},
                    {3, -55, 55, 55, -55},
                    {8, 0, 55, 55, -55},
                }));
    EXPECT_THAT(list.Items(list.IndexOfID("SupportHinge")).Primitives,
                ElementsAreArray(std::vector<TShapePrimitive>{
                    {0, 0, 0, 40, 40},
                    {9, 40, 0, 40, 40},
                    {3, -20, 20, 20, 20},
                    {9, 25, 20, 20, 20},
                    {3, 0, 0, -10, 20},
                    {3, 0, 0, 10, 20},
                }));
    // The two symbols that repeat another's primitives.
    EXPECT_EQ(list.Items(list.IndexOfID("Geometry1D")).Primitives,
              list.Items(list.IndexOfID("PolylinePoint")).Primitives);
    EXPECT_EQ(list.Items(list.IndexOfID("Result")).Primitives,
              list.Items(list.IndexOfID("Boring")).Primitives);
}

TEST(ShapeList, IDsAreCaseSensitiveAndUnique)
{
    TDShapeList list;
    EXPECT_EQ(list.IndexOfID("cpt"), -1);
    auto lower = std::make_unique<TDShape>();
    lower->ID = "cpt";
    // Add returns the index of the new entry. The built-in symbols take 0 to 12, so the first
    // added one lands on 13, which is BuiltInShapeCount.
    EXPECT_EQ(list.Add(std::move(lower)), BuiltInShapeCount);
    EXPECT_EQ(list.IndexOfID("cpt"), BuiltInShapeCount);

    auto duplicate = std::make_unique<TDShape>();
    duplicate->ID = "CPT";
    // The plain pointer remembers the object, to tell after the exception whether the unique_ptr
    // still holds it.
    TDShape* const kept = duplicate.get();
    // std::move only offers the shape. Add has to find the duplicate ID before it takes ownership,
    // since otherwise the shape would be destroyed with the exception and the pointer left null.
    EXPECT_EQ(MessageOf<EShapeListError>([&] { list.Add(std::move(duplicate)); }),
              "Shape ID already defined");
    EXPECT_EQ(duplicate.get(), kept);  // still the caller's
    EXPECT_EQ(list.Count(), BuiltInShapeCount + 1);
    EXPECT_EQ(list.IndexOfID("CPT"), 2);
    // Indices start at 0, so Count itself is already one past the last entry.
    EXPECT_THROW((void)list.Items(list.Count()), EListError);
}

TEST(Shape, ResetAndCheckedIndices)
{
    TDShape shape;
    EXPECT_EQ(shape.GetPrimitiveCount(), 0);
    EXPECT_EQ(shape.Size1, 5.0);
    shape.ID = "X";
    shape.SetPrimitiveCount(2);
    // Rows that come from raising the count hold the default primitive until they are set.
    EXPECT_EQ(shape.GetPrimitive(1), TShapePrimitive{});
    shape.SetPrimitive(1, {4, 1, 2, 3, 4});
    // Appends behind the two existing rows, which makes index 2 the last valid one.
    shape.AddPrimitive({2, 5, 6, 7, 8});
    shape.SetColor(4, 0x00FF00);
    EXPECT_EQ(shape.GetPrimitiveCount(), 3);
    EXPECT_EQ(shape.GetPrimitive(1), (TShapePrimitive{4, 1, 2, 3, 4}));
    EXPECT_EQ(shape.GetColor(4), 0x00FF00);

    // Setting never grows the list: with three rows index 3 is refused, and only AddPrimitive or
    // SetPrimitiveCount makes room.
    EXPECT_THROW(shape.SetPrimitive(3, {}), EListError);
    EXPECT_THROW(shape.SetPrimitive(-1, {}), EListError);
    // There are five fixed colour slots, 0 to 4, whatever the number of primitives.
    EXPECT_THROW(shape.SetColor(5, 1), EListError);
    EXPECT_THROW(shape.SetColor(-1, 1), EListError);
    EXPECT_EQ(shape.GetPrimitiveCount(), 3);

    // Reset is checked on the ID, the primitives and the last colour slot, all of which were
    // changed above.
    shape.Reset();
    EXPECT_EQ(shape.ID, "");
    EXPECT_EQ(shape.GetPrimitiveCount(), 0);
    EXPECT_EQ(shape.GetColor(4), 0);
}

}  // namespace
