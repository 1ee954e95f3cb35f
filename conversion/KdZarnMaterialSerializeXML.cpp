/*
 * Serializes a material in two parts: the field table covers ID, name and slope model, and a child
 * serializer, added in the constructor, works on the StressStrain member inside the same material.
 */
#include "KdZarnMaterialSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnMaterial> Fields[] = {
    {"ID", &TDZarnMaterial::ID, xskChildElement, true},
    {"Name", &TDZarnMaterial::Name, xskChildElement, true},
    {"SlopeModel", &TDZarnMaterial::SlopeModel, xskChildElement, true},
};

}  // namespace

TDZarnMaterialSerializeXML::TDZarnMaterialSerializeXML()
    : TDZarnSerializeXML(ZarnMaterialNodeName, "No Material data found", Fields)
{
    AddChild(std::make_unique<TDZarnMaterialDataSerializeXML>(), &TDZarnMaterial::StressStrain,
             {.NeedsChildElements = true});
}

}  // namespace vlk
