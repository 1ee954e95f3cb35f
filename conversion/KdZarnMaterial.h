#pragma once
// One SLOPE/W material. Assigning StressStrain copies the values into the material's own data.

#include "KdZarnMaterialData.h"

#include <cstdint>
#include <string>

class TDZarnMaterial {
public:
    TDZarnMaterial();

    std::int32_t ID;
    std::string Name;
    std::string SlopeModel;
    TDZarnMaterialData StressStrain;
};
