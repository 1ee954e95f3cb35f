#pragma once
// Writes and reads the time steps of an analysis: "TimeSteps" with one "TimeStep" per save flag,
// inside the element that the analysis gives it ("TimeIncrements").

#include "KdZarnSerializeXMLList.h"
#include "KdZarnTimeIncrement.h"

namespace vlk {

inline constexpr const char* ZarnTimeIncrementNodeName = "TimeSteps";
inline constexpr TZarnValueListNames ZarnTimeStepsNames{ZarnTimeIncrementNodeName, "TimeStep"};

class TDZarnTimeIncrementSerializeXML : public TDZarnSerializeXML<TDZarnTimeIncrement> {
public:
    TDZarnTimeIncrementSerializeXML();
};

}  // namespace vlk
