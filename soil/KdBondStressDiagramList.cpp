#include "KdBondStressDiagramList.h"

namespace vlk {

TDBondStressDiagramList::TDBondStressDiagramList()
{
    // The base constructor took the stress curve's columns.
    DefineColumns();
}

void TDBondStressDiagramList::DefineColumns() { TakeColumns(TDBondStressDiagram()); }

std::unique_ptr<TDStressCurve> TDBondStressDiagramList::CreateItem() const
{
    return std::make_unique<TDBondStressDiagram>();
}

}  // namespace vlk
