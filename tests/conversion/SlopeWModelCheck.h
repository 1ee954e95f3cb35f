#pragma once
// A check of a SLOPE/W model for tests, whether filled in memory or read back from a file: every
// region a closed and simple polygon of distinct points that exist, no two regions overlapping,
// together covering the section between the bottom and the surface, every ID used once, and
// every ID that something refers to present.
//
// Co-ordinates are taken on the 0.001 grid on which the geometry keeps them, as integers, so
// that crossings and areas are decided exactly.

#include "KdGeometry.h"
#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"
#include "RunTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vlk;

namespace slopew_check {

struct TGridPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    friend bool operator==(const TGridPoint&, const TGridPoint&) = default;
};

using TPolygon = std::vector<TGridPoint>;

inline std::int64_t OnGrid(double Value) { return static_cast<std::int64_t>(std::nearbyint(Value * 1000.0)); }

inline std::int64_t Cross(const TGridPoint& O, const TGridPoint& A, const TGridPoint& B)
{
    return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}

inline int Sign(std::int64_t V) { return V > 0 ? 1 : V < 0 ? -1 : 0; }

// P lies on the closed segment AB (P collinear with it).
inline bool Within(const TGridPoint& A, const TGridPoint& B, const TGridPoint& P)
{
    return std::min(A.X, B.X) <= P.X && P.X <= std::max(A.X, B.X) && std::min(A.Y, B.Y) <= P.Y &&
           P.Y <= std::max(A.Y, B.Y);
}

// The closed segments AB and CD have a point in common.
inline bool Touch(const TGridPoint& A, const TGridPoint& B, const TGridPoint& C, const TGridPoint& D)
{
    const int d1 = Sign(Cross(A, B, C));
    const int d2 = Sign(Cross(A, B, D));
    const int d3 = Sign(Cross(C, D, A));
    const int d4 = Sign(Cross(C, D, B));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    // Otherwise only an end lying on the other segment.
    return (d1 == 0 && Within(A, B, C)) || (d2 == 0 && Within(A, B, D)) || (d3 == 0 && Within(C, D, A)) ||
           (d4 == 0 && Within(C, D, B));
}

// Twice the signed area.
inline std::int64_t DoubledArea(const TPolygon& Polygon)
{
    std::int64_t area = 0;
    for (std::size_t i = 0; i < Polygon.size(); ++i) {
        const TGridPoint& a = Polygon[i];
        const TGridPoint& b = Polygon[(i + 1) % Polygon.size()];
        area += a.X * b.Y - b.X * a.Y;
    }
    return area;
}

// A polygon of at least three distinct points whose edges meet only where they follow each
// other, at their common point.
inline bool IsSimple(const TPolygon& Polygon)
{
    const std::size_t n = Polygon.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const TGridPoint& a = Polygon[i];
        const TGridPoint& b = Polygon[(i + 1) % n];
        if (a == b) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            const TGridPoint& c = Polygon[j];
            const TGridPoint& d = Polygon[(j + 1) % n];
            const bool next = j == i + 1;
            const bool closing = i == 0 && j == n - 1;
            if (next) {
                // Meeting at b only: d must not lie back on ab, nor a on cd.
                if (Sign(Cross(a, b, d)) == 0 && Within(a, b, d)) return false;
                if (Sign(Cross(c, d, a)) == 0 && Within(c, d, a)) return false;
            } else if (closing) {
                if (Sign(Cross(a, b, c)) == 0 && Within(a, b, c)) return false;
                if (Sign(Cross(c, d, b)) == 0 && Within(c, d, b)) return false;
            } else if (Touch(a, b, c, d)) {
                return false;
            }
        }
    }
    return true;
}

// Even-odd rule for a point that lies on no edge.
inline bool Contains(const TPolygon& Polygon, double X, double Y)
{
    bool inside = false;
    for (std::size_t i = 0, j = Polygon.size() - 1; i < Polygon.size(); j = i++) {
        const double xi = static_cast<double>(Polygon[i].X);
        const double yi = static_cast<double>(Polygon[i].Y);
        const double xj = static_cast<double>(Polygon[j].X);
        const double yj = static_cast<double>(Polygon[j].Y);
        if ((yi > Y) != (yj > Y) && X < xj + (Y - yj) * (xi - xj) / (yi - yj)) inside = !inside;
    }
    return inside;
}

// The section of a geometry: its top boundary left to right, then boundary 0 right to left.
inline TPolygon SectionOf(const TDGeometry& Geometry)
{
    TPolygon section;
    const TDGeometryBoundary* top = Geometry.GetBoundary(Geometry.GetLayerCount());
    const TDGeometryBoundary* bottom = Geometry.GetBoundary(0);
    if (!top || !bottom || top == bottom) return section;
    const auto add = [&section](const TDGeometryPoint* P) {
        section.push_back({OnGrid(P->X()), OnGrid(P->Y())});
    };
    add(top->FirstPoint());
    for (const TDGeometryCurve* c : top->Curves()) add(c->Point2());
    add(bottom->LastPoint());
    const auto curves = bottom->Curves();
    for (std::size_t i = curves.size(); i-- > 0;) add(curves[i]->Point1());
    return section;
}

