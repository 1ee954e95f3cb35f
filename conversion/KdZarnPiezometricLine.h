#pragma once
// A piezometric line through data points, given by their numbers in order.

#include "KdZarnList.h"

#include <cstdint>

class TDZarnPiezometricLine {
public:
    TDZarnPiezometricLine();

    std::int32_t ID;
    bool BoundBySL;
    bool CapSuction;
    TDZarnIntegerList DataPoints;
};
