#pragma once
// Writes and reads one "MaterialUsesPiez": material ID uses piezometric line UsesID.

#include "KdZarnRegionUsesMaterialSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnMaterialUsesPiezNodeName = "MaterialUsesPiez";

// The fields of a region-uses-material pair under another name.
class TDZarnMaterialUsesPiezSerializeXML : public TDZarnRegionUsesMaterialSerializeXML {
public:
    TDZarnMaterialUsesPiezSerializeXML();
};

}  // namespace vlk
