#include "KdZarnAnalysis.h"

TDZarnAnalysis::TDZarnAnalysis() { TimeIncrements.Save.Set(0, true); }
