/*
 * Defines the texts that label the geometry parameters, each built by one helper from a single
 * literal. All are constant-initialised, so they can be read at any moment of start-up, whatever
 * the order in which other static objects are constructed.
 */
#include "KdGeometryParameterStrings.h"

namespace vlk {

// The same text in all five slots.
static constexpr TMultiLanguageText EnglishOnly(const char* Text) { return {{Text, Text, Text, Text, Text}}; }

// The header's extern declaration gives these const objects external linkage; without it each
// would be local to this file. constinit rejects an initialiser that needs run-time work.
constinit const TMultiLanguageText GeoTextXCoordinate = EnglishOnly("X Co-ordinate");
constinit const TMultiLanguageText GeoTextYCoordinate = EnglishOnly("Y Co-ordinate");
constinit const TMultiLanguageText GeoTextZCoordinate = EnglishOnly("Z Co-ordinate");
constinit const TMultiLanguageText GeoTextLCoordinate = EnglishOnly("L Co-ordinate");
constinit const TMultiLanguageText GeoTextMeter = EnglishOnly("m");
constinit const TMultiLanguageText GeoTextPointNumber = EnglishOnly("Point@Number");
constinit const TMultiLanguageText GeoTextLayerNumber = EnglishOnly("Layer@Number");
constinit const TMultiLanguageText GeoTextPLLineAtTop = EnglishOnly("PL-line@at top");
constinit const TMultiLanguageText GeoTextPLLineAtBottom = EnglishOnly("PL-line@at bottom");
constinit const TMultiLanguageText GeoTextDistributionNone = EnglishOnly("None");
constinit const TMultiLanguageText GeoTextDistributionNormal = EnglishOnly("Normal");
constinit const TMultiLanguageText GeoText1DLayerTopLevel = EnglishOnly("1D Geometry Layer Top Level");
constinit const TMultiLanguageText GeoText1DBottomLevel = EnglishOnly("1D Geometry Bottom Level");

}  // namespace vlk
