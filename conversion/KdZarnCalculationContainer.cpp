#include "KdZarnCalculationContainer.h"

void TDZarnCalculationContainer::Execute(const char* input)
{
    static_cast<void>(input);
    // No input document can be read yet: every text is one that cannot be deserialized.
    throw EDZarnCalculationContainerError("Could not deserialize XML Input file");
}
