#pragma once
// A line of the SLOPE/W geometry between two point IDs.

#include <cstdint>

namespace vlk {

class TDZarnGeometryLine {
public:
    std::int32_t ID = 0;
    std::int32_t PointID1 = 0;
    std::int32_t PointID2 = 0;
};

}  // namespace vlk
