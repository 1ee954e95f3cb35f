#pragma once
// Writes and reads one "Region" of the SLOPE/W geometry: its ID and its outline as one text.

#include "KdZarnGeometryRegion.h"
#include "KdZarnSerializeXML.h"

inline constexpr const char* ZarnGeometryRegionNodeName = "Region";

class TDZarnGeometryRegionSerializeXML : public TDZarnSerializeXML<TDZarnGeometryRegion> {
public:
    TDZarnGeometryRegionSerializeXML();
};
