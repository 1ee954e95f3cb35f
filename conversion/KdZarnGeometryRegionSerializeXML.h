#pragma once
// Writes and reads one "Region" of the SLOPE/W geometry: its ID and its outline as one text.

#include "KdZarnGeometryRegion.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnGeometryRegionNodeName = "Region";

extern const TZarnSerializerDescription<TDZarnGeometryRegion> ZarnGeometryRegionDescription;
using TDZarnGeometryRegionSerializeXML =
    TDZarnPlainSerializeXML<TDZarnGeometryRegion, ZarnGeometryRegionDescription>;

}  // namespace vlk
