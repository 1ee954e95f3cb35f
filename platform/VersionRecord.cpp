/*
 * Looks a text up by scanning the list in order, so the first of several matching names wins.
 */
#include "VersionRecord.h"

namespace vlk {

namespace {

bool SameAscii(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i) {
        char x = A[i], y = B[i];
        // Only a to z are folded: 'f' (102) becomes 'F' (70).
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> TVersionRecord::Find(std::string_view Name) const
{
    for (const auto& [key, value] : Texts)
        if (SameAscii(key, Name)) return value;
    return std::nullopt;
}

}  // namespace vlk
