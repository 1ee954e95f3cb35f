#pragma once
// The slope search of one analysis.

#include "KdZarnSlopeItemEntry.h"

#include <cstdint>
#include <memory>

namespace vlk {

class TDZarnSlopeItem {
public:
    TDZarnSlopeItemEntry* GetEntry() const noexcept { return FEntry.get(); }
    // Takes the new entry and hands the one it replaces back to the caller.
    std::unique_ptr<TDZarnSlopeItemEntry> SetEntry(std::unique_ptr<TDZarnSlopeItemEntry> Entry) noexcept;

    std::int32_t AnalysisID = 0;

private:
    // Starts with an empty entry of its own.
    std::unique_ptr<TDZarnSlopeItemEntry> FEntry = std::make_unique<TDZarnSlopeItemEntry>();
};

}  // namespace vlk
