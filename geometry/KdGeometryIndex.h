#pragma once
// The look-ups of a geometry by position, without scanning every point or curve: points by the
// cell of their X and Y, curves by the points they refer to. The index only narrows the search;
// the geometry tests each candidate with the same rule as a scan and keeps the one of the lowest
// index, so every answer is the one the scan in index order gives.

#include "KdGeometryBoundary.h"
#include "KdGeometryCurve.h"
#include "KdGeometryPoint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vlk {

// A cell of the co-ordinate grid, ten of its steps wide, in which a position is filed for the
// searches by position of the geometry and of its procedures.
struct TDPositionCell {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const TDPositionCell&) const = default;

    static constexpr double Size = 0.01;
    // The cells cover co-ordinates up to this size; their numbers stay far inside 64 bits.
    static constexpr double CoveredLimit = 1e12;

    // The floor of Value / Size. The quotient of a co-ordinate within twice the covered limit is
    // far inside the range where a conversion to an integer is exact.
    static std::int64_t Number(double Value) noexcept
    {
        const double q = Value / Size;
        auto n = static_cast<std::int64_t>(q);
        if (static_cast<double>(n) > q) --n;
        return n;
    }
    // The cell of a covered position; false for one beyond the limit or no number.
    static bool Of(double X, double Y, TDPositionCell& Cell) noexcept
    {
        if (!(std::fabs(X) <= CoveredLimit && std::fabs(Y) <= CoveredLimit)) return false;
        Cell = TDPositionCell{Number(X), Number(Y)};
        return true;
    }
    // 64 bits, every bit of both numbers carried into the high ones.
    std::uint64_t Hash() const noexcept
    {
        const auto x = static_cast<std::uint64_t>(X);
        const auto y = static_cast<std::uint64_t>(Y);
        return (x * 0x9E3779B97F4A7C15u) ^ (y * 0xC2B2AE3D27D4EB4Fu + 0x165667B19E3779F9u);
    }
};

// A multimap from keys to non-null pointers in one array (open addressing, linear probing), so
// that an entry costs no allocation of its own. Hash gives 64 well-mixed bits. The order in
// which ForEach visits the entries of a key is unspecified.
template <class TKey, class TValue, class THash>
class TDFlatMultiMap {
public:
    std::size_t Size() const noexcept { return FSize; }
    // What the slot array takes.
    std::size_t SlotBytes() const noexcept { return FSlots.size() * sizeof(TSlot); }
    // Value must not be none.
    void Insert(const TKey& K, TValue* V)
    {
        if ((FSize + 1) * 2 > FSlots.size()) Grow(FSlots.empty() ? 16 : FSlots.size() * 2);
        Place(K, V);
        ++FSize;
    }
    // Takes one entry of K with V out; false when there is none.
    bool Erase(const TKey& K, const TValue* V) noexcept
    {
        if (FSize == 0) return false;
        for (std::size_t i = Home(K); FSlots[i].Value; i = (i + 1) & FMask) {
            if (FSlots[i].Value == V && FSlots[i].Key == K) {
                RemoveAt(i);
                return true;
            }
        }
        return false;
    }
    template <class F>
    void ForEach(const TKey& K, F&& Visit) const
    {
        if (FSize == 0) return;
        for (std::size_t i = Home(K); FSlots[i].Value; i = (i + 1) & FMask)
            if (FSlots[i].Key == K) Visit(FSlots[i].Value);
    }
    // Asks for the slot where the entries of K start, so that a look-up of K soon after need
    // not wait for it; only a hint. Inlined and without a branch, since GCC drops a prefetch
    // behind a test and a call that does nothing else. An empty map has no mask: the address
    // is then the array's own, which a prefetch may take.
    [[gnu::always_inline]] void Prefetch(const TKey& K) const noexcept
    {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(FSlots.data() + Home(K));
#else
        (void)K;
#endif
    }
    bool Contains(const TKey& K) const noexcept
    {
        if (FSize == 0) return false;
        for (std::size_t i = Home(K); FSlots[i].Value; i = (i + 1) & FMask)
            if (FSlots[i].Key == K) return true;
        return false;
    }
    // Room for Count entries without growing.
    void Reserve(std::size_t Count)
    {
        std::size_t capacity = FSlots.empty() ? 16 : FSlots.size();
        while (capacity < 2 * Count) capacity *= 2;
        if (capacity > FSlots.size()) Grow(capacity);
    }
    // Empty, and the array freed.
    void Clear() noexcept
    {
        std::vector<TSlot>().swap(FSlots);
        FMask = 0;
        FSize = 0;
    }

private:
    struct TSlot {
        TKey Key{};
        TValue* Value = nullptr;
    };

