#pragma once
// How a profile asks a soil list for a soil's colour without knowing the soil model: the soil
// list implements it.

#include "KdUtils.h"

#include <optional>
#include <string_view>

namespace vlk {

class TDSoilColorLookup {
public:
    virtual ~TDSoilColorLookup() = default;
    // The colour of the soil of that name (ASCII case ignored); none when there is no such soil.
    virtual std::optional<TColor> FindSoilColor(std::string_view Name) const = 0;
};

}  // namespace vlk
