/*
 * Geometry items start with empty lists of points, lines and regions.
 */
#include "KdZarnGeometryItems.h"

TDZarnGeometryItems::TDZarnGeometryItems() = default;
