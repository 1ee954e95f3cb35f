#pragma once
// Writes and reads "Contexts": the model's list of contexts.

#include "KdSerializerXMLBase.h"
#include "KdZarnContext.h"
#include "KdZarnContextSerializeXML.h"
#include "KdZarnList.h"

#include <memory>

inline constexpr const char* ZarnContextsNodeName = "Contexts";

class TDZarnContextsSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnContextsSerializeXML();
    ~TDZarnContextsSerializeXML() override;

    void SetObject(TDZarnObjectList<TDZarnContext>* object) noexcept { FObject = object; }
    TDZarnObjectList<TDZarnContext>* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FLen;
    TXMLSerializerField FContext;
    std::unique_ptr<TDZarnContextSerializeXML> FContextSerializer;
    TDZarnObjectList<TDZarnContext>* FObject = nullptr;
};
