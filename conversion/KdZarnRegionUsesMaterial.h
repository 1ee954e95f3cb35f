#pragma once
// A pair of IDs: region ID uses material UsesID (in a slope item entry: material ID uses
// piezometric line UsesID).

#include <cstdint>

class TDZarnRegionUsesMaterial {
public:
    TDZarnRegionUsesMaterial();

    std::int32_t ID;
    std::int32_t UsesID;
};
