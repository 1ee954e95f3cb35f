/*
 * Answers questions about a layer table: how many rows are in use, and the values of one row by
 * its number from 1. The getters go through the const TLayerTable::Row, which checks the range, so
 * a bad K raises from each of them. Top and Bottom are rounded on the way out by passing them
 * through a point's X; the table keeps the unrounded values.
 */
#include "KdTopViewObject.h"

#include "KdGeometryPoint.h"
#include "RunTime.h"

namespace vlk {

namespace {

constexpr TColor clBlue = 0xFF0000;

double RoundedLikePoint(double Value)
{
    TDGeometryPoint point;
    point.SetX(Value);
    return point.X();
}

}  // namespace

TDTopViewObject::TDTopViewObject()
    : TDObject(), Label(), LineWidth(2), Color(clBlue), Selected(false), Points(), ShapeIndex(-1)
{}

TDTopViewObject::~TDTopViewObject() = default;

TLayerTable::TLayerTable() : FRows() {}

TLayerTableRow& TLayerTable::Row(std::int32_t K)
{
    return const_cast<TLayerTableRow&>(static_cast<const TLayerTable&>(*this).Row(K));
}

const TLayerTableRow& TLayerTable::Row(std::int32_t K) const
{
    if (K < 1 || K > LayerTableSize) RaiseListIndexError(K);
    return FRows[static_cast<std::size_t>(K - 1)];
}

std::int32_t GetLayerTableCount(const TLayerTable& Table)
{
    // A default row has Kind 0 and so does not end the table: a fresh table counts 500 rows until
    // some row gets Kind -1 and an empty Name.
    for (std::int32_t k = 1; k <= LayerTableSize; ++k) {
        const TLayerTableRow& row = Table.Row(k);
        if (row.Kind == -1 && row.Name.empty()) return k - 1;
    }
    return LayerTableSize;
}

double GetLayerTableTop(const TLayerTable& Table, std::int32_t K)
{
    return RoundedLikePoint(Table.Row(K).Top);
}

double GetLayerTableBottom(const TLayerTable& Table, std::int32_t K)
{
    return RoundedLikePoint(Table.Row(K).Bottom);
}

std::int32_t GetLayerTableKind(const TLayerTable& Table, std::int32_t K) { return Table.Row(K).Kind; }

std::string GetLayerTableName(const TLayerTable& Table, std::int32_t K) { return Table.Row(K).Name; }

}  // namespace vlk
