#include "KdZarnGeometryRegion.h"

#include "KdSerializerXMLBase.h"
#include "RunTime.h"

#include <cstddef>

namespace vlk {

std::string TDZarnGeometryRegion::GetPointIDsText() const
{
    // Each number with its comma written in place: a 32-bit number has at most 11 characters.
    constexpr std::size_t Widest = 12;
    std::string text(Widest * static_cast<std::size_t>(PointIDs.Count()) + 1, '\0');
    char* out = text.data();
    for (std::int32_t i = 0; i < PointIDs.Count(); ++i) {
        if (i > 0) *out++ = ',';
        out = XMLPutDecimal(out, PointIDs.Get(i));
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

void TDZarnGeometryRegion::SetPointIDsText(std::string_view Text)
{
    TDZarnIntegerList ids;
    while (!Text.empty()) {
        const std::size_t comma = Text.find(',');
        ids.Add(StrToInt(Text.substr(0, comma)));
        Text = comma == std::string_view::npos ? std::string_view() : Text.substr(comma + 1);
    }
    PointIDs = ids;
}

}  // namespace vlk
