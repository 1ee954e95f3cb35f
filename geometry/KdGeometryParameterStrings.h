#pragma once
// Captions, units and descriptions of the geometry parameter set. Every slot carries the
// English text; '@' marks a line break inside a caption.

#include "KdStrings.h"

namespace vlk {

extern const TMultiLanguageText GeoTextXCoordinate;
extern const TMultiLanguageText GeoTextYCoordinate;
extern const TMultiLanguageText GeoTextZCoordinate;
extern const TMultiLanguageText GeoTextLCoordinate;
extern const TMultiLanguageText GeoTextMeter;
extern const TMultiLanguageText GeoTextPointNumber;
extern const TMultiLanguageText GeoTextLayerNumber;
extern const TMultiLanguageText GeoTextPLLineAtTop;
extern const TMultiLanguageText GeoTextPLLineAtBottom;
extern const TMultiLanguageText GeoTextDistributionNone;
extern const TMultiLanguageText GeoTextDistributionNormal;
extern const TMultiLanguageText GeoText1DLayerTopLevel;
extern const TMultiLanguageText GeoText1DBottomLevel;

}  // namespace vlk
