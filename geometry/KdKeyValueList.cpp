/*
 * Keeps at most one non-null value per key, so a null from GetValue always means the key is
 * absent.
 */
#include "KdKeyValueList.h"

namespace vlk {

void TDKeyValueList::Add(const void* Key, void* Value)
{
    if (Value)
        FEntries.insert_or_assign(Key, Value);
    else
        FEntries.erase(Key);
}

void* TDKeyValueList::GetValue(const void* Key) const
{
    const auto found = FEntries.find(Key);
    return found == FEntries.end() ? nullptr : found->second;
}

}  // namespace vlk
