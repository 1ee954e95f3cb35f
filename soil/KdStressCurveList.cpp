/*
 * Manages a list of stress curves, with one process-wide instance created and freed by the two
 * functions at the end. New items come from CreateItem; copies are made by creating an item and
 * then calling Assign, so they take the columns of their source. The list also keeps column fields
 * of its own, filled from a default curve by TakeColumns, but CreateItem does not apply them to
 * new items.
 */
#include "KdStressCurveList.h"

#include "KdSoilParameters.h"
#include "RunTime.h"

namespace vlk {

TProcessInstance<TDStressCurveList> GlobalStressCurveList;

TDStressCurveList::TDStressCurveList()
    : HasCharacteristicValues(false), Parameters(nullptr), MinPointCount(0), HasNumberOfTests(false)
{
    DefineColumns();
}

// A temporary curve supplies the values, so the defaults are defined in TDStressCurve alone.
void TDStressCurveList::DefineColumns() { TakeColumns(TDStressCurve()); }

void TDStressCurveList::TakeColumns(const TDStressCurve& Item)
{
    HasCharacteristicValues = Item.HasCharacteristicValues;
    Parameters = Item.Parameters;
    SigmaKey = Item.SigmaKey;
    TauKey = Item.TauKey;
    TauCharacteristicKey = Item.TauCharacteristicKey;
    TauMeanKey = Item.TauMeanKey;
    MinPointCount = Item.MinPointCount();
    HasNumberOfTests = Item.HasNumberOfTests;
    NumberOfTestsKey = Item.NumberOfTestsKey;
}

std::unique_ptr<TDStressCurve> TDStressCurveList::CreateItem() const
{
    return std::make_unique<TDStressCurve>();
}

TDStressCurve* TDStressCurveList::AddNew(std::int32_t Index)
{
    std::unique_ptr<TDStressCurve> item;
    // -1 asks for a default curve and a valid index for a copy of that item; other values add
    // nothing and give null.
    if (Index == -1) {
        item = CreateItem();
    } else if (Index >= 0 && Index < Count()) {
        item = CreateItem();
        item->Assign(*GetStressCurve(Index));
    } else {
        return nullptr;
    }
    // The plain pointer is fetched before the move, which leaves item empty; the list owns the
    // curve from then on.
    TDStressCurve* added = item.get();
    AddItem(std::move(item));
    return added;
}

void TDStressCurveList::InsertCopy(std::int32_t Index)
{
    if (Index < 0 || Index >= Count()) return;
    std::unique_ptr<TDStressCurve> copy = CreateItem();
    copy->Assign(*GetStressCurve(Index));
    InsertItem(Index, std::move(copy));
}

TDStressCurve* TDStressCurveList::AddCurve(std::unique_ptr<TDStressCurve> Curve)
{
    if (!Curve) Curve = CreateItem();
    TDStressCurve* added = Curve.get();
    AddItem(std::move(Curve));
    return added;
}

void TDStressCurveList::AddCopies(const TDStressCurveList& Other)
{
    // Counted first, so that copying a list onto itself ends.
    const std::int32_t count = Other.Count();
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TDStressCurve> copy = CreateItem();
        copy->Assign(*Other.GetStressCurve(i));
        AddItem(std::move(copy));
    }
}

TDStressCurve* TDStressCurveList::GetStressCurve(std::int32_t I) const
{
    auto* curve = dynamic_cast<TDStressCurve*>(GetItem(I));
    // Raised for an item of another class and for a null item alike.
    if (!curve) throw EInvalidCast("Invalid class typecast");
    return curve;
}

// The soil parameter definitions must exist by now: the list's constructor copies their pointer
// and does not renew it later.
void InitializeKdStressCurveList() { GlobalStressCurveList.Create(); }

void FinalizeKdStressCurveList()
{
    // The items go while the list itself still exists; the test lets this run when no list was
    // created.
    if (GlobalStressCurveList) GlobalStressCurveList->DeleteAllItems();
    GlobalStressCurveList.Free();
}

}  // namespace vlk
