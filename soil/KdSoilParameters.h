#pragma once
// The definitions of every soil parameter (soil key): kind, limits, default, format, flag,
// texts and, for the set parameters, their value lists. One process-wide set, filled at
// start-up and only read afterwards.

#include "KdParameters.h"
#include "ProcessInstance.h"

#include <string_view>

namespace vlk {

class TDSoilParameters : public TDParameters {
public:
    // A set parameter must come with a value list: raises EParameters otherwise.
    void CheckSetParameter(std::string_view Name) override;
};

// The value list of every distribution parameter: 1 None, 3 Normal, 4 Log normal.
void FillDistributionSetInfo(TParameterSetInfoType& SetInfo);

// Fills SetInfo with the distribution list and adds Name to Parameters as a set parameter over
// it. The default is a value of the soil's distribution enumeration, not a code: "3" selects
// log normal, "2" normal.
void AddDistributionParameter(TDParameters& Parameters, TParameterSetInfoType& SetInfo, std::string_view Name,
                              std::string_view Default = "3");

extern TProcessInstance<TDSoilParameters> SoilParameters;

// Creates SoilParameters with all definitions and texts; the value lists they refer to live
// until FinalizeKdSoilParameters. A definition that fails its check raises and leaves
// SoilParameters unset.
void InitializeKdSoilParameters();
void FinalizeKdSoilParameters();

}  // namespace vlk
