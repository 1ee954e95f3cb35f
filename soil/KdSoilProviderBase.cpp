/*
 * Supplies neutral defaults for the virtual calls, so a derived provider overrides just the steps
 * it needs.
 */
#include "KdSoilProviderBase.h"

namespace vlk {

TDSoilProviderBase::~TDSoilProviderBase() = default;

std::int32_t TDSoilProviderBase::GetSoilCount() const { return SoilCount; }

void TDSoilProviderBase::Load() {}

TDSoil* TDSoilProviderBase::GetSoilByName(std::string_view) const { return nullptr; }

}  // namespace vlk
