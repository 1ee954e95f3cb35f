#pragma once
// The time steps of one analysis: one save flag per step.

#include "KdZarnList.h"

class TDZarnTimeIncrement {
public:
    TDZarnBooleanList Save;
};
