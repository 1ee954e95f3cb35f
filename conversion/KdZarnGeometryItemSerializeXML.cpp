#include "KdZarnGeometryItemSerializeXML.h"

TDZarnGeometryItemsSerializeXML::TDZarnGeometryItemsSerializeXML()
    : TDZarnSerializeXML(ZarnGeometryItemsNodeName, "No GeometryItems data found")
{
    using TItems = TDZarnGeometryItems;
    AddChild(std::make_unique<TDZarnListSerializeXML<TDZarnGeometryPoint, TDZarnGeometryPointSerializeXML, ZarnPointsNames>>(),
             &TItems::Points);
    AddChild(std::make_unique<TDZarnListSerializeXML<TDZarnGeometryLine, TDZarnGeometryLineSerializeXML, ZarnLinesNames>>(),
             &TItems::Lines);
    AddChild(
        std::make_unique<TDZarnListSerializeXML<TDZarnGeometryRegion, TDZarnGeometryRegionSerializeXML, ZarnRegionsNames>>(),
        &TItems::Regions);
}

void TDZarnGeometryItemsSerializeXML::ReadObject(TXmlNode node)
{
    if (!GetObject()) {
        FCreated = std::make_unique<TDZarnGeometryItems>();
        TDZarnSerializeXML::SetObject(FCreated.get());
    }
    TDZarnSerializeXML::ReadObject(node);
}
