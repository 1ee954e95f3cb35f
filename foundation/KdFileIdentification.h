#pragma once
// What a file says about where it came from.

#include <string>

#include "DateTime.h"

class TDFileIdentification {
public:
    TDFileIdentification();
    virtual ~TDFileIdentification() = default;

    std::string Application;
    std::string Version;
    std::string Company = "Vandrel";
    // Carried in the file; nothing looks at it.
    std::string License;
    // Local date and time; Now() at creation.
    TDateTime Created = 0;
    std::string Description;
};
