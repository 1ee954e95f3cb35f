#pragma once
// The values of a slope-stability input that the conversion takes over whole: the surface
// line, the PL-lines and how the soil geometry is made.

#include "KdEnumTexts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

struct TSurfacePoint {
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const TSurfacePoint&, const TSurfacePoint&) = default;
};

// In document order.
using TSurfacePoints = std::vector<TSurfacePoint>;

struct TSurfaceLine {
    TSurfacePoints Points;
    friend bool operator==(const TSurfaceLine&, const TSurfaceLine&) = default;
};

struct TExternalPLLine {
    TSurfacePoints Points;
    std::int32_t BoundaryLayer = 0;
    bool IsPhreatic = false;
    friend bool operator==(const TExternalPLLine&, const TExternalPLLine&) = default;
};

// PL-line i of the conversion (counted from 1) is PLLines[i - 1].
struct TExternalPLLines {
    std::vector<TExternalPLLine> PLLines;
    friend bool operator==(const TExternalPLLines&, const TExternalPLLines&) = default;
};

enum TSoilGeometryType : std::uint8_t {
    SoilGeometry1D = 0,  // the input's own one-dimensional profile
    SoilGeometry2D = 1,  // a two-dimensional geometry file
};

// Only "SoilGeometry2D" (in any case) reads as the two-dimensional type.
template <>
struct TEnumTextTable<TSoilGeometryType> {
    static constexpr std::array<std::string_view, 2> Texts = {"SoilGeometry1D", "SoilGeometry2D"};
    static constexpr TSoilGeometryType Fallback = SoilGeometry1D;
};

struct TGeometryCreationOptions {
    TSoilGeometryType SoilGeometryType = SoilGeometry1D;
    std::string SoilGeometry2DFilename;
    double XOffsetSoilGeometry2DOrigin = 0.0;
    std::string MaterialForDike;
    std::string MaterialForShoulder;
    bool IsUseOriginalPLLineAssignments = false;
    bool IsUseOriginalCalculationOptions = false;
    friend bool operator==(const TGeometryCreationOptions&, const TGeometryCreationOptions&) = default;
};

}  // namespace vlk
