#pragma once
// The two-dimensional soil geometry of a cross-section: points, straight curves between them,
// boundaries (chains of curves from the left limit to the right limit) that separate the soil
// layers, PL-lines (chains that carry piezometric levels), and per layer a material name, a
// load flag and the PL-line numbers at its top and bottom, which boundary i keeps for layer i.
//
// Numbering: points and curves 1 .. count, boundaries 0 .. count - 1 (boundary 0 at the
// bottom), PL-lines 1 .. count, layers 1 .. boundary count - 1; layer i lies between boundary
// i - 1 and boundary i. The boundary count is -1 until a boundary is added and after
// DeleteAllObjects, 0 once the last boundary was deleted on its own.
//
// Ownership: the geometry owns everything it holds and stores copies of what is added; the
// caller's objects stay the caller's. Curves refer to points the geometry holds, chains to
// curves it holds; neighbouring boundaries share curves and points, a PL-line shares none with
// a boundary. Points carry their use: PointUseBoundary on a boundary, PointUsePLLine on a
// PL-line, PointUseFree otherwise.
//
// Searches keep the first candidate in index order and replace it only by one nearer by more
// than GeometryAccuracy. No operation here raises for a fault of the geometry: indices out of
// range give none, empty, false or nothing done, a full store a false result.

#include "KdGeometry1D.h"
#include "KdGeometryBoundary.h"
#include "KdGeometryCurve.h"
#include "KdGeometryIndex.h"
#include "KdGeometryObject.h"
#include "KdGeometryPoint.h"
#include "KdGeometrySlab.h"
#include "KdUtils.h"
#include "ProcessInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TDGraphSurface;
class TDList;
class TextFile;

inline constexpr std::int32_t MaxGeometryPoints = 15000;
inline constexpr std::int32_t MaxGeometryCurves = 15000;
inline constexpr std::int32_t MaxGeometryBoundaries = 500;
inline constexpr std::int32_t MaxGeometryPLLines = 500;
inline constexpr std::int32_t MaxGeometryLayers = 500;
// Material names keep at most this many bytes.
inline constexpr std::size_t MaxLayerNameLength = 25;
// What a layer keeps of Name: its first MaxLayerNameLength bytes, less the bytes of a UTF-8
// character that the cut would split.
std::string CutLayerName(std::string_view Name);

// The section names of the geometry text file, by section number 1 .. 31.
inline constexpr std::array<std::string_view, 31> GeometrySectionNames = {
    "File Header",
    "[GEOMETRY DATA]",
    "[TITLES]",
    "[END OF TITLES]",
    "[EXTRA TITLE]",
    "[END OF EXTRA TITLE]",
    "[ACCURACY]",
    "[END OF ACCURACY]",
    "[POINTS]",
    "[END OF POINTS]",
    "[CURVES]",
    "[END OF CURVES]",
    "[BOUNDARIES]",
    "[END OF BOUNDARIES]",
    "[PIEZO LINES]",
    "[END OF PIEZO LINES]",
    "[LAYERS]",
    "[END OF LAYERS]",
    "[USE PROBABILISTIC DEFAULTS BOUNDARIES]",
    "[END OF USE PROBABILISTIC DEFAULTS BOUNDARIES]",
    "[STDV BOUNDARIES]",
    "[END OF STDV BOUNDARIES]",
    "[DISTRIBUTION BOUNDARIES]",
    "[END OF DISTRIBUTION BOUNDARIES]",
    "[PHREATIC LINE]",
    "[END OF PHREATIC LINE]",
    "[WORLD CO-ORDINATES]",
    "[END OF WORLD CO-ORDINATES]",
    "[END OF GEOMETRY DATA]",
    "[LAYERLOADS]",
    "[END OF LAYERLOADS]",
};

// What a division of the curves that found nothing to divide read of each curve, in order, for
// the next division to compare with the curves as they are then.
struct TDCurveDivisionRecord {
    struct TEntry {
        // The curve's address, only ever compared.
        std::uintptr_t Curve = 0;
        // X, Y and Z of the first point, then of the last.
        std::array<double, 6> Ends{};
        bool FirstOnPLLine = false;
        bool LastOnPLLine = false;
        bool OnPLLine = false;
        // The curve's widened box: X1, Y1, X2, Y2, or near every curve.
        std::array<double, 4> Box{};
        bool BoxEverywhere = false;
    };
    std::vector<TEntry> Entries;
};

class TDGeometry : public TDGeometryHolder {
public:
    // Empty, with the values of Initialize and no Geometry1D.
    TDGeometry();
    TDGeometry(const TDGeometry&) = delete;
    TDGeometry& operator=(const TDGeometry&) = delete;
    virtual ~TDGeometry();

