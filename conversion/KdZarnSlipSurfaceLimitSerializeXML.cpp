#include "KdZarnSlipSurfaceLimitSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnSlipSurfaceLimitSerializeXML::TDZarnSlipSurfaceLimitSerializeXML()
{
    Name = ZarnSlipSurfaceLimitNodeName;
    Message = "No SlipSurfaceLimit data found";
    UseNamespacePrefix = false;
    AddField(FXLeft, "XLeft", xftFloat, xskAttribute, true);
    AddField(FYLeft, "YLeft", xftFloat, xskAttribute, true);
    AddField(FXRight, "XRight", xftFloat, xskAttribute, true);
    AddField(FYRight, "YRight", xftFloat, xskAttribute, true);
}

TDZarnSlipSurfaceLimitSerializeXML::~TDZarnSlipSurfaceLimitSerializeXML() = default;

void TDZarnSlipSurfaceLimitSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnSlipSurfaceLimit& limit = ZarnSerializedObject(FObject, Message);
    WriteField(node, FXLeft, limit.XLeft);
    WriteField(node, FYLeft, limit.YLeft);
    WriteField(node, FXRight, limit.XRight);
    WriteField(node, FYRight, limit.YRight);
}

void TDZarnSlipSurfaceLimitSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnSlipSurfaceLimit& limit = ZarnSerializedObject(FObject, Message);
    ReadField(node, FXLeft, limit.XLeft);
    ReadField(node, FYLeft, limit.YLeft);
    ReadField(node, FXRight, limit.XRight);
    ReadField(node, FYRight, limit.YRight);
}
