#include "KdZarnSlopeItem.h"

#include <utility>

namespace vlk {

std::unique_ptr<TDZarnSlopeItemEntry> TDZarnSlopeItem::SetEntry(
    std::unique_ptr<TDZarnSlopeItemEntry> entry) noexcept
{
    return std::exchange(FEntry, std::move(entry));
}

}  // namespace vlk
