#include "GeometryChains.h"
#include "KdGeometryIndex.h"
#include "KdGeometrySlab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// Hashes that crowd the keys: every key at the last slot (each run wraps round the array), and
// four homes for all keys (long runs of mixed keys).
struct TLastSlotHash {
    std::uint64_t operator()(int) const noexcept { return ~std::uint64_t{0}; }
};
struct TFourHomesHash {
    std::uint64_t operator()(int Key) const noexcept
    {
        return static_cast<std::uint64_t>(Key % 4) * 0x4000000000000000u;
    }
};
struct TMixedHash {
    std::uint64_t operator()(int Key) const noexcept
    {
        return static_cast<std::uint64_t>(static_cast<unsigned>(Key)) * 0x9E3779B97F4A7C15u;
    }
};

template <class THash>
std::vector<int*> ValuesOf(const TDFlatMultiMap<int, int, THash>& Map, int Key)
{
    std::vector<int*> values;
    Map.ForEach(Key, [&values](int* Value) { values.push_back(Value); });
    std::sort(values.begin(), values.end());
    return values;
}

// Random inserts and erasures against a plain multimap: after every step each key answers the
// same values, so no entry is lost or left behind when runs shift back.
template <class THash>
void RunAgainstReference(unsigned Seed)
{
    std::array<int, 64> targets{};
    TDFlatMultiMap<int, int, THash> map;
    std::multimap<int, int*> reference;
    std::mt19937 random(Seed);
    for (int step = 0; step < 3000; ++step) {
        const int key = static_cast<int>(random() % 24);
        int* value = &targets[random() % targets.size()];
        if (random() % 3 != 0) {
            map.Insert(key, value);
            reference.emplace(key, value);
        } else {
            const auto range = reference.equal_range(key);
            auto it =
                std::find_if(range.first, range.second, [value](const auto& E) { return E.second == value; });
            const bool present = it != range.second;
            ASSERT_EQ(map.Erase(key, value), present) << "step " << step;
            if (present) reference.erase(it);
        }
        ASSERT_EQ(map.Size(), reference.size());
        if (step % 50 != 0) continue;
        for (int k = 0; k < 24; ++k) {
            std::vector<int*> expected;
            const auto range = reference.equal_range(k);
            for (auto it = range.first; it != range.second; ++it) expected.push_back(it->second);
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(ValuesOf(map, k), expected) << "step " << step << " key " << k;
            ASSERT_EQ(map.Contains(k), !expected.empty());
        }
    }
}

TEST(TDFlatMultiMapTest, AnswersAsAMultimapUnderRandomInsertsAndErasures)
{
    RunAgainstReference<TLastSlotHash>(1);
    RunAgainstReference<TFourHomesHash>(2);
    RunAgainstReference<TMixedHash>(3);
}

TEST(TDFlatMultiMapTest, KeepsEqualEntriesApartAndErasesOneAtATime)
{
    int a = 0;
    int b = 0;
    TDFlatMultiMap<int, int, TFourHomesHash> map;
    map.Insert(5, &a);
    map.Insert(5, &a);
    map.Insert(9, &b);
    EXPECT_EQ(ValuesOf(map, 5), (std::vector<int*>{&a, &a}));
    EXPECT_TRUE(map.Erase(5, &a));
    EXPECT_EQ(ValuesOf(map, 5), (std::vector<int*>{&a}));
    EXPECT_FALSE(map.Erase(5, &b));
    EXPECT_FALSE(map.Erase(1, &a));
    EXPECT_EQ(ValuesOf(map, 9), (std::vector<int*>{&b}));
}

TEST(TDFlatMultiMapTest, ReservingKeepsWhatIsHeld)
{
    std::vector<int> targets(600);
    TDFlatMultiMap<int, int, TFourHomesHash> map;
    for (int i = 0; i < 100; ++i) map.Insert(i, &targets[static_cast<std::size_t>(i)]);
    map.Reserve(600);
    for (int i = 100; i < 600; ++i) map.Insert(i, &targets[static_cast<std::size_t>(i)]);
    EXPECT_EQ(map.Size(), 600u);
    for (int i = 0; i < 600; i += 7)
        EXPECT_EQ(ValuesOf(map, i), (std::vector<int*>{&targets[static_cast<std::size_t>(i)]}));
}

TEST(TDFlatMultiMapTest, ClearEmptiesAndTheMapFillsAgain)
{
    std::vector<int> targets(1000);
    TDFlatMultiMap<int, int, TMixedHash> map;
    for (int i = 0; i < 1000; ++i) map.Insert(i, &targets[static_cast<std::size_t>(i)]);
    EXPECT_EQ(map.Size(), 1000u);
    EXPECT_EQ(ValuesOf(map, 999), (std::vector<int*>{&targets[999]}));
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_FALSE(map.Contains(999));
    EXPECT_FALSE(map.Erase(999, &targets[999]));
    map.Insert(7, &targets[7]);
    EXPECT_EQ(ValuesOf(map, 7), (std::vector<int*>{&targets[7]}));
}

}  // namespace

