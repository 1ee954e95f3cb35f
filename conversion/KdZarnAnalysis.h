#pragma once
// One SLOPE/W analysis with the sources of its conditions and its time steps.

#include "KdZarnTimeIncrement.h"

#include <cstdint>
#include <string>

class TDZarnAnalysis {
public:
    // The defaults of a limit-equilibrium analysis of its own, with one saved time step.
    TDZarnAnalysis();

    std::int32_t ID;
    std::string Name;
    std::string Kind;
    std::string Method;
    bool OptimizeCriticalLocation;
    std::string InitialStressSource;
    std::string DynamicStressSource;
    std::string InitialCondSource;
    std::string InitialThermCondSource;
    std::string VolChangePWPStartSource;
    std::string VolChangePWPSource;
    // While set, the pore-water pressure comes from the piezometric lines and
    // SlopePWPCondSource is not written.
    bool HasPiezometricLines;
    std::string SlopePWPCondSource;
    std::string SeepResultSource;
    std::string ParticleCondSource;
    std::string ConcCondSource;
    std::string AirFlowCondSource;
    TDZarnTimeIncrement TimeIncrements;
};
