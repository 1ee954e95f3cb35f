// Types only; compiled on its own so that the header stays self-contained.
#include "KdLerkStabilityTypes.h"

namespace vlk {}  // namespace vlk
