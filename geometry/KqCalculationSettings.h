#pragma once
// Three calculation switches of the slope-stability module; nothing names or reads them.

#include "ProcessInstance.h"

#include <array>

namespace vlk {

class TTqCalculationSettings {
public:
    // All three on.
    TTqCalculationSettings() : Flags{true, true, true} {}
    virtual ~TTqCalculationSettings() = default;

    std::array<bool, 3> Flags;
};

extern TProcessInstance<TTqCalculationSettings> TqCalculationSettings;

void InitializeKqCalculationSettings();
void FinalizeKqCalculationSettings();

}  // namespace vlk
