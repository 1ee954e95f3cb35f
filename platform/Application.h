#pragma once
// Stands in for the host application object; its title has no effect on anything.

#include <string>

namespace vlk {

const std::string& ApplicationTitle();
void SetApplicationTitle(std::string NewTitle);

}  // namespace vlk
