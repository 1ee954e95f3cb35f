#include "KdZarnSlopeItemSerializeXML.h"

#include <memory>

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnSlopeItem> Fields[] = {
    {"AnalysisID", &TDZarnSlopeItem::AnalysisID, xskChildElement, true},
};

TDZarnSlopeItemEntry* EntryOf(TDZarnSlopeItem& item, bool reading)
{
    if (reading && !item.GetEntry()) item.SetEntry(std::make_unique<TDZarnSlopeItemEntry>());
    return item.GetEntry();
}

}  // namespace

TDZarnSlopeItemSerializeXML::TDZarnSlopeItemSerializeXML()
    : TDZarnSerializeXML(ZarnSlopeItemNodeName, "No SlopeItem data found", Fields)
{
    AddChild(std::make_unique<TDZarnSlopeItemEntrySerializeXML>(), EntryOf);
}

}  // namespace vlk
