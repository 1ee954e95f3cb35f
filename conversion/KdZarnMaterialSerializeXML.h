#pragma once
// Writes and reads one "Material" with its stress-strain data.

#include "KdSerializerXMLBase.h"
#include "KdZarnMaterial.h"
#include "KdZarnMaterialDataSerializeXML.h"

#include <memory>

inline constexpr const char* ZarnMaterialNodeName = "Material";

class TDZarnMaterialSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnMaterialSerializeXML();
    ~TDZarnMaterialSerializeXML() override;

    void SetObject(TDZarnMaterial* object) noexcept { FObject = object; }
    TDZarnMaterial* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FName;
    TXMLSerializerField FSlopeModel;
    TXMLSerializerField FStressStrain;
    std::unique_ptr<TDZarnMaterialDataSerializeXML> FMaterialDataSerializer;
    TDZarnMaterial* FObject = nullptr;
};
