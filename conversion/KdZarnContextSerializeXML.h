#pragma once
// Writes and reads one "Context" with the materials its regions use.

#include "KdZarnContext.h"
#include "KdZarnRegionUsesMaterialSerializeXML.h"
#include "KdZarnSerializeXMLList.h"

inline constexpr const char* ZarnContextNodeName = "Context";
inline constexpr TZarnListNames ZarnRegionUsesMaterialsNames{"RegionUsesMaterials", {}, zlrByChildren};

class TDZarnContextSerializeXML : public TDZarnSerializeXML<TDZarnContext> {
public:
    TDZarnContextSerializeXML();
};
