/*
 * Checks that the map finds entries by the address of the key, holds one entry per key and treats
 * a null value as removal, each test starting from the fixture's own empty map.
 */
#include "KdKeyValueList.h"

#include <gtest/gtest.h>

using namespace vlk;

namespace {

struct TMapTest : ::testing::Test {
    int K1 = 0, K2 = 0, V1 = 0, V2 = 0;
    TDKeyValueList Map;
};

TEST_F(TMapTest, KeysCompareByReferenceAndAbsentKeysGiveNone)
{
    Map.Add(&K1, &V1);
    Map.Add(&K2, &V2);
    EXPECT_EQ(Map.GetValue(&K1), &V1);
    EXPECT_EQ(Map.GetValueAs<int>(&K2), &V2);
    // Holds the same 0 as K1 and K2, so only a comparison of addresses can find it absent.
    int equalButOther = 0;
    EXPECT_EQ(Map.GetValue(&equalButOther), nullptr);
    EXPECT_EQ(Map.GetValue(nullptr), nullptr);
}

TEST_F(TMapTest, APresentKeyTakesTheNewValue)
{
    Map.Add(&K1, &V1);
    Map.Add(&K1, &V2);
    EXPECT_EQ(Map.GetValue(&K1), &V2);
    EXPECT_EQ(Map.Count(), 1u);
}

TEST_F(TMapTest, NoneAddsNothingForANewKeyAndRemovesAPresentOne)
{
    Map.Add(&K1, nullptr);
    EXPECT_EQ(Map.Count(), 0u);
    EXPECT_EQ(Map.GetValue(&K1), nullptr);

    Map.Add(&K1, &V1);
    Map.Add(&K2, &V2);
    Map.Add(&K1, nullptr);
    EXPECT_EQ(Map.GetValue(&K1), nullptr);
    EXPECT_EQ(Map.GetValue(&K2), &V2);
    EXPECT_EQ(Map.Count(), 1u);
    // Once removed, the key is new again.
    Map.Add(&K1, &V2);
    EXPECT_EQ(Map.GetValue(&K1), &V2);
}

}  // namespace
