#pragma once
// Version texts of this library's own file (not of the host program).

#include "ProcessInstance.h"
#include "VersionRecord.h"

#include <string>

namespace vlk {

class TDVersionInfo {
public:
    // Reads this module's record; tests hand in a record of their own.
    TDVersionInfo();
    explicit TDVersionInfo(TVersionRecord Record);

    std::string GetFileVersion() const;
    std::string GetProductName() const;
    // The file version before its first "."; empty when it has no ".".
    std::string GetMajorVersion() const;
    // Makes the product name the application's title unless it is empty.
    void SetApplicationTitle() const;

private:
    std::string Text(const char* Name) const;

    TVersionRecord FRecord;
};

// The text given for a name the record lacks.
inline constexpr const char* VersionValueNotAvailable = "Value Not Available";

extern TProcessInstance<TDVersionInfo> VersionInfo;

void InitializeKdVersionInfo();
void FinalizeKdVersionInfo();

}  // namespace vlk