    // --- Creation and clearing ------------------------------------------------------------------
    // Layer names and load flags cleared, limits 0.0 and 100.0, PhreaticLine 0, world
    // co-ordinates 0.0, IsTwoDimensional; the boundary count becomes -1 when no boundary is
    // held. Points, curves and chains stay.
    void Initialize();
    // Frees every chain, curve and point; boundary count -1, the names and load flags of layers
    // 1 .. boundary count cleared. Limits, PhreaticLine and Geometry1D stay.
    virtual void DeleteAllObjects();
    virtual void ClearObjects();
    // DeleteAllObjects, then limits 0.0 and 100.0 and PhreaticLine 0.
    void Clear();
    // Clear, then Geometry1D reset (when there is one) and IsTwoDimensional.
    void ClearAll();

    // --- Element access (none outside the range or beyond the count) ---------------------------
    std::int32_t PointCount() const noexcept { return static_cast<std::int32_t>(FPoints.size()); }
    std::int32_t CurveCount() const noexcept { return static_cast<std::int32_t>(FCurves.size()); }
    // -1, 0 .. 500.
    std::int32_t BoundaryCount() const noexcept { return FBoundaryCount; }
    std::int32_t PLLineCount() const noexcept { return static_cast<std::int32_t>(FPLLines.size()); }
    TDGeometryPoint* GetPoint(std::int32_t Index) const noexcept
    {
        return Index >= 1 && Index <= PointCount() ? FPoints[static_cast<std::size_t>(Index - 1)].get()
                                                   : nullptr;
    }
    TDGeometryCurve* GetCurve(std::int32_t Index) const noexcept
    {
        return Index >= 1 && Index <= CurveCount() ? FCurves[static_cast<std::size_t>(Index - 1)].get()
                                                   : nullptr;
    }
    TDGeometryBoundary* GetBoundary(std::int32_t Index) const noexcept
    {
        return Index >= 0 && Index < FBoundaryCount ? FBoundaries[static_cast<std::size_t>(Index)].get()
                                                    : nullptr;
    }
    TDGeometryBoundary* GetPLLine(std::int32_t Index) const noexcept
    {
        return Index >= 1 && Index <= PLLineCount() ? FPLLines[static_cast<std::size_t>(Index - 1)].get()
                                                    : nullptr;
    }

    // --- Layers ---------------------------------------------------------------------------------
    // Boundary count - 1; 0 below two boundaries.
    std::int32_t GetLayerCount() const noexcept;
    // For 1 <= Index <= boundary count, else empty or false.
    std::string GetLayerMaterialName(std::int32_t Index) const;
    bool GetLayerIsLoad(std::int32_t Index) const noexcept;
    // For 1 <= Index < boundary count; Name cut to 25 bytes without splitting a UTF-8 character.
    void SetLayerMaterialName(std::int32_t Index, std::string_view Name);
    // The load flag, as the geometry file gives it; for 1 <= Index < boundary count.
    void SetLayerIsLoad(std::int32_t Index, bool Value) noexcept;
    // For 1 <= Index <= 500: the entries from Index move up one place (the last one drops
    // out) and Index gets Name (cut) and no load; false otherwise.
    virtual bool InsertLayerName(std::int32_t Index, std::string_view Name);
    // For 1 <= Index < 500 the entries above Index move down one place (entry 500 keeps its
    // values); Index 500 is cleared; otherwise nothing.
    virtual void DeleteLayerName(std::int32_t Index);

    // --- Selection ------------------------------------------------------------------------------
    virtual void SelectAllPoints();
    virtual void DeselectAllPoints();
    virtual void SelectAllCurves();
    virtual void DeselectAllCurves();
    virtual void SelectAllPLLines();
    virtual void DeselectAllPLLines();
    virtual void SelectAllBoundaries();
    virtual void DeselectAllBoundaries();
    // Clears every boundary's layer-selected flag.
    virtual void DeselectAllLayers();
    // Points, curves, boundaries and PL-lines; no layers.
    virtual void SelectAll();
    virtual void DeselectAll();
    // The first selected element in index order; none when nothing is selected.
    virtual TDGeometryPoint* FirstSelectedPoint() const;
    virtual TDGeometryCurve* FirstSelectedCurve() const;
    virtual TDGeometryBoundary* FirstSelectedBoundary() const;
    virtual TDGeometryBoundary* FirstSelectedPLLine() const;
    // The first boundary, from 0 up, whose layer is selected.
    virtual TDGeometryBoundary* FirstSelectedLayer() const;

