/*
 * Writes and reads the list of analyses, with its length in the attribute "Len" and one child
 * element per analysis, passing each direction to a shared list function with the same item
 * serializer.
 */
#include "KdZarnAnalysesSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnAnalysesSerializeXML::TDZarnAnalysesSerializeXML()
    : FAnalysisSerializer(std::make_unique<TDZarnAnalysisSerializeXML>())
{
    Name = ZarnAnalysesNodeName;
    Message = "No Analyses data found";
    UseNamespacePrefix = false;
    // Only a plain pointer is registered; FAnalysisSerializer keeps the ownership.
    Serializers.push_back(FAnalysisSerializer.get());
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FAnalysis, ZarnAnalysisNodeName, xftString, xskChildElement, false);
}

TDZarnAnalysesSerializeXML::~TDZarnAnalysesSerializeXML() = default;

void TDZarnAnalysesSerializeXML::WriteObject(TXmlNode node)
{
    WriteZarnObjectList(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FAnalysisSerializer,
                        FAnalysis.Name);
}

void TDZarnAnalysesSerializeXML::ReadObject(TXmlNode node)
{
    ReadZarnObjectListByLen(*this, node, FLen, ZarnSerializedObject(FObject, Message), *FAnalysisSerializer);
}
