/*
 * Assembles the serializer of an entry from one child per member, each bound by a member pointer
 * so that it works directly on that part of the current entry.
 */
#include "KdZarnSlopeItemEntrySerializeXML.h"

#include <memory>

namespace vlk {

TDZarnSlopeItemEntrySerializeXML::TDZarnSlopeItemEntrySerializeXML()
    : TDZarnSerializeXML(ZarnSlopeItemEntryNodeName, "No SlopeItemEntry data found")
{
    using TEntry = TDZarnSlopeItemEntry;
    // The list names here use zlrByChildren, so reading sizes the list by its child elements and
    // ignores Len.
    AddChild(MakeZarnList<TDZarnDataPointSerializeXML, ZarnDataPointsNames>(), &TEntry::DataPoints);
    // Grid, radius and limit are held by value, so unlike the entry itself they need no creation
    // before reading.
    AddChild(std::make_unique<TDZarnSlipSurfaceGridSerializeXML>(), &TEntry::SlipSurfaceGrid);
    AddChild(std::make_unique<TDZarnSlipSurfaceRadiusSerializeXML>(), &TEntry::SlipSurfaceRadius);
    AddChild(std::make_unique<TDZarnSlipSurfaceLimitSerializeXML>(), &TEntry::SlipSurfaceLimit);
    AddChild(MakeZarnList<TDZarnPiezometricLineSerializeXML, ZarnPiezometricLinesNames>(),
             &TEntry::PiezometricLines);
    AddChild(MakeZarnList<TDZarnMaterialUsesPiezSerializeXML, ZarnMaterialUsesPiezsNames>(),
             &TEntry::MaterialUsesPiezs);
    AddChild(MakeZarnList<TDZarnPressureLineSerializeXML, ZarnPressureLinesNames>(), &TEntry::PressureLines);
}

}  // namespace vlk
