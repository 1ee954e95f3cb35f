/*
 * Defines WinPrinter and the start-up and shut-down calls that create and free it.
 */
#include "KdWinPrinter.h"

namespace vlk {

TProcessInstance<TDWinPrinter> WinPrinter;

void InitializeKdWinPrinter() { WinPrinter.Create(); }

void FinalizeKdWinPrinter() { WinPrinter.Free(); }

}  // namespace vlk
