/*
 * Maps a context to XML: its two scalar members go through a constant field table handed to the
 * base, its region-material pairs through a child list serializer added in the constructor.
 */
#include "KdZarnContextSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnContext> Fields[] = {
    {"AnalysisID", &TDZarnContext::AnalysisID, xskChildElement, true},
    {"IsDefined", &TDZarnContext::IsDefined, xskChildElement, true},
};

}  // namespace

TDZarnContextSerializeXML::TDZarnContextSerializeXML()
    : TDZarnSerializeXML(ZarnContextNodeName, "No Context data found", Fields)
{
    AddChild(MakeZarnList<TDZarnRegionUsesMaterialSerializeXML, ZarnRegionUsesMaterialsNames>(),
             &TDZarnContext::RegionUsesMaterials);
}

}  // namespace vlk
