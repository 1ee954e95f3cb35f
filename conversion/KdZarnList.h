#pragma once
// The growable lists of the SLOPE/W project model. Getting outside the list answers a fixed
// value (none, -1 or false); setting at or beyond the end first grows the list with empty
// entries. An object list owns its items.

#include "RunTime.h"

#include <cstdint>
#include <memory>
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
    T* Get(std::int32_t index) const noexcept
    {
        if (index < 0 || index >= Count()) return nullptr;
        return FItems[static_cast<std::size_t>(index)].get();
    }

    // The list takes the item. What stood in the slot goes back to the caller, so nothing is
    // freed behind the back of whoever still uses it (and nothing leaks when nobody does).
    std::unique_ptr<T> Set(std::int32_t index, std::unique_ptr<T> item)
    {
        if (index < 0) RaiseListIndexError(index);
        if (index >= Count()) FItems.resize(static_cast<std::size_t>(index) + 1);
        return std::exchange(FItems[static_cast<std::size_t>(index)], std::move(item));
    }

    // Appends; answers the item.
    T& Add(std::unique_ptr<T> item)
    {
        FItems.push_back(std::move(item));
        return *FItems.back();
    }

    // Grows with empty slots or frees the items beyond the new end.
    void SetCount(std::int32_t count)
    {
        if (count < 0) RaiseListIndexError(count);
        FItems.resize(static_cast<std::size_t>(count));
    }

    void Clear() noexcept { FItems.clear(); }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

template <class T, T Outside>
class TDZarnValueList {
public:
    using TValue = T;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(FItems.size()); }

    T Get(std::int32_t index) const noexcept
    {
        if (index < 0 || index >= Count()) return Outside;
        return FItems[static_cast<std::size_t>(index)];
    }

    // Entries between the old end and index become T{} (0 or false).
    void Set(std::int32_t index, T value)
    {
        if (index < 0) RaiseListIndexError(index);
        if (index >= Count()) FItems.resize(static_cast<std::size_t>(index) + 1, T{});
        FItems[static_cast<std::size_t>(index)] = value;
    }

    void Add(T value) { FItems.push_back(value); }

    void SetCount(std::int32_t count)
    {
        if (count < 0) RaiseListIndexError(count);
        FItems.resize(static_cast<std::size_t>(count), T{});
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
