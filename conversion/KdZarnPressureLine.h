#pragma once
// A surface pressure (a load) along data points, given by their numbers in order.

#include "KdZarnList.h"

#include <cstdint>

namespace vlk {

class TDZarnPressureLine {
public:
    std::int32_t ID = 0;
    double Pressure = 0.0;
    TDZarnIntegerList DataPoints;
};

}  // namespace vlk
