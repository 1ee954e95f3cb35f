#pragma once
// The holder of a load's key list and the names of the load types. Nothing on the
// conversion's path reads them.

#include "KdStrings.h"
#include "ProcessInstance.h"

#include <string>
#include <vector>

namespace vlk {

inline constexpr int LoadTypeCount = 6;

// Index 0 and 5 are empty; 1 "Uniform", 2 "Non-Uniform", 3 "Uniform (Stability)",
// 4 "Line Load (Stability)".
extern constinit const TMultiLanguageText LoadTypeNames[LoadTypeCount];

class TDLoadDefinition {
public:
    // Unsorted, empty.
    std::vector<std::string> Keys;
};

extern TProcessInstance<TDLoadDefinition> LoadDefinition;

void InitializeKdLoadDefinition();
void FinalizeKdLoadDefinition();

}  // namespace vlk
