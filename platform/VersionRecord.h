#pragma once
// Stands in for a module's version resource: named version texts compiled into the module.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vlk {

struct TVersionRecord {
    std::vector<std::pair<std::string, std::string>> Texts;

    // The text of that name (names compare without regard to ASCII case), none when absent.
    std::optional<std::string> Find(std::string_view Name) const;
};

// This library's own record, generated from the project version.
const TVersionRecord& ModuleVersionRecord();

}  // namespace vlk
