#pragma once
// Writes and reads the time steps of an analysis: "TimeSteps" with one "TimeStep" per save flag.

#include "KdSerializerXMLBase.h"
#include "KdZarnTimeIncrement.h"

inline constexpr const char* ZarnTimeIncrementNodeName = "TimeSteps";

class TDZarnTimeIncrementSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnTimeIncrementSerializeXML();
    ~TDZarnTimeIncrementSerializeXML() override;

    void SetObject(TDZarnTimeIncrement* object) noexcept { FObject = object; }
    TDZarnTimeIncrement* GetObject() const noexcept { return FObject; }

    // node: the "TimeIncrements" element that holds "TimeSteps".
    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FTimeSteps;
    TXMLSerializerField FLen;
    TXMLSerializerField FTimeStep;
    TXMLSerializerField FSave;
    TDZarnTimeIncrement* FObject = nullptr;
};
