#pragma once
// Writes and reads "Materials": the model's list of materials.

#include "KdZarnMaterial.h"
#include "KdZarnMaterialSerializeXML.h"
#include "KdZarnSerializeXMLList.h"

namespace vlk {

inline constexpr const char* ZarnMaterialsNodeName = "Materials";
inline constexpr TZarnListNames ZarnMaterialsNames{ZarnMaterialsNodeName, "No Materials data found",
                                                   zlrByLen};

using TDZarnMaterialsSerializeXML = TDZarnListSerializeXML<TDZarnMaterialSerializeXML, ZarnMaterialsNames>;

}  // namespace vlk
