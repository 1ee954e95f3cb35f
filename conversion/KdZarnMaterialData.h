#pragma once
// The Mohr-Coulomb strength of a material. Copying copies the three values.

class TDZarnMaterialData {
public:
    TDZarnMaterialData();

    double UnitWeight;
    double SlopeCohesion;
    double SlopePhi;
};
