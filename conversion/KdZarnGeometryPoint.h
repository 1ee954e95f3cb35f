#pragma once
// A point of the SLOPE/W geometry. Copying copies ID, X and Y.

#include <cstdint>

class TDZarnGeometryPoint {
public:
    TDZarnGeometryPoint();
    TDZarnGeometryPoint(const TDZarnGeometryPoint&) = default;
    TDZarnGeometryPoint& operator=(const TDZarnGeometryPoint&) = default;
    virtual ~TDZarnGeometryPoint();

    std::int32_t ID;
    double X;
    double Y;
};
