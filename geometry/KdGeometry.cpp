#include "KdGeometry.h"

#include "KdGraphSurface.h"
#include "RunTime.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace vlk {

TProcessInstance<TDGeometry> GeometryInstance;

void InitializeKdGeometry() { GeometryInstance.Create(); }

void FinalizeKdGeometry() { GeometryInstance.Free(); }

std::string CutLayerName(std::string_view Name)
{
    if (Name.size() <= MaxLayerNameLength) return std::string(Name);
    std::size_t n = MaxLayerNameLength;
    const auto isContinuation = [&Name](std::size_t I) {
        return (static_cast<unsigned char>(Name[I]) & 0xC0) == 0x80;
    };
    for (int i = 0; i < 3 && n > 0 && isContinuation(n); ++i) --n;
    // Not UTF-8 after all: cut by byte.
    if (isContinuation(n)) n = MaxLayerNameLength;
    return std::string(Name.substr(0, n));
}

namespace {

// From this many objects coming into an empty geometry on, they are indexed at once.
constexpr std::int32_t BulkIndexCount = 256;

// The points of a chain as a boundary's points are counted: the first point of its first curve
// and the last point of every curve.
void AppendChainPoints(const TDGeometryBoundary& Chain, std::vector<TDGeometryPoint*>& Points)
{
    const auto curves = Chain.Curves();
    if (curves.empty()) return;
    if (TDGeometryPoint* first = curves.front()->Point1()) Points.push_back(first);
    for (const TDGeometryCurve* curve : curves)
        if (TDGeometryPoint* last = curve->Point2()) Points.push_back(last);
}

std::vector<TDGeometryPoint*> ChainPoints(const TDGeometryBoundary& Chain)
{
    std::vector<TDGeometryPoint*> points;
    points.reserve(Chain.Curves().size() + 1);
    AppendChainPoints(Chain, points);
    return points;
}

using TChains = std::vector<std::unique_ptr<TDGeometryBoundary>>;

// What the chains of a geometry refer to, gathered once for an operation that asks often; kept
// sorted, so that a question is a binary search and gathering allocates nothing per element.
class TChainContents {
public:
    // Without Points only the curves are gathered, for an operation that asks of no point.
    void Gather(const TChains& Boundaries, const TChains& PLLines, bool Points = true)
    {
        FPoints.clear();
        FCurves.clear();
        for (const TChains* chains : {&Boundaries, &PLLines}) {
            for (const auto& chain : *chains) {
                for (const TDGeometryCurve* curve : chain->Curves()) {
                    FCurves.push_back(curve);
                    if (!Points) continue;
                    if (curve->Point1()) FPoints.push_back(curve->Point1());
                    if (curve->Point2()) FPoints.push_back(curve->Point2());
                }
            }
        }
        Settle(FPoints);
        Settle(FCurves);
    }
    bool HasPoint(const TDGeometryPoint* Point) const
    {
        return std::binary_search(FPoints.begin(), FPoints.end(), Point, std::less<>());
    }
    bool HasCurve(const TDGeometryCurve* Curve) const
    {
        return std::binary_search(FCurves.begin(), FCurves.end(), Curve, std::less<>());
    }

private:
    template <class T>
    static void Settle(std::vector<const T*>& Items)
    {
        std::sort(Items.begin(), Items.end(), std::less<>());
        Items.erase(std::unique(Items.begin(), Items.end()), Items.end());
    }

    std::vector<const TDGeometryPoint*> FPoints;
    std::vector<const TDGeometryCurve*> FCurves;
};

bool Contains(const TDGeometryBoundary& Chain, const TDGeometryCurve* Curve)
{
    return Chain.IndexOfCurve(Curve) > 0;
}

}  // namespace

// --- Creation and clearing ------------------------------------------------------------------

TDGeometry::TDGeometry()
    : IsTwoDimensional(true),
      XMax(100.0),
      XMin(0.0),
      PhreaticLine(0),
      WorldX1(0.0),
      WorldY1(0.0),
      WorldX2(0.0),
      WorldY2(0.0),
      FBoundaryCount(-1),
      // The names are made empty without zeroing their array first, as value-initialising it
      // would: a geometry is made several times in a conversion.
      FLayerIsLoad()
{
    Initialize();
}

TDGeometry::~TDGeometry() { TDGeometry::DeleteAllObjects(); }

void TDGeometry::Initialize()
{
    for (std::string& name : FLayerMaterialNames) name.clear();
    FLayerIsLoad.fill(false);
    XMin = 0.0;
    XMax = 100.0;
    PhreaticLine = 0;
    // A held boundary keeps its place in the count.
    if (FBoundaries.empty()) FBoundaryCount = -1;
    WorldX1 = 0.0;
    WorldY1 = 0.0;
    WorldX2 = 0.0;
    WorldY2 = 0.0;
    IsTwoDimensional = true;
}

void TDGeometry::DeleteAllObjects()
{
    while (!FBoundaries.empty()) FBoundaries.pop_back();
    for (std::int32_t i = 1; i <= FBoundaryCount; ++i) {
        FLayerMaterialNames[static_cast<std::size_t>(i - 1)].clear();
        FLayerIsLoad[static_cast<std::size_t>(i - 1)] = false;
    }
    FBoundaryCount = -1;
    FPLLines.clear();
    FIndex.Clear();
    // Curves before the points they refer to; nothing tells the index any more.
    FCurves.clear();
    FPoints.clear();
}

void TDGeometry::ClearObjects() { DeleteAllObjects(); }

void TDGeometry::Clear()
{
    DeleteAllObjects();
    XMin = 0.0;
    XMax = 100.0;
    PhreaticLine = 0;
}

void TDGeometry::ClearAll()
{
    Clear();
    if (Geometry1D) Geometry1D->Reset();
    IsTwoDimensional = true;
}

std::string_view TDGeometry::SectionName(std::int32_t Number) noexcept
{
    if (Number < 1 || Number > static_cast<std::int32_t>(GeometrySectionNames.size())) return {};
    return GeometrySectionNames[static_cast<std::size_t>(Number - 1)];
}

// --- Layers ---------------------------------------------------------------------------------

std::int32_t TDGeometry::GetLayerCount() const noexcept
{
    return FBoundaryCount >= 2 ? FBoundaryCount - 1 : 0;
}

std::string TDGeometry::GetLayerMaterialName(std::int32_t Index) const
{
    if (Index < 1 || Index > FBoundaryCount) return {};
    return FLayerMaterialNames[static_cast<std::size_t>(Index - 1)];
}

bool TDGeometry::GetLayerIsLoad(std::int32_t Index) const noexcept
{
    if (Index < 1 || Index > FBoundaryCount) return false;
    return FLayerIsLoad[static_cast<std::size_t>(Index - 1)];
}

