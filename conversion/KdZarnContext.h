#pragma once
// The materials that the regions of the geometry use in one analysis.

#include "KdZarnList.h"
#include "KdZarnRegionUsesMaterial.h"

#include <cstdint>

namespace vlk {

class TDZarnContext {
public:
    std::int32_t AnalysisID = 0;
    bool IsDefined = false;
    TDZarnObjectList<TDZarnRegionUsesMaterial> RegionUsesMaterials;
};

}  // namespace vlk
