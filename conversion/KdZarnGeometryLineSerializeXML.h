#pragma once
// Writes and reads one "Line" of the SLOPE/W geometry.

#include "KdZarnGeometryLine.h"
#include "KdZarnSerializeXML.h"

inline constexpr const char* ZarnGeometryLineNodeName = "Line";

class TDZarnGeometryLineSerializeXML : public TDZarnSerializeXML<TDZarnGeometryLine> {
public:
    TDZarnGeometryLineSerializeXML();
};
