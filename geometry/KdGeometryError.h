#pragma once
// The error of the geometry model: a geometry or profile that cannot be what was asked of it.

#include "RunTime.h"

namespace vlk {

class EGeometryError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vlk
