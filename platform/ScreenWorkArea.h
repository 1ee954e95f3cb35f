#pragma once

namespace vlk {
// Stands in for the screen's work area (the desktop without task bars), kept as data: there
// is no screen. Tests set the area they need.

struct TWorkArea {
    int Left = 0;
    int Top = 0;
    int Width = 1920;
    int Height = 1080;
};

TWorkArea ScreenWorkArea() noexcept;
void SetScreenWorkArea(const TWorkArea& Area) noexcept;

}  // namespace vlk
