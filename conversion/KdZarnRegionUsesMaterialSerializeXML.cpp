#include "KdZarnRegionUsesMaterialSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnRegionUsesMaterialSerializeXML::TDZarnRegionUsesMaterialSerializeXML()
{
    Name = ZarnRegionUsesMaterialNodeName;
    Message = "No RegionUsesMaterial data found";
    UseNamespacePrefix = false;
    AddField(FID, "ID", xftInteger, xskAttribute, true);
    AddField(FUsesID, "UsesID", xftInteger, xskAttribute, true);
}

TDZarnRegionUsesMaterialSerializeXML::~TDZarnRegionUsesMaterialSerializeXML() = default;

void TDZarnRegionUsesMaterialSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnRegionUsesMaterial& pair = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, pair.ID);
    WriteField(node, FUsesID, pair.UsesID);
}

void TDZarnRegionUsesMaterialSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnRegionUsesMaterial& pair = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, pair.ID);
    ReadField(node, FUsesID, pair.UsesID);
}
