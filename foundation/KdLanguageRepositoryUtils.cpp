/*
 * Builds the marked form of an identifier and recognises it again. "[*A#]" passes with five
 * characters, while "[*#]", made from an empty identifier, does not.
 */
#include "KdLanguageRepositoryUtils.h"

#include "RunTime.h"

namespace vlk {

std::string MakeStringID(std::string_view ID)
{
    std::string result;
    result.reserve(ID.size() + 4);
    result += "[*";
    result += ID;
    result += "#]";
    return result;
}

bool IsStringID(std::string_view S)
{
    const std::string t = Trim(S);  // drops every byte <= blank at both ends
    const std::size_t n = t.size();
    return n >= 5 && t[0] == '[' && t[1] == '*' && t[n - 2] == '#' && t[n - 1] == ']';
}

}  // namespace vlk