void TDGeometry::SetLayerMaterialName(std::int32_t Index, std::string_view Name)
{
    if (Index < 1 || Index >= FBoundaryCount) return;
    FLayerMaterialNames[static_cast<std::size_t>(Index - 1)] = CutLayerName(Name);
}

void TDGeometry::SetLayerIsLoad(std::int32_t Index, bool Value) noexcept
{
    if (Index < 1 || Index >= FBoundaryCount) return;
    FLayerIsLoad[static_cast<std::size_t>(Index - 1)] = Value;
}

bool TDGeometry::InsertLayerName(std::int32_t Index, std::string_view Name)
{
    if (Index < 1 || Index > MaxGeometryLayers) return false;
    std::string cut = CutLayerName(Name);
    const auto at = static_cast<std::size_t>(Index - 1);
    for (std::size_t i = FLayerMaterialNames.size() - 1; i > at; --i) {
        FLayerMaterialNames[i] = std::move(FLayerMaterialNames[i - 1]);
        FLayerIsLoad[i] = FLayerIsLoad[i - 1];
    }
    FLayerMaterialNames[at] = std::move(cut);
    FLayerIsLoad[at] = false;
    return true;
}

void TDGeometry::DeleteLayerName(std::int32_t Index)
{
    if (Index == MaxGeometryLayers) {
        FLayerMaterialNames.back().clear();
        FLayerIsLoad.back() = false;
        return;
    }
    if (Index < 1 || Index > MaxGeometryLayers) return;
    for (auto i = static_cast<std::size_t>(Index - 1); i + 1 < FLayerMaterialNames.size(); ++i) {
        FLayerMaterialNames[i] = FLayerMaterialNames[i + 1];
        FLayerIsLoad[i] = FLayerIsLoad[i + 1];
    }
}

// --- Selection ------------------------------------------------------------------------------

void TDGeometry::SelectAllPoints()
{
    for (const auto& point : FPoints) point->Selected = true;
}

void TDGeometry::DeselectAllPoints()
{
    for (const auto& point : FPoints) point->Selected = false;
}

void TDGeometry::SelectAllCurves()
{
    for (const auto& curve : FCurves) curve->Selected = true;
}

void TDGeometry::DeselectAllCurves()
{
    for (const auto& curve : FCurves) curve->Selected = false;
}

void TDGeometry::SelectAllPLLines()
{
    for (const auto& line : FPLLines) line->Selected = true;
}

void TDGeometry::DeselectAllPLLines()
{
    for (const auto& line : FPLLines) line->Selected = false;
}

void TDGeometry::SelectAllBoundaries()
{
    for (const auto& boundary : FBoundaries) boundary->Selected = true;
}

void TDGeometry::DeselectAllBoundaries()
{
    for (const auto& boundary : FBoundaries) boundary->Selected = false;
}

void TDGeometry::DeselectAllLayers()
{
    for (const auto& boundary : FBoundaries) boundary->LayerSelected = false;
}

void TDGeometry::SelectAll()
{
    SelectAllPoints();
    SelectAllCurves();
    SelectAllBoundaries();
    SelectAllPLLines();
}

void TDGeometry::DeselectAll()
{
    DeselectAllPoints();
    DeselectAllCurves();
    DeselectAllBoundaries();
    DeselectAllPLLines();
    DeselectAllLayers();
}

TDGeometryPoint* TDGeometry::FirstSelectedPoint() const
{
    for (const auto& point : FPoints)
        if (point->Selected) return point.get();
    return nullptr;
}

TDGeometryCurve* TDGeometry::FirstSelectedCurve() const
{
    for (const auto& curve : FCurves)
        if (curve->Selected) return curve.get();
    return nullptr;
}

TDGeometryBoundary* TDGeometry::FirstSelectedBoundary() const
{
    for (const auto& boundary : FBoundaries)
        if (boundary->Selected) return boundary.get();
    return nullptr;
}

TDGeometryBoundary* TDGeometry::FirstSelectedPLLine() const
{
    for (const auto& line : FPLLines)
        if (line->Selected) return line.get();
    return nullptr;
}

TDGeometryBoundary* TDGeometry::FirstSelectedLayer() const
{
    for (const auto& boundary : FBoundaries)
        if (boundary->LayerSelected) return boundary.get();
    return nullptr;
}

// --- Held objects and the index -------------------------------------------------------------

void TDGeometry::PointMoving(TDGeometryPoint& Point) noexcept { FIndex.RemovePoint(Point); }

void TDGeometry::PointMoved(TDGeometryPoint& Point) noexcept
{
    // A stale index is built again, whole, before its next look-up.
    if (FIndex.Stale) return;
    try {
        FIndex.AddPoint(Point);
    } catch (...) {
        FIndex.Stale = true;
    }
}

void TDGeometry::CurveChanging(TDGeometryCurve& Curve) noexcept { FIndex.RemoveCurve(Curve); }

void TDGeometry::CurveChanged(TDGeometryCurve& Curve) noexcept { IndexCurve(Curve); }

void TDGeometry::IndexCurve(TDGeometryCurve& Curve) const noexcept
{
    if (FIndex.Stale) return;
    const auto held = [this](const TDGeometryPoint* Point) { return Point && HolderOf(*Point) == this; };
    try {
        FIndex.AddCurve(Curve, held(Curve.Point1()) && held(Curve.Point2()));
    } catch (...) {
        FIndex.Stale = true;
    }
}

void TDGeometry::PrefetchCurveEnds(const TDGeometryCurve& Curve) const noexcept
{
    // Most curves keep the held points they come with; the slots that filing the curve under
    // them needs are then asked for while the copy is made and its points are checked.
    if (Curve.PointCount() < 1) return;
    FIndex.PrefetchCurvesOf(Curve.Point1());
    if (Curve.PointCount() >= 2) FIndex.PrefetchCurvesOf(Curve.Point2());
}

void TDGeometry::RefreshIndex() const
{
    if (!FIndex.Stale) return;
    const std::size_t roomPoints = std::max(FPoints.size(), FIndex.DeferredPoints());
    const std::size_t roomCurves = std::max(FCurves.size(), FIndex.DeferredCurves());
    FIndex.Clear();
    FIndex.Stale = true;
    FIndex.Reserve(roomPoints, roomCurves);
    // Each entry waits for a slot far from the one before; asking for the slots of the objects
    // some steps ahead lets those waits overlap.
    constexpr std::size_t ahead = 8;
    const bool far = FIndex.SlotsAreFar();
    for (std::size_t i = 0; i < FPoints.size(); ++i) {
        if (far && i + ahead < FPoints.size()) FIndex.PrefetchPoint(*FPoints[i + ahead]);
        FIndex.AddPoint(*FPoints[i]);
    }
    const auto held = [this](const TDGeometryPoint* Point) { return Point && HolderOf(*Point) == this; };
    for (std::size_t i = 0; i < FCurves.size(); ++i) {
        if (i + ahead < FCurves.size()) PrefetchCurveEnds(*FCurves[i + ahead]);
        TDGeometryCurve& curve = *FCurves[i];
        FIndex.AddCurve(curve, held(curve.Point1()) && held(curve.Point2()));
    }
    FIndex.Stale = false;
    ++FIndexBuilds;
}

