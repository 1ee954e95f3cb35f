#pragma once
// Writes and reads the "StressStrain" of a material; values that are not positive are left out.

#include "KdSerializerXMLBase.h"
#include "KdZarnMaterialData.h"

inline constexpr const char* ZarnMaterialDataNodeName = "StressStrain";
// Values at or below this are not written.
inline constexpr double ZarnMaterialDataMinimumValue = 1e-8;

class TDZarnMaterialDataSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnMaterialDataSerializeXML();
    ~TDZarnMaterialDataSerializeXML() override;

    void SetObject(TDZarnMaterialData* object) noexcept { FObject = object; }
    TDZarnMaterialData* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FUnitWeight;
    TXMLSerializerField FSlopeCohesion;
    TXMLSerializerField FSlopePhi;
    TDZarnMaterialData* FObject = nullptr;
};
