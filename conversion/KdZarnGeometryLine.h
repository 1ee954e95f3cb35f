#pragma once
// A line of the SLOPE/W geometry between two point IDs.

#include <cstdint>

class TDZarnGeometryLine {
public:
    TDZarnGeometryLine();

    std::int32_t ID;
    std::int32_t PointID1;
    std::int32_t PointID2;
};
