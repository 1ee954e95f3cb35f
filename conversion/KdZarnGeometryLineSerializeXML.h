#pragma once
// Writes and reads one "Line" of the SLOPE/W geometry.

#include "KdZarnGeometryLine.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnGeometryLineNodeName = "Line";

extern const TZarnSerializerSpec<TDZarnGeometryLine> ZarnGeometryLineSpec;
using TDZarnGeometryLineSerializeXML = TDZarnPlainSerializeXML<TDZarnGeometryLine, ZarnGeometryLineSpec>;

}  // namespace vlk
