/*
 * Keeps one process-wide title string in a function-local static, built on first use.
 */
#include "Application.h"

namespace vlk {

namespace {

std::string& Title()
{
    static std::string title;
    return title;
}

}  // namespace

const std::string& ApplicationTitle() { return Title(); }

void SetApplicationTitle(std::string NewTitle) { Title() = std::move(NewTitle); }

}  // namespace vlk
