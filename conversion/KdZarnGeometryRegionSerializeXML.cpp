#include "KdZarnGeometryRegionSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

#include <string>

TDZarnGeometryRegionSerializeXML::TDZarnGeometryRegionSerializeXML()
{
    Name = ZarnGeometryRegionNodeName;
    Message = "No Geometry Region data found";
    UseNamespacePrefix = false;
    AddField(FID, "ID", xftInteger, xskChildElement, true);
    AddField(FPointIDs, "PointIDs", xftString, xskChildElement, true);
}

TDZarnGeometryRegionSerializeXML::~TDZarnGeometryRegionSerializeXML() = default;

void TDZarnGeometryRegionSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnGeometryRegion& region = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, region.ID);
    WriteField(node, FPointIDs, region.GetPointIDsText());
}

void TDZarnGeometryRegionSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnGeometryRegion& region = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, region.ID);
    std::string text;
    ReadField(node, FPointIDs, text);
    try {
        region.SetPointIDsText(text);
    } catch (const EConvertError& e) {
        throw EConvertError(
            Format("%s in element %s of %s", {e.Message(), FPointIDs.Name, node.Name()}));
    }
}
