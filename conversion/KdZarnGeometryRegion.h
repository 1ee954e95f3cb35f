#pragma once
// A region of the SLOPE/W geometry: its outline as point IDs in order.

#include "KdZarnList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlk {

class TDZarnGeometryRegion {
public:
    // The IDs in decimal joined by ","; empty for no IDs.
    std::string GetPointIDsText() const;
    // The same text written at out, which has room for PointIDsTextRoom() bytes; answers the
    // position after it.
    std::size_t PointIDsTextRoom() const noexcept;
    char* PutPointIDsText(char* Out) const noexcept;
    // The IDs from a text of decimal numbers separated by ","; a "," at the end is allowed.
    // A piece that is no integer raises EConvertError and leaves the IDs as they were.
    void SetPointIDsText(std::string_view Text);

    std::int32_t ID = 0;
    TDZarnIntegerList PointIDs;
};

}  // namespace vlk
