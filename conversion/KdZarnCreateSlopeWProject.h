#pragma once
// The conversion of one input into a SLOPE/W project file. The calculation container fills the
// input values, then Execute checks the PL-lines against the surface line, fetches every
// layer's soil from the soil provider, builds the output geometry from the profile or the
// input geometry, fitted and cut to the surface line, gives its layers their PL-lines, fills a
// SLOPE/W model and writes it to OutputFileName.
//
//     TDZarnCreateSLopeWProject conversion;            // soils from the soil database
//     conversion.SurfaceLine = ...;                     // and the other input values
//     conversion.Execute(SoilGeometry1D, 1);            // raises ECreateSlopeWProject and others
//
// Numbering: profile layers from 0 at the top; layers of a geometry from 1 at the bottom,
// boundary j on top of layer j; input PL-line i (from 0) is PL-line number i + 1.
//
// Filling the model: after the output geometry has its layers (1 .. n from the bottom, layer j
// between boundary j - 1 and boundary j, the top boundary the surface) and its PL-lines, the
// model receives, in this order: the point numbers, one analysis named after the output file,
// one context, one material per layer, the points and one region per layer, and one slope item
// with the slip-surface limits, the grid and tangent lines, one piezometric line per PL-line,
// the pressure line of the traffic load and the piezometric line each material uses.
//
// IDs: point IDs are the point numbers; region, material and context IDs are layer numbers;
// a layer whose outline falls apart into several closed pieces keeps its number for the first
// piece, and further pieces take the numbers after the last layer, each with a context pair to
// its layer's material. Data points 1 .. 7 belong to the grid and the tangent lines, then come
// the points of the piezometric lines and then those of the pressure line.

#include "KdGeometry.h"
#include "KdGeometry1DBase.h"
#include "KdLerkStabilityTypes.h"
#include "KdLerkTralkSerializeXML.h"
#include "KdZarnGeometryPoint.h"
#include "RunTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TDLayerFinder;
struct TFileLook;
class TDSoilList;
class TDSoilProviderBase;
class TDZarnGlobals;
class TDZarnSlipSurfaceLimit;
class TDZarnSlopeItemEntry;

// Every failure of the conversion.
class ECreateSlopeWProject : public Exception {
public:
    using Exception::Exception;
};

inline constexpr const char* NoValidGridMessage = "No valid slip-circle grid could be placed";
inline constexpr const char* ExtraRegionMessage =
    "An extra region seems to be needed. This means the generated geometry is somehow invalid.";
inline constexpr const char* TrafficLoadOutsideMessage = "Traffic load not inside geometry boundaries";

// The outline of a region as the geometry's points, in order; the closing edge is implicit.
using TDZarnOutline = std::vector<const TDGeometryPoint*>;

// The PL-line numbers at the top and the bottom of the layer above one boundary.
struct TPLLineAssignment {
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TPLLineAssignment&, const TPLLineAssignment&) = default;
};

class TDZarnCreateSLopeWProject {
public:
    // The soils come from the soil database SoilDBName.
    TDZarnCreateSLopeWProject();
    // The soils come from Provider, which the conversion owns (none: the soil database).
    explicit TDZarnCreateSLopeWProject(std::unique_ptr<TDSoilProviderBase> Provider);
    ~TDZarnCreateSLopeWProject();
    TDZarnCreateSLopeWProject(const TDZarnCreateSLopeWProject&) = delete;
    TDZarnCreateSLopeWProject& operator=(const TDZarnCreateSLopeWProject&) = delete;

    // The whole conversion. Mode 1 fits the geometry to the surface line; any other value
    // extends the surface line to the geometry. An older output file is deleted first (a
    // folder never is); after a failure no output file is left. Raises on every failure.
    void Execute(std::uint8_t GeometryType, std::int32_t Mode);
    // The steps of Execute up to and including the PL-lines, into Geometry (empty) and
    // SoilList: the checks, the file versions, the soils, the limits, the surface points, the
    // layers, the cut and the PL-lines. The output file is not touched.
    void PrepareGeometry(std::uint8_t GeometryType, std::int32_t Mode, TDSoilList& SoilList,
                         TDGeometry& Geometry);

    // --- Checks -------------------------------------------------------------------------------
    // The output file names neither the soil database nor the geometry file.
    void CheckOutputFileName() const;
    // The same with the look at the output file taken before.
    void CheckOutputFileName(const TFileLook& Output) const;
    // CheckPLLinesDefined, the surface line, then CheckPLLineEnds.
    void CheckPLLines() const;
    // PL-lines 1 and 3 exist and have points.
    void CheckPLLinesDefined() const;
    // At least two points, the last more than the accuracy right of the first.
    void CheckSurfaceLine() const;
    // The first and last X of every PL-line with points equal those of the surface line
    // within 0.0005.
    void CheckPLLineEnds() const;
    // Input PL-line Index (from 0) exists and has a point.
    bool IsPLLineDefined(std::size_t Index) const noexcept;

    // Empties the process-wide file-version list and enters the four text-format versions.
    static void RegisterFileVersions();

