/*
 * Appends requests to one process-wide list, created on first use; a reference returned earlier
 * also shows later additions and clearing.
 */
#include "ShellOpen.h"

namespace vlk {

namespace {

std::vector<TShellOpenRequest>& Requests()
{
    static std::vector<TShellOpenRequest> requests;
    return requests;
}

}  // namespace

void ShellOpen(const TShellOpenRequest& Request) { Requests().push_back(Request); }

const std::vector<TShellOpenRequest>& ShellOpenRequests() { return Requests(); }

void ClearShellOpenRequests() { Requests().clear(); }

}  // namespace vlk
