#pragma once
// A one-dimensional soil profile with its top-view object, whose soil colours come from a soil
// list.

#include "KdGeometry1DBase.h"
#include "KdSoilColorLookup.h"
#include "KdTopViewObject.h"

#include <memory>

namespace vlk {

class TDGeometry1D : public TDGeometry1DBase {
public:
    // The default profile with a new top-view object, no soil list, Active true.
    TDGeometry1D();
    ~TDGeometry1D() override;

    // The colour of the soil list's soil of that name; white without a list or such a soil.
    TColor GetSoilColor(std::string_view Name) const override;
    // Takes the table's used rows as layers (values reset, top level and material name), then
    // the bottom of the last row as the bottom level. Nothing for none; a table without used
    // rows leaves no layers and the bottom level as it was.
    virtual void AssignFromLayerTable(const TLayerTable* Table);

    TDTopViewObject& TopViewObject() const noexcept { return *FTopViewObject; }

    // Where the soil colours come from; not owned, none after creation.
    const TDSoilColorLookup* SoilList;
    bool Active;

private:
    std::unique_ptr<TDTopViewObject> FTopViewObject;
};

}  // namespace vlk
