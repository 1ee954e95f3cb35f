#include "KdZarnCreateSlopeWProject.h"

#include "KdGeometry.h"
#include "KdSoilList.h"
#include "KdZarnCalculationGrid.h"
#include "KdZarnGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// --- Filling the SLOPE/W model ------------------------------------------------------------

// The pressure line runs this far above the surface.
constexpr double PressureLineOffset = 1.0;
// A traffic load above this makes a pressure line.
constexpr double TrafficLoadThreshold = 0.0;
// A traffic load may lie this far beyond the geometry's limits.
constexpr double TrafficLoadTolerance = 0.001;
// Coordinates lie on the 0.001 grid, so three of them that enclose any area enclose at least
// half a square of it: 1e-6 as doubled area. Less than half of that is none.
constexpr double MinimalDoubledArea = 0.5e-6;

const TDGeometryBoundary* TopBoundaryOf(const TDGeometry& Geometry)
{
    return Geometry.GetBoundary(Geometry.GetLayerCount());
}

bool IsTaken(const std::vector<std::string>& Taken, std::string_view Name)
{
    return std::any_of(Taken.begin(), Taken.end(), [Name](const std::string& t) { return SameText(t, Name); });
}

// A layer's material name as the geometry keeps it: the first MaxLayerNameLength bytes, less
// the bytes of a UTF-8 character that the cut would split.
std::string CutAsLayerName(std::string_view Name)
{
    if (Name.size() <= MaxLayerNameLength) return std::string(Name);
    std::size_t n = MaxLayerNameLength;
    const auto isContinuation = [Name](std::size_t i) { return (static_cast<unsigned char>(Name[i]) & 0xC0) == 0x80; };
    for (int i = 0; i < 3 && n > 0 && isContinuation(n); ++i) --n;
    if (isContinuation(n)) n = MaxLayerNameLength;
    return std::string(Name.substr(0, n));
}

// Twice the signed area of the closed polygon, counter-clockwise positive; taken from the
// first point, so that the size of the co-ordinates costs no precision.
double DoubledArea(const TDZarnOutline& Outline)
{
    if (Outline.size() < 3) return 0.0;
    const double x0 = Outline.front()->X();
    const double y0 = Outline.front()->Y();
    double area = 0.0;
    for (std::size_t i = 1; i + 1 < Outline.size(); ++i) {
        const double xa = Outline[i]->X() - x0;
        const double ya = Outline[i]->Y() - y0;
        const double xb = Outline[i + 1]->X() - x0;
        const double yb = Outline[i + 1]->Y() - y0;
        area += xa * yb - xb * ya;
    }
    return area;
}

std::vector<std::int32_t> NumbersOf(const TDZarnOutline& Outline)
{
    std::vector<std::int32_t> numbers;
    numbers.reserve(Outline.size());
    for (const TDGeometryPoint* point : Outline) numbers.push_back(point->Number);
    return numbers;
}

[[noreturn]] void RaiseNoAnalysis()
{
    throw ECreateSlopeWProject("The SLOPE/W model has no analysis");
}

// --- The slip-circle grid -----------------------------------------------------------------

// The widest grid.
constexpr double MaxGridWidth = 20.0;

}  // namespace

// --- Filling the SLOPE/W model ----------------------------------------------------------------

void TDZarnCreateSLopeWProject::NumberGeometryPoints(TDGeometry& Geometry) const
{
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i) Geometry.GetPoint(i)->Number = i;
}

