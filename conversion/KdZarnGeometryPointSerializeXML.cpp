#include "KdZarnGeometryPointSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnGeometryPointSerializeXML::TDZarnGeometryPointSerializeXML()
{
    Name = ZarnGeometryPointNodeName;
    Message = "No Geometry Point data found";
    UseNamespacePrefix = false;
    AddField(FID, "ID", xftInteger, xskAttribute, true);
    AddField(FX, "X", xftFloat, xskAttribute, true);
    AddField(FY, "Y", xftFloat, xskAttribute, true);
}

TDZarnGeometryPointSerializeXML::~TDZarnGeometryPointSerializeXML() = default;

void TDZarnGeometryPointSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnGeometryPoint& point = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, point.ID);
    WriteField(node, FX, point.X);
    WriteField(node, FY, point.Y);
}

void TDZarnGeometryPointSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnGeometryPoint& point = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, point.ID);
    ReadField(node, FX, point.X);
    ReadField(node, FY, point.Y);
}
