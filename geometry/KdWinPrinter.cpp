#include "KdWinPrinter.h"

TProcessInstance<TDWinPrinter> WinPrinter;

void InitializeKdWinPrinter() { WinPrinter.Create(); }

void FinalizeKdWinPrinter() { WinPrinter.Free(); }
