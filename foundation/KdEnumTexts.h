#pragma once
// The texts of an enumeration, one table each: ordinal i has Texts[i], an ordinal past the
// table (such as none) has the empty text. Reading compares without regard to ASCII case and
// gives the table's Fallback for a text that matches none.
//
//     template <> struct TEnumTextTable<TGridPosition> {
//         static constexpr std::array<std::string_view, 2> Texts = {"Left", "Right"};
//         static constexpr TGridPosition Fallback = gpRight;
//     };
//     EnumToText(gpLeft) == "Left";  TextToEnum<TGridPosition>("LEFT") == gpLeft;

#include "RunTime.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vlk {

template <class E>
struct TEnumTextTable;

template <class E>
std::string EnumToText(E Value)
{
    const auto& texts = TEnumTextTable<E>::Texts;
    const auto ordinal = static_cast<std::size_t>(Value);
    return ordinal < texts.size() ? std::string(texts[ordinal]) : std::string();
}

template <class E>
E TextToEnum(std::string_view Text)
{
    const auto& texts = TEnumTextTable<E>::Texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (SameText(Text, texts[i])) return static_cast<E>(i);
    return TEnumTextTable<E>::Fallback;
}

}  // namespace vlk
