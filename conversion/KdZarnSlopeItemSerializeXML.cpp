#include "KdZarnSlopeItemSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnSlopeItemSerializeXML::TDZarnSlopeItemSerializeXML()
    : FEntrySerializer(std::make_unique<TDZarnSlopeItemEntrySerializeXML>())
{
    Name = ZarnSlopeItemNodeName;
    Message = "No SlopeItem data found";
    UseNamespacePrefix = false;
    Serializers.push_back(FEntrySerializer.get());
    AddField(FAnalysisID, "AnalysisID", xftInteger, xskChildElement, true);
    AddField(FEntry, ZarnSlopeItemEntryNodeName, xftString, xskChildElement, false);
}

TDZarnSlopeItemSerializeXML::~TDZarnSlopeItemSerializeXML() = default;

void TDZarnSlopeItemSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnSlopeItem& item = ZarnSerializedObject(FObject, Message);
    WriteField(node, FAnalysisID, item.AnalysisID);
    // An item without entry stops here with the entry serializer's message.
    FEntrySerializer->SetObject(item.GetEntry());
    FEntrySerializer->WriteObject(node.AppendChild(Prefix + FEntry.Name));
}

void TDZarnSlopeItemSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnSlopeItem& item = ZarnSerializedObject(FObject, Message);
    ReadField(node, FAnalysisID, item.AnalysisID);
    if (const TXmlNode entry = node.FindDescendant(Prefix + FEntry.Name)) {
        if (!item.GetEntry()) item.SetEntry(std::make_unique<TDZarnSlopeItemEntry>());
        FEntrySerializer->SetObject(item.GetEntry());
        FEntrySerializer->ReadObject(entry);
    }
}