namespace {

// Counts the objects alive; a negative value refuses to be made.
struct TCounted {
    static inline int Alive = 0;
    explicit TCounted(int V) : Value(V)
    {
        if (V < 0) throw std::runtime_error("refused");
        ++Alive;
    }
    ~TCounted() { --Alive; }
    TCounted(const TCounted&) = delete;
    TCounted& operator=(const TCounted&) = delete;
    int Value;
};

TEST(TDObjectSlabTest, ObjectsLiveApartAndEndWithTheirOwners)
{
    TCounted::Alive = 0;
    TDObjectSlab<TCounted> slab;
    std::vector<TDObjectSlab<TCounted>::TPtr> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(slab.Make(i));
    EXPECT_EQ(TCounted::Alive, 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(objects[static_cast<std::size_t>(i)]->Value, i);
    std::vector<const TCounted*> places;
    for (const auto& object : objects) places.push_back(object.get());
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
    objects.erase(objects.begin() + 10, objects.begin() + 60);
    EXPECT_EQ(TCounted::Alive, 50);
    objects.clear();
    EXPECT_EQ(TCounted::Alive, 0);
}

TEST(TDObjectSlabTest, AFreedPlaceIsTakenAgainBeforeTheSlabGrows)
{
    TDObjectSlab<TCounted> slab;
    std::vector<TDObjectSlab<TCounted>::TPtr> objects;
    for (int i = 0; i < 40; ++i) objects.push_back(slab.Make(i));
    const std::size_t capacity = slab.Capacity();
    for (int round = 0; round < 100; ++round) {
        objects.erase(objects.begin());
        objects.push_back(slab.Make(round));
    }
    EXPECT_EQ(slab.Capacity(), capacity);
    EXPECT_EQ(objects.back()->Value, 99);
}

// The places told ahead are those that the next objects take, in the first block and in later
// ones; none beyond the end of the present block, none while a freed place waits.
TEST(TDObjectSlabTest, ThePlacesAheadAreTakenInTurn)
{
    TDObjectSlab<TCounted> slab;
    EXPECT_EQ(slab.PlaceAhead(0), nullptr);
    std::vector<TDObjectSlab<TCounted>::TPtr> objects;
    objects.push_back(slab.Make(0));
    int checked = 0;
    while (objects.size() < 3000) {
        const std::size_t room = slab.Capacity() - objects.size();
        EXPECT_EQ(slab.PlaceAhead(room), nullptr) << objects.size();
        if (room <= 3) {
            objects.push_back(slab.Make(1));
            continue;
        }
        const void* place = slab.PlaceAhead(3);
        for (int k = 0; k < 4; ++k) objects.push_back(slab.Make(k));
        EXPECT_EQ(place, objects.back().get()) << objects.size();
        ++checked;
    }
    EXPECT_GT(checked, 500);
    const TCounted* freed = objects[100].get();
    objects.erase(objects.begin() + 100);
    EXPECT_EQ(slab.PlaceAhead(0), nullptr);
    objects.push_back(slab.Make(2));
    EXPECT_EQ(objects.back().get(), freed);
}

// Room reserved before the first object is one block of it, taken in turn, after which the
// slab grows as before; a reserve that comes late or asks for less than a block changes nothing.
TEST(TDObjectSlabTest, AReservedFirstBlockHoldsTheRoomAskedFor)
{
    TCounted::Alive = 0;
    TDObjectSlab<TCounted> slab;
    slab.Reserve(300);
    EXPECT_EQ(slab.Capacity(), 300u);
    std::vector<TDObjectSlab<TCounted>::TPtr> objects;
    for (int i = 0; i < 300; ++i) {
        const void* place = slab.PlaceAhead(0);
        objects.push_back(slab.Make(i));
        ASSERT_EQ(place, objects.back().get()) << i;
    }
    EXPECT_EQ(slab.Capacity(), 300u);
    EXPECT_EQ(slab.PlaceAhead(0), nullptr);
    objects.push_back(slab.Make(300));
    EXPECT_GT(slab.Capacity(), 300u);
    const std::size_t grown = slab.Capacity();
    slab.Reserve(5000);
    EXPECT_EQ(slab.Capacity(), grown);
    for (int i = 0; i < 301; ++i) EXPECT_EQ(objects[static_cast<std::size_t>(i)]->Value, i);
    objects.clear();
    EXPECT_EQ(TCounted::Alive, 0);

    TDObjectSlab<TCounted> small;
    small.Reserve(3);
    EXPECT_EQ(small.Capacity(), 0u);
    const TDObjectSlab<TCounted>::TPtr one = small.Make(1);
    EXPECT_GT(small.Capacity(), 3u);
}

TEST(TDObjectSlabTest, AnObjectThatFailsToBeMadeGivesItsPlaceBack)
{
    TCounted::Alive = 0;
    TDObjectSlab<TCounted> slab;
    auto first = slab.Make(1);
    const std::size_t capacity = slab.Capacity();
    for (int i = 0; i < 1000; ++i) EXPECT_THROW(slab.Make(-1), std::runtime_error);
    EXPECT_EQ(slab.Capacity(), capacity);
    EXPECT_EQ(TCounted::Alive, 1);
}

// An object whose size is a power of two up to a cache line lies on a boundary of its size, in
// the first block and in later ones, and after a freed place is taken again; another keeps its
// own alignment and no padding.
template <std::size_t Size>
struct TSized {
    TSized(double, double, double) {}
    alignas(8) unsigned char Bytes[Size];
};

template <class T>
void ExpectPlacesOnBoundariesOf(std::size_t Boundary)
{
    TDObjectSlab<T> slab;
    std::vector<typename TDObjectSlab<T>::TPtr> objects;
    for (int i = 0; i < 3000; ++i) {
        objects.push_back(slab.Make(1.0, 2.0, 3.0));
        if (i % 7 == 0) objects.erase(objects.begin() + i / 14);
    }
    for (const auto& object : objects)
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(object.get()) % Boundary, 0u) << sizeof(T);
}

TEST(TDObjectSlabTest, ObjectsOfAPowerOfTwoUpToACacheLineNeverStraddleOne)
{
    ExpectPlacesOnBoundariesOf<TSized<64>>(64);
    ExpectPlacesOnBoundariesOf<TSized<32>>(32);
    ExpectPlacesOnBoundariesOf<TDGeometryPoint>(
        std::has_single_bit(sizeof(TDGeometryPoint)) ? sizeof(TDGeometryPoint) : alignof(TDGeometryPoint));
    // Larger or uneven sizes are not padded: the places follow each other in a block.
    TDObjectSlab<TSized<56>> uneven;
    auto a = uneven.Make(0.0, 0.0, 0.0);
    auto b = uneven.Make(0.0, 0.0, 0.0);
    EXPECT_EQ(
        reinterpret_cast<const unsigned char*>(b.get()) - reinterpret_cast<const unsigned char*>(a.get()),
        56);
}

}  // namespace

