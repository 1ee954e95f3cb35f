/*
 * Reads and writes the list of materials through one material serializer, which is used for the
 * items in turn, with the list's length in the attribute "Len".
 */
#include "KdZarnMaterialsSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnMaterialsSerializeXML::TDZarnMaterialsSerializeXML()
    : FMaterialSerializer(std::make_unique<TDZarnMaterialSerializeXML>())
{
    Name = ZarnMaterialsNodeName;
    Message = "No Materials data found";
    UseNamespacePrefix = false;
    // Serializers gets a bare pointer; FMaterialSerializer keeps the ownership.
    Serializers.push_back(FMaterialSerializer.get());
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FMaterial, ZarnMaterialNodeName, xftString, xskChildElement, false);
}

TDZarnMaterialsSerializeXML::~TDZarnMaterialsSerializeXML() = default;

void TDZarnMaterialsSerializeXML::WriteObject(TXmlNode node)
{
    WriteZarnObjectList(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FMaterialSerializer,
                        FMaterial.Name);
}

void TDZarnMaterialsSerializeXML::ReadObject(TXmlNode node)
{
    // Reading goes by FLen, whereas writing also needs the element name of the items.
    ReadZarnObjectListByLen(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FMaterialSerializer);
}
