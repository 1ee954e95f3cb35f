#pragma once
// The top-view object that every one-dimensional profile owns, and the layer table from which
// a profile can fill itself.

#include "KdObject.h"
#include "KdUtils.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlk {

struct TRDPoint {
    double X = 0.0;
    double Y = 0.0;
};
using TRDPointArray = std::vector<TRDPoint>;

class TDTopViewObject : public TDObject {
public:
    // Label empty, LineWidth 2, Color blue, Selected false, no points, ShapeIndex -1.
    TDTopViewObject();
    ~TDTopViewObject() override;

    std::string Label;
    std::int32_t LineWidth;
    TColor Color;
    bool Selected;
    TRDPointArray Points;
    std::int32_t ShapeIndex;
};

inline constexpr std::int32_t LayerTableSize = 500;

struct TLayerTableRow {
    double Top = 0.0;
    double Bottom = 0.0;
    std::int32_t Kind = 0;
    std::string Name;
};

// Rows numbered 1 to LayerTableSize. A row of Kind -1 with an empty Name ends the used rows.
class TLayerTable {
public:
    // Every row zero: Top and Bottom 0.0, Kind 0, no Name.
    TLayerTable();

    // Row k; k outside 1..LayerTableSize raises "List index out of bounds (%d)".
    TLayerTableRow& Row(std::int32_t K);
    const TLayerTableRow& Row(std::int32_t K) const;

private:
    std::array<TLayerTableRow, LayerTableSize> FRows;
};

// The number of rows before the first end row; LayerTableSize when no row ends them.
std::int32_t GetLayerTableCount(const TLayerTable& Table);
// Top and Bottom of row k, rounded to three decimals as point co-ordinates are.
double GetLayerTableTop(const TLayerTable& Table, std::int32_t K);
double GetLayerTableBottom(const TLayerTable& Table, std::int32_t K);
std::int32_t GetLayerTableKind(const TLayerTable& Table, std::int32_t K);
std::string GetLayerTableName(const TLayerTable& Table, std::int32_t K);

}  // namespace vlk
