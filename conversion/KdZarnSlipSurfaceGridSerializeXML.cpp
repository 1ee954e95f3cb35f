#include "KdZarnSlipSurfaceGridSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnSlipSurfaceGridSerializeXML::TDZarnSlipSurfaceGridSerializeXML()
{
    Name = ZarnSlipSurfaceGridNodeName;
    Message = "No SlipSurfaceGrid data found";
    UseNamespacePrefix = false;
    AddField(FPointUL, "PointUL", xftInteger, xskAttribute, true);
    AddField(FPointLL, "PointLL", xftInteger, xskAttribute, true);
    AddField(FPointLR, "PointLR", xftInteger, xskAttribute, true);
    AddField(FNumXInc, "NumXInc", xftInteger, xskAttribute, true);
    AddField(FNumYInc, "NumYInc", xftInteger, xskAttribute, true);
}

TDZarnSlipSurfaceGridSerializeXML::~TDZarnSlipSurfaceGridSerializeXML() = default;

void TDZarnSlipSurfaceGridSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnSlipSurfaceGrid& grid = ZarnSerializedObject(FObject, Message);
    WriteField(node, FPointUL, grid.PointUL);
    WriteField(node, FPointLL, grid.PointLL);
    WriteField(node, FPointLR, grid.PointLR);
    WriteField(node, FNumXInc, grid.NumXInc);
    WriteField(node, FNumYInc, grid.NumYInc);
}

void TDZarnSlipSurfaceGridSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnSlipSurfaceGrid& grid = ZarnSerializedObject(FObject, Message);
    ReadField(node, FPointUL, grid.PointUL);
    ReadField(node, FPointLL, grid.PointLL);
    ReadField(node, FPointLR, grid.PointLR);
    ReadField(node, FNumXInc, grid.NumXInc);
    ReadField(node, FNumYInc, grid.NumYInc);
}
