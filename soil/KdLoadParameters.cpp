/*
 * Builds the set of load parameter definitions and publishes it as the process-wide
 * LoadParameters. FillLoadParameters first adds the definitions and flags, then attaches the
 * captions and units that LoadParameterTexts supplies, matched by parameter name.
 */
#include "KdLoadParameters.h"

#include "KdLoadStrings.h"

#include <memory>

namespace vlk {

TProcessInstance<TDLoadParameters> LoadParameters;

void FillLoadParameters(TDLoadParameters& Parameters)
{
    Parameters.AddRangeParameter("LoadTime", "0", "100000", "0", "12d");
    // The flag is set by name, so it follows the call that adds the parameter.
    Parameters.SetParameterFlag("LoadTime", 1);
    Parameters.AddRangeParameter("LoadUnitWeight", "-10000000.00", "10000000.00", "0.01", "12.2f");
    Parameters.AddRangeParameter("LoadUnitWeightWet", "-10000000.00", "10000000.00", "0.01", "12.2f");
    Parameters.AddRangeParameter("LoadUnitWeightDry", "-10000000.00", "10000000.00", "0.01", "12.2f");
    Parameters.AddRangeParameter("LoadTop", "0.001", "100000.000", "0.001", "12.3f");
    Parameters.SetParameterFlag("LoadTop", 1);
    Parameters.AddRangeParameter("LoadMagnitude", "-10000000.00", "10000000.00", "0.00", "12.2f");
    Parameters.AddRangeParameter("LoadDistribution", "-90", "90", "0.00", "5.2f");
    Parameters.AddRangeParameter("LoadTimeType", "0", "1", "1", "1d");
    Parameters.AddRangeParameter("LoadLineLoadMagnitude", "-10000000.00", "10000000.00", "0.00", "12.2f");
    Parameters.AddRangeParameter("LoadLineLoadDistribution", "-90", "90", "0.00", "5.2f");
    Parameters.AddRangeParameter("LoadLineLoadDirection", "-90", "90", "0.00", "5.2f");

    const TMultiLanguageText noDescription{};
    // A parameter renamed above must get the same name in the text table, or its caption and unit
    // no longer reach it.
    for (const TLoadParameterTexts& texts : LoadParameterTexts())
        Parameters.SetTexts(texts.Name, texts.Caption, texts.Unit, noDescription);
}

void InitializeKdLoadParameters()
{
    // Filled while still owned here: if a definition raises, the partial set is freed and
    // LoadParameters keeps what it held.
    auto parameters = std::make_unique<TDLoadParameters>();
    FillLoadParameters(*parameters);
    LoadParameters.Reset(std::move(parameters));
}

void FinalizeKdLoadParameters() { LoadParameters.Free(); }

}  // namespace vlk
