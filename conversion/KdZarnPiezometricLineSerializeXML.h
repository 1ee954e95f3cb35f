#pragma once
// Writes and reads one "PiezometricLine" with the numbers of its data points.

#include "KdSerializerXMLBase.h"
#include "KdZarnPiezometricLine.h"

inline constexpr const char* ZarnPiezometricLineNodeName = "PiezometricLine";

class TDZarnPiezometricLineSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnPiezometricLineSerializeXML();
    ~TDZarnPiezometricLineSerializeXML() override;

    void SetObject(TDZarnPiezometricLine* object) noexcept { FObject = object; }
    TDZarnPiezometricLine* GetObject() const noexcept { return FObject; }

    // A data-point number that is no integer raises EConvertError naming the element.
    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FDataPoints;
    TXMLSerializerField FLen;
    TXMLSerializerField FDataPoint;
    TXMLSerializerField FBoundBySL;
    TXMLSerializerField FCapSuction;
    TDZarnPiezometricLine* FObject = nullptr;
};
