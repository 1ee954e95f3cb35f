#pragma once
// The rectangle of tangent lines: data-point numbers of its corners and the increments.

#include <cstdint>

namespace vlk {

class TDZarnSlipSurfaceRadius {
public:
    std::int32_t PointUL = 0;
    std::int32_t PointUR = 0;
    std::int32_t PointLL = 0;
    std::int32_t PointLR = 0;
    std::int32_t NumInc = 0;
    std::int32_t PointLeftCorner = 0;
    std::int32_t PointRightCorner = 0;
};

}  // namespace vlk
