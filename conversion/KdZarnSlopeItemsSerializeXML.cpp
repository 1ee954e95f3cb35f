/*
 * Writes and reads the slope items through one item serializer, which the list helpers apply to
 * the items of the list. The constructor sets up the names and fields that both directions use.
 */
#include "KdZarnSlopeItemsSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnSlopeItemsSerializeXML::TDZarnSlopeItemsSerializeXML()
    : FSlopeItemSerializer(std::make_unique<TDZarnSlopeItemSerializeXML>())
{
    Name = ZarnSlopeItemsNodeName;
    Message = "No SlopeItems data found";
    UseNamespacePrefix = false;
    // The list gets a plain pointer; FSlopeItemSerializer keeps ownership and must stay alive as
    // long as the pointer is used.
    Serializers.push_back(FSlopeItemSerializer.get());
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FSlopeItem, ZarnSlopeItemNodeName, xftString, xskChildElement, false);
}

TDZarnSlopeItemsSerializeXML::~TDZarnSlopeItemsSerializeXML() = default;

void TDZarnSlopeItemsSerializeXML::WriteObject(TXmlNode node)
{
    WriteZarnObjectList(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FSlopeItemSerializer,
                        FSlopeItem.Name);
}

void TDZarnSlopeItemsSerializeXML::ReadObject(TXmlNode node)
{
    ReadZarnObjectListByLen(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FSlopeItemSerializer);
}
