#pragma once
// Writes and reads "FileInfo": the SLOPE/W file version and build number, held here.

#include "KdSerializerXMLBase.h"

#include <cstdint>
#include <string>

inline constexpr const char* ZarnFileInfoNodeName = "FileInfo";

class TDZarnFileInfoSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnFileInfoSerializeXML();
    ~TDZarnFileInfoSerializeXML() override;

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

    std::string FileVersion;
    std::int32_t FileBuildNumber = 0;

private:
    TXMLSerializerField FFileVersion;
    TXMLSerializerField FFileBuildNumber;
};
