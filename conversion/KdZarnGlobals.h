#pragma once
// The SLOPE/W project model: analyses, contexts, geometry, materials and slope items. The
// model owns everything below it.

#include "KdZarnAnalysis.h"
#include "KdZarnContext.h"
#include "KdZarnGeometryItems.h"
#include "KdZarnList.h"
#include "KdZarnMaterial.h"
#include "KdZarnSlopeItem.h"
#include "ProcessInstance.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vlk {

// Starts with the version of SLOPE/W that the written files are made for, empty lists and
// no geometry.
class TDZarnGlobals {
public:
    // Frees every item of every list and the geometry items.
    void Clear() noexcept;

    // The analyses, each told first whether the first slope item's entry has piezometric
    // lines (left as it is when there is no first slope item with an entry).
    TDZarnObjectList<TDZarnAnalysis>& GetAnalyses();

    TDZarnGeometryItems* GetGeometryItems() const noexcept { return FGeometryItems.get(); }
    // Takes the new geometry items and hands the ones it replaces back to the caller.
    std::unique_ptr<TDZarnGeometryItems> SetGeometryItems(
        std::unique_ptr<TDZarnGeometryItems> Items) noexcept;

    std::string Version = "7.17";
    std::string FileVersion = "7.17";
    std::int32_t FileBuildNumber = 4921;
    TDZarnObjectList<TDZarnAnalysis> Analyses;
    TDZarnObjectList<TDZarnContext> Contexts;
    TDZarnObjectList<TDZarnMaterial> Materials;
    TDZarnObjectList<TDZarnSlopeItem> SlopeItems;

private:
    std::unique_ptr<TDZarnGeometryItems> FGeometryItems;
};

// Created at start-up and freed at unloading; nothing reads it.
extern TProcessInstance<TDZarnGlobals> ZarnGlobals;

void InitializeKdZarnGlobals();
void FinalizeKdZarnGlobals();

}  // namespace vlk
