#pragma once
// The owning list of bond-stress diagrams: a stress-curve list whose items are diagrams.

#include "KdBondStressDiagram.h"
#include "KdStressCurveList.h"

#include <cstdint>
#include <memory>

namespace vlk {

class TDBondStressDiagramList : public TDStressCurveList {
public:
    TDBondStressDiagramList();

    void DefineColumns() override;
    std::unique_ptr<TDStressCurve> CreateItem() const override;

    // The version of the bond-stress diagram text format.
    static constexpr std::int32_t GetBondStressDiagramFileVersion() noexcept { return 1000; }
};

}  // namespace vlk
