#include "KdZarnSlopeItem.h"

#include <utility>

TDZarnSlopeItem::TDZarnSlopeItem()
    : AnalysisID(0), FEntry(std::make_unique<TDZarnSlopeItemEntry>())
{
}

std::unique_ptr<TDZarnSlopeItemEntry> TDZarnSlopeItem::SetEntry(
    std::unique_ptr<TDZarnSlopeItemEntry> entry) noexcept
{
    return std::exchange(FEntry, std::move(entry));
}
