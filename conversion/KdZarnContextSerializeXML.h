#pragma once
// Writes and reads one "Context" with the materials its regions use.

#include "KdSerializerXMLBase.h"
#include "KdZarnContext.h"
#include "KdZarnRegionUsesMaterialSerializeXML.h"

#include <memory>

inline constexpr const char* ZarnContextNodeName = "Context";

class TDZarnContextSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnContextSerializeXML();
    ~TDZarnContextSerializeXML() override;

    void SetObject(TDZarnContext* object) noexcept { FObject = object; }
    TDZarnContext* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FAnalysisID;
    TXMLSerializerField FIsDefined;
    TXMLSerializerField FRegionUsesMaterials;
    TXMLSerializerField FLen;
    TXMLSerializerField FRegionUsesMaterial;
    std::unique_ptr<TDZarnRegionUsesMaterialSerializeXML> FRegionUsesMaterialSerializer;
    TDZarnContext* FObject = nullptr;
};
