#pragma once
// Soil definitions: the set of soil keys that one calculation module uses. A soil writes only
// the keys of its definition. Module indexes run from 0 (every module) to 18; 1 is the
// geometry, 4 the slope stability (Tralk) and 16 the dike analysis (Lerk), whose set is that
// of 17 followed by that of 18.

#include "KdStrings.h"
#include "KdSoilStrings.h"
#include "ProcessInstance.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vlk {

inline constexpr int SoilModuleAll = 0;
inline constexpr int SoilModuleGeometry = 1;
inline constexpr int SoilModuleTralk = 4;
inline constexpr int SoilModuleLerk = 16;

class TDSoilDefinition {
public:
    // Appends Key unless a key equal to it without regard to ASCII case is held already.
    void AddKey(std::string_view Key);
    // Whether a key equal to Key without regard to ASCII case is held.
    bool HasKey(std::string_view Key) const;
    // Adds the key set of module Index; 0 adds every module's. Any other index adds nothing.
    void AddModuleKeys(int Index);
    // The key sets of modules 1 to 18 in that order, each key once, at its first occurrence.
    void AddAllModuleKeys();
    // The slope-stability key set (86 keys).
    void AddTralkKeys();

    // The keys in the order they were added.
    const std::vector<std::string>& Keys() const noexcept { return FKeys; }

private:
    std::vector<std::string> FKeys;
    // The keys in ASCII lower case: a soil asks for each of its keys whenever it is written.
    std::unordered_set<std::string> FLowerKeys;
    // Keys are never taken away, so the slope-stability set, once added, is held for good;
    // every conversion asks for it again.
    bool FHasTralkKeys = false;
};

struct TSSoilModuleInfo {
    std::string Name;
    TMultiLanguageText Caption;
    bool Flag = false;
};

using TSoilModuleTable = std::array<TSSoilModuleInfo, SoilModuleCount>;

// One row per module index.
extern TProcessInstance<TSoilModuleTable> SoilModules;
// Empty at start; the conversion and every soil provider add the slope-stability keys to it.
extern TProcessInstance<TDSoilDefinition> CurrentSoilDefinition;
// The keys of every module.
extern TProcessInstance<TDSoilDefinition> AllModulesSoilDefinition;

// Fills the module table, then creates CurrentSoilDefinition (empty) and
// AllModulesSoilDefinition (every module's keys).
void InitializeKdSoilDefinition();
void FinalizeKdSoilDefinition();

}  // namespace vlk
