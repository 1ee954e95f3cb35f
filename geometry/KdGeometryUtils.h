#pragma once
// Rebuilding the boundaries and layers of a two-dimensional geometry from its loose curves, and
// what fitting a geometry to a surface line needs: adding a curve by its ends, intersecting a
// line with the geometry, removing what lies above the line, regenerating and copying layer
// properties from an older version of the geometry.
//
// Every procedure that can fail answers true on success and false on failure, with the failure's
// text (in the interface language) in Error; Error is empty after a success. The geometry may be
// partly rebuilt after a failure. Nothing here raises of its own, but copying a geometry that is
// inconsistent raises EGeometryError.
//
// The working state (candidate curves, limits, the boundary being walked) belongs to each call;
// no call reads what an earlier one left.

#include "KdGeometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace vlk {

class TDLayerFinder;
class TDStoredChain;

// Adds the curve from (X1, Y1) to (X2, Y2) with two new points; points already at those places
// are not reused (GenerateLayers merges them). Nothing is added when the points or the curve do
// not fit.
bool AddCurveByCoordinates(TDGeometry& Geometry, std::string& Error, double X1, double X2, double Y1,
                           double Y2);

// Rebuilds every boundary from the curves, bottom-up, and names every new layer "Undetermined"
// in the interface language. LevelLines chooses the walk for the horizontal level lines of a
// one-dimensional profile; otherwise the walk for a general geometry.
bool GenerateLayers(TDGeometry& Geometry, bool LevelLines, std::string& Error);

// Deletes the boundaries, orients, cleans and splits the curves where they overlap or cross,
// and merges the points that are the same point.
bool PrepareCurves(TDGeometry& Geometry, std::string& Error);

// A new stand-alone chain that owns its curves and points: Line, divided at every crossing with a
// curve of the geometry, whose curves are divided there too. None, with the geometry as it was
// but for the divisions made so far, when a point or a curve does not fit.
std::unique_ptr<TDGeometryBoundary> IntersectLineWithGeometry(const TDGeometryBoundary& Line,
                                                              TDGeometry& Geometry);
// The same for a line that is given up: one that is already such a copy of itself (complete curves
// that share their points, of finite co-ordinates that a copy keeps) is divided in place of a copy.
std::unique_ptr<TDGeometryBoundary> IntersectLineWithGeometry(std::unique_ptr<TDStoredChain> Line,
                                                              TDGeometry& Geometry);

// Deletes every curve of the geometry that lies above Chain; never fails.
bool RemoveCurvesAboveLine(const TDGeometryBoundary& Chain, TDGeometry& Geometry, std::string& Error);

// Rebuilds the boundaries that free curves touch, keeps the others, and gives the layers the
// material names and PL-line numbers of the layers of Source (none: no copy) that hold them.
// Layers that get no other name get MaterialName.
bool RegenerateGeometry(TDGeometry& Geometry, TDGeometry* Source, std::string_view MaterialName,
                        std::string& Error);
// The same, handing on the finder of Source's layers that the regeneration made to copy their
// properties (none where it made none): it answers for Source for as long as Source's boundaries
// and points stay as they are.
bool RegenerateGeometry(TDGeometry& Geometry, TDGeometry* Source, std::string_view MaterialName,
                        std::string& Error, std::unique_ptr<TDLayerFinder>& SourceLayers);

// Gives each layer the material name, the PL-line numbers and the selection flag of the layer of
// Source that holds a point just inside it, and boundary 0 those of Source's boundary 0. What
// either geometry lacks is skipped.
void CopyLayerProperties(TDGeometry& Geometry, TDGeometry& Source);

// The crossing of A and B, as the regeneration decides it: on both curves from their start to
// their end (a hair beyond it), not parallel (the cross product of their directions above
// 1e-10), and not a shared end point. Crossing is set through the rounding setters. False when
// the curves do not cross or lack an end.
bool IntersectCurves(const TDGeometryCurve& A, const TDGeometryCurve& B, TDGeometryPoint& Crossing);

}  // namespace vlk
