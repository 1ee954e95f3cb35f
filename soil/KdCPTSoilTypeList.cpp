/*
 * Keeps classification rules in an owning list and makes new ones as defaults, as copies or from
 * the registry. Loading empties the list, reads the count, then appends a default rule for each
 * number and lets that rule read its own key.
 */
#include "KdCPTSoilTypeList.h"

#include "Registry.h"
#include "RunTime.h"

#include <memory>

namespace vlk {

TDCPTSoilType* TDCPTSoilTypeList::GetSoilType(std::int32_t I) const
{
    if (I < 0 || I >= Count()) return nullptr;
    return dynamic_cast<TDCPTSoilType*>(GetItem(I));
}

TDCPTSoilType* TDCPTSoilTypeList::AddNew(std::int32_t Index)
{
    std::unique_ptr<TDCPTSoilType> rule;
    if (Index == -1) {
        rule = std::make_unique<TDCPTSoilType>();
    } else if (const TDCPTSoilType* source = GetSoilType(Index)) {
        rule = TDCPTSoilType::CreateCopy(source);
    } else {
        return nullptr;
    }
    // Taken before the move, which leaves the unique pointer empty.
    TDCPTSoilType* added = rule.get();
    AddItem(std::move(rule));
    return added;
}

void TDCPTSoilTypeList::InsertCopy(std::int32_t Index)
{
    const TDCPTSoilType* source = GetSoilType(Index);
    if (!source) return;
    InsertItem(Index, TDCPTSoilType::CreateCopy(source));
}

void TDCPTSoilTypeList::LoadFromRegistry(TRegistry& Registry)
{
    DeleteAllItems();
    std::int32_t count = 0;
    if (Registry.OpenKeyReadOnly(std::string("\\") + CPTPreferencesKey)) {
        if (Registry.ValueExists("SoilTypeCount")) count = Registry.ReadInteger("SoilTypeCount");
        // Closed before the rules are read, because each of them opens its own key on the same
        // registry object.
        Registry.CloseKey();
    }
    // A rule joins the list before it is read, so one whose reading raises stays there partly
    // filled; the classification clears the set in that case.
    for (std::int32_t i = 0; i < count; ++i)
        AddNew(-1)->ReadFromRegistry(Registry, std::string(CPTPreferencesKey) + "\\SoilType" + IntToStr(i));
}

}  // namespace vlk
