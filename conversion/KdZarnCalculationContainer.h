#pragma once
// Runs one conversion call: reads the input document and hands its values to the conversion.

#include "RunTime.h"

namespace vlk {

class EDZarnCalculationContainerError : public Exception {
public:
    using Exception::Exception;
};

class TDZarnCalculationContainer {
public:
    // Empties the process-wide file-version list, which the conversion fills again.
    TDZarnCalculationContainer();

    // Runs one conversion of the whole input document; raises on every failure.
    void Execute(const char* input);
};

}  // namespace vlk
