#pragma once
// Writes and reads one "Context" with the materials its regions use.

#include "KdZarnContext.h"
#include "KdZarnRegionUsesMaterialSerializeXML.h"
#include "KdZarnSerializeXMLList.h"

namespace vlk {

inline constexpr const char* ZarnContextNodeName = "Context";
inline constexpr TZarnListNames ZarnRegionUsesMaterialsNames{"RegionUsesMaterials", {}, zlrByChildren};

class TDZarnContextSerializeXML : public TDZarnSerializeXML<TDZarnContext> {
public:
    TDZarnContextSerializeXML();
};

}  // namespace vlk
