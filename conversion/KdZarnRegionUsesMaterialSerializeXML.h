#pragma once
// Writes and reads one "RegionUsesMaterial": region ID uses material UsesID.

#include "KdZarnRegionUsesMaterial.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnRegionUsesMaterialNodeName = "RegionUsesMaterial";

extern const TZarnSerializerDescription<TDZarnRegionUsesMaterial> ZarnRegionUsesMaterialDescription;
using TDZarnRegionUsesMaterialSerializeXML =
    TDZarnPlainSerializeXML<TDZarnRegionUsesMaterial, ZarnRegionUsesMaterialDescription>;

}  // namespace vlk
