#pragma once
// The owning list of stress curves. It carries the column description of its items, so that
// a list of curves and a list of bond-stress diagrams differ only in the class they make.
// Its text form is the list's: a count line, then one section per curve.

#include "KdList.h"
#include "KdStressCurve.h"
#include "ProcessInstance.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vlk {

class TDParameters;

class TDStressCurveList : public TDList {
public:
    // Empty, with the columns of the item class.
    TDStressCurveList();

    // The item class's column description; every item the list makes brings its own.
    virtual void DefineColumns();
    // A new item of the item class, not added.
    virtual std::unique_ptr<TDStressCurve> CreateItem() const;

    // Index -1 appends a new item; a valid Index appends a copy of that item (name, points,
    // columns); any other Index does nothing and answers none.
    TDStressCurve* AddNew(std::int32_t Index) override;
    // Inserts a copy of item Index at Index; nothing for an Index without an item.
    void InsertCopy(std::int32_t Index) override;
    // Appends Curve, which the list owns from then on; none appends a new item instead.
    TDStressCurve* AddCurve(std::unique_ptr<TDStressCurve> Curve);
    // Appends a copy of every item of Other, in order. Other may be this list.
    void AddCopies(const TDStressCurveList& Other);
    // The item at I; a bad I raises EListError, an item that is no stress curve EInvalidCast.
    TDStressCurve* GetStressCurve(std::int32_t I) const;

    // The version of the stress-curve text format.
    static constexpr std::int32_t GetStressCurveFileVersion() noexcept { return 1000; }

    bool HasCharacteristicValues;
    // Not owned.
    const TDParameters* Parameters;
    std::string SigmaKey;
    std::string TauKey;
    std::string TauCharacteristicKey;
    std::string TauMeanKey;
    std::int32_t MinPointCount;
    bool HasNumberOfTests;
    std::string NumberOfTestsKey;

protected:
    // The column description of Item becomes the list's.
    void TakeColumns(const TDStressCurve& Item);
};

// One list for the whole process; the system never fills it.
extern TProcessInstance<TDStressCurveList> GlobalStressCurveList;

void InitializeKdStressCurveList();
// Frees the curves, then the list.
void FinalizeKdStressCurveList();

}  // namespace vlk
