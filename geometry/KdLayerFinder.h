#pragma once
// TDGeometry::GetLayerAt for many positions of one geometry whose boundaries and points do not
// change meanwhile. The height of each boundary at an X is bounded from above, stretch by stretch
// of X, by the curves that reach into the stretch; a boundary that lies wholly below a position in
// its stretch is passed without asking it, every other is asked as GetLayerAt asks it. The answers
// are GetLayerAt's.

#include "KdGeometry.h"

#include <cstdint>
#include <memory>

namespace vlk {

class TDLayerFinder {
public:
    explicit TDLayerFinder(const TDGeometry& Geometry);

    // TDGeometry::GetLayerAt(X, Y).
    std::int32_t LayerAt(double X, double Y) const;

private:
    // Highest of the heights that boundary Index can have within each stretch of X, into its
    // bounds.
    void BoundChain(std::int32_t Index);
    std::int32_t Stretch(double X) const noexcept;
    double Height(std::int32_t Index, double X) const;

    const TDGeometry& FGeometry;
    std::int32_t FCount = 0;
    std::int32_t FStretches = 1;
    double FOrigin = 0.0;
    // Stretches per unit of X.
    double FScale = 1.0;
    // By stretch, then by boundary.
    std::unique_ptr<double[]> FBounds;
    // By stretch, then by boundary from 1: the highest of the bounds of boundaries 1 up to it.
    std::unique_ptr<double[]> FHighest;
};

}  // namespace vlk
