#pragma once
// Writes and reads one numbered "DataPoint" of a slope item entry.

#include "KdZarnDataPoint.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnDataPointNodeName = "DataPoint";

extern const TZarnSerializerDescription<TDZarnDataPoint> ZarnDataPointDescription;
using TDZarnDataPointSerializeXML = TDZarnPlainSerializeXML<TDZarnDataPoint, ZarnDataPointDescription>;

}  // namespace vlk
