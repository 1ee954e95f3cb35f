#include "KdPositionFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace vlk;

namespace {

std::vector<std::int32_t> Near(const TPositionFile& File, const TDGeometryPoint& Point)
{
    std::vector<std::int32_t> found;
    File.ForEachNear(Point, [&found](std::int32_t Number) { found.push_back(Number); });
    return found;
}

// Every number filed within the accuracy of the probe in X and Y is found, each once, and nothing
// that was not filed; filing and asking alternate, so that the table grows under the asking.
TEST(PositionFileTest, FindsEveryNumberFiledNearAProbeOnceWhileItGrows)
{
    std::mt19937 random(42);
    for (const bool reserved : {false, true}) {
        TPositionFile file;
        if (reserved) file.Reserve(3000);
        std::vector<TDGeometryPoint> points;
        std::uniform_real_distribution<double> spread(-3, 3);
        std::uniform_int_distribution<int> kind(0, 9), cell(-300, 300);
        const auto makePoint = [&] {
            switch (kind(random)) {
                case 0:  // where another already lies
                    if (!points.empty()) return points[random() % points.size()];
                    [[fallthrough]];
                case 1:  // about a cell's edge
                    return TDGeometryPoint(cell(random) * 0.01 + (kind(random) - 5) * 0.0005,
                                           cell(random) * 0.01 + (kind(random) - 5) * 0.0005, 0);
                case 2:  // beyond the cells
                    return TDGeometryPoint(kind(random) < 5 ? 2e12 : -3e13, spread(random), 0);
                default:
                    return TDGeometryPoint(spread(random), spread(random), 0);
            }
        };
        for (std::int32_t n = 0; n < 3000; ++n) {
            points.push_back(makePoint());
            file.Add(points.back(), n);
            if (n % 7 != 0) continue;
            for (int q = 0; q < 5; ++q) {
                const TDGeometryPoint probe = q == 0 ? points[random() % points.size()] : makePoint();
                std::vector<std::int32_t> found = Near(file, probe);
                std::sort(found.begin(), found.end());
                ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
                ASSERT_TRUE(found.empty() || (found.front() >= 0 && found.back() <= n));
                for (std::int32_t k = 0; k <= n; ++k) {
                    const TDGeometryPoint& p = points[static_cast<std::size_t>(k)];
                    if (std::fabs(p.X() - probe.X()) > GeometryAccuracy ||
                        std::fabs(p.Y() - probe.Y()) > GeometryAccuracy)
                        continue;
                    ASSERT_TRUE(std::binary_search(found.begin(), found.end(), k))
                        << "number " << k << " at " << p.X() << ", " << p.Y() << " for " << probe.X() << ", "
                        << probe.Y();
                }
            }
        }
    }
}

// The numbers at one position come in the order they were filed; a probe beyond the cells is
// offered every number once, those beyond the cells first.
TEST(PositionFileTest, OffersTheNumbersOfACellInFilingOrderAndEverythingToAFarProbe)
{
    TPositionFile file;
    const TDGeometryPoint at(1.234, -5.678, 0), far(1e13, 0, 0), other(40, 40, 0);
    for (std::int32_t n = 0; n < 100; ++n) file.Add(n % 3 == 0 ? other : at, n);
    file.Add(far, 100);
    std::vector<std::int32_t> expected{100};
    for (std::int32_t n = 0; n < 100; ++n)
        if (n % 3 != 0) expected.push_back(n);
    EXPECT_EQ(Near(file, at), expected);
    std::vector<std::int32_t> all = Near(file, far);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), 100);
    std::sort(all.begin(), all.end());
    std::vector<std::int32_t> every(101);
    for (std::int32_t n = 0; n <= 100; ++n) every[static_cast<std::size_t>(n)] = n;
    EXPECT_EQ(all, every);
    EXPECT_TRUE(Near(TPositionFile(), at).empty());
    // A reach of no position reaches everywhere.
    std::vector<std::int32_t> everywhere;
    file.ForEachNear(TPositionFile::TReach(), [&](std::int32_t Number) { everywhere.push_back(Number); });
    std::sort(everywhere.begin(), everywhere.end());
    EXPECT_EQ(everywhere, every);
}

// Starts and ends are kept apart, a point's numbers come last linked first, the search stops at
// the first number that passes while the visit takes them all, and what lies out of range links and finds nothing.
TEST(PointLinksTest, FindsTheNumbersLinkedAtAPointOnOneSide)
{
    TPointLinks links;
    links.Reset(5, 4);
    for (std::int32_t n = 3; n >= 0; --n) links.Link(2, true, n);
    links.Link(3, false, 1);
    links.Link(0, true, 2);
    links.Link(6, true, 2);
    links.Link(4, true, 4);
    links.Link(4, true, -1);
    const auto seen = [&](std::int32_t Point, bool AtStart, std::int32_t StopAt) {
        std::vector<std::int32_t> visited;
        const bool found = links.Any(Point, AtStart, [&](std::int32_t N) {
            visited.push_back(N);
            return N == StopAt;
        });
        if (found) visited.push_back(-9);
        return visited;
    };
    EXPECT_EQ(seen(2, true, 99), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(seen(2, true, 1), (std::vector<std::int32_t>{0, 1, -9}));
    EXPECT_TRUE(seen(2, false, 99).empty());
    EXPECT_EQ(seen(3, false, 1), (std::vector<std::int32_t>{1, -9}));
    EXPECT_TRUE(seen(3, true, 99).empty());
    for (const std::int32_t point : {-1, 0, 1, 4, 5, 6, 1000})
        EXPECT_TRUE(seen(point, true, 99).empty()) << point;
    const auto each = [&](std::int32_t Point, bool AtStart) {
        std::vector<std::int32_t> visited;
        links.ForEach(Point, AtStart, [&](std::int32_t N) { visited.push_back(N); });
        return visited;
    };
    EXPECT_EQ(each(2, true), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(each(3, false), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(each(3, true).empty());
    EXPECT_TRUE(each(6, true).empty());
    links.Reset(5, 4);
    EXPECT_TRUE(seen(2, true, 99).empty());
    links.Clear();
    EXPECT_TRUE(seen(2, true, 99).empty());
}

}  // namespace
