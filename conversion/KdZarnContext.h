#pragma once
// The materials that the regions of the geometry use in one analysis.

#include "KdZarnList.h"
#include "KdZarnRegionUsesMaterial.h"

#include <cstdint>

class TDZarnContext {
public:
    TDZarnContext();

    std::int32_t AnalysisID;
    bool IsDefined;
    TDZarnObjectList<TDZarnRegionUsesMaterial> RegionUsesMaterials;
};
