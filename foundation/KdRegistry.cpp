/*
 * Checks that a value exists before making the typed read, so the default replaces only a missing
 * value and never hides one that is there but cannot be read as that type.
 */
#include "KdRegistry.h"

namespace vlk {

bool TDRegistry::ReadBoolDef(const std::string& Name, bool Default) const
{
    return ValueExists(Name) ? ReadBool(Name) : Default;
}

double TDRegistry::ReadFloatDef(const std::string& Name, double Default) const
{
    return ValueExists(Name) ? ReadFloat(Name) : Default;
}

std::int32_t TDRegistry::ReadIntegerDef(const std::string& Name, std::int32_t Default) const
{
    return ValueExists(Name) ? ReadInteger(Name) : Default;
}

std::string TDRegistry::ReadStringDef(const std::string& Name, const std::string& Default) const
{
    return ValueExists(Name) ? ReadString(Name) : Default;
}

}  // namespace vlk
