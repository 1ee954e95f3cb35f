/*
 * Reads and writes the geometry by passing each of its three lists to a list serializer of its
 * own, in the order points, lines, regions.
 */
#include "KdZarnGeometryItemSerializeXML.h"

namespace vlk {

TDZarnGeometryItemsSerializeXML::TDZarnGeometryItemsSerializeXML()
    : TDZarnSerializeXML(ZarnGeometryItemsNodeName, "No GeometryItems data found")
{
    using TItems = TDZarnGeometryItems;
    AddChild(MakeZarnList<TDZarnGeometryPointSerializeXML, ZarnPointsNames>(), &TItems::Points);
    AddChild(MakeZarnList<TDZarnGeometryLineSerializeXML, ZarnLinesNames>(), &TItems::Lines);
    AddChild(MakeZarnList<TDZarnGeometryRegionSerializeXML, ZarnRegionsNames>(), &TItems::Regions);
}

void TDZarnGeometryItemsSerializeXML::ReadObject(TXmlNode Node)
{
    // FCreated owns the new items while the base class only points at them, so they stay alive
    // until they are taken or another object is set.
    if (!GetObject()) {
        FCreated = std::make_unique<TDZarnGeometryItems>();
        TDZarnSerializeXML::SetObject(FCreated.get());
    }
    TDZarnSerializeXML::ReadObject(Node);
}

}  // namespace vlk
