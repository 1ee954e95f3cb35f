#pragma once
// Writes and reads one "PressureLine" with the numbers of its data points.

#include "KdSerializerXMLBase.h"
#include "KdZarnPressureLine.h"

inline constexpr const char* ZarnPressureLineNodeName = "PressureLine";

class TDZarnPressureLineSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnPressureLineSerializeXML();
    ~TDZarnPressureLineSerializeXML() override;

    void SetObject(TDZarnPressureLine* object) noexcept { FObject = object; }
    TDZarnPressureLine* GetObject() const noexcept { return FObject; }

    // A data-point number that is no integer raises EConvertError naming the element.
    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FDataPoints;
    TXMLSerializerField FLen;
    TXMLSerializerField FDataPoint;
    TXMLSerializerField FPressure;
    TDZarnPressureLine* FObject = nullptr;
};