    // --- Adding and inserting (copies; false when nothing was stored) ---------------------------
    // A copy as the last point; no search for an equal point.
    // Room in the stores and look-ups for that many points and curves more (within the maximum
    // counts), before adding many; it changes no answer.
    void ReserveRoom(std::int32_t Points, std::int32_t Curves);
    virtual bool AddPoint(const TDGeometryPoint& Point);
    virtual bool AddPointXYZ(double X, double Y, double Z);
    // A copy whose points are the geometry's: a point not held is replaced by the first held
    // point at its place (same-point rule) or else added.
    virtual bool AddCurve(const TDGeometryCurve& Curve);
    // What AddPoint stores for a new point (not selected, free, Z 0) at X and Y as SetX and SetY
    // store them, numbered Number; none made in between. False when full.
    bool AddStoredPoint(double X, double Y, std::int32_t Number);
    // What AddCurve stores for a new curve from Point1 to Point2, both held here; none made in
    // between. False when full.
    bool AddCurveBetween(TDGeometryPoint& Point1, TDGeometryPoint& Point2);
    // What AddBoundary stores for Boundary when every curve of it is held here: Boundary itself,
    // as made, with no copy and nothing to resolve. False when full.
    bool AddBoundaryOfHeldCurves(std::unique_ptr<TDGeometryBoundary> Boundary);
    // A copy whose curves are the geometry's (an equal curve, in either direction, or else an
    // added one), as the new top boundary, with the PL-line numbers of the layers around it
    // linked and its points marked as boundary points. A geometry that never had a boundary
    // counts 0 boundaries from here on, whether the boundary is stored or not.
    virtual bool AddBoundary(const TDGeometryBoundary& Boundary);
    // AddBoundary for each of Source's boundaries from the bottom up; false at the first that is
    // not stored, the later ones not tried.
    bool AddBoundariesOf(const TDGeometry& Source);
    // A copy made independent of the boundaries (curves and points of its own where it runs
    // along one), its points marked as PL-line points. The first PL-line becomes the phreatic
    // line and the PL-line at the top and bottom of every layer. Refused, changing nothing,
    // when the curves and points of its own do not fit.
    virtual bool AddPLLine(const TDGeometryBoundary& Line);
    // AddPoint, AddCurve or AddBoundary by the kind of Object; anything else is not stored and
    // the result is true.
    virtual bool AddObject(const TDGeometryObject* Object);
    // At Index (from 1; 0 for boundaries), the later elements moving up, or added when Index
    // lies beyond them; false for an Index below that. Inserting renumbers no layer name and
    // no PL-line number.
    virtual bool InsertPoint(std::int32_t Index, const TDGeometryPoint& Point);
    virtual bool InsertCurve(std::int32_t Index, const TDGeometryCurve& Curve);
    virtual bool InsertBoundary(std::int32_t Index, const TDGeometryBoundary& Boundary);
    virtual bool InsertPLLine(std::int32_t Index, const TDGeometryBoundary& Line);

    // --- Deleting (an index out of range, or an object not held, does nothing) ------------------
    // With the curves that use it (and their chains).
    virtual void DeletePoint(std::int32_t Index);
    // With the boundaries and PL-lines that contain it; its points stay.
    virtual void DeleteCurve(std::int32_t Index);
    // Its points that are then on no chain become free; the layers below and above it become
    // one, which keeps the data of the upper one.
    virtual void DeleteBoundary(std::int32_t Index);
    // The only PL-line takes the PL-line numbers of every layer with it (they become 0);
    // PhreaticLine keeps its value and no number is renumbered.
    virtual void DeletePLLine(std::int32_t Index);
    virtual void DeletePointObject(const TDGeometryPoint* Point);
    virtual void DeleteCurveObject(const TDGeometryCurve* Curve);
    virtual void DeleteBoundaryObject(const TDGeometryBoundary* Boundary);
    virtual void DeletePLLineObject(const TDGeometryBoundary* Line);
    // Points on no chain, from the last to the first.
    virtual void DeleteFreePoints();
    // Points that no curve uses, from the last to the first.
    virtual void DeleteUnusedPoints();
    // Every curve from the last to the first, and with them every chain.
    virtual void DeleteAllCurves();
    // Curves on no chain, from the last to the first, each with its points that no other curve
    // uses.
    virtual void DeleteUnusedCurves();
    virtual void DeleteAllBoundaries();
    virtual void DeleteAllPLLines();
    // A selected point, curve or chain (a boundary before a PL-line); others are ignored.
    virtual void DeleteSelectedObject(TDGeometryObject* Object);
    // Selected points, then curves, boundaries and PL-lines, each kind from the last to the
    // first.
    virtual void DeleteSelectedObjects();
    // Takes Curve's points off it, from the last to the first, and deletes each that no curve
    // of the geometry uses any more.
    void DeleteCurvePoints(TDGeometryCurve* Curve);
    // Takes Chain's curves off it, from the last to the first, and deletes each that is then on
    // no chain (with its unused points first when AlsoPoints).
    void DeleteChainCurves(TDGeometryBoundary* Chain, bool AlsoPoints);
    // DeleteCurve for every curve, from the last to the first, for which Doomed(curve) is true,
    // asked as the deletions above it left the geometry. The store closes up over the deleted
    // curves once, after the last; meanwhile Doomed may look at the curve it is given and at
    // chains, but at no other curve of the geometry by number.
    template <class TDoomed>
    void DeleteCurvesIf(TDoomed&& Doomed);

