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

#include "KdGeometry.h"
#include "KdGeometry1DBase.h"
#include "KdLerkStabilityTypes.h"
#include "KdLerkTralkSerializeXML.h"
#include "RunTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDSoilList;
class TDSoilProviderBase;
class TDZarnGlobals;

class ECreateSlopeWProject : public Exception {
public:
    using Exception::Exception;
};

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
    void PrepareGeometry(std::uint8_t GeometryType, std::int32_t Mode, TDSoilList& SoilList, TDGeometry& Geometry);

    // --- Checks -------------------------------------------------------------------------------
    // The output file names neither the soil database nor the geometry file.
    void CheckOutputFileName() const;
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
    // MaterialForDike) into SoilList.
    void FetchSoils(TDSoilList& SoilList);
    // Nothing when SoilList holds a soil of that name; else a copy of the provider's soil with
    // its rest slope set from its soil type, appended to SoilList.
    void FetchSoil(TDSoilList& SoilList, std::string_view Name);
    // The soil of a geometry layer named LayerName: the soil of that name, or else the first
    // whose name, cut as a layer's name is, equals it (ASCII case ignored); -1 when none.
    static std::int32_t IndexOfLayerSoil(const TDSoilList& SoilList, std::string_view LayerName);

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
    // One dimension: the level lines of the profile, and the layers' material names.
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

    // --- Input values (set by the container) --------------------------------------------------
    std::uint8_t SoilGeometryType;
    // Filled by the input document directly.
    std::unique_ptr<TDGeometry1DBase> Profile;
    // Not owned; none in one dimension.
    TDGeometry* InputGeometry;
    TExternalPLLines ExternalPLLines;
    TSurfaceLine SurfaceLine;
    std::string SoilDBName;
    std::string OutputFileName;
    std::unique_ptr<TDSoilProviderBase> SoilProvider;
    TZoneAreas ZoneAreas;
    TTrafficLoad TrafficLoad;
    TGridPosition GridPosition;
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

private:
    // The profile layer index that each layer of the output geometry had before the cut, by
    // the layer of the uncut geometry that gave it its properties.
    std::vector<std::int32_t> FLayerProfileIndex;
};
