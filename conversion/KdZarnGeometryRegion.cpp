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
