#pragma once
// Writes and reads "Analyses": the model's list of analyses.

#include "KdZarnAnalysis.h"
#include "KdZarnAnalysisSerializeXML.h"
#include "KdZarnSerializeXMLList.h"

namespace vlk {

inline constexpr const char* ZarnAnalysesNodeName = "Analyses";
inline constexpr TZarnListNames ZarnAnalysesNames{ZarnAnalysesNodeName, "No Analyses data found", zlrByLen};

using TDZarnAnalysesSerializeXML = TDZarnListSerializeXML<TDZarnAnalysisSerializeXML, ZarnAnalysesNames>;

}  // namespace vlk