std::string TDZarnCreateSLopeWProject::AnalysisNameOf(std::string_view FileName)
{
    const std::size_t separator = FileName.find_last_of("\\/:");
    std::string_view name = separator == std::string_view::npos ? FileName : FileName.substr(separator + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

void TDZarnCreateSLopeWProject::CheckAnalysisName() const
{
    if (AnalysisNameOf(OutputFileName).empty())
        throw ECreateSlopeWProject(
            Format("The output file name \"%s\" gives no name for the analysis", {OutputFileName}));
}

void TDZarnCreateSLopeWProject::AddAnalysis(const TDGeometry& Geometry, TDZarnGlobals& Model) const
{
    CheckAnalysisName();
    auto analysis = std::make_unique<TDZarnAnalysis>();
    analysis->ID = 1;
    analysis->Name = AnalysisNameOf(OutputFileName);
    analysis->HasPiezometricLines = Geometry.PLLineCount() > 0;
    Model.Analyses.Clear();
    Model.Analyses.Add(std::move(analysis));
}

void TDZarnCreateSLopeWProject::AddContext(std::int32_t LayerCount, TDZarnGlobals& Model) const
{
    const TDZarnAnalysis* analysis = Model.GetAnalyses().Get(0);
    if (!analysis) RaiseNoAnalysis();
    auto context = std::make_unique<TDZarnContext>();
    context->AnalysisID = analysis->ID;
    context->IsDefined = true;
    for (std::int32_t i = 1; i <= LayerCount; ++i) {
        auto pair = std::make_unique<TDZarnRegionUsesMaterial>();
        pair->ID = i;
        pair->UsesID = i;
        context->RegionUsesMaterials.Set(i - 1, std::move(pair));
    }
    Model.Contexts.Clear();
    Model.Contexts.Add(std::move(context));
}

std::string TDZarnCreateSLopeWProject::MakeUniqueName(const std::string& Name, const std::vector<std::string>& Taken)
{
    for (std::int64_t suffix = 1;; ++suffix) {
        std::string candidate = Name + IntToStr(suffix);
        if (!IsTaken(Taken, candidate)) return candidate;
    }
}

std::int32_t TDZarnCreateSLopeWProject::IndexOfLayerSoil(const TDSoilList& Soils, std::string_view LayerName)
{
    const std::int32_t index = Soils.IndexOfName(LayerName);
    if (index >= 0 || LayerName.empty()) return index;
    // The geometry keeps only the start of a long name; the soil list has it whole.
    for (std::int32_t i = 0; i < Soils.Count(); ++i) {
        const std::string& name = Soils.GetSoil(i)->Name();
        if (name.size() > MaxLayerNameLength && SameText(CutAsLayerName(name), LayerName)) return i;
    }
    return -1;
}

void TDZarnCreateSLopeWProject::AddMaterials(const TDGeometry& Geometry, const TDSoilList& Soils,
                                             TDZarnGlobals& Model) const
{
    if (Soils.Count() == 0) throw ECreateSlopeWProject("There are no soils to make the materials of the layers from");
    std::vector<std::string> taken;
    std::vector<std::unique_ptr<TDZarnMaterial>> materials;
    std::int32_t soilIndex = 0;
    for (std::int32_t j = 1; j <= Geometry.GetLayerCount(); ++j) {
        // A layer without a soil of its own takes that of the nearest layer below with one.
        const std::int32_t found = IndexOfLayerSoil(Soils, Geometry.GetLayerMaterialName(j));
        if (found >= 0) soilIndex = found;
        const TDSoil& soil = *Soils.GetSoil(soilIndex);
        auto material = std::make_unique<TDZarnMaterial>();
        material->ID = j;
        material->Name = IsTaken(taken, soil.Name()) ? MakeUniqueName(soil.Name(), taken) : soil.Name();
        taken.push_back(material->Name);
        material->StressStrain.UnitWeight = soil.SoilGamDry;
        material->StressStrain.SlopeCohesion = soil.SoilCohesion;
        material->StressStrain.SlopePhi = soil.SoilPhi;
        materials.push_back(std::move(material));
    }
    Model.Materials.Clear();
    for (auto& material : materials) Model.Materials.Add(std::move(material));
}

TDZarnOutline TDZarnCreateSLopeWProject::LayerRegionOutline(std::int32_t Layer, const TDGeometry& Geometry)
{
    const TDGeometryBoundary* top = Layer >= 1 ? Geometry.GetBoundary(Layer) : nullptr;
    const TDGeometryBoundary* bottom = Layer >= 1 ? Geometry.GetBoundary(Layer - 1) : nullptr;
    if (!top || !bottom || top->CurveCount() == 0 || bottom->CurveCount() == 0)
        throw ECreateSlopeWProject(ExtraRegionMessage);
    TDZarnOutline outline;
    const auto add = [&outline](const TDGeometryPoint* point) {
        if (!point) throw ECreateSlopeWProject(ExtraRegionMessage);
        outline.push_back(point);
    };
    const auto upper = top->Curves();
    add(upper.front()->Point1());
    for (const TDGeometryCurve* curve : upper) add(curve->Point2());
    const auto lower = bottom->Curves();
    add(lower.back()->Point2());
    for (std::size_t i = lower.size(); i-- > 0;) add(lower[i]->Point1());
    return outline;
}

bool TDZarnCreateSLopeWProject::HasUniquePointIDs(const TDZarnOutline& Outline)
{
    std::unordered_map<std::int32_t, int> seen;
    for (const TDGeometryPoint* point : Outline)
        if (++seen[point->Number] > 1) return false;
    return true;
}

std::vector<TDZarnOutline> TDZarnCreateSLopeWProject::CleanRegionOutline(const TDZarnOutline& Outline)
{
    // The outline is a closed walk; where the layer has no thickness it runs along a stretch
    // and back. Walking it with a stack of the points passed, every return to a point on the
    // stack closes a loop: the points above it. A loop of one or two points is such a
    // stretch, and so is one without area; the others are the pieces of the layer.
    struct TPassed {
        const TDGeometryPoint* Point;
        std::size_t Position;  // where the outline first reached it
    };
    std::vector<TPassed> stack;
    std::unordered_map<std::int32_t, std::size_t> onStack;
    std::vector<std::pair<std::size_t, TDZarnOutline>> pieces;

    const auto closeLoop = [&stack, &pieces](std::size_t from) {
        if (stack.size() - from < 3) return;
        std::size_t first = from;
        for (std::size_t k = from; k < stack.size(); ++k)
            if (stack[k].Position < stack[first].Position) first = k;
        TDZarnOutline piece;
        for (std::size_t k = first; k < stack.size(); ++k) piece.push_back(stack[k].Point);
        for (std::size_t k = from; k < first; ++k) piece.push_back(stack[k].Point);
        if (std::abs(DoubledArea(piece)) < MinimalDoubledArea) return;
        pieces.emplace_back(stack[first].Position, std::move(piece));
    };

    for (std::size_t position = 0; position < Outline.size(); ++position) {
        const TDGeometryPoint* point = Outline[position];
        const auto it = onStack.find(point->Number);
        if (it == onStack.end()) {
            onStack.emplace(point->Number, stack.size());
            stack.push_back({point, position});
            continue;
        }
        const std::size_t from = it->second;
        closeLoop(from);
        for (std::size_t k = from + 1; k < stack.size(); ++k) onStack.erase(stack[k].Point->Number);
        stack.resize(from + 1);
    }
    // What is left closes through the implicit edge back to the start.
    closeLoop(0);

    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TDZarnOutline> result;
    result.reserve(pieces.size());
    for (auto& piece : pieces) result.push_back(std::move(piece.second));
    return result;
}

std::vector<std::vector<std::int32_t>> TDZarnCreateSLopeWProject::LayerRegionOutlines(std::int32_t Layer,
                                                                                      const TDGeometry& Geometry)
{
    const TDZarnOutline outline = LayerRegionOutline(Layer, Geometry);
    std::vector<std::vector<std::int32_t>> result;
    if (HasUniquePointIDs(outline)) {
        result.push_back(NumbersOf(outline));
        return result;
    }
    for (const TDZarnOutline& piece : CleanRegionOutline(outline)) result.push_back(NumbersOf(piece));
    if (result.empty()) throw ECreateSlopeWProject(ExtraRegionMessage);
    return result;
}

void TDZarnCreateSLopeWProject::AddGeometryItems(const TDGeometry& Geometry, TDZarnGlobals& Model) const
{
    auto items = std::make_unique<TDZarnGeometryItems>();
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i) {
        const TDGeometryPoint& source = *Geometry.GetPoint(i);
        auto point = std::make_unique<TDZarnGeometryPoint>();
        point->ID = source.Number;
        point->X = source.X();
        point->Y = source.Y();
        items->Points.Set(i - 1, std::move(point));
    }

    const auto makeRegion = [](std::int32_t id, const std::vector<std::int32_t>& outline) {
        auto region = std::make_unique<TDZarnGeometryRegion>();
        region->ID = id;
        for (const std::int32_t number : outline) region->PointIDs.Add(number);
        return region;
    };
    const std::int32_t layerCount = Geometry.GetLayerCount();
    // Further pieces of a layer, with the layer they belong to.
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> further;
    for (std::int32_t j = 1; j <= layerCount; ++j) {
        auto outlines = LayerRegionOutlines(j, Geometry);
        items->Regions.Set(j - 1, makeRegion(j, outlines.front()));
        for (std::size_t k = 1; k < outlines.size(); ++k) further.emplace_back(j, std::move(outlines[k]));
    }
    TDZarnContext* context = Model.Contexts.Get(0);
    if (!further.empty() && !context) throw ECreateSlopeWProject("The SLOPE/W model has no context");
    std::int32_t id = layerCount;
    for (const auto& [layer, outline] : further) {
        ++id;
        items->Regions.Set(id - 1, makeRegion(id, outline));
        auto pair = std::make_unique<TDZarnRegionUsesMaterial>();
        pair->ID = id;
        pair->UsesID = layer;
        context->RegionUsesMaterials.Add(std::move(pair));
    }
    Model.SetGeometryItems(std::move(items));
}

void TDZarnCreateSLopeWProject::SetSlipSurfaceLimit(TDZarnSlipSurfaceLimit& Limit, TDGeometry& Geometry)
{
    const TDGeometryBoundary* top = TopBoundaryOf(Geometry);
    const TDGeometryPoint* left = top ? top->FirstPoint() : nullptr;
    const TDGeometryPoint* right = top ? top->LastPoint() : nullptr;
    if (!left || !right) throw ECreateSlopeWProject(NoValidGridMessage);
    Limit.XLeft = Geometry.GetXMin();
    Limit.YLeft = left->Y();
    Limit.XRight = Geometry.GetXMax();
    Limit.YRight = right->Y();
}

std::int32_t TDZarnCreateSLopeWProject::FindPLLineBelow(std::int32_t Layer, const TDGeometry& Geometry)
{
    for (std::int32_t k = Layer - 1; k >= 1; --k) {
        const TDGeometryBoundary* boundary = Geometry.GetBoundary(k);
        if (!boundary) continue;
        const std::int64_t number = std::llabs(static_cast<std::int64_t>(boundary->PLLineAtTop));
        if (number == NoPLLine) continue;
        if (number < 1) return 1;
        return static_cast<std::int32_t>(std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max()));
    }
    return 1;
}

