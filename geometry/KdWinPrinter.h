#pragma once
// The process-wide printer holder. There are no printers to list, so its list stays empty;
// nothing in the library reads it.

#include "ProcessInstance.h"

#include <string>
#include <vector>

namespace vlk {

class TDWinPrinter {
public:
    TDWinPrinter() : Printers() {}
    virtual ~TDWinPrinter() = default;

    std::vector<std::string> Printers;
};

extern TProcessInstance<TDWinPrinter> WinPrinter;

void InitializeKdWinPrinter();
void FinalizeKdWinPrinter();

}  // namespace vlk
