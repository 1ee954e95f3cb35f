#pragma once
// Writes and reads the "SlipSurfaceGrid" of slip-circle centres.

#include "KdSerializerXMLBase.h"
#include "KdZarnSlipSurfaceGrid.h"

inline constexpr const char* ZarnSlipSurfaceGridNodeName = "SlipSurfaceGrid";

class TDZarnSlipSurfaceGridSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnSlipSurfaceGridSerializeXML();
    ~TDZarnSlipSurfaceGridSerializeXML() override;

    void SetObject(TDZarnSlipSurfaceGrid* object) noexcept { FObject = object; }
    TDZarnSlipSurfaceGrid* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FPointUL;
    TXMLSerializerField FPointLL;
    TXMLSerializerField FPointLR;
    TXMLSerializerField FNumXInc;
    TXMLSerializerField FNumYInc;
    TDZarnSlipSurfaceGrid* FObject = nullptr;
};
