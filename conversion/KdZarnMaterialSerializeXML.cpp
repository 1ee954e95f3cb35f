#include "KdZarnMaterialSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnMaterialSerializeXML::TDZarnMaterialSerializeXML()
    : FMaterialDataSerializer(std::make_unique<TDZarnMaterialDataSerializeXML>())
{
    Name = ZarnMaterialNodeName;
    Message = "No Material data found";
    UseNamespacePrefix = false;
    Serializers.push_back(FMaterialDataSerializer.get());
    AddField(FID, "ID", xftInteger, xskChildElement, true);
    AddField(FName, "Name", xftString, xskChildElement, true);
    AddField(FSlopeModel, "SlopeModel", xftString, xskChildElement, true);
    AddField(FStressStrain, ZarnMaterialDataNodeName, xftString, xskChildElement, false);
}

TDZarnMaterialSerializeXML::~TDZarnMaterialSerializeXML() = default;

void TDZarnMaterialSerializeXML::WriteObject(TXmlNode node)
{
    TDZarnMaterial& material = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, material.ID);
    WriteField(node, FName, material.Name);
    WriteField(node, FSlopeModel, material.SlopeModel);
    FMaterialDataSerializer->SetObject(&material.StressStrain);
    FMaterialDataSerializer->WriteObject(node.AppendChild(Prefix + FStressStrain.Name));
}

void TDZarnMaterialSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnMaterial& material = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, material.ID);
    ReadField(node, FName, material.Name);
    ReadField(node, FSlopeModel, material.SlopeModel);
    const TXmlNode data = node.FindDescendant(Prefix + FStressStrain.Name);
    if (data.FirstChild()) {
        FMaterialDataSerializer->SetObject(&material.StressStrain);
        FMaterialDataSerializer->ReadObject(data);
    }
}
