#include "KdZarnPiezometricLineSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnPiezometricLineSerializeXML::TDZarnPiezometricLineSerializeXML()
{
    Name = ZarnPiezometricLineNodeName;
    Message = "No PiezometricLine data found";
    UseNamespacePrefix = false;
    AddField(FID, "ID", xftInteger, xskChildElement, true);
    AddField(FDataPoints, "DataPoints", xftString, xskChildElement, false);
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FDataPoint, "DataPoint", xftString, xskChildElement, false);
    AddField(FBoundBySL, "BoundBySL", xftBoolean, xskChildElement, true);
    AddField(FCapSuction, "CapSuction", xftBoolean, xskChildElement, false);
}

TDZarnPiezometricLineSerializeXML::~TDZarnPiezometricLineSerializeXML() = default;

void TDZarnPiezometricLineSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnPiezometricLine& line = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, line.ID);
    WriteZarnIntegerList(*this, node.AppendChild(Prefix + FDataPoints.Name), FLen, line.DataPoints, FDataPoint.Name);
    WriteField(node, FBoundBySL, line.BoundBySL);
    if (line.CapSuction) WriteField(node, FCapSuction, true);
}

void TDZarnPiezometricLineSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnPiezometricLine& line = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, line.ID);
    ReadField(node, FBoundBySL, line.BoundBySL);
    ReadField(node, FCapSuction, line.CapSuction);
    ReadZarnIntegerList(node.FindDescendant(Prefix + FDataPoints.Name), line.DataPoints);
}
