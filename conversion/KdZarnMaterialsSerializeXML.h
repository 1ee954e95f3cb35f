#pragma once
// Writes and reads "Materials": the model's list of materials.

#include "KdSerializerXMLBase.h"
#include "KdZarnList.h"
#include "KdZarnMaterial.h"
#include "KdZarnMaterialSerializeXML.h"

#include <memory>

inline constexpr const char* ZarnMaterialsNodeName = "Materials";

class TDZarnMaterialsSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnMaterialsSerializeXML();
    ~TDZarnMaterialsSerializeXML() override;

    void SetObject(TDZarnObjectList<TDZarnMaterial>* object) noexcept { FObject = object; }
    TDZarnObjectList<TDZarnMaterial>* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FLen;
    TXMLSerializerField FMaterial;
    std::unique_ptr<TDZarnMaterialSerializeXML> FMaterialSerializer;
    TDZarnObjectList<TDZarnMaterial>* FObject = nullptr;
};
