#pragma once
// Writes and reads "Analyses": the model's list of analyses.

#include "KdSerializerXMLBase.h"
#include "KdZarnAnalysis.h"
#include "KdZarnAnalysisSerializeXML.h"
#include "KdZarnList.h"

#include <memory>

inline constexpr const char* ZarnAnalysesNodeName = "Analyses";

class TDZarnAnalysesSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnAnalysesSerializeXML();
    ~TDZarnAnalysesSerializeXML() override;

    void SetObject(TDZarnObjectList<TDZarnAnalysis>* object) noexcept { FObject = object; }
    TDZarnObjectList<TDZarnAnalysis>* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FLen;
    TXMLSerializerField FAnalysis;
    std::unique_ptr<TDZarnAnalysisSerializeXML> FAnalysisSerializer;
    TDZarnObjectList<TDZarnAnalysis>* FObject = nullptr;
};
