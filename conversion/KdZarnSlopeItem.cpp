/*
 * Swaps a slope item's entry while keeping ownership clear on both sides.
 */
#include "KdZarnSlopeItem.h"

#include <utility>

namespace vlk {

std::unique_ptr<TDZarnSlopeItemEntry> TDZarnSlopeItem::SetEntry(
    std::unique_ptr<TDZarnSlopeItemEntry> Entry) noexcept
{
    // Dropping the result destroys the old entry; a null Entry leaves the item without one.
    return std::exchange(FEntry, std::move(Entry));
}

}  // namespace vlk
