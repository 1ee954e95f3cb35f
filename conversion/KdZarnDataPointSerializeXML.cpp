#include "KdZarnDataPointSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnDataPointSerializeXML::TDZarnDataPointSerializeXML()
{
    Name = ZarnDataPointNodeName;
    Message = "No DataPoint data found";
    UseNamespacePrefix = false;
    AddField(FNumber, "Number", xftInteger, xskAttribute, true);
    AddField(FX, "X", xftFloat, xskAttribute, true);
    AddField(FY, "Y", xftFloat, xskAttribute, true);
}

TDZarnDataPointSerializeXML::~TDZarnDataPointSerializeXML() = default;

void TDZarnDataPointSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnDataPoint& point = ZarnSerializedObject(FObject, Message);
    WriteField(node, FNumber, point.ID);
    WriteField(node, FX, point.X);
    WriteField(node, FY, point.Y);
}

void TDZarnDataPointSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnDataPoint& point = ZarnSerializedObject(FObject, Message);
    ReadField(node, FNumber, point.ID);
    ReadField(node, FX, point.X);
    ReadField(node, FY, point.Y);
}
