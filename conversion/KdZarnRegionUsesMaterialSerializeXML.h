#pragma once
// Writes and reads one "RegionUsesMaterial": region ID uses material UsesID.

#include "KdZarnRegionUsesMaterial.h"
#include "KdZarnSerializeXML.h"

inline constexpr const char* ZarnRegionUsesMaterialNodeName = "RegionUsesMaterial";

class TDZarnRegionUsesMaterialSerializeXML : public TDZarnSerializeXML<TDZarnRegionUsesMaterial> {
public:
    TDZarnRegionUsesMaterialSerializeXML();
};
