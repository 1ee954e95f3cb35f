#include "KdBondStressDiagram.h"

namespace vlk {

TDBondStressDiagram::TDBondStressDiagram()
{
    // The base constructor set the stress curve's columns; a constructor does not reach
    // the override.
    DefineColumns();
}

std::unique_ptr<TDBondStressDiagram> TDBondStressDiagram::CreateCopy(const TDStressCurve* Source)
{
    auto diagram = std::make_unique<TDBondStressDiagram>();
    if (Source) diagram->Assign(*Source);
    return diagram;
}

void TDBondStressDiagram::DefineColumns()
{
    TDStressCurve::DefineColumns();
    HasCharacteristicValues = false;
    SigmaKey = "SoilBondStressTableSigmaUltimate";
    TauKey = "SoilBondStressTableTauUltimate";
    TauCharacteristicKey.clear();
    TauMeanKey.clear();
    HasNumberOfTests = false;
}

}  // namespace vlk
