#pragma once
// Writes and reads one "RegionUsesMaterial": region ID uses material UsesID.

#include "KdZarnRegionUsesMaterial.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnRegionUsesMaterialNodeName = "RegionUsesMaterial";

extern const TZarnSerializerSpec<TDZarnRegionUsesMaterial> ZarnRegionUsesMaterialSpec;
using TDZarnRegionUsesMaterialSerializeXML =
    TDZarnPlainSerializeXML<TDZarnRegionUsesMaterial, ZarnRegionUsesMaterialSpec>;

}  // namespace vlk
