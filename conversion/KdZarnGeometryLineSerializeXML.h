#pragma once
// Writes and reads one "Line" of the SLOPE/W geometry.

#include "KdZarnGeometryLine.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnGeometryLineNodeName = "Line";

extern const TZarnSerializerDescription<TDZarnGeometryLine> ZarnGeometryLineDescription;
using TDZarnGeometryLineSerializeXML =
    TDZarnPlainSerializeXML<TDZarnGeometryLine, ZarnGeometryLineDescription>;

}  // namespace vlk
