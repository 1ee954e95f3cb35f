#pragma once
// Identifier texts of the slope-stability module: four view names, then the quantities that
// its views show. Nothing in this library reads them.

#include <array>
#include <string_view>

namespace vlk {

inline constexpr std::array<std::string_view, 17> TqIdentifiers = {
    "Graphic input",
    "Results Graph",
    "Safety overview",
    "FMin grid",
    "PnLevel",
    "Cohesion",
    "Phi",
    "Cu",
    "CuGrad",
    "CuRatio",
    "CuRatioPas",
    "CuRatioAct",
    "Pop",
    "StressTabFac",
    "StressTabNorm",
    "DegreeofCons.",
    "LimitValue",
};

}  // namespace vlk
