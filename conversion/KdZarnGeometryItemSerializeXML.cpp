#include "KdZarnGeometryItemSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnGeometryItemsSerializeXML::TDZarnGeometryItemsSerializeXML()
    : FPointSerializer(std::make_unique<TDZarnGeometryPointSerializeXML>()),
      FLineSerializer(std::make_unique<TDZarnGeometryLineSerializeXML>()),
      FRegionSerializer(std::make_unique<TDZarnGeometryRegionSerializeXML>())
{
    Name = ZarnGeometryItemsNodeName;
    Message = "No GeometryItems data found";
    UseNamespacePrefix = false;
    Serializers = {FPointSerializer.get(), FLineSerializer.get(), FRegionSerializer.get()};
    AddField(FPoints, "Points", xftString, xskChildElement, false);
    AddField(FLines, "Lines", xftString, xskChildElement, false);
    AddField(FRegions, "Regions", xftString, xskChildElement, false);
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FPoint, ZarnGeometryPointNodeName, xftString, xskChildElement, false);
    AddField(FRegion, ZarnGeometryRegionNodeName, xftString, xskChildElement, false);
}

TDZarnGeometryItemsSerializeXML::~TDZarnGeometryItemsSerializeXML() = default;

void TDZarnGeometryItemsSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnGeometryItems& items = ZarnSerializedObject(FObject, Message);
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FPoints.Name), FLen, items.Points, *FPointSerializer,
                        FPoint.Name);
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FLines.Name), FLen, items.Lines, *FLineSerializer,
                        FLineSerializer->Name);
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FRegions.Name), FLen, items.Regions, *FRegionSerializer,
                        FRegion.Name);
}

void TDZarnGeometryItemsSerializeXML::ReadObject(TXmlNode node)
{
    if (!FObject) {
        FCreated = std::make_unique<TDZarnGeometryItems>();
        FObject = FCreated.get();
    }
    TDZarnGeometryItems& items = *FObject;
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FPoints.Name), items.Points, *FPointSerializer);
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FLines.Name), items.Lines, *FLineSerializer);
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FRegions.Name), items.Regions, *FRegionSerializer);
}
