#pragma once
// The soil reader takes any finite real, as the soil text has it, but the writer refuses a real
// whose key is written as an integer when it rounds to none: such a soil cannot be written,
// by design, and a target that meets one has nothing more to check.

#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "RunTime.h"

inline bool HoldsValueItsTextRefuses(const vlk::TDSoil& Soil)
{
    using namespace vlk;
    for (const TSoilField& field : SoilFields()) {
        if (field.Type != sftReal || !Soil.SoilDefinition || !Soil.SoilDefinition->HasKey(field.Key))
            continue;
        if (SoilParameters->IndexOf(field.Key) < 0 ||
            SoilParameters->GetParameterKind(field.Key) != pkInteger)
            continue;
        try {
            static_cast<void>(Round(Soil.*field.Real));
        } catch (const EConvertError&) {
            return true;
        }
    }
    return false;
}

inline bool HoldsValueItsTextRefuses(const vlk::TDSoilList& List)
{
    for (std::int32_t i = 0; i < List.Count(); ++i)
        if (HoldsValueItsTextRefuses(*List.GetSoil(i))) return true;
    return false;
}
