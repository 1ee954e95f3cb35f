/*
 * Ties the members of an analysis to child elements through a table of rows, which the constructor
 * hands to the base class together with the element name and the message for absent data. The time
 * increments are an object of their own and so get a nested serializer instead of a row.
 */
#include "KdZarnAnalysisSerializeXML.h"

namespace vlk {

namespace {

// The piezometric lines give the pore-water pressure when there are any.
bool WithoutPiezometricLines(const TDZarnAnalysis& Analysis) { return !Analysis.HasPiezometricLines; }

using TA = TDZarnAnalysis;

// SlopePWPCondSource is the one row that is not required, since its condition leaves it out while
// HasPiezometricLines is set; that flag must therefore be right before writing.
constexpr TXMLFieldRow<TA> Fields[] = {
    {"ID", &TA::ID, xskChildElement, true},
    {"Name", &TA::Name, xskChildElement, true},
    {"Kind", &TA::Kind, xskChildElement, true},
    {"Method", &TA::Method, xskChildElement, true},
    {"OptimizeCriticalLocation", &TA::OptimizeCriticalLocation, xskChildElement, true},
    {"InitialStressSource", &TA::InitialStressSource, xskChildElement, true},
    {"DynamicStressSource", &TA::DynamicStressSource, xskChildElement, true},
    {"InitialCondSource", &TA::InitialCondSource, xskChildElement, true},
    {"InitialThermCondSource", &TA::InitialThermCondSource, xskChildElement, true},
    {"VolChangePWPStartSource", &TA::VolChangePWPStartSource, xskChildElement, true},
    {"VolChangePWPSource", &TA::VolChangePWPSource, xskChildElement, true},
    {"SlopePWPCondSource", &TA::SlopePWPCondSource, xskChildElement, false, {}, WithoutPiezometricLines},
    {"SeepResultSource", &TA::SeepResultSource, xskChildElement, true},
    {"ParticleCondSource", &TA::ParticleCondSource, xskChildElement, true},
    {"ConcCondSource", &TA::ConcCondSource, xskChildElement, true},
    {"AirFlowCondSource", &TA::AirFlowCondSource, xskChildElement, true},
};

}  // namespace

TDZarnAnalysisSerializeXML::TDZarnAnalysisSerializeXML()
    : TDZarnSerializeXML(ZarnAnalysisNodeName, "No Analysis data found", Fields)
{
    AddChild(std::make_unique<TDZarnTimeIncrementSerializeXML>(), &TA::TimeIncrements,
             {.ElementName = "TimeIncrements"});
}

}  // namespace vlk
