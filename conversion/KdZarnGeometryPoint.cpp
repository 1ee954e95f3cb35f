/*
 * A new point starts with ID 0 at the coordinates (0, 0).
 */
#include "KdZarnGeometryPoint.h"

TDZarnGeometryPoint::TDZarnGeometryPoint() : ID(0), X(0.0), Y(0.0) {}

TDZarnGeometryPoint::~TDZarnGeometryPoint() = default;
