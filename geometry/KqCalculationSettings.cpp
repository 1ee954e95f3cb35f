#include "KqCalculationSettings.h"

TProcessInstance<TTqCalculationSettings> TqCalculationSettings;

void InitializeKqCalculationSettings() { TqCalculationSettings.Create(); }

void FinalizeKqCalculationSettings() { TqCalculationSettings.Free(); }
