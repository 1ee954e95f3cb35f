#pragma once
// Writes and reads "FileInfo": the SLOPE/W file version and build number, held here.

#include "KdZarnSerializeXML.h"

#include <cstdint>
#include <string>

namespace vlk {

inline constexpr const char* ZarnFileInfoNodeName = "FileInfo";

class TDZarnFileInfoSerializeXML : public TDZarnSerializeXML<TDZarnFileInfoSerializeXML> {
public:
    TDZarnFileInfoSerializeXML();

    std::string FileVersion;
    std::int32_t FileBuildNumber = 0;
};

}  // namespace vlk
