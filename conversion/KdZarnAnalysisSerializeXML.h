#pragma once
// Writes and reads one "Analysis" with its time increments.

#include "KdSerializerXMLBase.h"
#include "KdZarnAnalysis.h"
#include "KdZarnTimeIncrementSerializeXML.h"

#include <memory>

inline constexpr const char* ZarnAnalysisNodeName = "Analysis";

class TDZarnAnalysisSerializeXML : public TDSerializerXMLBase {
public:
    TDZarnAnalysisSerializeXML();
    ~TDZarnAnalysisSerializeXML() override;

    void SetObject(TDZarnAnalysis* object) noexcept { FObject = object; }
    TDZarnAnalysis* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FID;
    TXMLSerializerField FName;
    TXMLSerializerField FKind;
    TXMLSerializerField FMethod;
    TXMLSerializerField FOptimizeCriticalLocation;
    TXMLSerializerField FInitialStressSource;
    TXMLSerializerField FDynamicStressSource;
    TXMLSerializerField FInitialCondSource;
    TXMLSerializerField FInitialThermCondSource;
    TXMLSerializerField FVolChangePWPStartSource;
    TXMLSerializerField FVolChangePWPSource;
    TXMLSerializerField FSlopePWPCondSource;
    TXMLSerializerField FSeepResultSource;
    TXMLSerializerField FParticleCondSource;
    TXMLSerializerField FConcCondSource;
    TXMLSerializerField FAirFlowCondSource;
    TXMLSerializerField FTimeIncrements;
    std::unique_ptr<TDZarnTimeIncrementSerializeXML> FTimeIncrementSerializer;
    TDZarnAnalysis* FObject = nullptr;
};
