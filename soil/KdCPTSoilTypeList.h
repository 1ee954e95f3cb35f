#pragma once
// The owning list of CPT classification rules.

#include "KdCPTSoilType.h"
#include "KdList.h"

#include <cstdint>

namespace vlk {

class TRegistry;

// The classification's preferences below the current user's root.
inline constexpr char CPTPreferencesKey[] = "Software\\Vandrel\\CPTClassification\\Preferences";

class TDCPTSoilTypeList : public TDList {
public:
    // The rule at I; none when I is outside 0..Count-1.
    TDCPTSoilType* GetSoilType(std::int32_t I) const;
    // Index -1 appends a new rule; a valid Index appends a copy of that rule; any other Index
    // does nothing and answers none.
    TDCPTSoilType* AddNew(std::int32_t Index) override;
    // Inserts a copy of rule Index at Index; nothing for an Index without a rule.
    void InsertCopy(std::int32_t Index) override;
    // Replaces the rules by the "SoilTypeCount" rules (default 0) of the classification's
    // preferences, each from its key "...\Preferences\SoilType<i>". A registry error raises
    // and leaves the rules read so far.
    void LoadFromRegistry(TRegistry& Registry);
};

}  // namespace vlk
