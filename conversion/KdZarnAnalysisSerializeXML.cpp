#include "KdZarnAnalysisSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnAnalysisSerializeXML::TDZarnAnalysisSerializeXML()
    : FTimeIncrementSerializer(std::make_unique<TDZarnTimeIncrementSerializeXML>())
{
    Message = "No Analysis data found";
    Serializers.push_back(FTimeIncrementSerializer.get());
    Name = ZarnAnalysisNodeName;
    UseNamespacePrefix = false;
    AddField(FID, "ID", xftInteger, xskChildElement, true);
    AddField(FName, "Name", xftString, xskChildElement, true);
    AddField(FKind, "Kind", xftString, xskChildElement, true);
    AddField(FMethod, "Method", xftString, xskChildElement, true);
    AddField(FOptimizeCriticalLocation, "OptimizeCriticalLocation", xftBoolean, xskChildElement, true);
    AddField(FInitialStressSource, "InitialStressSource", xftString, xskChildElement, true);
    AddField(FDynamicStressSource, "DynamicStressSource", xftString, xskChildElement, true);
    AddField(FInitialCondSource, "InitialCondSource", xftString, xskChildElement, true);
    AddField(FInitialThermCondSource, "InitialThermCondSource", xftString, xskChildElement, true);
    AddField(FVolChangePWPStartSource, "VolChangePWPStartSource", xftString, xskChildElement, true);
    AddField(FVolChangePWPSource, "VolChangePWPSource", xftString, xskChildElement, true);
    AddField(FSlopePWPCondSource, "SlopePWPCondSource", xftString, xskChildElement, false);
    AddField(FSeepResultSource, "SeepResultSource", xftString, xskChildElement, true);
    AddField(FParticleCondSource, "ParticleCondSource", xftString, xskChildElement, true);
    AddField(FConcCondSource, "ConcCondSource", xftString, xskChildElement, true);
    AddField(FAirFlowCondSource, "AirFlowCondSource", xftString, xskChildElement, true);
    AddField(FTimeIncrements, "TimeIncrements", xftString, xskChildElement, false);
}

TDZarnAnalysisSerializeXML::~TDZarnAnalysisSerializeXML() = default;

void TDZarnAnalysisSerializeXML::WriteObject(TXmlNode node)
{
    TDZarnAnalysis& analysis = ZarnSerializedObject(FObject, Message);
    WriteField(node, FID, analysis.ID);
    WriteField(node, FName, analysis.Name);
    WriteField(node, FKind, analysis.Kind);
    WriteField(node, FMethod, analysis.Method);
    WriteField(node, FOptimizeCriticalLocation, analysis.OptimizeCriticalLocation);
    WriteField(node, FInitialStressSource, analysis.InitialStressSource);
    WriteField(node, FDynamicStressSource, analysis.DynamicStressSource);
    WriteField(node, FInitialCondSource, analysis.InitialCondSource);
    WriteField(node, FInitialThermCondSource, analysis.InitialThermCondSource);
    WriteField(node, FVolChangePWPStartSource, analysis.VolChangePWPStartSource);
    WriteField(node, FVolChangePWPSource, analysis.VolChangePWPSource);
    // The piezometric lines give the pore-water pressure when there are any.
    if (!analysis.HasPiezometricLines) WriteField(node, FSlopePWPCondSource, analysis.SlopePWPCondSource);
    WriteField(node, FSeepResultSource, analysis.SeepResultSource);
    WriteField(node, FParticleCondSource, analysis.ParticleCondSource);
    WriteField(node, FConcCondSource, analysis.ConcCondSource);
    WriteField(node, FAirFlowCondSource, analysis.AirFlowCondSource);
    FTimeIncrementSerializer->SetObject(&analysis.TimeIncrements);
    FTimeIncrementSerializer->WriteObject(node.AppendChild(Prefix + FTimeIncrements.Name));
}

void TDZarnAnalysisSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnAnalysis& analysis = ZarnSerializedObject(FObject, Message);
    ReadField(node, FID, analysis.ID);
    ReadField(node, FName, analysis.Name);
    ReadField(node, FKind, analysis.Kind);
    ReadField(node, FMethod, analysis.Method);
    ReadField(node, FOptimizeCriticalLocation, analysis.OptimizeCriticalLocation);
    ReadField(node, FInitialStressSource, analysis.InitialStressSource);
    ReadField(node, FDynamicStressSource, analysis.DynamicStressSource);
    ReadField(node, FInitialCondSource, analysis.InitialCondSource);
    ReadField(node, FInitialThermCondSource, analysis.InitialThermCondSource);
    ReadField(node, FVolChangePWPStartSource, analysis.VolChangePWPStartSource);
    ReadField(node, FVolChangePWPSource, analysis.VolChangePWPSource);
    ReadField(node, FSlopePWPCondSource, analysis.SlopePWPCondSource);
    ReadField(node, FSeepResultSource, analysis.SeepResultSource);
    ReadField(node, FParticleCondSource, analysis.ParticleCondSource);
    ReadField(node, FConcCondSource, analysis.ConcCondSource);
    ReadField(node, FAirFlowCondSource, analysis.AirFlowCondSource);
    if (const TXmlNode increments = node.FindDescendant(Prefix + FTimeIncrements.Name)) {
        FTimeIncrementSerializer->SetObject(&analysis.TimeIncrements);
        FTimeIncrementSerializer->ReadObject(increments);
    }
}
