#pragma once
// Writes and reads one "Point" of the SLOPE/W geometry.

#include "KdSerializerXMLBase.h"
#include "KdZarnGeometryPoint.h"

inline constexpr const char* ZarnGeometryPointNodeName = "Point";

class TDZarnGeometryPointSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnGeometryPointSerializeXML();
    ~TDZarnGeometryPointSerializeXML() override;

    void SetObject(TDZarnGeometryPoint* object) noexcept { FObject = object; }
    TDZarnGeometryPoint* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FX;
    TXMLSerializerField FY;
    TDZarnGeometryPoint* FObject = nullptr;
};
