#include "KdZarnGeometryRegion.h"

#include "KdSerializerXMLBase.h"
#include "RunTime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace vlk {

std::string TDZarnGeometryRegion::GetPointIDsText() const
{
    std::string text(PointIDsTextRoom(), '\0');
    text.resize(static_cast<std::size_t>(PutPointIDsText(text.data()) - text.data()));
    return text;
}

std::size_t TDZarnGeometryRegion::PointIDsTextRoom() const noexcept
{
    // A 32-bit number has at most 11 characters, and each is followed by its comma.
    return 12 * PointIDs.Values().size();
}

char* TDZarnGeometryRegion::PutPointIDsText(char* Out) const noexcept
{
    const std::span<const std::int32_t> ids = PointIDs.Values();
    if (ids.empty()) return Out;
    // The last number with its comma. An outline runs mostly through neighbouring IDs: a
    // number one from the last, of the same digits but the last one, is that text with the
    // digit changed. Copied whole each time, as the room allows.
    constexpr std::size_t Widest = 12;
    char last[Widest] = {};
    std::size_t size = 0;
    std::int32_t previous = 0;
    for (const std::int32_t id : ids) {
        const std::int64_t step = std::int64_t(id) - previous;
        const char digit = size > 0 ? last[size - 2] : '\0';
        // The text of a negative number would change the other way.
        if (previous >= 0 && size > 0 && ((step == 1 && digit != '9') || (step == -1 && digit != '0'))) {
            last[size - 2] = static_cast<char>(digit + step);
        } else {
            char* end =
                id >= 0 ? XMLPutDecimal(last, static_cast<std::uint32_t>(id)) : XMLPutDecimal(last, id);
            *end++ = ',';
            size = static_cast<std::size_t>(end - last);
        }
        std::memcpy(Out, last, Widest);
        Out += size;
        previous = id;
    }
    return Out - 1;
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
