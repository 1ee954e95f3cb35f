#pragma once
// Storage for the objects of one type that a geometry holds: blocks of many objects instead of
// an allocation each. The place of a freed object is taken by the next one; the blocks are
// freed with the slab, which must outlive every object made in it.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vlk {

template <class T>
class TDObjectSlab {
public:
    TDObjectSlab() = default;
    TDObjectSlab(const TDObjectSlab&) = delete;
    TDObjectSlab& operator=(const TDObjectSlab&) = delete;

    // Ends the object and gives its place back to the slab that made it.
    class TDelete {
    public:
        TDelete() noexcept = default;
        explicit TDelete(TDObjectSlab* Slab) noexcept : FSlab(Slab) {}
        void operator()(T* Object) const noexcept
        {
            // Make makes nothing but a T: the call needs no look at the object's class.
            Object->T::~T();
            FSlab->Release(Object);
        }

    private:
        TDObjectSlab* FSlab = nullptr;
    };
    using TPtr = std::unique_ptr<T, TDelete>;

    // A new T made from Args in a free place.
    template <class... TArgs>
    TPtr Make(TArgs&&... Args)
    {
        TSlot* slot = Take();
        try {
            return TPtr(::new (static_cast<void*>(slot->Bytes)) T(std::forward<TArgs>(Args)...),
                        TDelete(this));
        } catch (...) {
            Give(slot);
            throw;
        }
    }

    // Room for count objects in one first block, where the slab has made none yet and count is
    // more than its first block holds; the blocks after it grow as they would.
    void Reserve(std::size_t Count)
    {
        if (!FBlocks.empty() || Count <= FirstBlockSize) return;
        FBlocks.push_back(std::make_unique_for_overwrite<TSlot[]>(Count));
        FBlockSize = Count;
        FUsed = 0;
        FCapacity += Count;
    }

    // Places made, in use or free.
    std::size_t Capacity() const noexcept { return FCapacity; }
    // Where the object made after the next Ahead ones will be while no place is freed, when
    // the present block has room for it; none otherwise. Only an address to compare or hash:
    // nothing lives there yet.
    const void* PlaceAhead(std::size_t Ahead) const noexcept
    {
        if (FFree || FBlocks.empty() || Ahead >= FBlockSize - FUsed) return nullptr;
        return &FBlocks.back()[FUsed + Ahead];
    }

private:
    // An object whose size is a power of two up to a cache line lies on a boundary of its size,
    // so that it never straddles two lines; others are not padded for it.
    static constexpr std::size_t CacheLine = 64;
    static constexpr std::size_t SlotAlignment = std::max(
        std::has_single_bit(sizeof(T)) && sizeof(T) <= CacheLine ? sizeof(T) : alignof(T), alignof(void*));
    union alignas(SlotAlignment) TSlot {
        TSlot* Next;
        alignas(T) unsigned char Bytes[sizeof(T)];
    };
    static constexpr std::size_t FirstBlockSize = 16;
    static constexpr std::size_t LargestBlockSize = 1024;

    TSlot* Take()
    {
        if (FFree) {
            TSlot* slot = FFree;
            FFree = slot->Next;
            return slot;
        }
        if (FUsed == FBlockSize) {
            const std::size_t size =
                FBlocks.empty() ? FirstBlockSize : std::min(2 * FBlockSize, LargestBlockSize);
            FBlocks.reserve(FBlocks.size() + 1);
            FBlocks.push_back(std::make_unique_for_overwrite<TSlot[]>(size));
            FBlockSize = size;
            FUsed = 0;
            FCapacity += size;
        }
        return &FBlocks.back()[FUsed++];
    }
    void Give(TSlot* Slot) noexcept
    {
        Slot->Next = FFree;
        FFree = Slot;
    }
    void Release(T* Object) noexcept { Give(reinterpret_cast<TSlot*>(Object)); }

    std::vector<std::unique_ptr<TSlot[]>> FBlocks;
    std::size_t FBlockSize = 0;
    std::size_t FUsed = 0;
    std::size_t FCapacity = 0;
    TSlot* FFree = nullptr;
};

}  // namespace vlk
