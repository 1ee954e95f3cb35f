#pragma once
// Writes and reads one "Analysis" with its time increments.

#include "KdZarnAnalysis.h"
#include "KdZarnSerializeXML.h"
#include "KdZarnTimeIncrementSerializeXML.h"

namespace vlk {

inline constexpr const char* ZarnAnalysisNodeName = "Analysis";

class TDZarnAnalysisSerializeXML : public TDZarnSerializeXML<TDZarnAnalysis> {
public:
    TDZarnAnalysisSerializeXML();
};

}  // namespace vlk
