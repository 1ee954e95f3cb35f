// The operations on a two-dimensional geometry as a whole: the deep copy, the comparison of two
// geometries, the order of the boundaries and the division of a boundary at an X.
#include "KdGeometry.h"

#include "KdGeometryError.h"
#include "KdNumUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vlk {

namespace {

// Both ends the same points in either direction; a curve that lacks an end is the same as one
// that lacks it too and has the same points otherwise.
bool SameCurveOrIncomplete(const TDGeometryCurve& A, const TDGeometryCurve& B)
{
    const auto complete = [](const TDGeometryCurve& Curve) {
        return Curve.PointCount() >= 2 && Curve.Point1() && Curve.Point2();
    };
    if (complete(A) && complete(B)) return A.SameCurve(B);
    if (complete(A) || complete(B) || A.PointCount() != B.PointCount()) return false;
    const auto same = [](const TDGeometryPoint* P, const TDGeometryPoint* Q) {
        return P ? P->SamePoint(Q) : !Q;
    };
    return same(A.Point1(), B.Point1()) && same(A.Point2(), B.Point2());
}

// Every curve reference of Chain replaced by the copy, held by Copy at the same place, of the
// curve that Source holds.
void RefersToCopies(TDGeometryBoundary& Chain, const TDGeometry& Source, const TDGeometry& Copy,
                    const char* Unexpected)
{
    // Setting a curve changes no place of the chain's curves.
    const auto curves = Chain.Curves();
    for (std::size_t k = 0; k < curves.size(); ++k) {
        TDGeometryCurve* copy = Copy.GetCurve(Source.IndexOfCurve(curves[k]));
        if (!copy) throw EGeometryError(Unexpected);
        Chain.SetCurve(static_cast<std::int32_t>(k + 1), copy);
    }
}

}  // namespace

// --- Copy -----------------------------------------------------------------------------------

std::unique_ptr<TDGeometry> TDGeometry::CreateCopy(TDGeometry* Source)
{
    auto geometry = std::make_unique<TDGeometry>();
    geometry->Assign(Source);
    return geometry;
}

void TDGeometry::Assign(TDGeometry* Source)
{
    if (Source == this) return;
    // What the geometry held would otherwise be lost.
    DeleteAllObjects();
    Initialize();
    if (!Source) return;

    PhreaticLine = Source->PhreaticLine;
    WorldX1 = Source->WorldX1;
    WorldY1 = Source->WorldY1;
    WorldX2 = Source->WorldX2;
    WorldY2 = Source->WorldY2;

    // The copy of each of Source's points and curves is held at the same place as its
    // original, so that the copy shares what Source shares. Many copies are only read by
    // layer and position, never searched: the index is built at the first search, from the
    // points and curves in the order in which they are stored here.
    FIndex.Stale = true;
    FPoints.reserve(Source->FPoints.size());
    FCurves.reserve(Source->FCurves.size());
    for (const auto& point : Source->FPoints) {
        FPoints.push_back(FPointSlab.Make(*point));
        SetHolder(*FPoints.back(), this, PointCount());
    }

    // A curve has at most two points, at positions 1 and 2; a position beyond its count keeps
    // what the original holds there.
    const auto pointCopy = [&](TDGeometryPoint* Point) {
        TDGeometryPoint* point = GetPoint(Source->IndexOfPoint(Point));
        if (!point) throw EGeometryError("Unexpected point in curve.");
        return point;
    };
    for (const auto& curve : Source->FCurves) {
        const std::int32_t count = curve->PointCount();
        TDGeometryPoint* first = count >= 1 ? pointCopy(curve->Point1()) : curve->Point1();
        TDGeometryPoint* second = count >= 2 ? pointCopy(curve->Point2()) : curve->Point2();
        auto copy = FCurveSlab.Make(*curve, first, second);
        FCurves.push_back(std::move(copy));
        SetHolder(*FCurves.back(), this, CurveCount());
    }

    FBoundaries.reserve(Source->FBoundaries.size());
    for (const auto& boundary : Source->FBoundaries) {
        auto copy = std::make_unique<TDGeometryBoundary>(*boundary);
        RefersToCopies(*copy, *Source, *this, "Unexpected curve in boundary.");
        StoreBoundary(static_cast<std::int32_t>(FBoundaries.size()), std::move(copy));
    }
    // A geometry that never had a boundary counts -1 boundaries; so does its copy.
    if (FBoundaries.empty()) FBoundaryCount = Source->FBoundaryCount;

    for (const auto& line : Source->FPLLines) {
        auto copy = std::make_unique<TDGeometryBoundary>(*line);
        RefersToCopies(*copy, *Source, *this, "Unexpected curve in plline.");
        StorePLLine(PLLineCount() + 1, std::move(copy));
    }

    for (std::int32_t i = 1; i < FBoundaryCount; ++i) {
        SetLayerMaterialName(i, Source->GetLayerMaterialName(i));
        SetLayerIsLoad(i, Source->GetLayerIsLoad(i));
    }

    XMax = Source->GetXMax();
    XMin = Source->GetXMin();

    if (Source->Geometry1D) {
        auto profile = std::make_unique<TDGeometry1D>();
        profile->Assign(*Source->Geometry1D);
        Geometry1D = std::move(profile);
    }
    IsTwoDimensional = Source->IsTwoDimensional;
}

