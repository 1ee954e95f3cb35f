#pragma once
// Writes and reads one "MaterialUsesPiez": material ID uses piezometric line UsesID.

#include "KdZarnRegionUsesMaterialSerializeXML.h"

inline constexpr const char* ZarnMaterialUsesPiezNodeName = "MaterialUsesPiez";

class TDZarnMaterialUsesPiezSerializeXML : public TDZarnRegionUsesMaterialSerializeXML {
public:
    TDZarnMaterialUsesPiezSerializeXML();
    ~TDZarnMaterialUsesPiezSerializeXML() override;
};
