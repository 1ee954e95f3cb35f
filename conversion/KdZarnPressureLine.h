#pragma once
// A surface pressure (a load) along data points, given by their numbers in order.

#include "KdZarnList.h"

#include <cstdint>

class TDZarnPressureLine {
public:
    TDZarnPressureLine();

    std::int32_t ID;
    double Pressure;
    TDZarnIntegerList DataPoints;
};
