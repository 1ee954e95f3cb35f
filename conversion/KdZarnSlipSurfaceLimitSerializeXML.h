#pragma once
// Writes and reads the "SlipSurfaceLimit": where slip surfaces may enter and leave.

#include "KdSerializerXMLBase.h"
#include "KdZarnSlipSurfaceLimit.h"

inline constexpr const char* ZarnSlipSurfaceLimitNodeName = "SlipSurfaceLimit";

class TDZarnSlipSurfaceLimitSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnSlipSurfaceLimitSerializeXML();
    ~TDZarnSlipSurfaceLimitSerializeXML() override;

    void SetObject(TDZarnSlipSurfaceLimit* object) noexcept { FObject = object; }
    TDZarnSlipSurfaceLimit* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FXLeft;
    TXMLSerializerField FYLeft;
    TXMLSerializerField FXRight;
    TXMLSerializerField FYRight;
    TDZarnSlipSurfaceLimit* FObject = nullptr;
};