    // --- Soils --------------------------------------------------------------------------------
    // Loads the provider once, then fetches the soil of every layer (and in two dimensions
    // MaterialForDike) into SoilList. Two soils whose names a layer would keep alike raise.
    void FetchSoils(TDSoilList& SoilList);
    // Nothing when SoilList holds a soil of that name; else a copy of the provider's soil with
    // its rest slope set from its soil type, appended to SoilList.
    void FetchSoil(TDSoilList& SoilList, std::string_view Name);

    // The layers of the soil geometry: profile layers 0 .. count - 1 or input-geometry layers
    // 1 .. count. Another type raises "Unknow Soilgeometry type".
    std::int32_t GetFirstLayerIndex() const;
    std::int32_t GetLayerCount() const;
    std::string GetLayerSoilName(std::int32_t Index) const;

    // --- Geometry preparation -----------------------------------------------------------------
    // Limits from the surface line; in two dimensions the input geometry is cut to them.
    void AdjustGeometryToSurfaceLine(TDGeometry& Geometry);
    // Limits from the input geometry; the surface line is extended to them instead.
    void AdjustSurfaceLineToGeometry(TDGeometry& Geometry);
    void AddSurfacePoint(bool AtStart, double X, double Y);
    // Cut the input geometry at X.
    void AdjustGeometryToLeftLimit(double X);
    void AdjustGeometryToRightLimit(double X);
    // The surface points become geometry points 1 .. n.
    void AddSurfaceLinePoints(TDGeometry& Geometry);
    // One dimension: the level lines of the profile, and the layers' material names. A bottom
    // level that is not more than the accuracy below the last layer's top raises.
    void AddProfileLevelLines(TDGeometry& Geometry);
    void AssignProfileMaterials(TDGeometry& Geometry);
    // The profile layer (from 0) that spans layer Layer of Geometry; -1 when none does.
    std::int32_t ProfileLayerIndexOf(const TDGeometry& Geometry, std::int32_t Layer) const;
    // Two dimensions: the input geometry's boundaries, stretched to the limits.
    void AddInputGeometryBoundaries(TDGeometry& Geometry);
    // Cuts the geometry at the surface line and regenerates its layers.
    void CutGeometryAtSurfaceLine(TDGeometry& Geometry);

    // --- PL-lines -----------------------------------------------------------------------------
    void AddPLLinesToGeometry(TDGeometry& Geometry);
    // The rule of PL-line Number; one above 4 raises "PLLine number (%d) is out of range".
    void AssignPLLineToLayers(std::int32_t Number, TDGeometry& Geometry);
    // Layer Layer of Geometry is the special layer Index.
    bool IsSpecialLayer(const TDGeometry& Geometry, std::int32_t Layer, std::int32_t Index) const;
    void SavePLLineAssignments(const TDGeometry& Geometry);
    void RestorePLLineAssignments(TDGeometry& Geometry) const;
    void ApplyPLLineAssignments(TDGeometry& Geometry);

    // --- Input values (set by the container; the rest are with the filling below) -------------
    std::uint8_t SoilGeometryType;
    // Filled by the input document directly.
    std::unique_ptr<TDGeometry1DBase> Profile;
    // Not owned; none in one dimension.
    TDGeometry* InputGeometry;
    TExternalPLLines ExternalPLLines;
    TSurfaceLine SurfaceLine;
    std::string SoilDBName;
    std::unique_ptr<TDSoilProviderBase> SoilProvider;
    std::string MaterialForDike;
    // The file the input geometry was read from; the output must not replace it.
    std::string InputGeometryFileName;

    // --- Set by the PL-line assignment ----------------------------------------------------------
    // -1 for none.
    std::int32_t InfiltrationLayerIndex;
    std::int32_t BottomSandLayerIndex;
    std::int32_t InBetweenSandLayerIndex;
    // One per input PL-line: it has two or more points.
    std::vector<bool> PLLineDefined;
    // Restores the input geometry's own PL-line numbers instead of the rules; never set here.
    bool KeepOriginalPLLineAssignments;
    // The PL-line numbers of every boundary of the input geometry, before it is rebuilt.
    std::vector<TPLLineAssignment> SavedPLLineAssignments;

    // --- Input values, set by the calculation container --------------------------------------
    // The SLOPE/W project file to write.
    std::string OutputFileName;
    // Only the X of the dike top at the river and at the polder are used.
    TZoneAreas ZoneAreas;
    TTrafficLoad TrafficLoad;
    // The side of the dike top on which the slip-circle grid is placed.
    TGridPosition GridPosition = gpRight;

