#pragma once
// Writes and reads one "PressureLine": its ID, its data-point numbers and its pressure.

#include "KdZarnPiezometricLineSerializeXML.h"
#include "KdZarnPressureLine.h"
#include "KdZarnSerializeXMLList.h"

namespace vlk {

inline constexpr const char* ZarnPressureLineNodeName = "PressureLine";

class TDZarnPressureLineSerializeXML : public TDZarnSerializeXML<TDZarnPressureLine> {
public:
    TDZarnPressureLineSerializeXML();
};

}  // namespace vlk
