#pragma once
// A point of the SLOPE/W geometry. Copying copies ID, X and Y.

#include <cstdint>

namespace vlk {

class TDZarnGeometryPoint {
public:
    TDZarnGeometryPoint() = default;
    TDZarnGeometryPoint(const TDZarnGeometryPoint&) = default;
    TDZarnGeometryPoint& operator=(const TDZarnGeometryPoint&) = default;
    virtual ~TDZarnGeometryPoint() = default;

    std::int32_t ID = 0;
    double X = 0.0;
    double Y = 0.0;
};

}  // namespace vlk
