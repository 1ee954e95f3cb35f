/*
 * Starts a context as undefined, with analysis ID 0, until filled.
 */
#include "KdZarnContext.h"

TDZarnContext::TDZarnContext() : AnalysisID(0), IsDefined(false) {}
