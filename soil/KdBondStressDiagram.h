#pragma once
// A bond-stress diagram: the ultimate bond stress of a soil as a function of the normal
// stress. It is a stress curve with the bond-stress keys and without characteristic values or
// a number of tests; its section has the same markers.

#include "KdStressCurve.h"

#include <memory>

namespace vlk {

class TDBondStressDiagram : public TDStressCurve {
public:
    TDBondStressDiagram();
    // A new diagram, then Assign(Source) when there is a Source: it takes Source's name,
    // points and columns, also those of a stress curve.
    static std::unique_ptr<TDBondStressDiagram> CreateCopy(const TDStressCurve* Source);

    void DefineColumns() override;
};

}  // namespace vlk
