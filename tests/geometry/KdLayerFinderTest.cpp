#include "KdLayerFinder.h"

#include "GeometryBuilders.h"
#include "KdGeometryParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

using namespace vlk;

namespace {

class LayerFinderTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeKdGeometryParameters(); }
    void TearDown() override { FinalizeKdGeometryParameters(); }

    // The finder answers GetLayerAt at X and around every vertex of every boundary: on it, at
    // and about the accuracy beside it, just above and below it.
    static void ExpectGetLayerAtAround(const TDGeometry& Geometry, std::mt19937& Random)
    {
        const TDLayerFinder finder(Geometry);
        std::vector<TXY> probes;
        for (std::int32_t k = 0; k < Geometry.BoundaryCount(); ++k) {
            for (const TXY& p : PositionsOf(*Geometry.GetBoundary(k))) {
                std::vector<double> xs{p.first};
                for (const double dx : {-0.0015, -0.001, -0.0005, 0.0005, 0.001, 0.0015})
                    xs.push_back(p.first + dx);
                // Where the subtractions of the walk round one way or the other.
                for (const double edge : {p.first - GeometryAccuracy, p.first + GeometryAccuracy}) {
                    xs.push_back(std::nextafter(edge, -1e300));
                    xs.push_back(std::nextafter(edge, 1e300));
                }
                for (const double px : xs)
                    for (const double dy : {0.0, -0.01, -0.0005, 0.0005, 0.01, 1.0, -1.0, 4.0, -4.0})
                        probes.emplace_back(px, p.second + dy);
            }
        }
        std::uniform_real_distribution<double> x(-5, 105), y(-30, 30);
        for (int i = 0; i < 2000; ++i) probes.emplace_back(x(Random), y(Random));
        for (const TXY& p : probes)
            ASSERT_EQ(finder.LayerAt(p.first, p.second), Geometry.GetLayerAt(p.first, p.second))
                << p.first << ", " << p.second;
    }
};

// Boundaries that rise and fall steeply, with verticals, narrow curves and a steep first curve,
// some of them short of the limits.
TEST_F(LayerFinderTest, AnswersAsGetLayerAtForRandomBoundaries)
{
    std::mt19937 random(20261228);
    for (int round = 0; round < 20; ++round) {
        TDGeometry geometry;
        std::uniform_real_distribution<double> rise(-8, 8), step(0.001, 12);
        std::uniform_int_distribution<int> kind(0, 5);
        const int count = 2 + round % 9;
        for (int k = 0; k < count; ++k) {
            std::vector<TXY> positions;
            double x = round % 3 == 0 ? std::uniform_real_distribution<double>(0, 10)(random) : 0.0;
            double y = -20.0 + 4.0 * k;
            positions.emplace_back(x, y);
            while (x < 100) {
                switch (kind(random)) {
                    case 0:  // vertical
                        y += rise(random);
                        break;
                    case 1:  // one step of the grid
                        x += 0.001;
                        y += rise(random);
                        break;
                    default:
                        x += step(random);
                        y += rise(random) / 4;
                        break;
                }
                positions.emplace_back(x, y);
            }
            ASSERT_TRUE(geometry.AddBoundary(*MakeChain(positions)));
        }
        ExpectGetLayerAtAround(geometry, random);
    }
}

// Chains the bounds do not cover are asked directly: curves that do not connect in X, a curve
// back to the left, a narrow first curve and co-ordinates far out.
TEST_F(LayerFinderTest, AnswersAsGetLayerAtForChainsItDoesNotBound)
{
    std::mt19937 random(7);
    TDGeometry geometry;
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, -10}, {100, -10}}));
    // Between 40 and 60 the chain is the line of its second curve, far above its ends.
    TLooseCurve a({0, -5}, {40, -4}), b({60, 3}, {61, -50}), c({61, -50}, {100, -5});
    ASSERT_TRUE(geometry.AddBoundary(*ChainOf({&a.Curve, &b.Curve, &c.Curve})));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 0}, {50, 2}, {30, 6}, {100, 1}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 2}, {0.0005, 20}, {100, 3}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 4}, {50, 2e7}, {100, 5}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 6}, {100, 6}}));
    ExpectGetLayerAtAround(geometry, random);

    // A vertex below -GeometryBigValue is never offered: just left of it the walk follows the
    // line of the curve after it, which there lies far above both its ends.
    TDGeometry deep;
    ASSERT_TRUE(AddBoundaryThrough(deep, {{0, -1e9}, {100, -1e9}}));
    ASSERT_TRUE(AddBoundaryThrough(deep, {{0, -3e8}, {25, -3e8}, {50, -1.5e8}, {50.5, -1e12}, {100, -3e8}}));
    ASSERT_TRUE(AddBoundaryThrough(deep, {{0, 8}, {100, 8}}));
    ExpectGetLayerAtAround(deep, random);
    EXPECT_EQ(TDLayerFinder(deep).LayerAt(49.9995, 0), 1);
}

// Stretches one wide, with chains that start and end at their edges and a first curve one step
// of the grid wide that falls steeply: the walk reaches a vertex and the first curve's line
// beyond the curves' own X.
TEST_F(LayerFinderTest, AnswersAsGetLayerAtAtTheEdgesOfTheStretches)
{
    std::mt19937 random(11);
    TDGeometry geometry;
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, -10}, {64, -10}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{10, -2}, {10.001, -9}, {20, -8}, {30, -3}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{5, 0}, {15, 1}, {40, 2}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 5}, {64, 5}}));
    ExpectGetLayerAtAround(geometry, random);
}

// Chains whose ends lie within the span of their other points: the stretches cover less than the
// curves reach, and the answers stay those of GetLayerAt beyond them.
TEST_F(LayerFinderTest, AnswersAsGetLayerAtWhereChainsReachBeyondTheirEnds)
{
    std::mt19937 random(13);
    TDGeometry geometry;
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{40, -10}, {0, -12}, {-5, -8}, {100, -9}, {60, -10}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{45, 0}, {-5, 2}, {105, 3}, {55, 1}}));
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{50, 8}, {105, 9}, {-5, 7}, {50.5, 8}}));
    ExpectGetLayerAtAround(geometry, random);
}

TEST_F(LayerFinderTest, AGeometryOfFewerThanTwoBoundariesHasNoLayer)
{
    TDGeometry geometry;
    EXPECT_EQ(TDLayerFinder(geometry).LayerAt(0, 0), 0);
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 0}, {100, 0}}));
    EXPECT_EQ(TDLayerFinder(geometry).LayerAt(10, -1), 0);
}

}  // namespace
