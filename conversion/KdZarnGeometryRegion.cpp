#include "KdZarnGeometryRegion.h"

#include "RunTime.h"

namespace vlk {

std::string TDZarnGeometryRegion::GetPointIDsText() const
{
    std::string text;
    for (std::int32_t i = 0; i < PointIDs.Count(); ++i) {
        if (i > 0) text += ',';
        text += IntToStr(PointIDs.Get(i));
    }
    return text;
}

void TDZarnGeometryRegion::SetPointIDsText(std::string_view text)
{
    TDZarnIntegerList ids;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        ids.Add(StrToInt(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    PointIDs = ids;
}

}  // namespace vlk
