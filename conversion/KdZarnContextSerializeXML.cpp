#include "KdZarnContextSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnContextSerializeXML::TDZarnContextSerializeXML()
    : FRegionUsesMaterialSerializer(std::make_unique<TDZarnRegionUsesMaterialSerializeXML>())
{
    Name = ZarnContextNodeName;
    Message = "No Context data found";
    UseNamespacePrefix = false;
    Serializers.push_back(FRegionUsesMaterialSerializer.get());
    AddField(FAnalysisID, "AnalysisID", xftInteger, xskChildElement, true);
    AddField(FIsDefined, "IsDefined", xftBoolean, xskChildElement, true);
    AddField(FRegionUsesMaterials, "RegionUsesMaterials", xftString, xskChildElement, false);
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FRegionUsesMaterial, ZarnRegionUsesMaterialNodeName, xftString, xskChildElement, false);
}

TDZarnContextSerializeXML::~TDZarnContextSerializeXML() = default;

void TDZarnContextSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnContext& context = ZarnSerializedObject(FObject, Message);
    WriteField(node, FAnalysisID, context.AnalysisID);
    WriteField(node, FIsDefined, context.IsDefined);
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FRegionUsesMaterials.Name), FLen, context.RegionUsesMaterials,
                        *FRegionUsesMaterialSerializer, FRegionUsesMaterial.Name);
}

void TDZarnContextSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnContext& context = ZarnSerializedObject(FObject, Message);
    ReadField(node, FAnalysisID, context.AnalysisID);
    ReadField(node, FIsDefined, context.IsDefined);
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FRegionUsesMaterials.Name), context.RegionUsesMaterials,
                                 *FRegionUsesMaterialSerializer);
}