    // --- Look-ups by reference and by number ----------------------------------------------------
    // The index of the held object; 0 (-1 for boundaries) for none or one not held.
    // Final and inline: the searches ask it at every step.
    virtual std::int32_t IndexOfPoint(const TDGeometryPoint* Point) const noexcept final
    {
        if (!Point || HolderOf(*Point) != this) return 0;
        const std::int32_t index = HeldIndex(*Point);
        // One unsigned comparison checks both ends of the range.
        const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(index) - 1u);
        return at < FPoints.size() && FPoints[at].get() == Point ? index : 0;
    }
    virtual std::int32_t IndexOfCurve(const TDGeometryCurve* Curve) const noexcept final
    {
        if (!Curve || HolderOf(*Curve) != this) return 0;
        const std::int32_t index = HeldIndex(*Curve);
        const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(index) - 1u);
        return at < FCurves.size() && FCurves[at].get() == Curve ? index : 0;
    }
    virtual std::int32_t IndexOfBoundary(const TDGeometryBoundary* Boundary) const noexcept;
    virtual std::int32_t IndexOfPLLine(const TDGeometryBoundary* Line) const noexcept;
    // The first point with that Number; Number itself when no point has it.
    virtual std::int32_t IndexOfPointNumber(std::int32_t Number) const;
    // The first point other than Point itself that is the same point; 0 for none.
    virtual std::int32_t FindSamePoint(const TDGeometryPoint& Point) const;
    // The first curve other than Curve itself with the same end points in either direction;
    // 0 for none. A curve without both ends equals none.
    virtual std::int32_t FindEqualCurve(const TDGeometryCurve& Curve) const;

    // --- Membership -----------------------------------------------------------------------------
    // By reference.
    virtual bool IsPointOnCurve(const TDGeometryPoint* Point) const;
    // Point is held and Chain contains it.
    virtual bool IsPointOnChain(const TDGeometryPoint* Point, const TDGeometryBoundary* Chain) const;
    virtual bool IsPointOnBoundary(const TDGeometryPoint* Point) const;
    virtual bool IsPointOnPLLine(const TDGeometryPoint* Point) const;
    // The first chain that contains Point, from the top down or from the bottom up; -1 for none.
    virtual std::int32_t IndexOfBoundaryWithPoint(const TDGeometryPoint* Point, bool FromTop) const;
    virtual std::int32_t IndexOfPLLineWithPoint(const TDGeometryPoint* Point, bool FromTop) const;
    // Curve is held and the chain contains it.
    virtual bool IsCurveOnChain(const TDGeometryCurve* Curve, const TDGeometryBoundary* Chain) const;
    virtual bool IsCurveOnPLLineChain(const TDGeometryCurve* Curve, const TDGeometryBoundary* Line) const;
    virtual bool IsCurveOnBoundary(const TDGeometryCurve* Curve) const;
    virtual bool IsCurveOnPLLine(const TDGeometryCurve* Curve) const;
    // Examines the curves from the last down to the second: one that starts where Curve starts
    // but ends elsewhere, or starts where Curve ends but does not end where it starts.
    virtual bool HasConnectedCurve(const TDGeometryCurve& Curve) const;
    // Some curve that is on no PL-line crosses Curve.
    virtual bool IntersectsAnyCurve(const TDGeometryCurve& Curve) const;
    // No other boundary has the same curves (no other PL-line the same curves and numbers).
    virtual bool IsBoundaryUnique(const TDGeometryBoundary& Boundary) const;
    virtual bool IsPLLineUnique(const TDGeometryBoundary& Line) const;
    // On no boundary and no PL-line.
    virtual bool IsPointFree(const TDGeometryPoint* Point) const;
    // No curve uses it.
    virtual bool IsPointUnused(const TDGeometryPoint* Point) const;
    // On no boundary and no PL-line.
    virtual bool IsCurveFree(const TDGeometryCurve* Curve) const;
    // On the top boundary; false without boundaries.
    bool IsCurveOnSurface(const TDGeometryCurve* Curve) const;
    // Some curve of Chain is on the top boundary.
    bool SharesCurveWithSurface(const TDGeometryBoundary* Chain) const;

    // --- Nearest elements (none when there is no candidate) -------------------------------------
    // Among all points but Point itself.
    virtual TDGeometryPoint* FindNearestPoint(const TDGeometryPoint& Point) const;
    // Among the curves with both ends: all, those on a chain, those on none, those on a
    // boundary.
    virtual TDGeometryCurve* FindNearestCurve(const TDGeometryPoint& Point) const;
    virtual TDGeometryCurve* FindNearestUsedCurve(const TDGeometryPoint& Point) const;
    virtual TDGeometryCurve* FindNearestFreeCurve(const TDGeometryPoint& Point) const;
    virtual TDGeometryCurve* FindNearestBoundaryCurve(const TDGeometryPoint& Point) const;
    // The boundary whose layer point is nearest: the mean point of boundary 0, the centre of
    // layer i for boundary i.
    virtual TDGeometryBoundary* FindNearestLayer(const TDGeometryPoint& Point) const;
    // By each line's mean point.
    virtual TDGeometryBoundary* FindNearestPLLine(const TDGeometryPoint& Point) const;
    // The chain with the nearest curve; between two chains as near as each other the upper one
    // when Point lies left of the nearest curve's direction. Distance: the nearest distance.
    virtual TDGeometryBoundary* FindBoundaryAt(const TDGeometryPoint& Point, double& Distance) const;
    virtual TDGeometryBoundary* FindPLLineAt(const TDGeometryPoint& Point, double& Distance) const;
    // The boundary that carries the layer whose inner point is nearest, within Tolerance in X
    // counted as right above or below it.
    virtual TDGeometryBoundary* FindLayerAt(const TDGeometryPoint& Point, double& Distance,
                                            double Tolerance) const;
    // The point nearest to a probe beyond the extremes of the points.
    virtual TDGeometryPoint* GetUpperRightPoint() const;
    virtual TDGeometryPoint* GetLowerLeftPoint() const;

    // --- Extremes of the points (running values that move only by more than the accuracy) ----
    // Without points: XMax, 10.0, XMin, -25.0.
    virtual double GetMaxPointX() const;
    virtual double GetMaxPointY() const;
    virtual double GetMinPointX() const;
    virtual double GetMinPointY() const;
    // How far point Index may move to the right (left) without passing a neighbour on any
    // chain it lies on; XMax (XMin) for a point on no chain.
    virtual double GetPointMaxX(std::int32_t Index) const;
    virtual double GetPointMinX(std::int32_t Index) const;

    // --- Layers by position ---------------------------------------------------------------------
    // The layer that holds (X, Y): below the bottom boundary counts as layer 1, a point on a
    // boundary belongs to the layer above, above the surface by less than the accuracy to the
    // top layer; 0 above that, outside the boundaries' X range, or below two boundaries.
    virtual std::int32_t GetLayerAt(double X, double Y) const;
    // A new point inside layer Index (1 .. layer count), made by its two boundaries; none
    // otherwise.
    std::unique_ptr<TDGeometryPoint> GetLayerCentre(std::int32_t Index) const;
    // GetLayerCentre, moved to halfway between the layer's boundaries at its X when it lies
    // outside them.
    std::unique_ptr<TDGeometryPoint> GetLayerInnerPoint(std::int32_t Index) const;

    // --- Limits ---------------------------------------------------------------------------------
    // With a boundary: the largest end X (smallest start X) over the boundaries and PL-lines,
    // 100.0 (0.0) when none has one, stored into XMax (XMin). Without: the stored value.
    double GetXMax();
    double GetXMin();
    // What a new right limit must exceed: the largest of XMin and the start of every chain's
    // last curve, plus the accuracy.
    double GetMinimalXMax() const;
    // What a new left limit must stay below: the smallest of XMax and the end of every chain's
    // first curve, minus the accuracy.
    double GetMaximalXMin() const;
    // When X passes GetMinimalXMax (GetMaximalXMin): every valid chain's last (first) point
    // moves to X, every free curve's points exactly at the old limit too, and X is stored as
    // given.
    void SetXMax(double X);
    void SetXMin(double X);
    // False when GetXMin and X are equal within the accuracy; otherwise GetXMin < X.
    bool IsXMinLeftOf(double X);
    // False when GetXMax and X are equal within the accuracy; otherwise GetXMax > X.
    bool IsXMaxRightOf(double X);

    // --- Validity -------------------------------------------------------------------------------
    // Every boundary passes its own check against the limits (GetXMin, GetXMax, which store
    // them) and the PL-line count, lies nowhere more than the accuracy below the one under it or
    // above the one over it at its points, and every layer has a material. Stops at the first
    // fault.
    virtual bool IsValid();

    // --- Checks with findings (KdGeometryCheck.cpp) ---------------------------------------------
    // The checks of IsValid, all of them, and the PL-lines' own checks; the findings go into
    // Report (emptied first) in the interface language. Full adds the phreatic line and the
    // PL-lines at the top of the top layer and the bottom of layer 1. Sets PhreaticLine to 0
    // without PL-lines, and with Full to 1 when it is below 1 and there are PL-lines.
    virtual bool CheckGeometry(bool Full, std::vector<std::string>& Report);
    // CheckGeometry; a full check that fails writes its findings into the error file FileName.
    // A file that cannot be written raises EInOutError.
    virtual bool CheckGeometryToFile(bool Full, const std::string& FileName);

    // --- Copy, comparison, boundary order and split (KdGeometryCopy.cpp) ------------------------
    // A new geometry made by Assign (Source).
    static std::unique_ptr<TDGeometry> CreateCopy(TDGeometry* Source);
    // Frees what the geometry holds and initialises it, then, for a Source, copies everything
    // with the same sharing: the copy refers only to its own objects. Source's limits are
    // computed (and stored in Source). A Source whose chains or curves refer to an object that
    // it does not hold raises EGeometryError; the geometry is then partly copied.
    void Assign(TDGeometry* Source);
    // False for none; otherwise element by element in index order.
    virtual bool SamePoints(const TDGeometry* Other) const;
    virtual bool SameCurves(const TDGeometry* Other) const;
    // Chains with the same curves and the same PL-line numbers.
    virtual bool SameBoundaries(const TDGeometry* Other) const;
    virtual bool SamePLLines(const TDGeometry* Other) const;
    // The material names of the layers, letter case counting.
    virtual bool SameLayerNames(const TDGeometry* Other) const;
    // This geometry's stored limits against Other's computed ones (which Other then stores).
    virtual bool SameLimits(TDGeometry* Other) const;
    // All of the above, in that order, up to the first that fails.
    virtual bool IsSameGeometry(TDGeometry* Other) const;
    // Turns every boundary's curves to run from left to right and in order; when that succeeds
    // for all of two or more, orders the boundaries from the bottom up.
    virtual void SortBoundaries();
    // SortBoundaries, then the index of the first boundary equal to boundary Index as it was
    // (curves and PL-line numbers); -1 when none is, or when there was no boundary Index.
    virtual std::int32_t SortBoundariesAndFind(std::int32_t Index);
    // Exchanges boundaries I and J, with their PL-line numbers and layer settings; the names
    // and load flags of layers I and J go along when both are layers (from 1).
    void SwapBoundaries(std::int32_t I, std::int32_t J);
    // Divides boundary Index at X, and every other boundary that shares the divided curve:
    // the index of the point where it is divided, an existing one (nothing divided) or a new
    // one. Before its start the first point, beyond its end the last point. -1 for no boundary
    // Index (or one without curves) and when a point or curve does not fit (nothing changed);
    // -2 where the boundary runs vertically at X. PL-lines are never divided.
    std::int32_t SplitLineAtX(std::int32_t Index, double X);

    // --- Drawing --------------------------------------------------------------------------------
    // Every point through its own drawing, labelled with its index.
    virtual void DrawPoints(TDGraphSurface& Graph, std::uint8_t Mode, bool ShowText, TColor Color);
    // Every boundary in Color; the surface's line colour is put back.
    virtual void DrawBoundaries(TDGraphSurface& Graph, bool Greyed, TColor Color);
    // Every PL-line in Color, those not selected in the surface's alternate line style.
    virtual void DrawPLLines(TDGraphSurface& Graph, bool Greyed, TColor Color);

    // --- The geometry text file (KdGeometryFile.cpp) --------------------------------------------
    // The format version of the geometry data.
    static constexpr std::int32_t GetVersion() noexcept { return 1000; }
    // The ".geo" file: FileName with the extension ".geo" unless it has it (ASCII case
    // ignored), the standard header block and the sections, without the "[GEOMETRY DATA]"
    // bracket, closed by "END OF GEOMETRY FILE". A file that cannot be created raises
    // EInOutError; a failure while writing or closing answers false.
    virtual bool SaveToFile(const std::string& FileName);
    // The "[GEOMETRY DATA]" ... "[END OF GEOMETRY DATA]" block, every line ended by CR LF.
    // PhreaticLine is lowered to the PL-line count first.
    virtual void WriteGeometryData(TextFile& F);
    // The sections after a "[GEOMETRY DATA]" line, up to "[END OF GEOMETRY DATA]" or the end of
    // F. Curves name their points and chains their curves by position, so the geometry must be
    // empty. A section that cannot be read is reported to the message sink ("Error reading "
    // and its name) and raises EGeometryError; an index that names nothing, an element the
    // geometry has no room for and layer data for a boundary that is not there cannot be read.
    // Titles go to the process's project settings when theirs are empty.
    virtual void ReadGeometryData(TextFile& F);
    // Reads the first "[GEOMETRY DATA]" or "[GEOMETRY 1D DATA]" line of the file (blanks around
    // it and ASCII case ignored) and its section, the latter into a new Geometry1D. When data
    // were found and SoilList is given, every "[SOIL COLLECTION]" of the file replaces the
    // list's items, the last one winning; the soils are read at the "Soil" version of the
    // file's "[VERSION]" block before them, and at SoilVersion without one. False, with the
    // geometry and the list unchanged, when the file holds no geometry data.
    bool LoadFromFile(const std::string& FileName, TDList* SoilList, std::int32_t SoilVersion);
    bool LoadFromFile(const std::string& FileName);

    // --- Fields ---------------------------------------------------------------------------------
    // The name of section Number (1 .. 31) of the geometry text file; empty otherwise.
    static std::string_view SectionName(std::int32_t Number) noexcept;

    // Cleared when one-dimensional data were read into Geometry1D.
    bool IsTwoDimensional;
    // The profile a geometry file can hold instead of two-dimensional data; may be none.
    std::unique_ptr<TDGeometry1D> Geometry1D;
    // The limits, stored as given (not rounded).
    double XMax;
    double XMin;
    // The PL-line acting as phreatic line; 0 for none.
    std::int32_t PhreaticLine;
    // Only read and written with the geometry file.
    double WorldX1;
    double WorldY1;
    double WorldX2;
    double WorldY2;
    // Left by the last division of the curves that found nothing to divide; none otherwise.
    // Copies do not take it.
    std::unique_ptr<TDCurveDivisionRecord> DivisionRecord;

