#include "KdStoredChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace vlk;

namespace {

// A chain through 0..Count-1 along y = x / 2, each curve on the point the one before ends on.
std::unique_ptr<TDStoredChain> ChainOf(std::int32_t Count)
{
    auto chain = std::make_unique<TDStoredChain>();
    TDGeometryPoint* previous = nullptr;
    for (std::int32_t i = 0; i < Count; ++i) {
        TDGeometryPoint* point = chain->NewPoint(i, i / 2.0, 0.0);
        if (previous) {
            EXPECT_TRUE(chain->AddCurve(chain->NewCurve(previous, point)));
        }
        previous = point;
    }
    return chain;
}

}  // namespace

TEST(StoredChainTest, KeepsEveryPointAndCurveInPlaceAcrossItsBlocks)
{
    // Far more than one block: what was made first must not move when the store grows.
    const std::unique_ptr<TDStoredChain> chain = ChainOf(MaxBoundaryCurves + 1);
    ASSERT_EQ(chain->CurveCount(), MaxBoundaryCurves);
    EXPECT_TRUE(chain->IsValid());
    for (std::int32_t i = 1; i <= chain->CurveCount(); ++i) {
        const TDGeometryCurve& curve = *chain->GetCurve(i);
        ASSERT_EQ(curve.PointCount(), 2);
        EXPECT_EQ(curve.Point1()->X(), i - 1.0);
        EXPECT_EQ(curve.Point2()->Y(), i / 2.0);
        if (i > 1) {
            EXPECT_EQ(curve.Point1(), chain->GetCurve(i - 1)->Point2());
        }
    }
    // The chain is full: the store still makes a curve, which the chain refuses.
    TDGeometryCurve* extra = chain->NewCurve(chain->LastPoint(), chain->NewPoint(5000, 0, 0));
    EXPECT_FALSE(chain->AddCurve(extra));
    EXPECT_EQ(extra->Point1()->X(), MaxBoundaryCurves);
}

TEST(StoredChainTest, CopiesAPointAsItsOwnAndHeldByNobody)
{
    TDStoredChain chain;
    TDGeometryPoint source(1.5, -2.25, 3.0);
    source.Selected = true;
    TDGeometryPoint* copy = chain.NewPoint(source);
    ASSERT_NE(copy, &source);
    EXPECT_TRUE(copy->SamePosition(&source));
    EXPECT_EQ(copy->Z(), 3.0);
    EXPECT_TRUE(copy->Selected);
    source.SetX(9.0);
    EXPECT_EQ(copy->X(), 1.5);
}

TEST(StoredChainTest, WhatItMadeOutlivesFreeCurvesAndPointsUntilTheChainGoes)
{
    const std::unique_ptr<TDStoredChain> chain = ChainOf(4);
    TDGeometryCurve* first = chain->GetCurve(1);
    TDGeometryBoundary::FreeCurvesAndPoints(chain.get());
    EXPECT_EQ(chain->CurveCount(), 0);
    // Still there (a use after free shows under AddressSanitizer), and the chain builds anew.
    EXPECT_EQ(first->Point2()->X(), 1.0);
    EXPECT_TRUE(chain->AddCurve(first));
    // The chain's own store and the store of the base are freed alike.
    TDGeometryPoint* owned = chain->OwnPoint(std::make_unique<TDGeometryPoint>(7, 7, 0));
    EXPECT_TRUE(chain->AddCurve(chain->NewCurve(first->Point2(), owned)));
    EXPECT_EQ(chain->LastPoint(), owned);
}
