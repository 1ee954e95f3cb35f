/*
 * Builds the shared set of geometry parameter definitions and takes it down again. The choices of
 * the layer distribution come first, then a local set receives its definitions and, under the same
 * names, their texts, and only the finished set is put into the shared instance.
 */
#include "KdGeometryParameters.h"

#include "KdGeometryParameterStrings.h"

#include <memory>

namespace vlk {

TProcessInstance<TDGeometryParameters> GeometryParameters;

// The choices of LayerDistribution; the definition refers to it, so it outlives the instance.
static TProcessInstance<TParameterSetInfoType> LayerDistributionInfo;

void InitializeKdGeometryParameters()
{
    // A used entry's number is its place counted from one: None is 1 in the first, Normal 3 in the
    // third. The other places hold 0 and a default text.
    LayerDistributionInfo.Create().Items = {
        {1, GeoTextDistributionNone}, {0, TMultiLanguageText{}}, {3, GeoTextDistributionNormal},
        {0, TMultiLanguageText{}},    {0, TMultiLanguageText{}},
    };

    // Filled aside, so that a failing definition leaves no half-made instance behind.
    auto instance = std::make_unique<TDGeometryParameters>();
    TDGeometryParameters& p = *instance;
    p.AddRangeParameter("XRDCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    p.AddRangeParameter("YRDCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    p.AddRangeParameter("ZCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    p.AddRangeParameter("LCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    p.AddRangeParameter("PointIndex", "0", "1001", "0", "4d");
    p.AddRangeParameter("LayerIndex", "0", "100", "0", "3d");
    p.AddRangeParameter("PLAtTop", "-90", "99", "0", "4d");
    p.AddRangeParameter("PLAtBottom", "-90", "99", "0", "4d");
    p.AddSimpleParameter("LayerUseProbDefaults", "1", "b");
    p.AddRangeParameter("LayerStandardDeviation", "0", "10", "0", "12.3f");
    // Takes the pointer to the choices, so they must have been created by now.
    p.AddSetParameter("LayerDistribution", "0", "t", LayerDistributionInfo.get());
    p.AddRangeParameter("1DLayerTopLevel", "-10000", "10000", "0", "12.3f");
    p.AddRangeParameter("1DBottomLevel", "-10000", "10000", "0", "12.3f");

    p.SetTexts("XRDCoordinate", GeoTextXCoordinate, GeoTextMeter, GeoTextXCoordinate);
    p.SetTexts("YRDCoordinate", GeoTextYCoordinate, GeoTextMeter, GeoTextYCoordinate);
    p.SetTexts("ZCoordinate", GeoTextZCoordinate, GeoTextMeter, GeoTextZCoordinate);
    p.SetTexts("LCoordinate", GeoTextLCoordinate, GeoTextMeter, GeoTextLCoordinate);
    // An index has no unit, so it gets a caption alone.
    p.SetCaption("PointIndex", GeoTextPointNumber);
    p.SetCaption("LayerIndex", GeoTextLayerNumber);
    p.SetCaption("PLAtTop", GeoTextPLLineAtTop);
    p.SetCaption("PLAtBottom", GeoTextPLLineAtBottom);
    p.SetTexts("1DLayerTopLevel", GeoText1DLayerTopLevel, GeoTextMeter, GeoText1DLayerTopLevel);
    p.SetTexts("1DBottomLevel", GeoText1DBottomLevel, GeoTextMeter, GeoText1DBottomLevel);
    // An exception from a definition or text above destroys the local set and leaves
    // GeometryParameters as it was.
    GeometryParameters.Reset(std::move(instance));
}

void FinalizeKdGeometryParameters()
{
    // The set goes first, because its LayerDistribution definition refers to the choices freed
    // next.
    GeometryParameters.Free();
    LayerDistributionInfo.Free();
}

}  // namespace vlk