// The section between a surface line and a bottom, both given from left to right, for a file
// whose geometry the test does not hold.
inline TPolygon SectionBetween(const std::vector<std::pair<double, double>>& Surface,
                               const std::vector<std::pair<double, double>>& Bottom)
{
    TPolygon section;
    for (const auto& [x, y] : Surface) section.push_back({OnGrid(x), OnGrid(y)});
    for (std::size_t i = Bottom.size(); i-- > 0;)
        section.push_back({OnGrid(Bottom[i].first), OnGrid(Bottom[i].second)});
    return section;
}

// The faults of Model; none when it is sound. Section is the area the regions must cover.
// Without RequireSlopeItem a model without slope item is checked as far as it goes.
inline std::vector<std::string> ModelFaults(TDZarnGlobals& Model, const TPolygon& Section,
                                            bool RequireSlopeItem = true)
{
    std::vector<std::string> faults;
    const auto fault = [&faults](const std::string& Text) {
        if (faults.size() < 20) faults.push_back(Text);
    };

    const TDZarnGeometryItems* items = Model.GetGeometryItems();
    if (!items) return {"no geometry items"};
    std::map<std::int32_t, TGridPoint> points;
    for (std::int32_t i = 0; i < items->Points.Count(); ++i) {
        const TDZarnGeometryPoint* p = items->Points.Get(i);
        if (!p) {
            fault("point slot " + IntToStr(i) + " is empty");
            continue;
        }
        if (!points.emplace(p->ID, TGridPoint{OnGrid(p->X), OnGrid(p->Y)}).second)
            fault("point ID " + IntToStr(p->ID) + " is used twice");
    }

    std::vector<TPolygon> polygons;
    std::set<std::int32_t> regionIDs;
    std::int64_t regionArea = 0;
    for (std::int32_t i = 0; i < items->Regions.Count(); ++i) {
        const TDZarnGeometryRegion* region = items->Regions.Get(i);
        if (!region) {
            fault("region slot " + IntToStr(i) + " is empty");
            continue;
        }
        const std::string name = "region " + IntToStr(region->ID);
        if (!regionIDs.insert(region->ID).second) fault(name + " is used twice");
        TPolygon polygon;
        std::set<std::int32_t> seen;
        for (std::int32_t k = 0; k < region->PointIDs.Count(); ++k) {
            const std::int32_t id = region->PointIDs.Get(k);
            if (!seen.insert(id).second) fault(name + " repeats point " + IntToStr(id));
            const auto at = points.find(id);
            if (at == points.end()) {
                fault(name + " refers to point " + IntToStr(id) + ", which does not exist");
                continue;
            }
            polygon.push_back(at->second);
        }
        if (!IsSimple(polygon)) fault(name + " is not a closed simple polygon");
        const std::int64_t area = DoubledArea(polygon);
        if (area == 0) fault(name + " has no area");
        regionArea += area < 0 ? -area : area;
        polygons.push_back(std::move(polygon));
    }

    // Together the regions cover the section once: their areas add up to its area, and every
    // sample point lies in as many regions as in the section.
    const std::int64_t sectionArea = DoubledArea(Section);
    if (regionArea != (sectionArea < 0 ? -sectionArea : sectionArea))
        fault("the regions' area " + IntToStr(regionArea) + " differs from the section's " +
              IntToStr(sectionArea < 0 ? -sectionArea : sectionArea) + " (doubled, in square mm)");
    if (!Section.empty()) {
        std::int64_t x0 = Section[0].X, x1 = x0, y0 = Section[0].Y, y1 = y0;
        for (const TGridPoint& p : Section) {
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        constexpr int columns = 211;
        constexpr int rows = 97;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                // Off the 0.001 grid, so on no edge.
                const double x =
                    static_cast<double>(x0) + (c + 0.5) * static_cast<double>(x1 - x0) / columns + 0.1234567;
                const double y =
                    static_cast<double>(y0) + (r + 0.5) * static_cast<double>(y1 - y0) / rows + 0.0765432;
                int count = 0;
                for (const TPolygon& polygon : polygons)
                    if (polygon.size() >= 3 && Contains(polygon, x, y)) ++count;
                const int expected = Contains(Section, x, y) ? 1 : 0;
                if (count != expected)
                    fault("(" + IntToStr(static_cast<std::int64_t>(x)) + ", " +
                          IntToStr(static_cast<std::int64_t>(y)) + ") mm lies in " + IntToStr(count) +
                          " regions");
            }
        }
    }

    std::set<std::int32_t> materialIDs;
    for (std::int32_t i = 0; i < Model.Materials.Count(); ++i) {
        const TDZarnMaterial* material = Model.Materials.Get(i);
        if (!material) {
            fault("material slot " + IntToStr(i) + " is empty");
        } else if (!materialIDs.insert(material->ID).second) {
            fault("material " + IntToStr(material->ID) + " is used twice");
        }
    }

    const TDZarnContext* context = Model.Contexts.Get(0);
    if (!context) {
        fault("no context");
    } else {
        std::set<std::int32_t> paired;
        for (std::int32_t i = 0; i < context->RegionUsesMaterials.Count(); ++i) {
            const TDZarnRegionUsesMaterial* pair = context->RegionUsesMaterials.Get(i);
            if (!pair) continue;
            if (!paired.insert(pair->ID).second) fault("region " + IntToStr(pair->ID) + " has two materials");
            if (!regionIDs.count(pair->ID))
                fault("the context names region " + IntToStr(pair->ID) + ", which does not exist");
            if (!materialIDs.count(pair->UsesID))
                fault("the context names material " + IntToStr(pair->UsesID) + ", which does not exist");
        }
        for (const std::int32_t id : regionIDs)
            if (!paired.count(id)) fault("region " + IntToStr(id) + " has no material");
    }

    const TDZarnSlopeItem* item = Model.SlopeItems.Get(0);
    const TDZarnSlopeItemEntry* entry = item ? item->GetEntry() : nullptr;
    if (!entry) {
        if (RequireSlopeItem) fault("no slope item entry");
        return faults;
    }
    std::set<std::int32_t> numbers;
    for (std::int32_t i = 0; i < entry->DataPoints.Count(); ++i)
        if (const TDZarnDataPoint* p = entry->DataPoints.Get(i); p && !numbers.insert(p->GetNumber()).second)
            fault("data point " + IntToStr(p->GetNumber()) + " is used twice");
    const auto refer = [&](std::int32_t Number, const std::string& Who) {
        if (!numbers.count(Number))
            fault(Who + " refers to data point " + IntToStr(Number) + ", which does not exist");
    };
    const TDZarnSlipSurfaceGrid& grid = entry->SlipSurfaceGrid;
    for (const std::int32_t n : {grid.PointUL, grid.PointLL, grid.PointLR}) refer(n, "the grid");
    const TDZarnSlipSurfaceRadius& radius = entry->SlipSurfaceRadius;
    for (const std::int32_t n : {radius.PointUL, radius.PointUR, radius.PointLL, radius.PointLR,
                                 radius.PointLeftCorner, radius.PointRightCorner})
        refer(n, "the tangent lines");
    std::set<std::int32_t> lineIDs;
    for (std::int32_t i = 0; i < entry->PiezometricLines.Count(); ++i) {
        const TDZarnPiezometricLine* line = entry->PiezometricLines.Get(i);
        if (!line) continue;
        const std::string name = "piezometric line " + IntToStr(line->ID);
        if (!lineIDs.insert(line->ID).second) fault(name + " is used twice");
        for (std::int32_t k = 0; k < line->DataPoints.Count(); ++k) refer(line->DataPoints.Get(k), name);
    }
    for (std::int32_t i = 0; i < entry->PressureLines.Count(); ++i)
        if (const TDZarnPressureLine* line = entry->PressureLines.Get(i))
            for (std::int32_t k = 0; k < line->DataPoints.Count(); ++k)
                refer(line->DataPoints.Get(k), "pressure line " + IntToStr(line->ID));
    std::set<std::int32_t> usingMaterials;
    for (std::int32_t i = 0; i < entry->MaterialUsesPiezs.Count(); ++i) {
        const TDZarnRegionUsesMaterial* pair = entry->MaterialUsesPiezs.Get(i);
        if (!pair) continue;
        if (!usingMaterials.insert(pair->ID).second)
            fault("material " + IntToStr(pair->ID) + " uses two lines");
        if (!materialIDs.count(pair->ID))
            fault("a line is used by material " + IntToStr(pair->ID) + ", which does not exist");
        if (!lineIDs.count(pair->UsesID))
            fault("material " + IntToStr(pair->ID) + " uses piezometric line " + IntToStr(pair->UsesID) +
                  ", which does not exist");
    }
    return faults;
}

// Reads a SLOPE/W file with the project's own reader and checks what it read.
inline std::vector<std::string> FileFaults(const std::string& Text, const TPolygon& Section)
{
    TDZarnGlobals model;
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(model);
    document.ReadFromString(Text);
    return ModelFaults(model, Section);
}

}  // namespace slopew_check
