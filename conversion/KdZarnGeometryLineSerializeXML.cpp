#include "KdZarnGeometryLineSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnGeometryLineSerializeXML::TDZarnGeometryLineSerializeXML()
{
    Name = ZarnGeometryLineNodeName;
    Message = "No Geometry Line data found";
    UseNamespacePrefix = false;
    AddField(FID, "ID", xftInteger, xskChildElement, true);
    AddField(FPointID1, "PointID1", xftInteger, xskChildElement, true);
    AddField(FPointID2, "PointID2", xftInteger, xskChildElement, true);
}

TDZarnGeometryLineSerializeXML::~TDZarnGeometryLineSerializeXML() = default;

void TDZarnGeometryLineSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnGeometryLine& line = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, line.ID);
    WriteField(node, FPointID1, line.PointID1);
    WriteField(node, FPointID2, line.PointID2);
}

void TDZarnGeometryLineSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnGeometryLine& line = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, line.ID);
    ReadField(node, FPointID1, line.PointID1);
    ReadField(node, FPointID2, line.PointID2);
}