void TDGeometry::Renumber(std::vector<TPointPtr>& Store, std::size_t From) noexcept
{
    for (std::size_t i = From; i < Store.size(); ++i)
        SetHolder(*Store[i], this, static_cast<std::int32_t>(i + 1));
}

void TDGeometry::Renumber(std::vector<TCurvePtr>& Store, std::size_t From) noexcept
{
    for (std::size_t i = From; i < Store.size(); ++i)
        SetHolder(*Store[i], this, static_cast<std::int32_t>(i + 1));
}

TDGeometryPoint* TDGeometry::StorePoint(std::int32_t Index, TPointPtr Point)
{
    TDGeometryPoint* point = Point.get();
    if (!point) return nullptr;
    const auto at = static_cast<std::size_t>(std::clamp(Index, 1, PointCount() + 1) - 1);
    // Most points come last.
    if (at == FPoints.size()) return &AppendPoint(std::move(Point));
    if (!FIndex.Stale && FIndex.SlotsAreFar()) FIndex.PrefetchCurvesOf(point);
    FPoints.insert(FPoints.begin() + static_cast<std::ptrdiff_t>(at), std::move(Point));
    PointMoved(*point);
    Renumber(FPoints, at);
    return point;
}

TDGeometryCurve* TDGeometry::StoreCurve(std::int32_t Index, TCurvePtr Curve)
{
    TDGeometryCurve* curve = Curve.get();
    if (!curve) return nullptr;
    const auto at = static_cast<std::size_t>(std::clamp(Index, 1, CurveCount() + 1) - 1);
    if (at == FCurves.size()) return &AppendCurve(std::move(Curve));
    FCurves.insert(FCurves.begin() + static_cast<std::ptrdiff_t>(at), std::move(Curve));
    IndexCurve(*curve);
    Renumber(FCurves, at);
    return curve;
}

TDGeometryBoundary* TDGeometry::StoreBoundary(std::int32_t Index,
                                              std::unique_ptr<TDGeometryBoundary> Boundary)
{
    TDGeometryBoundary* boundary = Boundary.get();
    if (!boundary) return nullptr;
    const auto at =
        static_cast<std::size_t>(std::clamp(Index, 0, static_cast<std::int32_t>(FBoundaries.size())));
    FBoundaries.insert(FBoundaries.begin() + static_cast<std::ptrdiff_t>(at), std::move(Boundary));
    FBoundaryCount = static_cast<std::int32_t>(FBoundaries.size());
    return boundary;
}

TDGeometryBoundary* TDGeometry::StorePLLine(std::int32_t Index, std::unique_ptr<TDGeometryBoundary> Line)
{
    TDGeometryBoundary* line = Line.get();
    if (!line) return nullptr;
    const auto at = static_cast<std::size_t>(std::clamp(Index, 1, PLLineCount() + 1) - 1);
    FPLLines.insert(FPLLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(Line));
    return line;
}

