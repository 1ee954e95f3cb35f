#pragma once
// Writes and reads one "SlopeItem" with its entry.

#include "KdSerializerXMLBase.h"
#include "KdZarnSlopeItem.h"
#include "KdZarnSlopeItemEntrySerializeXML.h"

#include <memory>

inline constexpr const char* ZarnSlopeItemNodeName = "SlopeItem";

class TDZarnSlopeItemSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnSlopeItemSerializeXML();
    ~TDZarnSlopeItemSerializeXML() override;

    void SetObject(TDZarnSlopeItem* object) noexcept { FObject = object; }
    TDZarnSlopeItem* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FAnalysisID;
    TXMLSerializerField FEntry;
    std::unique_ptr<TDZarnSlopeItemEntrySerializeXML> FEntrySerializer;
    TDZarnSlopeItem* FObject = nullptr;
};
