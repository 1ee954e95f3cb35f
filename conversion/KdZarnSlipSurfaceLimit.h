#pragma once
// The left and right points between which slip surfaces may enter and leave the surface.

class TDZarnSlipSurfaceLimit {
public:
    TDZarnSlipSurfaceLimit();

    double XLeft;
    double YLeft;
    double XRight;
    double YRight;
};