void TDZarnCreateSLopeWProject::AddSlopeItems(TDGeometry& Geometry, TDZarnGlobals& Model) const
{
    const TDZarnAnalysis* analysis = Model.GetAnalyses().Get(0);
    if (!analysis) RaiseNoAnalysis();
    auto item = std::make_unique<TDZarnSlopeItem>();
    item->AnalysisID = analysis->ID;
    TDZarnSlopeItemEntry& entry = *item->GetEntry();

    SetSlipSurfaceLimit(entry.SlipSurfaceLimit, Geometry);
    AddCalculationGrid(Geometry, entry);

    std::int32_t next = entry.DataPoints.Count() + 1;
    const auto addDataPoint = [&entry, &next](double x, double y) {
        auto point = std::make_unique<TDZarnDataPoint>();
        point->SetNumber(next);
        point->X = x;
        point->Y = y;
        entry.DataPoints.Add(std::move(point));
        return next++;
    };

    for (std::int32_t p = 1; p <= Geometry.PLLineCount(); ++p) {
        auto line = std::make_unique<TDZarnPiezometricLine>();
        line->ID = p;
        line->BoundBySL = true;
        const auto curves = Geometry.GetPLLine(p)->Curves();
        const auto add = [&](const TDGeometryPoint* point) {
            if (point) line->DataPoints.Add(addDataPoint(point->X(), point->Y()));
        };
        if (!curves.empty()) add(curves.front()->Point1());
        for (const TDGeometryCurve* curve : curves) add(curve->Point2());
        entry.PiezometricLines.Set(p - 1, std::move(line));
    }

    const TTrafficLoad& load = TrafficLoad;
    if (load.Load > TrafficLoadThreshold && load.XCoordinateAtPolder > load.XCoordinateAtRiver) {
        const TDGeometryBoundary& top = *TopBoundaryOf(Geometry);
        const double xMin = Geometry.GetXMin();
        const double xMax = Geometry.GetXMax();
        // Off the surface there is no height to put the load on.
        const auto surfaceAt = [&](double x) {
            if (x < xMin - TrafficLoadTolerance || x > xMax + TrafficLoadTolerance)
                throw ECreateSlopeWProject(TrafficLoadOutsideMessage);
            const double y = top.YAtXMax(x);
            if (y <= -GeometryBigValue) throw ECreateSlopeWProject(TrafficLoadOutsideMessage);
            return y;
        };
        const double yAtRiver = surfaceAt(load.XCoordinateAtRiver);
        const double yAtPolder = surfaceAt(load.XCoordinateAtPolder);
        auto line = std::make_unique<TDZarnPressureLine>();
        line->ID = 1;
        line->Pressure = load.Load;
        line->DataPoints.Add(addDataPoint(load.XCoordinateAtRiver, yAtRiver + PressureLineOffset));
        for (const TDGeometryCurve* curve : top.Curves()) {
            const TDGeometryPoint* end = curve->Point2();
            if (end && end->X() > load.XCoordinateAtRiver && end->X() < load.XCoordinateAtPolder)
                line->DataPoints.Add(addDataPoint(end->X(), end->Y() + PressureLineOffset));
        }
        line->DataPoints.Add(addDataPoint(load.XCoordinateAtPolder, yAtPolder + PressureLineOffset));
        entry.PressureLines.Set(0, std::move(line));
    }

    for (std::int32_t j = 1; j <= Geometry.GetLayerCount(); ++j) {
        const std::int32_t atTop = Geometry.GetBoundary(j)->PLLineAtTop;
        std::int64_t uses = std::llabs(static_cast<std::int64_t>(atTop));
        if (uses == NoPLLine) uses = FindPLLineBelow(j, Geometry);
        TDZarnPiezometricLine* line = uses >= 1 && uses <= entry.PiezometricLines.Count()
                                          ? entry.PiezometricLines.Get(static_cast<std::int32_t>(uses - 1))
                                          : nullptr;
        if (!line)
            throw ECreateSlopeWProject(Format("Layer %d uses PL-line %d, which the geometry does not have", {j, uses}));
        auto pair = std::make_unique<TDZarnRegionUsesMaterial>();
        pair->ID = j;
        pair->UsesID = static_cast<std::int32_t>(uses);
        entry.MaterialUsesPiezs.Set(j - 1, std::move(pair));
        // A later layer on the same line decides.
        line->CapSuction = atTop > 0;
    }

    Model.SlopeItems.Clear();
    Model.SlopeItems.Add(std::move(item));
}

