#pragma once
// Writes and reads one "Material" with its stress-strain data.

#include "KdZarnMaterial.h"
#include "KdZarnMaterialDataSerializeXML.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnMaterialNodeName = "Material";

class TDZarnMaterialSerializeXML : public TDZarnSerializeXML<TDZarnMaterial> {
public:
    // The stress-strain data are read only from a "StressStrain" element with child elements.
    TDZarnMaterialSerializeXML();
};

}  // namespace vlk
