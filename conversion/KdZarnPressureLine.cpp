/*
 * A new pressure line starts with ID 0 and pressure 0.
 */
#include "KdZarnPressureLine.h"

TDZarnPressureLine::TDZarnPressureLine() : ID(0), Pressure(0.0) {}
