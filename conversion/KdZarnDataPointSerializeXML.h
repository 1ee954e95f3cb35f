#pragma once
// Writes and reads one numbered "DataPoint" of a slope item entry.

#include "KdSerializerXMLBase.h"
#include "KdZarnDataPoint.h"

inline constexpr const char* ZarnDataPointNodeName = "DataPoint";

class TDZarnDataPointSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnDataPointSerializeXML();
    ~TDZarnDataPointSerializeXML() override;

    void SetObject(TDZarnDataPoint* object) noexcept { FObject = object; }
    TDZarnDataPoint* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FNumber;
    TXMLSerializerField FX;
    TXMLSerializerField FY;
    TDZarnDataPoint* FObject = nullptr;
};
