#pragma once
// The rectangle of tangent lines: data-point numbers of its corners and the increments.

#include <cstdint>

class TDZarnSlipSurfaceRadius {
public:
    TDZarnSlipSurfaceRadius();

    std::int32_t PointUL;
    std::int32_t PointUR;
    std::int32_t PointLL;
    std::int32_t PointLR;
    std::int32_t NumInc;
    std::int32_t PointLeftCorner;
    std::int32_t PointRightCorner;
};
