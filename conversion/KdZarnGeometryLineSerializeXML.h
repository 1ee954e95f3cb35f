#pragma once
// Writes and reads one "Line" of the SLOPE/W geometry.

#include "KdSerializerXMLBase.h"
#include "KdZarnGeometryLine.h"

inline constexpr const char* ZarnGeometryLineNodeName = "Line";

class TDZarnGeometryLineSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnGeometryLineSerializeXML();
    ~TDZarnGeometryLineSerializeXML() override;

    void SetObject(TDZarnGeometryLine* object) noexcept { FObject = object; }
    TDZarnGeometryLine* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FPointID1;
    TXMLSerializerField FPointID2;
    TDZarnGeometryLine* FObject = nullptr;
};
