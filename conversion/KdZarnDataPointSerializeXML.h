#pragma once
// Writes and reads one numbered "DataPoint" of a slope item entry.

#include "KdZarnDataPoint.h"
#include "KdZarnSerializeXML.h"

inline constexpr const char* ZarnDataPointNodeName = "DataPoint";

class TDZarnDataPointSerializeXML : public TDZarnSerializeXML<TDZarnDataPoint> {
public:
    TDZarnDataPointSerializeXML();
};