// --- Heights of a chain at a run of positions --------------------------------------------

namespace {

bool SameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

// Every pair of heights equals YAtXMax and YAtXMin at the same position, bit for bit.
::testing::AssertionResult WalkMatchesSearch(const TDGeometryBoundary& Chain, const std::vector<double>& Xs)
{
    TDChainHeights heights(Chain);
    for (std::size_t i = 0; i < Xs.size(); ++i) {
        double high = 0.0, low = 0.0;
        heights.At(Xs[i], high, low);
        if (!SameBits(high, Chain.YAtXMax(Xs[i])) || !SameBits(low, Chain.YAtXMin(Xs[i])))
            return ::testing::AssertionFailure()
                   << "position " << i << " (x " << Xs[i] << "): " << high << "/" << low << " instead of "
                   << Chain.YAtXMax(Xs[i]) << "/" << Chain.YAtXMin(Xs[i]);
    }
    return ::testing::AssertionSuccess();
}

// The vertices of a chain and positions just beside them, as a check of crossing chains asks.
std::vector<double> PositionsAround(const std::vector<TXY>& Vertices)
{
    std::vector<double> xs;
    for (const TXY& v : Vertices)
        for (const double d : {-2 * GeometryAccuracy, -GeometryAccuracy, -GeometryAccuracy / 2, 0.0,
                               GeometryAccuracy / 2, GeometryAccuracy, 2 * GeometryAccuracy})
            xs.push_back(v.first + d);
    return xs;
}

}  // namespace

TEST(ChainHeights, MatchTheSearchAtEveryKindOfPosition)
{
    // Steps (two vertices at one X), a vertex within the accuracy of the one before, a curve
    // that runs back to the left, and positions that run back, repeat, lie outside or are no
    // number: each starts the walk anew or must find it still valid.
    const std::vector<std::vector<TXY>> chains{
        {{0, 0}, {10, 1}, {10, 5}, {20, 5}, {20, -3}, {30, 2}},
        {{0, 0}, {5, 1}, {5.0005, 2}, {5.001, 3}, {15, 3}},
        {{0, 0}, {10, 2}, {8, 4}, {20, 4}, {25, 0}},
        {{-5, 3}, {-5, 3}, {0, 1}},
    };
    for (const auto& vertices : chains) {
        const auto chain = ChainThrough(vertices);
        std::vector<double> xs = PositionsAround(vertices);
        EXPECT_TRUE(WalkMatchesSearch(*chain, xs));
        std::reverse(xs.begin(), xs.end());
        EXPECT_TRUE(WalkMatchesSearch(*chain, xs));
        EXPECT_TRUE(WalkMatchesSearch(*chain, {-100.0, 3.0, 3.0, std::nan(""), 3.0, 12.0, 1e9, 12.0, 4.0}));
    }
}

