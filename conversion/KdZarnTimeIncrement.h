#pragma once
// The time steps of one analysis: one save flag per step.

#include "KdZarnList.h"

namespace vlk {

class TDZarnTimeIncrement {
public:
    TDZarnBooleanList Save;
};

}  // namespace vlk
