#pragma once

namespace vlk {
// The left and right points between which slip surfaces may enter and leave the surface.

class TDZarnSlipSurfaceLimit {
public:
    double XLeft = 0.0;
    double YLeft = 0.0;
    double XRight = 0.0;
    double YRight = 0.0;
};

}  // namespace vlk