    std::size_t Home(const TKey& K) const noexcept
    {
        return static_cast<std::size_t>(THash{}(K) >> FShift) & FMask;
    }
    // Capacity is a power of two, at least twice the entries held.
    void Grow(std::size_t Capacity)
    {
        const std::size_t capacity = Capacity;
        std::vector<TSlot> old(capacity);
        old.swap(FSlots);
        FMask = capacity - 1;
        FShift = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) --FShift;
        // The new array has room for every entry: each goes straight to its place.
        for (const TSlot& slot : old)
            if (slot.Value) Place(slot.Key, slot.Value);
    }
    // Puts an entry into the first free slot of its run; the array must have one free.
    void Place(const TKey& K, TValue* V) noexcept
    {
        std::size_t i = Home(K);
        while (FSlots[i].Value) i = (i + 1) & FMask;
        FSlots[i] = TSlot{K, V};
    }
    // Empties slot I and moves later entries of its run back, so that every entry stays
    // reachable from its home slot without a gap.
    void RemoveAt(std::size_t I) noexcept
    {
        std::size_t gap = I;
        for (std::size_t j = (I + 1) & FMask; FSlots[j].Value; j = (j + 1) & FMask) {
            const std::size_t home = Home(FSlots[j].Key);
            // The entry may fill the gap when its home does not lie after the gap, up to j.
            const bool staysBehind = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
            if (staysBehind) continue;
            FSlots[gap] = FSlots[j];
            gap = j;
        }
        FSlots[gap] = TSlot{};
        --FSize;
    }

    std::vector<TSlot> FSlots;
    std::size_t FMask = 0;
    unsigned FShift = 60;
    std::size_t FSize = 0;
};

class TDGeometryIndex {
public:
    TDGeometryIndex() = default;
    TDGeometryIndex(const TDGeometryIndex&) = delete;
    TDGeometryIndex& operator=(const TDGeometryIndex&) = delete;

    // Point is held and lies where it is now.
    void AddPoint(TDGeometryPoint& Point);
    // Point, where it was when it was added, leaves the index.
    void RemovePoint(const TDGeometryPoint& Point) noexcept;
    // Curve is held with its present references; Regular when both ends are points that the
    // index holds.
    void AddCurve(TDGeometryCurve& Curve, bool Regular);
    void RemoveCurve(const TDGeometryCurve& Curve) noexcept;
    void Clear() noexcept;
    // Room for that many points and curves.
    void Reserve(std::size_t Points, std::size_t Curves);
    // Room to make when the index is built again; Clear forgets it.
    void DeferRoom(std::size_t Points, std::size_t Curves) noexcept
    {
        FDeferredPoints = std::max(FDeferredPoints, Points);
        FDeferredCurves = std::max(FDeferredCurves, Curves);
    }
    std::size_t DeferredPoints() const noexcept { return FDeferredPoints; }
    std::size_t DeferredCurves() const noexcept { return FDeferredCurves; }

    // Every indexed point that can be at the position of Point (within the same-point margin),
    // and perhaps some others.
    template <class F>
    void ForEachPointNear(const TDGeometryPoint& Point, F&& Visit) const;
    // Every curve that refers to Point.
    template <class F>
    void ForEachCurveOf(const TDGeometryPoint* Point, F&& Visit) const;
    // Complete curves with an end that the index does not hold: every search must test them.
    const std::unordered_set<TDGeometryCurve*>& IrregularCurves() const noexcept { return FIrregular; }
    bool HasCurveOf(const TDGeometryPoint* Point) const { return FCurvesOfPoint.Contains(Point); }
    // The slots outgrow what a core keeps at hand: a look-up then waits for memory, and
    // asking for its slot ahead pays for the instructions.
    bool SlotsAreFar() const noexcept
    {
        constexpr std::size_t nearBytes = 256 * 1024;
        return FCells.SlotBytes() + FCurvesOfPoint.SlotBytes() > nearBytes;
    }
    // A hint that Point, where it is now, is filed soon.
    [[gnu::always_inline]] void PrefetchPoint(const TDGeometryPoint& Point) const noexcept
    {
        TCell cell{};
        if (TCell::Of(Point.X(), Point.Y(), cell)) FCells.Prefetch(cell);
    }
    // A hint that ForEachPointNear of Point, and then the filing of a point at its position,
    // follow soon: the cells that the search visits, the point's own among them.
    [[gnu::always_inline]] void PrefetchPointsNear(const TDGeometryPoint& Point) const noexcept
    {
        ForEachCellNear(Point, [this](const TCell& Cell) { FCells.Prefetch(Cell); });
    }
    // A hint that HasCurveOf or ForEachCurveOf of Point follows soon.
    [[gnu::always_inline]] void PrefetchCurvesOf(const TDGeometryPoint* Point) const noexcept
    {
        FCurvesOfPoint.Prefetch(Point);
    }

