/*
 * Holds the project model's clearing, the handover of its geometry, and the creation and freeing
 * of the process-wide instance.
 */
#include "KdZarnGlobals.h"

#include <utility>

namespace vlk {

TProcessInstance<TDZarnGlobals> ZarnGlobals;

// Version, FileVersion and FileBuildNumber keep their values.
void TDZarnGlobals::Clear() noexcept
{
    Analyses.Clear();
    Contexts.Clear();
    FGeometryItems.reset();
    Materials.Clear();
    SlopeItems.Clear();
}

TDZarnObjectList<TDZarnAnalysis>& TDZarnGlobals::GetAnalyses()
{
    // Get answers null for an empty list, so a model without slope items skips the update.
    const TDZarnSlopeItem* first = SlopeItems.Get(0);
    const TDZarnSlopeItemEntry* entry = first ? first->GetEntry() : nullptr;
    if (entry) {
        const bool hasLines = entry->PiezometricLines.Count() > 0;
        // The flag is worked out anew on each call; code that uses the Analyses field directly
        // sees the value of the last call.
        for (std::int32_t i = 0; i < Analyses.Count(); ++i)
            if (TDZarnAnalysis* analysis = Analyses.Get(i)) analysis->HasPiezometricLines = hasLines;
    }
    return Analyses;
}

std::unique_ptr<TDZarnGeometryItems> TDZarnGlobals::SetGeometryItems(
    std::unique_ptr<TDZarnGeometryItems> Items) noexcept
{
    return std::exchange(FGeometryItems, std::move(Items));
}

void InitializeKdZarnGlobals() { ZarnGlobals.Create(); }

void FinalizeKdZarnGlobals() { ZarnGlobals.Free(); }

}  // namespace vlk
