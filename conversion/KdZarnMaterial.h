#pragma once
// One SLOPE/W material. Assigning StressStrain copies the values into the material's own data.

#include "KdZarnMaterialData.h"

#include <cstdint>
#include <string>

namespace vlk {

class TDZarnMaterial {
public:
    std::int32_t ID = 0;
    std::string Name;
    std::string SlopeModel = "MohrCoulomb";
    TDZarnMaterialData StressStrain;
};

}  // namespace vlk
