#include "KdZarnAnalysis.h"

TDZarnAnalysis::TDZarnAnalysis()
    : ID(1),
      Name("Berekening"),
      Kind("SLOPE/W"),
      Method("Ordinary"),
      OptimizeCriticalLocation(false),
      InitialStressSource("None"),
      DynamicStressSource("Other"),
      InitialCondSource("Parent"),
      InitialThermCondSource("None"),
      VolChangePWPStartSource("Other"),
      VolChangePWPSource("Other"),
      HasPiezometricLines(false),
      SlopePWPCondSource("None"),
      SeepResultSource("Other"),
      ParticleCondSource("None"),
      ConcCondSource("None"),
      AirFlowCondSource("None")
{
    TimeIncrements.Save.Set(0, true);
}
