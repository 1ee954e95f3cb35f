#pragma once
// The conversion of one slope-stability input into a SLOPE/W project.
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

#include "KdLerkTralkSerializeXML.h"
#include "KdZarnGeometryPoint.h"
#include "RunTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDGeometry;
class TDGeometryBoundary;
class TDGeometryPoint;
class TDSoilList;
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

class TDZarnCreateSLopeWProject {
public:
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
    static std::vector<std::vector<std::int32_t>> LayerRegionOutlines(std::int32_t Layer, const TDGeometry& Geometry);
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
};
