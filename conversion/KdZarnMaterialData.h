#pragma once

namespace vlk {
// The Mohr-Coulomb strength of a material. Copying copies the three values.

class TDZarnMaterialData {
public:
    double UnitWeight = 0.0;
    double SlopeCohesion = 0.0;
    double SlopePhi = 0.0;
};

}  // namespace vlk
