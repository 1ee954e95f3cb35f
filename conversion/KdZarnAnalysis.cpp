/*
 * Marks the first time step of a new analysis as saved.
 */
#include "KdZarnAnalysis.h"

namespace vlk {

TDZarnAnalysis::TDZarnAnalysis() { TimeIncrements.Save.Set(0, true); }

}  // namespace vlk