// --- Comparison -----------------------------------------------------------------------------

bool TDGeometry::SamePoints(const TDGeometry* Other) const
{
    if (!Other || PointCount() != Other->PointCount()) return false;
    for (std::int32_t i = 1; i <= PointCount(); ++i)
        if (!GetPoint(i)->SamePoint(Other->GetPoint(i))) return false;
    return true;
}

bool TDGeometry::SameCurves(const TDGeometry* Other) const
{
    if (!Other || CurveCount() != Other->CurveCount()) return false;
    for (std::int32_t i = 1; i <= CurveCount(); ++i)
        if (!SameCurveOrIncomplete(*GetCurve(i), *Other->GetCurve(i))) return false;
    return true;
}

bool TDGeometry::SameBoundaries(const TDGeometry* Other) const
{
    if (!Other || FBoundaryCount != Other->FBoundaryCount) return false;
    for (std::int32_t i = 0; i < FBoundaryCount; ++i)
        if (!GetBoundary(i)->SameBoundary(*Other->GetBoundary(i))) return false;
    return true;
}

bool TDGeometry::SamePLLines(const TDGeometry* Other) const
{
    if (!Other || PLLineCount() != Other->PLLineCount()) return false;
    for (std::int32_t i = 1; i <= PLLineCount(); ++i)
        if (!GetPLLine(i)->SameBoundary(*Other->GetPLLine(i))) return false;
    return true;
}

bool TDGeometry::SameLayerNames(const TDGeometry* Other) const
{
    if (!Other || FBoundaryCount != Other->FBoundaryCount) return false;
    for (std::int32_t i = 1; i < FBoundaryCount; ++i)
        if (GetLayerMaterialName(i) != Other->GetLayerMaterialName(i)) return false;
    return true;
}

bool TDGeometry::SameLimits(TDGeometry* Other) const
{
    if (!Other) return false;
    // A hair inside the accuracy, as for positions.
    return std::fabs(XMin - Other->GetXMin()) < GeometrySameMargin &&
           std::fabs(XMax - Other->GetXMax()) < GeometrySameMargin;
}

bool TDGeometry::IsSameGeometry(TDGeometry* Other) const
{
    return SamePoints(Other) && SameCurves(Other) && SameBoundaries(Other) && SamePLLines(Other) &&
           SameLayerNames(Other) && SameLimits(Other);
}

// --- Boundary order -------------------------------------------------------------------------

void TDGeometry::SortBoundaries()
{
    if (FBoundaryCount < 1) return;
    for (const auto& boundary : FBoundaries)
        if (!boundary->Repair()) return;
    if (FBoundaryCount < 2) return;
    // Swapping in place makes the outcome depend on this order of comparisons, which callers
    // have always had.
    for (std::int32_t i = FBoundaryCount - 1; i >= 1; --i) {
        for (std::int32_t j = i - 1; j >= 0; --j) {
            const TDGeometryBoundary& upper = *GetBoundary(i);
            const TDGeometryBoundary& lower = *GetBoundary(j);
            if (!upper.CoincidesWith(lower) && upper.IsBelow(lower)) SwapBoundaries(i, j);
        }
    }
}

std::int32_t TDGeometry::SortBoundariesAndFind(std::int32_t Index)
{
    const TDGeometryBoundary* boundary = GetBoundary(Index);
    const std::unique_ptr<TDGeometryBoundary> before =
        boundary ? std::make_unique<TDGeometryBoundary>(*boundary) : nullptr;
    SortBoundaries();
    if (!before) return -1;
    for (std::int32_t i = 0; i < FBoundaryCount; ++i)
        if (GetBoundary(i)->SameBoundary(*before)) return i;
    return -1;
}

