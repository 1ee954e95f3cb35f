/*
 * A new line starts with ID 0 and both point IDs 0.
 */
#include "KdZarnGeometryLine.h"

TDZarnGeometryLine::TDZarnGeometryLine() : ID(0), PointID1(0), PointID2(0) {}
