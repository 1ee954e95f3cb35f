#pragma once
// Writes and reads the "SlipSurfaceRadius": the rectangle of tangent lines.

#include "KdSerializerXMLBase.h"
#include "KdZarnSlipSurfaceRadius.h"

inline constexpr const char* ZarnSlipSurfaceRadiusNodeName = "SlipSurfaceRadius";

class TDZarnSlipSurfaceRadiusSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnSlipSurfaceRadiusSerializeXML();
    ~TDZarnSlipSurfaceRadiusSerializeXML() override;

    void SetObject(TDZarnSlipSurfaceRadius* object) noexcept { FObject = object; }
    TDZarnSlipSurfaceRadius* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FPointUL;
    TXMLSerializerField FPointUR;
    TXMLSerializerField FPointLL;
    TXMLSerializerField FPointLR;
    TXMLSerializerField FNumInc;
    TXMLSerializerField FPointLeftCorner;
    TXMLSerializerField FPointRightCorner;
    TDZarnSlipSurfaceRadius* FObject = nullptr;
};
