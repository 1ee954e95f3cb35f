/*
 * Keeps one work area for the whole process; reading it returns a copy.
 */
#include "ScreenWorkArea.h"

namespace vlk {

namespace {

TWorkArea GWorkArea;

}  // namespace

TWorkArea ScreenWorkArea() noexcept { return GWorkArea; }

void SetScreenWorkArea(const TWorkArea& Area) noexcept { GWorkArea = Area; }

}  // namespace vlk
