#pragma once
// Writes and reads "Contexts": the model's list of contexts.

#include "KdZarnContext.h"
#include "KdZarnContextSerializeXML.h"
#include "KdZarnSerializeXMLList.h"

namespace vlk {

inline constexpr const char* ZarnContextsNodeName = "Contexts";
inline constexpr TZarnListNames ZarnContextsNames{ZarnContextsNodeName, "No Contexts data found", zlrByLen};

using TDZarnContextsSerializeXML = TDZarnListSerializeXML<TDZarnContextSerializeXML, ZarnContextsNames>;

}  // namespace vlk
