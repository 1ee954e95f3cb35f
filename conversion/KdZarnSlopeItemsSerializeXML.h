#pragma once
// Writes and reads "SlopeItems": the model's list of slope items.

#include "KdSerializerXMLBase.h"
#include "KdZarnList.h"
#include "KdZarnSlopeItem.h"
#include "KdZarnSlopeItemSerializeXML.h"

#include <memory>

inline constexpr const char* ZarnSlopeItemsNodeName = "SlopeItems";

class TDZarnSlopeItemsSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnSlopeItemsSerializeXML();
    ~TDZarnSlopeItemsSerializeXML() override;

    void SetObject(TDZarnObjectList<TDZarnSlopeItem>* object) noexcept { FObject = object; }
    TDZarnObjectList<TDZarnSlopeItem>* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FLen;
    TXMLSerializerField FSlopeItem;
    std::unique_ptr<TDZarnSlopeItemSerializeXML> FSlopeItemSerializer;
    TDZarnObjectList<TDZarnSlopeItem>* FObject = nullptr;
};
