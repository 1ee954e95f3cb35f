/*
 * Turns the outline of a region into comma-separated text and back, keeping the order of the IDs.
 */
#include "KdZarnGeometryRegion.h"

#include "KdSerializerXMLBase.h"
#include "RunTime.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vlk {

std::string TDZarnGeometryRegion::GetPointIDsText() const
{
    // Takes the largest size first and then cuts to what was written: the IDs 3, 7 and 12 get 36
    // bytes, and "3,7,12" keeps 6.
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
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) *Out++ = ',';
        const std::int32_t id = ids[i];
        Out = id >= 0 ? XMLPutDecimal(Out, static_cast<std::uint32_t>(id)) : XMLPutDecimal(Out, id);
    }
    return Out;
}

void TDZarnGeometryRegion::SetPointIDsText(std::string_view Text)
{
    // Collects into a local list, so that a failing StrToInt leaves PointIDs untouched.
    TDZarnIntegerList ids;
    while (!Text.empty()) {
        const std::size_t comma = Text.find(',');
        ids.Add(StrToInt(Text.substr(0, comma)));
        // After "3,7," the rest is empty and the loop ends, while "3,,7" hands StrToInt an empty
        // piece.
        Text = comma == std::string_view::npos ? std::string_view() : Text.substr(comma + 1);
    }
    PointIDs = ids;
}

}  // namespace vlk
