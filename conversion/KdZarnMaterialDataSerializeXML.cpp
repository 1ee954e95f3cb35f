#include "KdZarnMaterialDataSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnMaterialDataSerializeXML::TDZarnMaterialDataSerializeXML()
{
    Name = ZarnMaterialDataNodeName;
    Message = "No MaterialData (StressStrain) data found";
    UseNamespacePrefix = false;
    AddField(FUnitWeight, "UnitWeight", xftFloat, xskChildElement, true);
    AddField(FSlopeCohesion, "SlopeCohesion", xftFloat, xskChildElement, true);
    AddField(FSlopePhi, "SlopePhi", xftFloat, xskChildElement, true);
}

TDZarnMaterialDataSerializeXML::~TDZarnMaterialDataSerializeXML() = default;

void TDZarnMaterialDataSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnMaterialData& data = ZarnSerializedObject(FObject, Message);
    if (data.UnitWeight > ZarnMaterialDataMinimumValue) WriteField(node, FUnitWeight, data.UnitWeight);
    if (data.SlopeCohesion > ZarnMaterialDataMinimumValue) WriteField(node, FSlopeCohesion, data.SlopeCohesion);
    if (data.SlopePhi > ZarnMaterialDataMinimumValue) WriteField(node, FSlopePhi, data.SlopePhi);
}

void TDZarnMaterialDataSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnMaterialData& data = ZarnSerializedObject(FObject, Message);
    ReadField(node, FUnitWeight, data.UnitWeight);
    ReadField(node, FSlopeCohesion, data.SlopeCohesion);
    ReadField(node, FSlopePhi, data.SlopePhi);
}
