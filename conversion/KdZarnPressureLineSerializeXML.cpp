#include "KdZarnPressureLineSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnPressureLineSerializeXML::TDZarnPressureLineSerializeXML()
{
    Name = ZarnPressureLineNodeName;
    Message = "No PressureLine data found";
    UseNamespacePrefix = false;
    AddField(FID, "ID", xftInteger, xskChildElement, true);
    AddField(FDataPoints, "DataPoints", xftString, xskChildElement, false);
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FDataPoint, "DataPoint", xftString, xskChildElement, false);
    AddField(FPressure, "Pressure", xftFloat, xskChildElement, true);
}

TDZarnPressureLineSerializeXML::~TDZarnPressureLineSerializeXML() = default;

void TDZarnPressureLineSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnPressureLine& line = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, line.ID);
    WriteZarnIntegerList(*this, node.AppendChild(Prefix + FDataPoints.Name), FLen, line.DataPoints, FDataPoint.Name);
    WriteField(node, FPressure, line.Pressure);
}

void TDZarnPressureLineSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnPressureLine& line = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, line.ID);
    ReadField(node, FPressure, line.Pressure);
    ReadZarnIntegerList(node.FindDescendant(Prefix + FDataPoints.Name), line.DataPoints);
}
