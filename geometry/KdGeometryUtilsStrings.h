#pragma once
// The messages of the geometry regeneration utilities. Only Dutch and English were ever written;
// the other slots carry the English text, so that no interface language reads a failure as an
// empty text.

#include "KdStrings.h"

namespace vlk {

extern constinit const TMultiLanguageText TextMaxPointsReached;
extern constinit const TMultiLanguageText TextMaxCurvesReached;
extern constinit const TMultiLanguageText TextMaxBoundaryCurvesReached;
extern constinit const TMultiLanguageText TextMaxBoundariesReached;
extern constinit const TMultiLanguageText TextConversionError;
extern constinit const TMultiLanguageText TextSplitError;
extern constinit const TMultiLanguageText TextNoBoundaryCreated;

}  // namespace vlk
