#pragma once
// The look-ups of a geometry by position, without scanning every point or curve: points by the
// cell of their X and Y, curves by the points they refer to. The index only narrows the search;
// the geometry tests each candidate with the same rule as a scan and keeps the one of the lowest
// index, so every answer is the one the scan in index order gives.

#include "KdGeometryCurve.h"
#include "KdGeometryPoint.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vlk {

class TDGeometryIndex {
public:
    TDGeometryIndex() = default;
    TDGeometryIndex(const TDGeometryIndex&) = delete;
    TDGeometryIndex& operator=(const TDGeometryIndex&) = delete;

    // Point is held and lies where it is now.
    void AddPoint(TDGeometryPoint& Point);
    // Point, where it was when it was added, leaves the index.
    void RemovePoint(const TDGeometryPoint& Point) noexcept;
    // Curve is held with its present references; Regular when both ends are points that the
    // index holds.
    void AddCurve(TDGeometryCurve& Curve, bool Regular);
    void RemoveCurve(const TDGeometryCurve& Curve) noexcept;
    void Clear() noexcept;

    // Every indexed point that can be at the position of Point (within the same-point margin),
    // and perhaps some others.
    template <class F>
    void ForEachPointNear(const TDGeometryPoint& Point, F&& Visit) const;
    // Every curve that refers to Point.
    template <class F>
    void ForEachCurveOf(const TDGeometryPoint* Point, F&& Visit) const;
    // Complete curves with an end that the index does not hold: every search must test them.
    const std::unordered_set<TDGeometryCurve*>& IrregularCurves() const noexcept { return FIrregular; }
    bool HasCurveOf(const TDGeometryPoint* Point) const { return FCurvesOfPoint.count(Point) > 0; }

    // An update that could not be made (no memory) leaves the index stale; the geometry then
    // builds it again before its next look-up.
    bool Stale = false;

private:
    struct TCell {
        std::int64_t X;
        std::int64_t Y;
        bool operator==(const TCell&) const = default;
    };
    struct TCellHash {
        std::size_t operator()(const TCell& Cell) const noexcept;
    };
    // The cell of a position that the cells cover.
    static bool CellOf(double X, double Y, TCell& Cell) noexcept;
    // The cells of the positions within Margin of (X, Y); false when none of them is covered.
    static bool CellRange(double X, double Y, TCell& Low, TCell& High) noexcept;

    std::unordered_multimap<TCell, TDGeometryPoint*, TCellHash> FCells;
    // Points at positions the cells do not cover: far out, or no number.
    std::vector<TDGeometryPoint*> FFarPoints;
    std::unordered_multimap<const TDGeometryPoint*, TDGeometryCurve*> FCurvesOfPoint;
    std::unordered_set<TDGeometryCurve*> FIrregular;
};

template <class F>
void TDGeometryIndex::ForEachPointNear(const TDGeometryPoint& Point, F&& Visit) const
{
    for (TDGeometryPoint* point : FFarPoints) Visit(point);
    TCell low{}, high{};
    if (!CellRange(Point.X(), Point.Y(), low, high)) return;
    for (std::int64_t x = low.X; x <= high.X; ++x) {
        for (std::int64_t y = low.Y; y <= high.Y; ++y) {
            const auto range = FCells.equal_range(TCell{x, y});
            for (auto it = range.first; it != range.second; ++it) Visit(it->second);
        }
    }
}

template <class F>
void TDGeometryIndex::ForEachCurveOf(const TDGeometryPoint* Point, F&& Visit) const
{
    const auto range = FCurvesOfPoint.equal_range(Point);
    for (auto it = range.first; it != range.second; ++it) Visit(it->second);
}

}  // namespace vlk
