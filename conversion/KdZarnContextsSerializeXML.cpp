/*
 * Writes and reads the list of contexts through one reused context serializer, with the list
 * length kept in the Len attribute.
 */
#include "KdZarnContextsSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnContextsSerializeXML::TDZarnContextsSerializeXML()
    : FContextSerializer(std::make_unique<TDZarnContextSerializeXML>())
{
    Name = ZarnContextsNodeName;
    Message = "No Contexts data found";
    UseNamespacePrefix = false;
    // Serializers gets a bare pointer; FContextSerializer keeps ownership and must outlive its use
    // there.
    Serializers.push_back(FContextSerializer.get());
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    // WriteObject passes this field's name on when it writes the list.
    AddField(FContext, ZarnContextNodeName, xftString, xskChildElement, false);
}

TDZarnContextsSerializeXML::~TDZarnContextsSerializeXML() = default;

void TDZarnContextsSerializeXML::WriteObject(TXmlNode node)
{
    WriteZarnObjectList(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FContextSerializer,
                        FContext.Name);
}

void TDZarnContextsSerializeXML::ReadObject(TXmlNode node)
{
    ReadZarnObjectListByLen(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FContextSerializer);
}
