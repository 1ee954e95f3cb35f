#pragma once
// What a file says about where it came from.

#include <string>

#include "DateTime.h"

namespace vlk {

class TDFileIdentification {
public:
    virtual ~TDFileIdentification() = default;

    std::string Application;
    std::string Version;
    std::string Company = "Vandrel";
    // Carried in the file; nothing looks at it.
    std::string License;
    // Local date and time; Now() at creation.
    TDateTime Created = Now();
    std::string Description;
};

}  // namespace vlk
