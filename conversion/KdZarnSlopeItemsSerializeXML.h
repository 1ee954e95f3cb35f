#pragma once
// Writes and reads "SlopeItems": the model's list of slope items.

#include "KdZarnSerializeXMLList.h"
#include "KdZarnSlopeItem.h"
#include "KdZarnSlopeItemSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnSlopeItemsNodeName = "SlopeItems";
inline constexpr TZarnListNames ZarnSlopeItemsNames{ZarnSlopeItemsNodeName, "No SlopeItems data found",
                                                    zlrByLen};

using TDZarnSlopeItemsSerializeXML = TDZarnListSerializeXML<TDZarnSlopeItemSerializeXML, ZarnSlopeItemsNames>;

}  // namespace vlk
