#include "KdZarnSlipSurfaceRadiusSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnSlipSurfaceRadiusSerializeXML::TDZarnSlipSurfaceRadiusSerializeXML()
{
    Name = ZarnSlipSurfaceRadiusNodeName;
    Message = "No SlipSurfaceRadius data found";
    UseNamespacePrefix = false;
    AddField(FPointUL, "PointUL", xftInteger, xskAttribute, true);
    AddField(FPointUR, "PointUR", xftInteger, xskAttribute, true);
    AddField(FPointLL, "PointLL", xftInteger, xskAttribute, true);
    AddField(FPointLR, "PointLR", xftInteger, xskAttribute, true);
    AddField(FNumInc, "NumInc", xftInteger, xskAttribute, true);
    AddField(FPointLeftCorner, "PointLeftCorner", xftInteger, xskAttribute, true);
    AddField(FPointRightCorner, "PointRightCorner", xftInteger, xskAttribute, true);
}

TDZarnSlipSurfaceRadiusSerializeXML::~TDZarnSlipSurfaceRadiusSerializeXML() = default;

void TDZarnSlipSurfaceRadiusSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnSlipSurfaceRadius& radius = ZarnSerializedObject(FObject, Message);
    WriteField(node, FPointUL, radius.PointUL);
    WriteField(node, FPointUR, radius.PointUR);
    WriteField(node, FPointLL, radius.PointLL);
    WriteField(node, FPointLR, radius.PointLR);
    WriteField(node, FNumInc, radius.NumInc);
    WriteField(node, FPointLeftCorner, radius.PointLeftCorner);
    WriteField(node, FPointRightCorner, radius.PointRightCorner);
}

void TDZarnSlipSurfaceRadiusSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnSlipSurfaceRadius& radius = ZarnSerializedObject(FObject, Message);
    ReadField(node, FPointUL, radius.PointUL);
    ReadField(node, FPointUR, radius.PointUR);
    ReadField(node, FPointLL, radius.PointLL);
    ReadField(node, FPointLR, radius.PointLR);
    ReadField(node, FNumInc, radius.NumInc);
    ReadField(node, FPointLeftCorner, radius.PointLeftCorner);
    ReadField(node, FPointRightCorner, radius.PointRightCorner);
}
