#pragma once
// The markers of string identifiers in the language repository: a text "[*ID#]" stands for
// the translated string with that identifier.

#include <string>
#include <string_view>

namespace vlk {

// "[*" + ID + "#]".
std::string MakeStringID(std::string_view ID);
// True when S, without blanks and control characters at both ends, has the form "[*...#]"
// (at least five characters, so the identifier is not empty).
bool IsStringID(std::string_view S);

}  // namespace vlk
