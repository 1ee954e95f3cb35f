#pragma once
// CPT classification: four built-in rule sets made from NEN 6740 table 1, a fifth set and the
// preferences from the registry, and one process-wide instance. Nothing on the conversion's
// path reads it.
//
// The preferences live in HKEY_CURRENT_USER "Software\Vandrel\CPTClassification\Preferences":
// "Depth Range" (float), "Default Method" and "Stress dependent model" (integers) and
// "SoilTypeCount" rules under the subkeys "SoilType0", "SoilType1", ...

#include "KdCPTSoilTypeList.h"
#include "KdDataFileFolders.h"
#include "ProcessInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlk {

class TRegistryStore;

class TDCPTClassification {
public:
    static constexpr int RuleSetCount = 6;
    // The rule set read from the registry.
    static constexpr std::uint8_t RegistryMethod = 4;

    // Reads the table file (the Belgian one when the common-files folder holds it), builds
    // the rule sets 2, 3, 1 and 0, then reads set 4 and the preferences from Store. Registry
    // errors fall back as documented; an error in the table file raises ETable1Error.
    TDCPTClassification(TRegistryStore& Store, const TDataFileFolders& Folders);
    // Over the process's registry and folders.
    TDCPTClassification();
    // Six empty rule sets and the defaults, without reading anything: what the library keeps
    // when the table file cannot be read at start-up.
    static std::unique_ptr<TDCPTClassification> CreateEmpty();

    TDCPTSoilTypeList& RuleSet(int Index);
    const TDCPTSoilTypeList& RuleSet(int Index) const;

    double DepthRange;
    // The rule set in use: 4 after creation, 0 when the registry set could not be read.
    std::uint8_t Method;
    std::uint8_t DefaultMethod;
    bool TableLoaded;
    std::string TableFileName;
    bool IsBelgian;
    bool StressDependentModel;

private:
    struct TEmpty {};
    explicit TDCPTClassification(TEmpty);
    void BuildRuleSets(const std::vector<std::string>& CombinationNames);
    void ReadPreferences(TRegistryStore& Store);

    std::array<std::unique_ptr<TDCPTSoilTypeList>, RuleSetCount> FRuleSets;
};

extern TProcessInstance<TDCPTClassification> CPTClassification;

// Creates CPTClassification. When the table file cannot be read, an empty classification
// takes its place and the error is raised again for the start-up record.
void InitializeKdCPTClassification();
void FinalizeKdCPTClassification();

}  // namespace vlk