    // An update that could not be made (no memory) leaves the index stale; the geometry then
    // builds it again before its next look-up.
    bool Stale = false;

private:
    using TCell = TDPositionCell;
    struct TCellHash {
        std::uint64_t operator()(const TCell& Cell) const noexcept { return Cell.Hash(); }
    };
    struct TPointHash {
        std::uint64_t operator()(const TDGeometryPoint* Point) const noexcept
        {
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(Point)) * 0x9E3779B97F4A7C15u;
        }
    };
    // The cells of the positions within Margin of (X, Y); false when none of them is covered.
    static bool CellRange(double X, double Y, TCell& Low, TCell& High) noexcept;
    // The cells that can hold a point at the position of Point.
    template <class F>
    static void ForEachCellNear(const TDGeometryPoint& Point, F&& Visit);

    TDFlatMultiMap<TCell, TDGeometryPoint, TCellHash> FCells;
    // Points at positions the cells do not cover: far out, or no number.
    std::vector<TDGeometryPoint*> FFarPoints;
    TDFlatMultiMap<const TDGeometryPoint*, TDGeometryCurve, TPointHash> FCurvesOfPoint;
    std::unordered_set<TDGeometryCurve*> FIrregular;
    std::size_t FDeferredPoints = 0;
    std::size_t FDeferredCurves = 0;
};

template <class F>
void TDGeometryIndex::ForEachCellNear(const TDGeometryPoint& Point, F&& Visit)
{
    // Every point stores its co-ordinates on the grid of the accuracy. Up to this size two of
    // them that differ lie farther apart than the same-point margin, so only a point at the same
    // X and Y, which is filed in the same cell, can be at the position of Point.
    constexpr double onGridLimit = 1e9;
    static_assert(GeometryAccuracy - GeometrySameMargin > 1e-6);
    if (TCell cell{}; std::fabs(Point.X()) <= onGridLimit && std::fabs(Point.Y()) <= onGridLimit &&
                      TCell::Of(Point.X(), Point.Y(), cell)) {
        Visit(cell);
        return;
    }
    TCell low{}, high{};
    if (!CellRange(Point.X(), Point.Y(), low, high)) return;
    for (std::int64_t x = low.X; x <= high.X; ++x)
        for (std::int64_t y = low.Y; y <= high.Y; ++y) Visit(TCell{x, y});
}

template <class F>
void TDGeometryIndex::ForEachPointNear(const TDGeometryPoint& Point, F&& Visit) const
{
    for (TDGeometryPoint* point : FFarPoints) Visit(point);
    ForEachCellNear(Point, [&](const TCell& Cell) { FCells.ForEach(Cell, Visit); });
}

template <class F>
void TDGeometryIndex::ForEachCurveOf(const TDGeometryPoint* Point, F&& Visit) const
{
    FCurvesOfPoint.ForEach(Point, Visit);
}

// A chain's heights at a run of positions, as YAtXMax and YAtXMin give them. While the
// positions do not decrease, the walks start past the leading curves that end left of the
// position before, which can offer nothing to a later one either; a position that decreases
// (or is no number) starts them at the first curve again. The chain must hold still while its
// heights are asked: where it starts and ends is taken once.
class TDChainHeights {
public:
    explicit TDChainHeights(const TDGeometryBoundary& Chain) noexcept;
    void At(double X, double& Highest, double& Lowest);

private:
    const TDGeometryBoundary& FChain;
    double FStartX = 0.0;
    double FEndX = 0.0;
    std::size_t FSkip = 0;
    double FLastX = 0.0;
    bool FStarted = false;
};

// A chain's heights at a run of positions, kept as they were asked, so that a later run at some
// of the same positions (the same bits) takes them instead of walking the chain again: the
// heights at a position depend on nothing else.
class TDRecordedHeights {
public:
    // Keeps the room, which the next run mostly fills again.
    void Clear() noexcept
    {
        FSize = 0;
        FNext = 0;
    }
    void Add(double X, double Highest, double Lowest)
    {
        if (FSize == FHeights.size()) FHeights.resize(std::max<std::size_t>(16, 2 * FSize));
        FHeights[FSize++] = {X, Highest, Lowest};
    }
    // Starts the look-ups of a new run at the first position recorded.
    void Rewind() noexcept { FNext = 0; }
    // The heights recorded at X, looked for from where the last look ended while the positions
    // rise; false when the recorded positions there hold no X.
    bool Find(double X, double& Highest, double& Lowest) noexcept
    {
        while (FNext < FSize && FHeights[FNext].X < X) ++FNext;
        if (FNext == FSize ||
            std::bit_cast<std::uint64_t>(FHeights[FNext].X) != std::bit_cast<std::uint64_t>(X))
            return false;
        Highest = FHeights[FNext].Highest;
        Lowest = FHeights[FNext].Lowest;
        ++FNext;
        return true;
    }
    void Swap(TDRecordedHeights& Other) noexcept
    {
        FHeights.swap(Other.FHeights);
        std::swap(FSize, Other.FSize);
        std::swap(FNext, Other.FNext);
    }

private:
    struct TEntry {
        double X;
        double Highest;
        double Lowest;
    };
    // The first FSize entries are recorded.
    std::vector<TEntry> FHeights;
    std::size_t FSize = 0;
    std::size_t FNext = 0;
};

}  // namespace vlk
