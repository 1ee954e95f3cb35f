#pragma once
// Registry reads that fall back to a default when the value is missing.

#include "Registry.h"

namespace vlk {

class TDRegistry : public TRegistry {
public:
    using TRegistry::TRegistry;

    // The value when it exists, else Default; a value of another type raises the registry
    // error, as the plain reads do.
    bool ReadBoolDef(const std::string& Name, bool Default) const;
    double ReadFloatDef(const std::string& Name, double Default) const;
    std::int32_t ReadIntegerDef(const std::string& Name, std::int32_t Default) const;
    std::string ReadStringDef(const std::string& Name, const std::string& Default) const;
};

}  // namespace vlk
