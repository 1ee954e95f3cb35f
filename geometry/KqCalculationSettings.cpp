/*
 * Defines the process-wide calculation switches and the calls that create and free them.
 */
#include "KqCalculationSettings.h"

namespace vlk {

TProcessInstance<TTqCalculationSettings> TqCalculationSettings;

void InitializeKqCalculationSettings() { TqCalculationSettings.Create(); }

void FinalizeKqCalculationSettings() { TqCalculationSettings.Free(); }

}  // namespace vlk
