#pragma once
// The grid of slip-circle centres: data-point numbers of three corners and the increments.

#include <cstdint>

class TDZarnSlipSurfaceGrid {
public:
    TDZarnSlipSurfaceGrid();

    std::int32_t PointUL;
    std::int32_t PointLL;
    std::int32_t PointLR;
    std::int32_t NumXInc;
    std::int32_t NumYInc;
};
