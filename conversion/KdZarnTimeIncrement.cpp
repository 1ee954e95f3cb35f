/*
 * A new time increment has a default-constructed list of save flags.
 */
#include "KdZarnTimeIncrement.h"

TDZarnTimeIncrement::TDZarnTimeIncrement() = default;