void TDGeometry::FreePoint(std::int32_t Index) noexcept
{
    const auto at = static_cast<std::size_t>(Index - 1);
    TDGeometryPoint& point = *FPoints[at];
    FIndex.RemovePoint(point);
    SetHolder(point, nullptr, 0);
    FPoints.erase(FPoints.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber(FPoints, at);
}

void TDGeometry::FreeCurve(std::int32_t Index) noexcept
{
    const auto at = static_cast<std::size_t>(Index - 1);
    TDGeometryCurve& curve = *FCurves[at];
    FIndex.RemoveCurve(curve);
    SetHolder(curve, nullptr, 0);
    FCurves.erase(FCurves.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber(FCurves, at);
}

void TDGeometry::DropCurve(std::int32_t Index)
{
    const auto at = static_cast<std::size_t>(Index - 1);
    const TDGeometryCurve* curve = FCurves[at].get();
    for (std::int32_t i = FBoundaryCount - 1; i >= 0; --i)
        if (Contains(*GetBoundary(i), curve)) DeleteBoundary(i);
    for (std::int32_t i = PLLineCount(); i >= 1; --i)
        if (Contains(*GetPLLine(i), curve)) DeletePLLine(i);
    // Freed as FreeCurve frees it, in the same turn.
    FIndex.RemoveCurve(*curve);
    SetHolder(*FCurves[at], nullptr, 0);
    FCurves[at].reset();
}

void TDGeometry::CloseUpCurves(std::size_t From) noexcept
{
    if (From >= FCurves.size()) return;
    FCurves.erase(std::remove(FCurves.begin() + static_cast<std::ptrdiff_t>(From), FCurves.end(), nullptr),
                  FCurves.end());
    Renumber(FCurves, From);
}

void TDGeometry::FreeBoundary(std::int32_t Index) noexcept
{
    FBoundaries.erase(FBoundaries.begin() + Index);
    FBoundaryCount = static_cast<std::int32_t>(FBoundaries.size());
}

void TDGeometry::FreePLLine(std::int32_t Index) noexcept { FPLLines.erase(FPLLines.begin() + (Index - 1)); }

void TDGeometry::FreeAddedSince(std::int32_t OldPointCount, std::int32_t OldCurveCount) noexcept
{
    while (CurveCount() > OldCurveCount) FreeCurve(CurveCount());
    while (PointCount() > OldPointCount) FreePoint(PointCount());
}

// --- Adding and inserting -------------------------------------------------------------------

bool TDGeometry::ResolveCurvePoints(TDGeometryCurve& Curve) { return ResolveCurvePoints(Curve, nullptr); }

bool TDGeometry::ResolveCurvePoints(TDGeometryCurve& Curve, TChainResolution* Chain)
{
    // What fits is known once the points at the same places were found; a point that does not
    // fit takes back the one added before it.
    const std::int32_t oldPoints = PointCount();
    // A curve has at most two points, at positions 1 and 2.
    const std::int32_t count = std::min(Curve.PointCount(), 2);
    for (std::int32_t k = 1; k <= count; ++k) {
        const TDGeometryPoint* point = k == 1 ? Curve.Point1() : Curve.Point2();
        if (!point || IndexOfPoint(point) > 0) continue;
        if (Chain && Chain->LastFrom == point) {
            Curve.SetPoint(k, Chain->LastTo);
            continue;
        }
        // An answer found before still holds when no point was added since.
        const bool known = Chain && Chain->KnownFrom == point && Chain->KnownAt == PointCount();
        const std::int32_t same = known ? Chain->KnownSame : FindSamePoint(*point);
        TDGeometryPoint* resolved = nullptr;
        if (same > 0) {
            resolved = GetPoint(same);
        } else if (AddPoint(*point)) {
            resolved = GetPoint(PointCount());
            // The curve is filed under its new point soon.
            FIndex.PrefetchCurvesOf(resolved);
        } else {
            FreeAddedSince(oldPoints, CurveCount());
            return false;
        }
        Curve.SetPoint(k, resolved);
        // The search would answer the same for the same point while only points are added
        // behind it and none moves or changes its use: the answer is the first held point at
        // its place, and a copy added for it is one as long as it is the same point.
        if (Chain && resolved->SamePoint(point)) {
            Chain->LastFrom = point;
            Chain->LastTo = resolved;
        }
    }
    return true;
}

std::int32_t TDGeometry::FindEqualCurveResolving(const TDGeometryCurve& Curve, TChainResolution& Chain) const
{
    // An equal curve that the index counts as regular ends at held points, one of which is the
    // same point as Curve's second (SamePoint and the curves' test are symmetric). When no held
    // point is, and no curve is irregular, no curve is equal; the answer for the point is kept
    // for its resolution.
    const bool complete = Curve.PointCount() >= 2 && Curve.Point1() && Curve.Point2();
    const TDGeometryPoint* second = complete ? Curve.Point2() : nullptr;
    if (!second || IndexOfPoint(second) > 0 || second == Chain.LastFrom) return FindEqualCurve(Curve);
    const std::int32_t same = FindSamePoint(*second);
    Chain.KnownFrom = second;
    Chain.KnownSame = same;
    Chain.KnownAt = PointCount();
    if (same == 0 && FIndex.IrregularCurves().empty()) return 0;
    return FindEqualCurve(Curve);
}

bool TDGeometry::ResolveChainCurves(TDGeometryBoundary& Chain)
{
    // As for a curve: what does not fit takes back every curve and point added before it, so
    // that the chain never refers to a curve that is not its own.
    const std::int32_t oldPoints = PointCount();
    const std::int32_t oldCurves = CurveCount();
    // Within this loop points and curves are only added, and none moves or changes its use.
    TChainResolution resolution;
    // Setting a curve changes no place of the chain's curves.
    const auto curves = Chain.Curves();
    // The search for a curve's second point waits for a cell of the index far from the one
    // before, and filing the curve under a new copy of that point for a slot far from the one
    // before; asking for both for a curve some steps ahead lets those waits overlap. A chain
    // of new curves mostly makes one new point per curve, in the slab's next places.
    constexpr std::size_t ahead = 3;
    const bool far = !FIndex.Stale && FIndex.SlotsAreFar();
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(curves.size()); ++i) {
        if (const auto next = static_cast<std::size_t>(i - 1) + ahead; far && next < curves.size()) {
            const TDGeometryCurve& later = *curves[next];
            if (later.PointCount() >= 2 && later.Point2() && HolderOf(*later.Point2()) != this) {
                FIndex.PrefetchPointsNear(*later.Point2());
                if (const void* place = FPointSlab.PlaceAhead(ahead))
                    FIndex.PrefetchCurvesOf(static_cast<const TDGeometryPoint*>(place));
            }
        }
        const TDGeometryCurve* curve = curves[static_cast<std::size_t>(i - 1)];
        if (IndexOfCurve(curve) > 0) continue;
        const std::int32_t equal = FindEqualCurveResolving(*curve, resolution);
        if (equal > 0) {
            Chain.SetCurve(i, GetCurve(equal));
        } else if (AddCurveResolving(*curve, resolution)) {
            Chain.SetCurve(i, GetCurve(CurveCount()));
        } else {
            FreeAddedSince(oldPoints, oldCurves);
            return false;
        }
    }
    return true;
}

void TDGeometry::SetChainPointKind(const TDGeometryBoundary& Chain, std::uint8_t Kind)
{
    // The points of ChainPoints, without gathering them.
    const auto curves = Chain.Curves();
    if (curves.empty()) return;
    if (TDGeometryPoint* first = curves.front()->Point1()) first->UseKind = Kind;
    for (const TDGeometryCurve* curve : curves)
        if (TDGeometryPoint* last = curve->Point2()) last->UseKind = Kind;
}

void TDGeometry::LinkLayerPLLines(std::int32_t Index)
{
    TDGeometryBoundary& boundary = *FBoundaries[static_cast<std::size_t>(Index)];
    boundary.PLLineAtTop =
        Index >= FBoundaryCount - 1 ? PhreaticLine : GetBoundary(Index + 1)->PLLineAtBottom;
    boundary.PLLineAtBottom = Index == 0 ? PhreaticLine : GetBoundary(Index - 1)->PLLineAtTop;
}

bool TDGeometry::PreparePLLine(TDGeometryBoundary& Line, std::int32_t HeldBefore)
{
    // The boundaries' curves as they are now, marked by their place; a curve added below is on
    // no boundary, and neither is one added for the line, behind HeldBefore: a line of only
    // such curves needs no look at the boundaries.
    std::vector<char> onBoundaryAt;
    std::vector<const TDGeometryCurve*> unheldOnBoundary;
    const auto lineCurves = Line.Curves();
    const bool allAddedForLine =
        std::all_of(lineCurves.begin(), lineCurves.end(),
                    [&](const TDGeometryCurve* C) { return IndexOfCurve(C) > HeldBefore; });
    if (!allAddedForLine) {
        onBoundaryAt.assign(static_cast<std::size_t>(CurveCount()) + 1, 0);
        for (const auto& boundary : FBoundaries) {
            for (const TDGeometryCurve* curve : boundary->Curves()) {
                const std::int32_t index = IndexOfCurve(curve);
                if (index > 0)
                    onBoundaryAt[static_cast<std::size_t>(index)] = 1;
                else
                    unheldOnBoundary.push_back(curve);
            }
        }
    }
    const auto onBoundary = [&](const TDGeometryCurve* Curve) {
        const auto index = static_cast<std::size_t>(IndexOfCurve(Curve));
        if (index > 0) return index < onBoundaryAt.size() && onBoundaryAt[index] != 0;
        return std::find(unheldOnBoundary.begin(), unheldOnBoundary.end(), Curve) != unheldOnBoundary.end();
    };
    const auto isBoundaryPoint = [](const TDGeometryPoint* Point) {
        return Point && Point->UseKind == PointUseBoundary;
    };

    // What the steps below add, counted first: a copy keeps the use of its original, so the
    // count does not depend on the order of the steps.
    const std::int32_t n = Line.CurveCount();
    std::int32_t newCurves = 0;
    std::int32_t newPoints = 0;
    for (const TDGeometryCurve* curve : Line.Curves()) {
        if (!allAddedForLine && onBoundary(curve)) ++newCurves;
        if (isBoundaryPoint(curve->Point2())) ++newPoints;
    }
    if (n > 0 && isBoundaryPoint(Line.GetCurve(1)->Point1())) ++newPoints;
    if (CurveCount() + newCurves > MaxGeometryCurves || PointCount() + newPoints > MaxGeometryPoints)
        return false;

    for (std::int32_t i = 1; i <= n && newCurves > 0; ++i) {
        if (!onBoundary(Line.GetCurve(i))) continue;
        AddCurve(*Line.GetCurve(i));
        Line.SetCurve(i, GetCurve(CurveCount()));
    }
    if (newPoints == 0) return true;
    if (n > 0) {
        TDGeometryCurve& first = *Line.GetCurve(1);
        if (isBoundaryPoint(first.Point1())) {
            AddPoint(*first.Point1());
            first.SetPoint(1, GetPoint(PointCount()));
        }
    }
    // Only points are added below: the line's curves stay in their places.
    const auto curves = Line.Curves();
    for (std::size_t j = 0; j < curves.size(); ++j) {
        TDGeometryCurve& curve = *curves[j];
        if (!isBoundaryPoint(curve.Point2())) continue;
        AddPoint(*curve.Point2());
        TDGeometryPoint* copy = GetPoint(PointCount());
        curve.SetPoint(2, copy);
        if (j + 1 < curves.size() && curves[j + 1]->PointCount() >= 1) curves[j + 1]->SetPoint(1, copy);
    }
    return true;
}

void TDGeometry::ReserveRoom(std::int32_t Points, std::int32_t Curves)
{
    const auto room = [](std::int32_t Held, std::int32_t More, std::int32_t Max) {
        return static_cast<std::size_t>(std::clamp(More, 0, Max) + Held);
    };
    // The stores never hold more than the maximum counts.
    FPoints.reserve(std::min<std::size_t>(room(PointCount(), Points, MaxGeometryPoints), MaxGeometryPoints));
    FCurves.reserve(std::min<std::size_t>(room(CurveCount(), Curves, MaxGeometryCurves), MaxGeometryCurves));
    // Many objects coming into an empty geometry are filed faster at once, at the first
    // look-up, than one by one.
    if (FPoints.empty() && FCurves.empty() && Points + Curves > BulkIndexCount) {
        FIndex.Clear();
        FIndex.Stale = true;
    }
    if (FIndex.Stale) {
        FIndex.DeferRoom(room(PointCount(), Points, MaxGeometryPoints),
                         room(CurveCount(), Curves, MaxGeometryCurves));
        return;
    }
    FIndex.Reserve(room(PointCount(), Points, MaxGeometryPoints),
                   room(CurveCount(), Curves, MaxGeometryCurves));
}

bool TDGeometry::AddPoint(const TDGeometryPoint& Point)
{
    if (PointCount() >= MaxGeometryPoints) return false;
    StorePoint(PointCount() + 1, FPointSlab.Make(Point));
    return true;
}

bool TDGeometry::AddPointXYZ(double X, double Y, double Z) { return AddPoint(TDGeometryPoint(X, Y, Z)); }

bool TDGeometry::AddCurve(const TDGeometryCurve& Curve)
{
    if (CurveCount() >= MaxGeometryCurves) return false;
    // A stale index files nothing until it is built again, whole.
    if (!FIndex.Stale) PrefetchCurveEnds(Curve);
    auto copy = FCurveSlab.Make(Curve);
    if (!ResolveCurvePoints(*copy)) return false;
    StoreCurve(CurveCount() + 1, std::move(copy));
    return true;
}

bool TDGeometry::AddCurveResolving(const TDGeometryCurve& Curve, TChainResolution& Chain)
{
    if (CurveCount() >= MaxGeometryCurves) return false;
    // The copy is filed under the points it is resolved to; only ends held already are known
    // before.
    if (Curve.PointCount() >= 1 && Curve.Point1() && HolderOf(*Curve.Point1()) == this)
        FIndex.PrefetchCurvesOf(Curve.Point1());
    if (Curve.PointCount() >= 2 && Curve.Point2() && HolderOf(*Curve.Point2()) == this)
        FIndex.PrefetchCurvesOf(Curve.Point2());
    auto copy = FCurveSlab.Make(Curve);
    if (!ResolveCurvePoints(*copy, &Chain)) return false;
    StoreCurve(CurveCount() + 1, std::move(copy));
    return true;
}

bool TDGeometry::AddBoundaryOfHeldCurves(std::unique_ptr<TDGeometryBoundary> Boundary)
{
    if (FBoundaryCount == -1) FBoundaryCount = 0;
    if (FBoundaryCount + 1 > MaxGeometryBoundaries) return false;
    const std::int32_t index = FBoundaryCount;
    const TDGeometryBoundary* boundary = StoreBoundary(index, std::move(Boundary));
    LinkLayerPLLines(index);
    SetChainPointKind(*boundary, PointUseBoundary);
    return true;
}

bool TDGeometry::AddBoundary(const TDGeometryBoundary& Boundary)
{
    if (FBoundaryCount == -1) FBoundaryCount = 0;
    if (FBoundaryCount + 1 > MaxGeometryBoundaries) return false;
    auto copy = std::make_unique<TDGeometryBoundary>(Boundary);
    // A chain of curves held already, as a walk over them makes, has nothing to resolve.
    const auto curves = copy->Curves();
    if (!std::all_of(curves.begin(), curves.end(),
                     [this](const TDGeometryCurve* C) { return IndexOfCurve(C) > 0; }) &&
        !ResolveChainCurves(*copy))
        return false;
    return AddBoundaryOfHeldCurves(std::move(copy));
}

bool TDGeometry::CanResolveOnceFor(const TDGeometry& Source) const
{
    if (&Source == this || CurveCount() > 0 || !FBoundaries.empty() || !FPLLines.empty()) return false;
    if (Source.BoundaryCount() > MaxGeometryBoundaries ||
        PointCount() + Source.PointCount() > MaxGeometryPoints || Source.CurveCount() > MaxGeometryCurves)
        return false;
    for (const auto& point : FPoints)
        if (point->UseKind == PointUsePLLine) return false;
    return true;
}

bool TDGeometry::ResolvesOnce(const TDGeometry& Source, const TDGeometryBoundary& Chain) noexcept
{
    const auto ordinary = [&Source](const TDGeometryPoint* Point) {
        return Point && HolderOf(*Point) == &Source && Point->UseKind != PointUsePLLine &&
               std::isfinite(Point->X()) && std::isfinite(Point->Y()) && std::isfinite(Point->Z());
    };
    // A curve that starts at the end of the one before starts at a point checked already.
    const TDGeometryPoint* previous = nullptr;
    for (const TDGeometryCurve* curve : Chain.Curves()) {
        if (HolderOf(*curve) != &Source || curve->PointCount() != 2 ||
            ((!previous || curve->Point1() != previous) && !ordinary(curve->Point1())) ||
            !ordinary(curve->Point2()))
            return false;
        previous = curve->Point2();
    }
    return true;
}

bool TDGeometry::AddBoundariesOf(const TDGeometry& Source)
{
    // What a chain resolves a point or a curve of Source to, the first held one at its place
    // (or equal to it), stays the answer while points and curves are only added behind it and
    // none moves: without PL-line points the use that the chains give their points decides no
    // search. A copy is the same point as its original at an ordinary place, and everything
    // fits, so each of Source's points and curves is copied at most once. From the first chain
    // for which that does not hold on, the chains are added one by one.
    bool once = CanResolveOnceFor(Source);
    std::vector<TDGeometryPoint*> points;
    std::vector<TDGeometryCurve*> curves;
    // Whether the index's slots are far, as StorePoint asks it; taken again for each chain.
    bool far = false;
    if (once) {
        points.assign(static_cast<std::size_t>(Source.PointCount()) + 1, nullptr);
        curves.assign(static_cast<std::size_t>(Source.CurveCount()) + 1, nullptr);
        FPoints.reserve(FPoints.size() + static_cast<std::size_t>(Source.PointCount()));
        FCurves.reserve(static_cast<std::size_t>(Source.CurveCount()));
    }
    // Known: the answer of FindSamePoint for the point as it is now, or -1.
    const auto resolvePoint = [&](const TDGeometryPoint& Point, std::int32_t Known) {
        TDGeometryPoint*& resolved = points[static_cast<std::size_t>(HeldIndex(Point))];
        if (resolved) return resolved;
        const std::int32_t same = Known >= 0 ? Known : FindSamePoint(Point);
        if (same > 0) return resolved = GetPoint(same);
        // What StorePoint does for a point that comes last, into the room reserved above.
        TPointPtr made = FPointSlab.Make(Point);
        resolved = made.get();
        if (far) FIndex.PrefetchCurvesOf(resolved);
        FPoints.push_back(std::move(made));
        PointMoved(*resolved);
        SetHolder(*resolved, this, PointCount());
        return resolved;
    };
    // A curve held but not filed yet; no search asks for curves meanwhile. An index built again
    // since has filed it; a stale one files it when it is built again.
    TDGeometryCurve* waiting = nullptr;
    std::uint64_t waitingSince = 0;
    const auto fileWaiting = [&] {
        // IndexCurve, for a curve between two held points.
        if (waiting && waitingSince == FIndexBuilds && !FIndex.Stale) {
            try {
                FIndex.AddCurve(*waiting, true);
            } catch (...) {
                FIndex.Stale = true;
            }
        }
        waiting = nullptr;
    };
    // The steps of ResolveChainCurves and ResolveCurvePoints for a curve not resolved before.
    const auto resolveCurve = [&](const TDGeometryCurve& Curve) -> TDGeometryCurve* {
        const TDGeometryPoint& second = *Curve.Point2();
        std::int32_t same = -1;
        std::int32_t knownAt = -1;
        std::int32_t equal = 0;
        if (points[static_cast<std::size_t>(HeldIndex(second))]) {
            fileWaiting();
            equal = FindEqualCurve(Curve);
        } else {
            // No equal curve without a held point at the place of its second point.
            same = FindSamePoint(second);
            knownAt = PointCount();
            if (same != 0 || !FIndex.IrregularCurves().empty()) {
                fileWaiting();
                equal = FindEqualCurve(Curve);
            }
        }
        if (equal > 0) return GetCurve(equal);
        TDGeometryPoint* first = resolvePoint(*Curve.Point1(), -1);
        TDGeometryPoint* last = resolvePoint(second, knownAt == PointCount() ? same : -1);
        // Filed one curve later, so that the wait for its slots overlaps the next curve's work.
        FCurves.push_back(FCurveSlab.Make(Curve, first, last));
        TDGeometryCurve* curve = FCurves.back().get();
        SetHolder(*curve, this, CurveCount());
        FIndex.PrefetchCurvesOf(first);
        FIndex.PrefetchCurvesOf(last);
        fileWaiting();
        waiting = curve;
        waitingSince = FIndexBuilds;
        return curve;
    };
    constexpr std::size_t ahead = 2;
    for (const auto& source : Source.FBoundaries) {
        once = once && ResolvesOnce(Source, *source);
        if (!once) {
            fileWaiting();
            if (!AddBoundary(*source)) return false;
            continue;
        }
        if (FBoundaryCount == -1) FBoundaryCount = 0;
        far = !FIndex.Stale && FIndex.SlotsAreFar();
        auto copy = std::make_unique<TDGeometryBoundary>(*source);
        const auto chain = source->Curves();
        for (std::size_t k = 0; k < chain.size(); ++k) {
            // As in ResolveChainCurves.
            if (k + ahead < chain.size()) FIndex.PrefetchPoint(*chain[k + ahead]->Point2());
            TDGeometryCurve*& resolved = curves[static_cast<std::size_t>(HeldIndex(*chain[k]))];
            if (!resolved) resolved = resolveCurve(*chain[k]);
            copy->SetCurve(static_cast<std::int32_t>(k + 1), resolved);
            // The use SetChainPointKind gives, while the curve is at hand: it is not that of a
            // PL-line, which is all a search tells apart.
            if (TDGeometryPoint* first = resolved->Point1(); k == 0 && first)
                first->UseKind = PointUseBoundary;
            if (TDGeometryPoint* last = resolved->Point2()) last->UseKind = PointUseBoundary;
        }
        const std::int32_t index = FBoundaryCount;
        StoreBoundary(index, std::move(copy));
        LinkLayerPLLines(index);
    }
    fileWaiting();
    return true;
}

bool TDGeometry::AddPLLine(const TDGeometryBoundary& Line)
{
    if (PLLineCount() >= MaxGeometryPLLines) return false;
    if (!PlacePLLine(PLLineCount() + 1, std::make_unique<TDGeometryBoundary>(Line))) return false;
    if (PLLineCount() == 1) {
        PhreaticLine = 1;
        for (std::int32_t i = 1; i <= GetLayerCount(); ++i) {
            GetBoundary(i)->PLLineAtTop = 1;
            GetBoundary(i)->PLLineAtBottom = 1;
        }
    }
    return true;
}

bool TDGeometry::AddObject(const TDGeometryObject* Object)
{
    if (const auto* point = dynamic_cast<const TDGeometryPoint*>(Object)) return AddPoint(*point);
    if (const auto* curve = dynamic_cast<const TDGeometryCurve*>(Object)) return AddCurve(*curve);
    if (const auto* chain = dynamic_cast<const TDGeometryBoundary*>(Object)) return AddBoundary(*chain);
    return true;
}

bool TDGeometry::InsertPoint(std::int32_t Index, const TDGeometryPoint& Point)
{
    if (Index < 1 || PointCount() >= MaxGeometryPoints) return false;
    if (Index > PointCount()) return AddPoint(Point);
    StorePoint(Index, FPointSlab.Make(Point));
    return true;
}

bool TDGeometry::InsertCurve(std::int32_t Index, const TDGeometryCurve& Curve)
{
    if (Index < 1 || CurveCount() >= MaxGeometryCurves) return false;
    auto copy = FCurveSlab.Make(Curve);
    if (Index > CurveCount()) return AddCurve(*copy);
    if (!ResolveCurvePoints(*copy)) return false;
    StoreCurve(Index, std::move(copy));
    return true;
}

bool TDGeometry::InsertBoundary(std::int32_t Index, const TDGeometryBoundary& Boundary)
{
    if (Index < 0 || FBoundaryCount + 1 > MaxGeometryBoundaries) return false;
    auto copy = std::make_unique<TDGeometryBoundary>(Boundary);
    if (Index > FBoundaryCount - 1) return AddBoundary(*copy);
    if (!ResolveChainCurves(*copy)) return false;
    const TDGeometryBoundary* boundary = StoreBoundary(Index, std::move(copy));
    LinkLayerPLLines(Index);
    SetChainPointKind(*boundary, PointUseBoundary);
    return true;
}

bool TDGeometry::InsertPLLine(std::int32_t Index, const TDGeometryBoundary& Line)
{
    if (Index < 1 || PLLineCount() >= MaxGeometryPLLines) return false;
    auto copy = std::make_unique<TDGeometryBoundary>(Line);
    if (Index > PLLineCount()) return AddPLLine(*copy);
    return PlacePLLine(Index, std::move(copy));
}

bool TDGeometry::PlacePLLine(std::int32_t Index, std::unique_ptr<TDGeometryBoundary> Line)
{
    const std::int32_t oldPoints = PointCount();
    const std::int32_t oldCurves = CurveCount();
    if (!ResolveChainCurves(*Line)) return false;
    if (!PreparePLLine(*Line, oldCurves)) {
        FreeAddedSince(oldPoints, oldCurves);
        return false;
    }
    SetChainPointKind(*StorePLLine(Index, std::move(Line)), PointUsePLLine);
    return true;
}

// --- Deleting -------------------------------------------------------------------------------

void TDGeometry::FreeChainPoints(const std::vector<TDGeometryPoint*>& Points)
{
    if (Points.empty()) return;
    // Without any chain left nothing holds them.
    if (FBoundaries.empty() && FPLLines.empty()) {
        for (TDGeometryPoint* point : Points) point->UseKind = PointUseFree;
        return;
    }
    TChainContents contents;
    contents.Gather(FBoundaries, FPLLines);
    for (TDGeometryPoint* point : Points)
        if (!contents.HasPoint(point)) point->UseKind = PointUseFree;
}

void TDGeometry::DeleteCurveAt(std::int32_t Index, bool OnAChain)
{
    const TDGeometryCurve* curve = GetCurve(Index);
    if (!curve) return;
    if (OnAChain) {
        for (std::int32_t i = FBoundaryCount - 1; i >= 0; --i)
            if (Contains(*GetBoundary(i), curve)) DeleteBoundary(i);
        for (std::int32_t i = PLLineCount(); i >= 1; --i)
            if (Contains(*GetPLLine(i), curve)) DeletePLLine(i);
    }
    FreeCurve(Index);
}

void TDGeometry::DeletePointAt(std::int32_t Index, bool OnAChain)
{
    const TDGeometryPoint* point = GetPoint(Index);
    if (!point) return;
    RefreshIndex();
    std::vector<std::int32_t> users;
    FIndex.ForEachCurveOf(
        point, [this, &users](const TDGeometryCurve* Curve) { users.push_back(IndexOfCurve(Curve)); });
    // From the top down: deleting a curve moves only the curves above it.
    std::sort(users.begin(), users.end(), std::greater<>());
    for (const std::int32_t user : users) DeleteCurveAt(user, OnAChain);
    FreePoint(Index);
}

void TDGeometry::DeletePoint(std::int32_t Index) { DeletePointAt(Index, true); }

void TDGeometry::DeleteCurve(std::int32_t Index) { DeleteCurveAt(Index, true); }

void TDGeometry::DeleteBoundary(std::int32_t Index)
{
    const TDGeometryBoundary* boundary = GetBoundary(Index);
    if (!boundary) return;
    const std::vector<TDGeometryPoint*> points = ChainPoints(*boundary);
    FreeBoundary(Index);
    FreeChainPoints(points);
    DeleteLayerName(Index >= 1 ? Index : 1);
}

void TDGeometry::DeletePLLine(std::int32_t Index)
{
    const TDGeometryBoundary* line = GetPLLine(Index);
    if (!line) return;
    if (PLLineCount() == 1) {
        for (std::int32_t i = 1; i <= GetLayerCount(); ++i) {
            GetBoundary(i)->PLLineAtTop = 0;
            GetBoundary(i)->PLLineAtBottom = 0;
        }
    }
    const std::vector<TDGeometryPoint*> points = ChainPoints(*line);
    FreePLLine(Index);
    FreeChainPoints(points);
}

void TDGeometry::DeletePointObject(const TDGeometryPoint* Point)
{
    const std::int32_t index = IndexOfPoint(Point);
    if (index > 0) DeletePoint(index);
}

void TDGeometry::DeleteCurveObject(const TDGeometryCurve* Curve)
{
    const std::int32_t index = IndexOfCurve(Curve);
    if (index > 0) DeleteCurve(index);
}

void TDGeometry::DeleteBoundaryObject(const TDGeometryBoundary* Boundary)
{
    const std::int32_t index = IndexOfBoundary(Boundary);
    if (index >= 0) DeleteBoundary(index);
}

void TDGeometry::DeletePLLineObject(const TDGeometryBoundary* Line)
{
    const std::int32_t index = IndexOfPLLine(Line);
    if (index > 0) DeletePLLine(index);
}

void TDGeometry::DeleteFreePoints()
{
    // A curve of a free point is on no chain (else the point would be), so deleting free points
    // changes no chain and what the chains hold stays as gathered.
    TChainContents contents;
    contents.Gather(FBoundaries, FPLLines);
    for (std::int32_t i = PointCount(); i >= 1; --i)
        if (!contents.HasPoint(GetPoint(i))) DeletePointAt(i, false);
}

void TDGeometry::DeleteUnusedPoints()
{
    // A point that no curve uses takes no curve with it, so deleting it makes no other point
    // unused: the points to go are those that no held curve refers to now, found in one pass over
    // the curves. They go from the last to the first, as one by one, and the others close up once.
    std::vector<char> used(FPoints.size() + 1, 0);
    for (const auto& curve : FCurves) {
        used[static_cast<std::size_t>(IndexOfPoint(curve->Point1()))] = 1;
        used[static_cast<std::size_t>(IndexOfPoint(curve->Point2()))] = 1;
    }
    std::size_t first = FPoints.size();
    for (std::size_t i = FPoints.size(); i >= 1; --i) {
        if (used[i] != 0) continue;
        TDGeometryPoint& point = *FPoints[i - 1];
        FIndex.RemovePoint(point);
        SetHolder(point, nullptr, 0);
        FPoints[i - 1].reset();
        first = i - 1;
    }
    if (first == FPoints.size()) return;
    FPoints.erase(std::remove(FPoints.begin() + static_cast<std::ptrdiff_t>(first), FPoints.end(), nullptr),
                  FPoints.end());
    Renumber(FPoints, first);
}

void TDGeometry::DeleteAllCurves()
{
    TChainContents contents;
    contents.Gather(FBoundaries, FPLLines, false);
    for (std::int32_t i = CurveCount(); i >= 1; --i) {
        if (!contents.HasCurve(GetCurve(i))) {
            DeleteCurveAt(i, false);
            continue;
        }
        DeleteCurveAt(i, true);
        contents.Gather(FBoundaries, FPLLines, false);
    }
}

void TDGeometry::DeleteUnusedCurves()
{
    // Deleting a free curve and the points that nothing else uses changes no chain, and moves
    // only the curves above it: the held curves on a chain are marked by their place once.
    std::vector<char> onChain(static_cast<std::size_t>(CurveCount()) + 1, 0);
    for (const TChains* chains : {&FBoundaries, &FPLLines})
        for (const auto& chain : *chains)
            for (const TDGeometryCurve* curve : chain->Curves())
                onChain[static_cast<std::size_t>(IndexOfCurve(curve))] = 1;
    for (std::int32_t i = CurveCount(); i >= 1; --i) {
        TDGeometryCurve* curve = GetCurve(i);
        if (onChain[static_cast<std::size_t>(i)] != 0) continue;
        DeleteCurvePoints(curve);
        DeleteCurveAt(i, false);
    }
}

void TDGeometry::DeleteAllBoundaries()
{
    // As DeleteBoundary from the top down, but with one look at what the chains hold instead of
    // one per boundary: a point of a deleted boundary becomes free once no chain holds it, and
    // with every boundary gone that is when no PL-line does.
    std::vector<TDGeometryPoint*> points;
    std::size_t room = 0;
    for (const auto& boundary : FBoundaries) room += boundary->Curves().size() + 1;
    points.reserve(room);
    for (const auto& boundary : FBoundaries) AppendChainPoints(*boundary, points);
    const std::int32_t count = std::max(FBoundaryCount, 0);
    for (std::int32_t i = count - 1; i >= 0; --i) FreeBoundary(i);
    // The names as DeleteLayerName at each boundary from the top down leaves them, in one pass:
    // the first count names go, the others move to the front, and every place after them
    // takes the last name.
    const std::size_t m = FLayerMaterialNames.size();
    if (count > static_cast<std::int32_t>(m)) {
        for (std::int32_t i = count - 1; i >= 0; --i) DeleteLayerName(i >= 1 ? i : 1);
    } else if (count > 0) {
        const auto n = static_cast<std::size_t>(count);
        const std::string last = FLayerMaterialNames[m - 1];
        const bool lastIsLoad = FLayerIsLoad[m - 1];
        for (std::size_t k = 0; k + n < m; ++k) {
            FLayerMaterialNames[k] = std::move(FLayerMaterialNames[k + n]);
            FLayerIsLoad[k] = FLayerIsLoad[k + n];
        }
        for (std::size_t k = m - n; k < m; ++k) {
            FLayerMaterialNames[k] = last;
            FLayerIsLoad[k] = lastIsLoad;
        }
    }
    FreeChainPoints(points);
}

void TDGeometry::DeleteAllPLLines()
{
    for (std::int32_t i = PLLineCount(); i >= 1; --i) DeletePLLine(i);
}

void TDGeometry::DeleteSelectedObject(TDGeometryObject* Object)
{
    if (const auto* point = dynamic_cast<const TDGeometryPoint*>(Object)) {
        if (point->Selected) DeletePointObject(point);
    } else if (const auto* curve = dynamic_cast<const TDGeometryCurve*>(Object)) {
        if (curve->Selected) DeleteCurveObject(curve);
    } else if (const auto* chain = dynamic_cast<const TDGeometryBoundary*>(Object)) {
        if (!chain->Selected) return;
        if (IndexOfBoundary(chain) >= 0)
            DeleteBoundaryObject(chain);
        else if (IndexOfPLLine(chain) > 0)
            DeletePLLineObject(chain);
    }
}

void TDGeometry::DeleteSelectedObjects()
{
    for (std::int32_t i = PointCount(); i >= 1; --i) DeleteSelectedObject(GetPoint(i));
    for (std::int32_t i = CurveCount(); i >= 1; --i) DeleteSelectedObject(GetCurve(i));
    for (std::int32_t i = FBoundaryCount - 1; i >= 0; --i) DeleteSelectedObject(GetBoundary(i));
    for (std::int32_t i = PLLineCount(); i >= 1; --i) DeleteSelectedObject(GetPLLine(i));
}

void TDGeometry::DeleteCurvePoints(TDGeometryCurve* Curve)
{
    if (!Curve) return;
    for (std::int32_t k = Curve->PointCount(); k >= 1; --k) {
        const TDGeometryPoint* point = Curve->GetPoint(k);
        Curve->RemovePoint(point);
        if (point && !IsPointOnCurve(point)) DeletePointObject(point);
    }
}

void TDGeometry::DeleteChainCurves(TDGeometryBoundary* Chain, bool AlsoPoints)
{
    if (!Chain) return;
    for (std::int32_t k = Chain->CurveCount(); k >= 1; --k) {
        TDGeometryCurve* curve = Chain->GetCurve(k);
        Chain->RemoveCurve(curve);
        if (!IsCurveFree(curve)) continue;
        if (AlsoPoints) DeleteCurvePoints(curve);
        DeleteCurveObject(curve);
    }
}

// --- Drawing --------------------------------------------------------------------------------

void TDGeometry::DrawPoints(TDGraphSurface& Graph, std::uint8_t Mode, bool ShowText, TColor Color)
{
    for (std::int32_t i = 1; i <= PointCount(); ++i)
        GetPoint(i)->Draw(Graph, Mode, ShowText, IntToStr(i), Color);
}

void TDGeometry::DrawBoundaries(TDGraphSurface& Graph, bool Greyed, TColor Color)
{
    const TColor saved = Graph.LineColor();
    ChangeLineColor(Graph, Color);
    for (const auto& boundary : FBoundaries) {
        boundary->Color = Color;
        boundary->Draw(Graph, Greyed);
    }
    ChangeLineColor(Graph, saved);
}

void TDGeometry::DrawPLLines(TDGraphSurface& Graph, bool Greyed, TColor Color)
{
    const TColor saved = Graph.LineColor();
    ChangeLineColor(Graph, Color);
    for (const auto& line : FPLLines) {
        line->Color = Color;
        if (!line->Selected) Graph.SetAlternateLineStyle(true);
        line->Draw(Graph, Greyed);
        if (!line->Selected) Graph.SetAlternateLineStyle(false);
    }
    ChangeLineColor(Graph, saved);
}

}  // namespace vlk