private:
    // --- The holder's side of held points and curves --------------------------------------------
    void PointMoving(TDGeometryPoint& Point) noexcept override;
    void PointMoved(TDGeometryPoint& Point) noexcept override;
    void CurveChanging(TDGeometryCurve& Curve) noexcept override;
    void CurveChanged(TDGeometryCurve& Curve) noexcept override;
    void IndexCurve(TDGeometryCurve& Curve) const noexcept;
    // Builds the index again when an update failed.
    void RefreshIndex() const;
    // A hint that Curve, or a copy with the same points, is filed in the index soon.
    void PrefetchCurveEnds(const TDGeometryCurve& Curve) const noexcept;

    // --- The stores: the only places where elements come and go ---------------------------------
    // The new element Index (from 1), the later ones moving up; the one to use for an element
    // that is new, so that nothing held refers to it yet (a copy made for a deep copy too).
    // The index and the elements' places are kept up to date.
    using TPointPtr = TDObjectSlab<TDGeometryPoint>::TPtr;
    using TCurvePtr = TDObjectSlab<TDGeometryCurve>::TPtr;
    TDGeometryPoint* StorePoint(std::int32_t Index, TPointPtr Point);
    TDGeometryCurve* StoreCurve(std::int32_t Index, TCurvePtr Curve);
    // The same for an element (not none) that comes last, where nothing moves up.
    TDGeometryPoint& AppendPoint(TPointPtr Point) noexcept
    {
        TDGeometryPoint& point = *Point;
        // A new point is mostly the end of a curve filed soon after.
        if (!FIndex.Stale && FIndex.SlotsAreFar()) FIndex.PrefetchCurvesOf(&point);
        FPoints.push_back(std::move(Point));
        PointMoved(point);
        SetHolder(point, this, PointCount());
        return point;
    }
    TDGeometryCurve& AppendCurve(TCurvePtr Curve) noexcept
    {
        TDGeometryCurve& curve = *Curve;
        FCurves.push_back(std::move(Curve));
        IndexCurve(curve);
        SetHolder(curve, this, CurveCount());
        return curve;
    }
    // Boundary Index (from 0), the count growing by one; PL-line Index (from 1).
    TDGeometryBoundary* StoreBoundary(std::int32_t Index, std::unique_ptr<TDGeometryBoundary> Boundary);
    TDGeometryBoundary* StorePLLine(std::int32_t Index, std::unique_ptr<TDGeometryBoundary> Line);
    // Frees element Index, the later ones moving down; nothing else is looked after.
    void FreePoint(std::int32_t Index) noexcept;
    void FreeCurve(std::int32_t Index) noexcept;
    // DeleteCurveAt(Index, true), leaving the curve's place in the store empty: the places below
    // keep their numbers.
    void DropCurve(std::int32_t Index);
    // The store closed up over the empty places from From (0-based) on.
    void CloseUpCurves(std::size_t From) noexcept;
    void FreeBoundary(std::int32_t Index) noexcept;
    void FreePLLine(std::int32_t Index) noexcept;
    // Frees the points and curves added after the counts were PointCount and CurveCount; only
    // a temporary chain may refer to them.
    void FreeAddedSince(std::int32_t PointCount, std::int32_t CurveCount) noexcept;
    void Renumber(std::vector<TPointPtr>& Store, std::size_t From) noexcept;
    void Renumber(std::vector<TCurvePtr>& Store, std::size_t From) noexcept;

    // --- Resolving copies against the geometry --------------------------------------------------
    // Curve refers to held points afterwards: the first at the same place, or else a new
    // copy. False, changing nothing, when the new copies do not fit.
    bool ResolveCurvePoints(TDGeometryCurve& Curve);
    // What the resolution of one chain learnt on the way, valid while points and curves are
    // only added and none moves or changes its use: the held point that a caller's point was
    // resolved to last, and the answer of FindSamePoint for a point when the geometry held
    // KnownAt points.
    struct TChainResolution {
        const TDGeometryPoint* LastFrom = nullptr;
        TDGeometryPoint* LastTo = nullptr;
        const TDGeometryPoint* KnownFrom = nullptr;
        std::int32_t KnownSame = 0;
        std::int32_t KnownAt = -1;
    };
    // As above, with what Chain knows (none: nothing), and keeping what it learns.
    bool ResolveCurvePoints(TDGeometryCurve& Curve, TChainResolution* Chain);
    // FindEqualCurve, and AddCurve, for a curve of a chain being resolved.
    std::int32_t FindEqualCurveResolving(const TDGeometryCurve& Curve, TChainResolution& Chain) const;
    bool AddCurveResolving(const TDGeometryCurve& Curve, TChainResolution& Chain);
    // Chain refers to held curves afterwards: the first equal one, or else a new one. False,
    // changing nothing, when the new curves and points do not fit.
    bool ResolveChainCurves(TDGeometryBoundary& Chain);
    // AddBoundariesOf can resolve each of Source's points and curves once for its chains: nothing
    // held that a chain could share but points, no PL-line point held, and room for everything;
    // and for Chain: of curves that Source holds, each between two points that Source holds, at
    // ordinary places and not on a PL-line.
    bool CanResolveOnceFor(const TDGeometry& Source) const;
    static bool ResolvesOnce(const TDGeometry& Source, const TDGeometryBoundary& Chain) noexcept;
    // Curves and points of its own where the line runs along a boundary; false, changing
    // nothing, when they do not fit. The curves at places above HeldBefore were added for the
    // line.
    bool PreparePLLine(TDGeometryBoundary& Line, std::int32_t HeldBefore);
    // Resolves and prepares Line and stores it as PL-line Index; false, changing nothing, when
    // it does not fit.
    bool PlacePLLine(std::int32_t Index, std::unique_ptr<TDGeometryBoundary> Line);
    // The PL-line numbers of boundary Index from PhreaticLine and its neighbours.
    void LinkLayerPLLines(std::int32_t Index);
    // The first point of the first curve and the last point of every curve.
    static void SetChainPointKind(const TDGeometryBoundary& Chain, std::uint8_t Kind);
    // Each point of Points that is on no chain any more becomes free.
    void FreeChainPoints(const std::vector<TDGeometryPoint*>& Points);
    // DeleteCurve and DeletePoint; without OnAChain the caller knows that no chain holds the
    // curves that go, and no chain is searched.
    void DeleteCurveAt(std::int32_t Index, bool OnAChain);
    void DeletePointAt(std::int32_t Index, bool OnAChain);

    // --- Queries --------------------------------------------------------------------------------
    template <class Accept>
    TDGeometryCurve* NearestCurve(const TDGeometryPoint& Point, Accept&& Accepts) const;
    TDGeometryBoundary* ChainAt(const std::vector<std::unique_ptr<TDGeometryBoundary>>& Chains,
                                const TDGeometryPoint& Point, double& Distance) const;
    double PointLimit(std::int32_t Index, bool Right) const;

    // Where the held points and curves live; before the stores, so that they go after them.
    TDObjectSlab<TDGeometryPoint> FPointSlab;
    TDObjectSlab<TDGeometryCurve> FCurveSlab;
    std::vector<TPointPtr> FPoints;
    std::vector<TCurvePtr> FCurves;
    std::int32_t FBoundaryCount;
    std::vector<std::unique_ptr<TDGeometryBoundary>> FBoundaries;
    std::vector<std::unique_ptr<TDGeometryBoundary>> FPLLines;
    std::array<std::string, MaxGeometryLayers> FLayerMaterialNames;
    std::array<bool, MaxGeometryLayers> FLayerIsLoad;
    // A cache of positions and references: look-ups of a const geometry may rebuild it.
    mutable TDGeometryIndex FIndex;
    // How often the index was built again: what was held then is filed.
    mutable std::uint64_t FIndexBuilds = 0;
};

// The process-wide geometry, made by the start-up list; it answers the data-format version.
extern TProcessInstance<TDGeometry> GeometryInstance;

// Creates GeometryInstance; after GeometryParameters.
void InitializeKdGeometry();
void FinalizeKdGeometry();

template <class TDoomed>
void TDGeometry::DeleteCurvesIf(TDoomed&& Doomed)
{
    std::size_t lowest = FCurves.size();
    // Closed up whatever happens, so that no empty place stays behind.
    struct TCloseUp {
        TDGeometry& Geometry;
        const std::size_t& From;
        ~TCloseUp() { Geometry.CloseUpCurves(From); }
    } closeUp{*this, lowest};
    for (std::int32_t j = CurveCount(); j >= 1; --j) {
        if (!Doomed(*FCurves[static_cast<std::size_t>(j - 1)])) continue;
        DropCurve(j);
        lowest = static_cast<std::size_t>(j - 1);
    }
}

}  // namespace vlk
