#pragma once
// The SLOPE/W geometry: points, lines and regions.

#include "KdZarnGeometryLine.h"
#include "KdZarnGeometryPoint.h"
#include "KdZarnGeometryRegion.h"
#include "KdZarnList.h"

namespace vlk {

class TDZarnGeometryItems {
public:
    TDZarnObjectList<TDZarnGeometryPoint> Points;
    TDZarnObjectList<TDZarnGeometryLine> Lines;
    TDZarnObjectList<TDZarnGeometryRegion> Regions;
};

}  // namespace vlk
