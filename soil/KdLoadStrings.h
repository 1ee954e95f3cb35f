#pragma once
// The built-in texts of the load parameters: captions and units. Constant data, complete
// before any code of the library runs. Slot 0 is Dutch; the other slots carry the English
// text, and so does the Dutch slot of a text that has no Dutch of its own.

#include "KdStrings.h"

#include <span>
#include <string_view>

namespace vlk {

struct TLoadParameterTexts {
    std::string_view Name;
    TMultiLanguageText Caption;
    TMultiLanguageText Unit;
};

// The texts of the eleven load parameters, in definition order.
std::span<const TLoadParameterTexts> LoadParameterTexts();

}  // namespace vlk
