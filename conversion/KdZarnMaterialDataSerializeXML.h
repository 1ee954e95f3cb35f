#pragma once
// Writes and reads the "StressStrain" of a material. A value at or below
// ZarnMaterialDataMinimumValue is left out of the file.

#include "KdZarnMaterialData.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnMaterialDataNodeName = "StressStrain";
inline constexpr double ZarnMaterialDataMinimumValue = 1e-8;

extern const TZarnSerializerDescription<TDZarnMaterialData> ZarnMaterialDataDescription;
using TDZarnMaterialDataSerializeXML =
    TDZarnPlainSerializeXML<TDZarnMaterialData, ZarnMaterialDataDescription>;

}  // namespace vlk
