#pragma once
// Writes and reads one numbered "DataPoint" of a slope item entry.

#include "KdZarnDataPoint.h"
#include "KdZarnSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnDataPointNodeName = "DataPoint";

extern const TZarnSerializerSpec<TDZarnDataPoint> ZarnDataPointSpec;
using TDZarnDataPointSerializeXML = TDZarnPlainSerializeXML<TDZarnDataPoint, ZarnDataPointSpec>;

}  // namespace vlk
