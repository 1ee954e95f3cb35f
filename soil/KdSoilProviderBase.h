#pragma once
// Where the conversion takes each layer's soil from, by name: a soil count, a load step and a
// look-up. The base has no soils: it loads nothing and finds nothing.

#include <cstdint>
#include <string_view>

namespace vlk {

class TDSoil;

class TDSoilProviderBase {
public:
    TDSoilProviderBase() = default;
    virtual ~TDSoilProviderBase();
    TDSoilProviderBase(const TDSoilProviderBase&) = delete;
    TDSoilProviderBase& operator=(const TDSoilProviderBase&) = delete;

    // SoilCount.
    virtual std::int32_t GetSoilCount() const;
    // Nothing here.
    virtual void Load();
    // None here. A soil that a provider answers stays its own: callers copy it and never free
    // it, and it lives until the next Load or the provider's end.
    virtual TDSoil* GetSoilByName(std::string_view Name) const;

    // The base never changes it.
    std::int32_t SoilCount = 0;
};

}  // namespace vlk
