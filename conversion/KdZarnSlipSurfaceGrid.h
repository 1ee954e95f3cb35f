#pragma once
// The grid of slip-circle centres: data-point numbers of three corners and the increments.

#include <cstdint>

namespace vlk {

class TDZarnSlipSurfaceGrid {
public:
    std::int32_t PointUL = 0;
    std::int32_t PointLL = 0;
    std::int32_t PointLR = 0;
    std::int32_t NumXInc = 0;
    std::int32_t NumYInc = 0;
};

}  // namespace vlk