TEST(ChainHeights, MatchTheSearchOnRandomChains)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-0.5, 3.0);
    std::uniform_real_distribution<double> height(-10.0, 10.0);
    for (int n = 0; n < 50; ++n) {
        std::vector<TXY> vertices{{0.0, height(random)}};
        for (int k = 0; k < 30; ++k) {
            // Now and then a step or a vertex on the grid of the one before.
            const double dx = k % 7 == 3 ? 0.0 : std::round(step(random) * 1000) / 1000;
            vertices.emplace_back(vertices.back().first + dx, height(random));
        }
        const auto chain = ChainThrough(vertices);
        std::vector<double> xs = PositionsAround(vertices);
        EXPECT_TRUE(WalkMatchesSearch(*chain, xs));
        std::shuffle(xs.begin(), xs.end(), random);
        EXPECT_TRUE(WalkMatchesSearch(*chain, xs));
    }
}

TEST(ChainHeights, AnIncompleteCurveEndsTheWalkAsItEndsTheSearch)
{
    const auto chain = ChainThrough({{0, 0}, {10, 1}, {20, 2}, {30, 4}});
    TDGeometryCurve* loose = chain->OwnCurve(std::make_unique<TDGeometryCurve>());
    loose->AddPoint(chain->OwnPoint(std::make_unique<TDGeometryPoint>(25.0, 2.0, 0.0)));
    ASSERT_TRUE(chain->InsertCurve(3, loose));
    ASSERT_EQ(chain->CurveCount(), 4);
    EXPECT_TRUE(WalkMatchesSearch(*chain, PositionsAround({{0, 0}, {10, 1}, {20, 2}, {25, 2}, {30, 4}})));
}

TEST(RecordedHeights, AreFoundOnlyAtTheSamePositionWhileThePositionsRise)
{
    TDRecordedHeights recorded;
    const double xs[] = {0.0, 1.0, 1.0, 2.5, 4.0};
    for (std::size_t i = 0; i < std::size(xs); ++i)
        recorded.Add(xs[i], static_cast<double>(i), -static_cast<double>(i));
    const struct {
        double X;
        bool Found;
        double Highest;
    } asks[] = {
        {-0.0, false, 0},  // other bits than the recorded 0
        {0.0, true, 0},           {0.5, false, 0}, {1.0, true, 1},  {1.0, true, 2}, {1.0, false, 0},
        {3.0, false, 0},          {4.0, true, 4},  {2.5, false, 0},  // passed by, not looked for again
        {std::nan(""), false, 0},
    };
    for (const auto& a : asks) {
        SCOPED_TRACE(a.X);
        double high = -99, low = -99;
        EXPECT_EQ(recorded.Find(a.X, high, low), a.Found);
        if (a.Found) {
            EXPECT_EQ(high, a.Highest);
            EXPECT_EQ(low, -a.Highest);
        }
    }
    recorded.Rewind();
    double high = -99, low = -99;
    EXPECT_TRUE(recorded.Find(2.5, high, low));
    EXPECT_EQ(high, 3.0);
    TDRecordedHeights other;
    other.Swap(recorded);
    EXPECT_FALSE(recorded.Find(4.0, high, low));
    EXPECT_TRUE(other.Find(4.0, high, low));
    other.Clear();
    EXPECT_FALSE(other.Find(0.0, high, low));
}

// A cleared record keeps its room but none of its heights; it grows past any room it had.
TEST(RecordedHeights, ARunAfterClearHoldsOnlyItsOwnHeights)
{
    TDRecordedHeights recorded;
    for (int i = 0; i < 5; ++i) recorded.Add(10.0 * i, 1.0, 1.0);
    recorded.Clear();
    for (int i = 0; i < 40; ++i) recorded.Add(10.0 * i + 5.0, static_cast<double>(i), 0.0);
    double high = -99, low = -99;
    EXPECT_FALSE(recorded.Find(0.0, high, low));
    recorded.Rewind();
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(recorded.Find(10.0 * i, high, low));
        ASSERT_TRUE(recorded.Find(10.0 * i + 5.0, high, low));
        EXPECT_EQ(high, static_cast<double>(i));
    }
    EXPECT_FALSE(recorded.Find(400.0, high, low));
}
