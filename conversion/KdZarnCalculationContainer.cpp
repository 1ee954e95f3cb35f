#include "KdZarnCalculationContainer.h"

#include "KdFileVersion.h"
#include "KdGeometry1DBase.h"
#include "KdLerkTralkSerializeXMLDoc.h"

#include <memory>
#include <string>

namespace vlk {

TDZarnCalculationContainer::TDZarnCalculationContainer()
{
    if (FileVersionData) FileVersionData->Clear();
}

void TDZarnCalculationContainer::Execute(const char* input)
{
    // Stands in for the conversion's own profile, which the input fills directly. Made before
    // the document, so that the document, which refers to it, is freed first.
    const auto profile = std::make_unique<TDGeometry1DBase>();
    const auto document = std::make_unique<TDLerkTralkSerializeXMLDoc>();
    try {
        document->SetProfile(*profile);
        const std::string text = input ? std::string(input) : std::string();
        document->ReadFromString(text);
    } catch (...) {
        // The caller gets one message for every way an input cannot be read.
        throw EDZarnCalculationContainerError("Could not deserialize XML Input file");
    }
    throw EDZarnCalculationContainerError("The conversion into a SLOPE/W project is not available yet.");
}

}  // namespace vlk
