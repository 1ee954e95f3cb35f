/*
 * A new pair starts with both of its IDs at 0.
 */
#include "KdZarnRegionUsesMaterial.h"

TDZarnRegionUsesMaterial::TDZarnRegionUsesMaterial() : ID(0), UsesID(0) {}
