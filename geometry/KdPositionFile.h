#pragma once
// The position file of the layer walk and of the chain tests of the geometry utilities, and the
// links of the walk's curves by their point objects.

#include "KdGeometryIndex.h"
#include "KdGeometryPoint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vlk {

// Numbers filed by the position of a point, so that what lies at the same point as P is found in
// a few cells. The caller tests each number found with the same-point rule, as a scan would.
// The cells live in one open-addressed table and the numbers in one array, each cell's numbers
// chained in the order they were filed: filing allocates nothing once the table has grown.
class TPositionFile {
    using TCell = TDPositionCell;

public:
    // Room for Count numbers without growing.
    void Reserve(std::size_t Count)
    {
        FEntries.reserve(Count);
        if (Count * 2 > FSlots.size()) Rehash(Capacity(Count));
    }

    void Add(const TDGeometryPoint& Point, std::int32_t Number)
    {
        TCell cell{};
        if (!TCell::Of(Point.X(), Point.Y(), cell)) {
            FFar.push_back(Number);
            return;
        }
        if ((FCellCount + 1) * 2 > FSlots.size()) Rehash(Capacity(FCellCount + 1));
        const auto index = static_cast<std::int32_t>(FEntries.size());
        FEntries.push_back({Number, -1});
        TSlot& slot = FSlots[Find(cell)];
        if (slot.First < 0) {
            slot.Cell = cell;
            slot.First = index;
            ++FCellCount;
        } else {
            FEntries[static_cast<std::size_t>(slot.Last)].Next = index;
        }
        slot.Last = index;
    }

    // The cells where what can be the same point as a position is filed, worked out once for
    // the asking of several files.
    class TReach {
    public:
        // Everywhere.
        TReach() noexcept = default;
        explicit TReach(const TDGeometryPoint& Point) noexcept
        {
            // The margin is a little wider than the same-point rule's.
            const double margin = GeometryAccuracy;
            FEverywhere = !TCell::Of(Point.X() - margin, Point.Y() - margin, FLow) ||
                          !TCell::Of(Point.X() + margin, Point.Y() + margin, FHigh);
        }

    private:
        friend class TPositionFile;
        TCell FLow{0, 0};
        TCell FHigh{0, 0};
        bool FEverywhere = true;
    };

    // Every number filed at a position that can be the same point as Point, and perhaps others.
    template <class F>
    void ForEachNear(const TDGeometryPoint& Point, F&& Visit) const
    {
        ForEachNear(TReach(Point), Visit);
    }

    template <class F>
    void ForEachNear(const TReach& Reach, F&& Visit) const
    {
        for (const std::int32_t number : FFar) Visit(number);
        if (Reach.FEverywhere) {
            for (const TEntry& entry : FEntries) Visit(entry.Number);
            return;
        }
        if (FCellCount == 0) return;
        for (std::int64_t x = Reach.FLow.X; x <= Reach.FHigh.X; ++x) {
            for (std::int64_t y = Reach.FLow.Y; y <= Reach.FHigh.Y; ++y) {
                const TSlot& slot = FSlots[Find(TCell{x, y})];
                for (std::int32_t k = slot.First; k >= 0; k = FEntries[static_cast<std::size_t>(k)].Next)
                    Visit(FEntries[static_cast<std::size_t>(k)].Number);
            }
        }
    }

private:
    struct TSlot {
        TCell Cell{0, 0};
        // The cell's first and last entry; -1: the slot is empty.
        std::int32_t First = -1;
        std::int32_t Last = -1;
    };
    struct TEntry {
        std::int32_t Number;
        std::int32_t Next;
    };
    // A power of two of at least twice Cells slots.
    static std::size_t Capacity(std::size_t Cells)
    {
        std::size_t capacity = 16;
        while (capacity < Cells * 2) capacity *= 2;
        return capacity;
    }

    // The slot of Cell, or the empty slot where it would go.
    std::size_t Find(const TCell& Cell) const noexcept
    {
        const std::size_t mask = FSlots.size() - 1;
        std::uint64_t h = Cell.Hash();
        // The table takes the low bits.
        h ^= h >> 32;
        for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
            const TSlot& slot = FSlots[i];
            if (slot.First < 0 || slot.Cell == Cell) return i;
        }
    }

    void Rehash(std::size_t Size)
    {
        std::vector<TSlot> old(Size);
        old.swap(FSlots);
        for (const TSlot& slot : old)
            if (slot.First >= 0) FSlots[Find(slot.Cell)] = slot;
    }

    std::vector<TSlot> FSlots;
    std::size_t FCellCount = 0;
    std::vector<TEntry> FEntries;
    // Numbers at positions that no cell covers (far out, or no number): always visited.
    std::vector<std::int32_t> FFar;
};

// Numbers linked to the points (by their numbers 1 .. PointCount) where they start and end, each
// point's numbers last linked first; a point or number out of range links nothing.
class TPointLinks {
public:
    void Reset(std::int32_t PointCount, std::int32_t Numbers)
    {
        const auto heads = static_cast<std::size_t>(std::max(PointCount, 0)) + 1;
        FHeads[0].assign(heads, -1);
        FHeads[1].assign(heads, -1);
        // A number's next link is written when it is linked, before anything reads it: no fill.
        FNumbers = static_cast<std::size_t>(std::max(Numbers, 0));
        for (auto& next : FNext) next = std::make_unique_for_overwrite<std::int32_t[]>(FNumbers);
    }
    void Clear()
    {
        for (auto& heads : FHeads) {
            heads.clear();
            heads.shrink_to_fit();
        }
        for (auto& next : FNext) next.reset();
        FNumbers = 0;
    }
    // Puts Number first at point Point's starts (AtStart) or ends; each number once per side.
    void Link(std::int32_t Point, bool AtStart, std::int32_t Number)
    {
        auto& heads = FHeads[AtStart ? 0 : 1];
        if (Point < 1 || static_cast<std::size_t>(Point) >= heads.size() || Number < 0 ||
            static_cast<std::size_t>(Number) >= FNumbers)
            return;
        auto& head = heads[static_cast<std::size_t>(Point)];
        FNext[AtStart ? 0 : 1][static_cast<std::size_t>(Number)] = head;
        head = Number;
    }
    // Visit for every number linked at Point.
    template <class F>
    void ForEach(std::int32_t Point, bool AtStart, F&& Visit) const
    {
        Any(Point, AtStart, [&](std::int32_t Number) {
            Visit(Number);
            return false;
        });
    }
    // Whether Test holds for a number linked at Point.
    template <class F>
    bool Any(std::int32_t Point, bool AtStart, F&& Test) const
    {
        const auto& heads = FHeads[AtStart ? 0 : 1];
        if (Point < 1 || static_cast<std::size_t>(Point) >= heads.size()) return false;
        const std::int32_t* next = FNext[AtStart ? 0 : 1].get();
        for (std::int32_t k = heads[static_cast<std::size_t>(Point)]; k >= 0;
             k = next[static_cast<std::size_t>(k)])
            if (Test(k)) return true;
        return false;
    }

private:
    std::array<std::vector<std::int32_t>, 2> FHeads;
    // By number, the number linked after it at the same point and side (-1: none); only the
    // entries of linked numbers are ever set.
    std::array<std::unique_ptr<std::int32_t[]>, 2> FNext;
    std::size_t FNumbers = 0;
};

}  // namespace vlk
