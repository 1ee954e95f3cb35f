#pragma once
// Writes and reads one "SlopeItem" with its entry.

#include "KdZarnSerializeXML.h"
#include "KdZarnSlopeItem.h"
#include "KdZarnSlopeItemEntrySerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnSlopeItemNodeName = "SlopeItem";

class TDZarnSlopeItemSerializeXML : public TDZarnSerializeXML<TDZarnSlopeItem> {
public:
    // An item without entry is not written (the entry serializer's message); reading gives an
    // item without entry a new one when the file has an "Entry".
    TDZarnSlopeItemSerializeXML();
};

}  // namespace vlk
