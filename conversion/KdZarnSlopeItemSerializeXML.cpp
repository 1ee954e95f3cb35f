/*
 * Pairs the analysis number, a child element, with a nested entry serializer that reaches its
 * object through a function, because the item may have no entry.
 */
#include "KdZarnSlopeItemSerializeXML.h"

#include <memory>

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnSlopeItem> Fields[] = {
    {"AnalysisID", &TDZarnSlopeItem::AnalysisID, xskChildElement, true},
};

TDZarnSlopeItemEntry* EntryOf(TDZarnSlopeItem& Item, bool Reading)
{
    // Only reading may create an entry; writing must leave the item unchanged.
    if (Reading && !Item.GetEntry()) Item.SetEntry(std::make_unique<TDZarnSlopeItemEntry>());
    return Item.GetEntry();
}

}  // namespace

TDZarnSlopeItemSerializeXML::TDZarnSlopeItemSerializeXML()
    : TDZarnSerializeXML(ZarnSlopeItemNodeName, "No SlopeItem data found", Fields)
{
    AddChild(std::make_unique<TDZarnSlopeItemEntrySerializeXML>(), EntryOf);
}

}  // namespace vlk