// --- The slip-circle grid ---------------------------------------------------------------------

void TDZarnCreateSLopeWProject::KeepHigherPoint(TDZarnGeometryPoint& Best, double X, double Y) noexcept
{
    if (Y > Best.Y || (Y == Best.Y && X > Best.X)) {
        Best.X = X;
        Best.Y = Y;
    }
}

TDZarnGeometryPoint TDZarnCreateSLopeWProject::FindHighestPoint(const TDGeometryBoundary& Boundary)
{
    TDZarnGeometryPoint best;
    best.X = 0.0;
    best.Y = -GeometryBigValue;
    for (const TDGeometryCurve* curve : Boundary.Curves())
        for (const TDGeometryPoint* point : {curve->Point1(), curve->Point2()})
            if (point) KeepHigherPoint(best, point->X(), point->Y());
    return best;
}

double TDZarnCreateSLopeWProject::GetDikeTopX(const TDGeometryBoundary& TopBoundary, double XAtPolder)
{
    return std::max(XAtPolder, FindHighestPoint(TopBoundary).X);
}

void TDZarnCreateSLopeWProject::AddCalculationGrid(TDGeometry& Geometry, TDZarnSlopeItemEntry& Entry) const
{
    const TDGeometryBoundary* top = TopBoundaryOf(Geometry);
    if (!top || top->CurveCount() == 0) throw ECreateSlopeWProject(NoValidGridMessage);
    TDZarnCalculationGrid grid(&Geometry);
    grid.RightSide = GridPosition != gpLeft;
    const double width = std::abs(ZoneAreas.XCoordinateDikeTopAtPolder - ZoneAreas.XCoordinateDikeTopAtRiver);
    if (!grid.PlaceGrid(true, MaxGridWidth, GetDikeTopX(*top, ZoneAreas.XCoordinateDikeTopAtPolder)) ||
        grid.GetDataPointCount() != 7)
        throw ECreateSlopeWProject(NoValidGridMessage);

    // The grid grows upward by the width of the dike top, with the vertical step it has; a
    // grid without height has no step.
    const double top0 = grid.GetDataPoint(0)->Y;
    const double bottom2 = grid.GetDataPoint(2)->Y;
    if (!(top0 - bottom2 > 0.0) || grid.Grid.NumYInc < 1) throw ECreateSlopeWProject(NoValidGridMessage);
    const double step = (top0 - bottom2) / grid.Grid.NumYInc;
    const double raised = top0 + width;
    const std::int32_t numYInc = Round32((raised - bottom2) / step);

    Entry.SlipSurfaceGrid = grid.Grid;
    Entry.SlipSurfaceRadius = grid.Radius;
    for (std::int32_t i = 0; i < grid.GetDataPointCount(); ++i)
        Entry.DataPoints.Set(i, std::make_unique<TDZarnDataPoint>(*grid.GetDataPoint(i)));
    Entry.DataPoints.Get(0)->Y = raised;
    Entry.SlipSurfaceGrid.NumYInc = numYInc;
}
