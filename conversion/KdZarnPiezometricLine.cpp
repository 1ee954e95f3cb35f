/*
 * A new piezometric line has ID 0 and both flags off.
 */
#include "KdZarnPiezometricLine.h"

TDZarnPiezometricLine::TDZarnPiezometricLine() : ID(0), BoundBySL(false), CapSuction(false) {}
