#pragma once
// One SLOPE/W analysis with the sources of its conditions and its time steps.

#include "KdZarnTimeIncrement.h"

#include <cstdint>
#include <string>

namespace vlk {

class TDZarnAnalysis {
public:
    // The defaults of a limit-equilibrium analysis of its own, with one saved time step.
    TDZarnAnalysis();

    std::int32_t ID = 1;
    std::string Name = "Berekening";
    std::string Kind = "SLOPE/W";
    std::string Method = "Ordinary";
    bool OptimizeCriticalLocation = false;
    std::string InitialStressSource = "None";
    std::string DynamicStressSource = "Other";
    std::string InitialCondSource = "Parent";
    std::string InitialThermCondSource = "None";
    std::string VolChangePWPStartSource = "Other";
    std::string VolChangePWPSource = "Other";
    // While set, the pore-water pressure comes from the piezometric lines and
    // SlopePWPCondSource is not written.
    bool HasPiezometricLines = false;
    std::string SlopePWPCondSource = "None";
    std::string SeepResultSource = "Other";
    std::string ParticleCondSource = "None";
    std::string ConcCondSource = "None";
    std::string AirFlowCondSource = "None";
    TDZarnTimeIncrement TimeIncrements;
};

}  // namespace vlk
