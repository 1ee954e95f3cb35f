/*
 * Describes the strength data of a material as three child elements, each with a condition that
 * decides whether it is written.
 */
#include "KdZarnMaterialDataSerializeXML.h"

namespace vlk {

namespace {

// Taking the member as a template argument gives each field a plain function of its own. The
// comparison is strict, so 0, 1e-8 and negative values fail it, and 18.5 passes.
template <double TDZarnMaterialData::*Value>
bool AboveMinimum(const TDZarnMaterialData& Data)
{
    return Data.*Value > ZarnMaterialDataMinimumValue;
}

using TData = TDZarnMaterialData;

constexpr TXMLFieldRow<TData> Fields[] = {
    {"UnitWeight", &TData::UnitWeight, xskChildElement, true, {}, AboveMinimum<&TData::UnitWeight>},
    {"SlopeCohesion", &TData::SlopeCohesion, xskChildElement, true, {}, AboveMinimum<&TData::SlopeCohesion>},
    {"SlopePhi", &TData::SlopePhi, xskChildElement, true, {}, AboveMinimum<&TData::SlopePhi>},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnMaterialData> ZarnMaterialDataDescription{
    ZarnMaterialDataNodeName, "No MaterialData (StressStrain) data found", Fields};

}  // namespace vlk
