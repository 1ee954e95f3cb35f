#pragma once
// Stands in for the shell's "open" of a document or web address. A library opens nothing for
// its host: each request is only recorded (tests read it).

#include <string>
#include <vector>

namespace vlk {

struct TShellOpenRequest {
    std::string Target;
    // The window that shows it would open maximised.
    bool Maximized = false;
};

void ShellOpen(const TShellOpenRequest& Request);
// The requests so far, oldest first.
const std::vector<TShellOpenRequest>& ShellOpenRequests();
void ClearShellOpenRequests();

}  // namespace vlk
