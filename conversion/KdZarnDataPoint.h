#pragma once
// A numbered point that the slip-surface grid, the tangent lines, the piezometric lines and
// the pressure lines refer to. Its number is the inherited ID.

#include "KdZarnGeometryPoint.h"

#include <cstdint>

namespace vlk {

class TDZarnDataPoint : public TDZarnGeometryPoint {
public:
    std::int32_t GetNumber() const noexcept { return ID; }
    void SetNumber(std::int32_t Number) noexcept { ID = Number; }
};

}  // namespace vlk
