#pragma once
// The name and value list of format versions that the text formats carry.

#include <string>
#include <vector>

#include "ProcessInstance.h"

namespace vlk {

class TDFileVersion {
public:
    TDFileVersion();

    // Removes every value.
    void Clear();
    // Sets the line Name=Value, replacing a line of that name (ASCII case ignored) in place.
    void SetValue(const std::string& Name, int Value);
    // The value text of Name; empty when there is none.
    std::string GetValue(const std::string& Name) const;

    // Lines of the form name "=" value, in the order they were first set.
    const std::vector<std::string>& Values() const noexcept { return FValues; }
    const std::string& BeginMarker() const noexcept { return FBeginMarker; }
    const std::string& EndMarker() const noexcept { return FEndMarker; }
    void SetMarkers(std::string Begin, std::string End);

private:
    std::vector<std::string> FValues;
    std::string FBeginMarker;
    std::string FEndMarker;
};

// The versions of the text formats of the latest conversion.
extern TProcessInstance<TDFileVersion> FileVersionData;

void InitializeKdFileVersion();
void FinalizeKdFileVersion();

}  // namespace vlk
