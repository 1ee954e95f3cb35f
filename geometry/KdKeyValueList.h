#pragma once
// A map from one object reference to another, as a deep copy needs it to carry references
// over from the original objects to their copies. Keys compare by reference. The map owns
// nothing that its references point to.

#include <cstddef>
#include <unordered_map>

namespace vlk {

class TDKeyValueList {
public:
    TDKeyValueList() = default;
    TDKeyValueList(const TDKeyValueList&) = delete;
    TDKeyValueList& operator=(const TDKeyValueList&) = delete;

    // A new Key is stored with Value, unless Value is none. For a Key already present, none
    // removes the entry and any other Value replaces the stored one.
    void Add(const void* Key, void* Value);
    // The value stored for Key; none when Key is absent.
    void* GetValue(const void* Key) const;
    // GetValue as the type that was stored.
    template <class T>
    T* GetValueAs(const void* Key) const
    {
        return static_cast<T*>(GetValue(Key));
    }
    std::size_t Count() const noexcept { return FEntries.size(); }

private:
    // Hashed: a copy of a large geometry looks up tens of thousands of keys.
    std::unordered_map<const void*, void*> FEntries;
};

}  // namespace vlk
