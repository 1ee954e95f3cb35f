#pragma once
// A piezometric line through data points, given by their numbers in order.

#include "KdZarnList.h"

#include <cstdint>

namespace vlk {

class TDZarnPiezometricLine {
public:
    std::int32_t ID = 0;
    bool BoundBySL = false;
    bool CapSuction = false;
    TDZarnIntegerList DataPoints;
};

}  // namespace vlk
