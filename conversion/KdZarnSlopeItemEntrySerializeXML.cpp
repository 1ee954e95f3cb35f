#include "KdZarnSlopeItemEntrySerializeXML.h"

#include <memory>

TDZarnSlopeItemEntrySerializeXML::TDZarnSlopeItemEntrySerializeXML()
    : TDZarnSerializeXML(ZarnSlopeItemEntryNodeName, "No SlopeItemEntry data found")
{
    using TEntry = TDZarnSlopeItemEntry;
    AddChild(std::make_unique<TDZarnListSerializeXML<TDZarnDataPoint, TDZarnDataPointSerializeXML, ZarnDataPointsNames>>(),
             &TEntry::DataPoints);
    AddChild(std::make_unique<TDZarnSlipSurfaceGridSerializeXML>(), &TEntry::SlipSurfaceGrid);
    AddChild(std::make_unique<TDZarnSlipSurfaceRadiusSerializeXML>(), &TEntry::SlipSurfaceRadius);
    AddChild(std::make_unique<TDZarnSlipSurfaceLimitSerializeXML>(), &TEntry::SlipSurfaceLimit);
    AddChild(std::make_unique<TDZarnListSerializeXML<TDZarnPiezometricLine, TDZarnPiezometricLineSerializeXML,
                                                     ZarnPiezometricLinesNames>>(),
             &TEntry::PiezometricLines);
    AddChild(std::make_unique<TDZarnListSerializeXML<TDZarnRegionUsesMaterial, TDZarnMaterialUsesPiezSerializeXML,
                                                     ZarnMaterialUsesPiezsNames>>(),
             &TEntry::MaterialUsesPiezs);
    AddChild(std::make_unique<
                 TDZarnListSerializeXML<TDZarnPressureLine, TDZarnPressureLineSerializeXML, ZarnPressureLinesNames>>(),
             &TEntry::PressureLines);
}