void TDGeometry::SwapBoundaries(std::int32_t I, std::int32_t J)
{
    if (!GetBoundary(I) || !GetBoundary(J) || I == J) return;
    std::swap(FBoundaries[static_cast<std::size_t>(I)], FBoundaries[static_cast<std::size_t>(J)]);
    // Boundary 0 carries no layer.
    if (I < 1 || J < 1) return;
    std::swap(FLayerMaterialNames[static_cast<std::size_t>(I - 1)],
              FLayerMaterialNames[static_cast<std::size_t>(J - 1)]);
    std::swap(FLayerIsLoad[static_cast<std::size_t>(I - 1)], FLayerIsLoad[static_cast<std::size_t>(J - 1)]);
}

// --- Dividing a boundary --------------------------------------------------------------------

std::int32_t TDGeometry::SplitLineAtX(std::int32_t Index, double X)
{
    TDGeometryBoundary* boundary = GetBoundary(Index);
    if (!boundary) return -1;
    TDGeometryPoint* first = boundary->FirstPoint();
    TDGeometryPoint* last = boundary->LastPoint();
    if (!first || !last) return -1;
    if (X <= first->X() + GeometryAccuracy) return IndexOfPoint(first);

    // The curve that reaches X. Beyond the boundary's end there is none: stretching the last
    // curve to X would leave a curve running back to the old end.
    std::int32_t j = 0;
    for (std::int32_t k = 1; k <= boundary->CurveCount() && j == 0; ++k) {
        const TDGeometryPoint* end = boundary->GetCurve(k)->Point2();
        if (end && end->X() >= X) j = k;
    }
    if (j == 0) return IndexOfPoint(last);
    TDGeometryCurve* curve = boundary->GetCurve(j);
    TDGeometryPoint* start = curve->Point1();
    TDGeometryPoint* end = curve->Point2();
    if (!start || !end) return -1;
    if (IsEqualWithin(X, end->X(), GeometryAccuracy)) return IndexOfPoint(end);
    if (IsEqualWithin(X, start->X(), GeometryAccuracy)) return IndexOfPoint(start);

    const double low = boundary->YAtXMin(X);
    if (std::fabs(boundary->YAtXMax(X) - low) > GeometryAccuracy) return -2;
    double y = low;
    if (X < boundary->StartX())
        y = first->Y();
    else if (X > boundary->EndX())
        y = last->Y();

    // Every boundary that holds the curve, with the curve's position in it; boundary Index
    // first.
    std::vector<std::pair<TDGeometryBoundary*, std::int32_t>> holders{{boundary, j}};
    for (std::int32_t i = 0; i < FBoundaryCount; ++i) {
        TDGeometryBoundary* other = GetBoundary(i);
        if (i != Index && IsCurveOnChain(curve, other))
            holders.emplace_back(other, other->IndexOfCurve(curve));
    }

    // The point where the boundary is divided: one that is there already (a PL-line's point
    // never is), or a new one.
    const TDGeometryPoint probe(X, y, 0.0);
    std::int32_t k = FindSamePoint(probe);
    if (k > 0 && GetPoint(k)->UseKind == PointUsePLLine) k = 0;
    const bool pointAdded = k == 0;
    if (pointAdded) {
        if (!AddPoint(probe)) return -1;
        k = PointCount();
    }
    TDGeometryPoint* point = GetPoint(k);

    // The curve from the new point to the old end, after the divided curve in every boundary
    // that holds it. Whatever does not fit undoes what was done.
    TDGeometryCurve tail(*curve);
    tail.SetPoint(1, point);
    const std::int32_t oldCurveCount = CurveCount();
    const auto undo = [&](std::size_t Inserted) {
        for (std::size_t h = 0; h < Inserted; ++h) holders[h].first->DeleteCurve(holders[h].second + 1);
        if (CurveCount() > oldCurveCount) FreeCurve(CurveCount());
        curve->SetPoint(2, end);
        if (pointAdded) FreePoint(k);
        return -1;
    };
    if (!AddCurve(tail)) return undo(0);
    TDGeometryCurve* added = GetCurve(CurveCount());
    curve->SetPoint(2, point);
    for (std::size_t h = 0; h < holders.size(); ++h)
        if (!holders[h].first->InsertCurve(holders[h].second + 1, added)) return undo(h);

    // The point is on a boundary now, also when it was a free one before.
    point->UseKind = PointUseBoundary;
    return k;
}

}  // namespace vlk
