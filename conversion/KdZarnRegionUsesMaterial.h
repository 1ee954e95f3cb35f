#pragma once
// A pair of IDs: region ID uses material UsesID (in a slope item entry: material ID uses
// piezometric line UsesID).

#include <cstdint>

namespace vlk {

class TDZarnRegionUsesMaterial {
public:
    std::int32_t ID = 0;
    std::int32_t UsesID = 0;
};

}  // namespace vlk
