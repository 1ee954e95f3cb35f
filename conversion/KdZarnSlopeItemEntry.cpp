/*
 * A new entry has default-constructed lists and zeroed grid, radius and limit.
 */
#include "KdZarnSlopeItemEntry.h"

TDZarnSlopeItemEntry::TDZarnSlopeItemEntry() = default;
