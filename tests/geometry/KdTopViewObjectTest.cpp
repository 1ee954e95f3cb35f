/*
 * Checks how a layer table is counted and read. The table has a fixed number of rows, numbered
 * from 1, and its length is found by searching for an end row; the getters round heights and
 * refuse rows outside the range.
 */
#include "KdTopViewObject.h"

#include "RunTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace vlk;

namespace {

TEST(LayerTable, CountEndsAtTheFirstRowOfKindMinusOneWithoutName)
{
    struct TCase {
        const char* Name;
        std::function<void(TLayerTable&)> Fill;
        std::int32_t Count;
    };
    // An end row needs both Kind -1 and an empty name. In the third case row 1 has a name and row
    // 3 has none, so the count is 2.
    const TCase cases[] = {
        {"first row ends", [](TLayerTable& T) { T.Row(1).Kind = -1; }, 0},
        {"kind -1 with a name counts",
         [](TLayerTable& T) {
             T.Row(1) = {0.0, -1.0, -1, "Zand"};
             T.Row(2).Kind = -1;
         },
         1},
        {"a name alone does not end",
         [](TLayerTable& T) {
             T.Row(1).Kind = -1;
             T.Row(1).Name = "Klei";
             T.Row(3).Kind = -1;
         },
         2},
        {"the last row ends", [](TLayerTable& T) { T.Row(LayerTableSize).Kind = -1; }, 499},
        {"no row ends", [](TLayerTable&) {}, 500},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto table = std::make_unique<TLayerTable>();
        c.Fill(*table);
        EXPECT_EQ(GetLayerTableCount(*table), c.Count);
    }
}

TEST(LayerTable, RowsAreReadRoundedAndCheckedForRange)
{
    auto table = std::make_unique<TLayerTable>();
    table->Row(2) = {1.23449, -0.0001, 3, "Veen"};
    // Heights are rounded to three decimals: 1.23449 becomes 1.234 and -0.0001 becomes 0.
    EXPECT_DOUBLE_EQ(GetLayerTableTop(*table, 2), 1.234);
    EXPECT_EQ(GetLayerTableBottom(*table, 2), 0.0);
    // Minus zero equals zero in the comparison above, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(GetLayerTableBottom(*table, 2)));
    EXPECT_EQ(GetLayerTableKind(*table, 2), 3);
    EXPECT_EQ(GetLayerTableName(*table, 2), "Veen");
    EXPECT_THROW((void)GetLayerTableTop(*table, 0), EListError);
    EXPECT_THROW((void)GetLayerTableName(*table, LayerTableSize + 1), EListError);
    EXPECT_THROW(table->Row(-1), EListError);
}

}  // namespace
