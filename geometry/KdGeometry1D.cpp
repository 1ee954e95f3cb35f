/*
 * Adds a top-view object and soil-list colours to the layered profile, and fills its layers from a
 * layer table. A name missing from the list becomes white; the base class's keyword colours are
 * not consulted.
 */
#include "KdGeometry1D.h"

namespace vlk {

TDGeometry1D::TDGeometry1D()
    : TDGeometry1DBase(), SoilList(nullptr), Active(true), FTopViewObject(std::make_unique<TDTopViewObject>())
{
    OpenBottom = false;
}

TDGeometry1D::~TDGeometry1D() = default;

TColor TDGeometry1D::GetSoilColor(std::string_view Name) const
{
    if (SoilList) {
        if (const std::optional<TColor> color = SoilList->FindSoilColor(Name)) return *color;
    }
    return SoilColorWhite;
}

void TDGeometry1D::AssignFromLayerTable(const TLayerTable* Table)
{
    if (!Table) return;
    const std::int32_t count = GetLayerTableCount(*Table);
    SetLayerCount(count);
    for (std::int32_t k = 1; k <= count; ++k) {
        ResetLayerValues(k - 1);
        // Table rows count from 1, layers from 0: row 1 fills layer 0.
        SetTopLevel(k - 1, GetLayerTableTop(*Table, k));
        SetMaterialName(k - 1, GetLayerTableName(*Table, k));
    }
    // Without a used row there is no last row to take the bottom from.
    if (count > 0) SetBottomLevel(GetLayerTableBottom(*Table, count));
}

}  // namespace vlk