    // --- Filling the SLOPE/W model, in the order of the conversion ---------------------------
    // Point i gets the number i.
    void NumberGeometryPoints(TDGeometry& Geometry) const;
    // One analysis with ID 1 named after the output file, with piezometric lines when the
    // geometry has PL-lines. Raises ECreateSlopeWProject when the file name gives no name.
    void AddAnalysis(const TDGeometry& Geometry, TDZarnGlobals& Model) const;
    // One context of the first analysis in which region i uses material i, i = 1 .. LayerCount.
    void AddContext(std::int32_t LayerCount, TDZarnGlobals& Model) const;
    // One material per layer, from the soil of the layer's name or else of the nearest layer
    // below that has one (the first soil for the lowest), with a name of its own. Raises
    // ECreateSlopeWProject for an empty soil list.
    void AddMaterials(const TDGeometry& Geometry, const TDSoilList& Soils, TDZarnGlobals& Model) const;
    // The points and the regions of every layer; pieces beyond a layer's first get region IDs
    // after the last layer and their context pairs in the model's first context. Raises
    // ECreateSlopeWProject with ExtraRegionMessage for a layer that has no closed outline.
    void AddGeometryItems(const TDGeometry& Geometry, TDZarnGlobals& Model) const;
    // The slope item of the first analysis. Raises ECreateSlopeWProject with NoValidGridMessage
    // when no grid can be placed, with TrafficLoadOutsideMessage for a traffic load beyond the
    // geometry, and for a layer that uses a PL-line the geometry does not have.
    void AddSlopeItems(TDGeometry& Geometry, TDZarnGlobals& Model) const;

    // --- Parts of the filling ------------------------------------------------------------------
    // The output file's name without folder ("\", "/" or ":") and without extension (from its
    // last ".").
    static std::string AnalysisNameOf(std::string_view FileName);
    // Raises ECreateSlopeWProject when OutputFileName gives no analysis name; the conversion
    // asks before it touches an older output file.
    void CheckAnalysisName() const;
    // Name followed by 1, 2, 3, ... (no separator): the first that Taken does not hold, ASCII
    // case ignored.
    static std::string MakeUniqueName(const std::string& Name, const std::vector<std::string>& Taken);
    // The index of the soil of a layer's material name: by name (ASCII case ignored), else the
    // soil whose name the geometry cut to that layer name; -1 for none.
    static std::int32_t IndexOfLayerSoil(const TDSoilList& Soils, std::string_view LayerName);
    // Boundary Layer's points left to right, then boundary Layer - 1's points right to left.
    // Raises ECreateSlopeWProject with ExtraRegionMessage when a boundary is missing or broken.
    static TDZarnOutline LayerRegionOutline(std::int32_t Layer, const TDGeometry& Geometry);
    // Every point number occurs once.
    static bool HasUniquePointIDs(const TDZarnOutline& Outline);
    // The closed pieces that have area of an outline whose top and bottom share points where
    // the layer has no thickness, each without repeated points, in the order in which the
    // outline reaches them, each starting at the point the outline reaches first.
    static std::vector<TDZarnOutline> CleanRegionOutline(const TDZarnOutline& Outline);
    // The outlines of layer Layer as point numbers: the outline itself when every number
    // occurs once, else its cleaned pieces. Raises ECreateSlopeWProject with
    // ExtraRegionMessage when nothing closed with area is left.
    static std::vector<std::vector<std::int32_t>> LayerRegionOutlines(std::int32_t Layer,
                                                                      const TDGeometry& Geometry);
    // From the left limit to the right limit, at the ends of the top boundary.
    static void SetSlipSurfaceLimit(TDZarnSlipSurfaceLimit& Limit, TDGeometry& Geometry);
    // The PL-line at the top of the nearest layer below Layer that has one; 1 when none has
    // or that number is below 1.
    static std::int32_t FindPLLineBelow(std::int32_t Layer, const TDGeometry& Geometry);

    // --- The slip-circle grid --------------------------------------------------------------------
    // Places grid and tangent lines on the side of GridPosition, copies them with their data
    // points into Entry and raises the grid's top by the width of the dike top, keeping the
    // vertical step. Raises ECreateSlopeWProject with NoValidGridMessage, before anything is
    // copied, when the placement is not valid or has no height.
    void AddCalculationGrid(TDGeometry& Geometry, TDZarnSlopeItemEntry& Entry) const;
    // The larger of XAtPolder and the X of the boundary's highest point (the rightmost of
    // equally high ones).
    static double GetDikeTopX(const TDGeometryBoundary& TopBoundary, double XAtPolder);
    // Over the start and end point of every curve, from (0, -99999999.999).
    static TDZarnGeometryPoint FindHighestPoint(const TDGeometryBoundary& Boundary);
    // Best becomes the candidate when that is higher, or as high and further right.
    static void KeepHigherPoint(TDZarnGeometryPoint& Best, double X, double Y) noexcept;

private:
    // Notes, for every layer of the cut Geometry, the profile layer of the layer of Uncut that
    // holds its inner point; UncutLayers, when given, finds Uncut's layers.
    void RememberProfileLayers(const TDGeometry& Geometry, const TDGeometry& Uncut,
                               const TDLayerFinder* UncutLayers);
    void ForgetProfileLayers() noexcept;

    // The profile layer index that each layer of the cut geometry had before the cut, by the
    // layer of the uncut geometry that gave it its properties; index 0 unused.
    std::vector<std::int32_t> FLayerProfileIndex;
    // The geometry they belong to, until the next preparation; not owned.
    const TDGeometry* FLayerProfileGeometry = nullptr;
};

}  // namespace vlk
