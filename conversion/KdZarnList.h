#pragma once
// The growable lists of the SLOPE/W project model. Getting outside the list answers a fixed
// value (none, -1 or false); setting at or beyond the end first grows the list with empty
// entries. An object list owns its items.

#include "RunTime.h"

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace vlk {

template <class T>
class TDZarnObjectList {
public:
    TDZarnObjectList() = default;
    TDZarnObjectList(const TDZarnObjectList&) = delete;
    TDZarnObjectList& operator=(const TDZarnObjectList&) = delete;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(FItems.size()); }

    // The item, or none when index lies outside 0 .. Count()-1 or the slot is empty.
    T* Get(std::int32_t Index) const noexcept
    {
        if (Index < 0 || Index >= Count()) return nullptr;
        return FItems[static_cast<std::size_t>(Index)].get();
    }

    // The list takes the item. What stood in the slot goes back to the caller, so nothing is
    // freed behind the back of whoever still uses it (and nothing leaks when nobody does). An
    // item of a block goes back as a copy of its own; the block keeps the original.
    std::unique_ptr<T> Set(std::int32_t Index, std::unique_ptr<T> Item)
    {
        if (Index < 0) RaiseListIndexError(Index);
        if (Index >= Count()) FItems.resize(static_cast<std::size_t>(Index) + 1);
        return Release(std::exchange(FItems[static_cast<std::size_t>(Index)], TSlot(Item.release())));
    }

    // Appends; answers the item.
    T& Add(std::unique_ptr<T> Item)
    {
        FItems.push_back(TSlot(Item.release()));
        return *FItems.back();
    }

    // Appends count new items that lie together in one block (a list of many items is made
    // and walked faster so); answers them, for the caller to fill. The block lives as long as
    // the list has items.
    std::span<T> AddBlock(std::int32_t Count) requires std::is_copy_constructible_v<T>
    {
        if (Count < 0) RaiseListIndexError(Count);
        if (Count == 0) return {};
        const auto size = static_cast<std::size_t>(Count);
        FItems.reserve(FItems.size() + size);
        T* const block = FBlocks.emplace_back(std::make_unique<T[]>(size)).get();
        for (std::size_t i = 0; i < size; ++i) FItems.push_back(TSlot(block + i, TItemDeleter{true}));
        return {block, size};
    }

    // Grows with empty slots or frees the items beyond the new end (those of a block when the
    // list becomes empty).
    void SetCount(std::int32_t Count)
    {
        if (Count < 0) RaiseListIndexError(Count);
        FItems.resize(static_cast<std::size_t>(Count));
        if (Count == 0) FBlocks.clear();
    }

    void Clear() noexcept
    {
        FItems.clear();
        FBlocks.clear();
    }

private:
    // An item of a block is not freed by itself.
    struct TItemDeleter {
        bool InBlock = false;
        void operator()(T* Item) const noexcept
        {
            if (!InBlock) delete Item;
        }
    };
    using TSlot = std::unique_ptr<T, TItemDeleter>;

    static std::unique_ptr<T> Release(TSlot Slot)
    {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (Slot && Slot.get_deleter().InBlock) return std::make_unique<T>(*Slot);
        }
        return std::unique_ptr<T>(Slot.release());
    }

    // Before the items, which may point into them.
    std::vector<std::unique_ptr<T[]>> FBlocks;
    std::vector<TSlot> FItems;
};

template <class T, T Outside>
class TDZarnValueList {
public:
    using TValue = T;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(FItems.size()); }

    T Get(std::int32_t Index) const noexcept
    {
        if (Index < 0 || Index >= Count()) return Outside;
        return FItems[static_cast<std::size_t>(Index)];
    }

    // Entries between the old end and index become T{} (0 or false).
    void Set(std::int32_t Index, T Value)
    {
        if (Index < 0) RaiseListIndexError(Index);
        if (Index >= Count()) FItems.resize(static_cast<std::size_t>(Index) + 1, T{});
        FItems[static_cast<std::size_t>(Index)] = Value;
    }

    // All values in order; valid until the list changes.
    std::span<const T> Values() const noexcept { return FItems; }

    void Add(T Value) { FItems.push_back(Value); }
    // Room for that many values in all, so that adding up to them does not move the list.
    void Reserve(std::size_t Count) { FItems.reserve(Count); }

    // The list becomes the values, in order.
    void Assign(std::span<const T> Values) { FItems.assign(Values.begin(), Values.end()); }
    // As Assign, taking the values' storage.
    void Take(std::vector<T>&& Values) noexcept { FItems = std::move(Values); }

    void SetCount(std::int32_t Count)
    {
        if (Count < 0) RaiseListIndexError(Count);
        FItems.resize(static_cast<std::size_t>(Count), T{});
    }

    void Clear() noexcept { FItems.clear(); }

    friend bool operator==(const TDZarnValueList&, const TDZarnValueList&) = default;

private:
    std::vector<T> FItems;
};

// Data-point numbers and point IDs; -1 outside the list.
using TDZarnIntegerList = TDZarnValueList<std::int32_t, -1>;
// Time-step save flags; false outside the list.
using TDZarnBooleanList = TDZarnValueList<bool, false>;

}  // namespace vlk
