#pragma once
// The error of the geometry model: a geometry or profile that cannot be what was asked of it.

#include "RunTime.h"

class EGeometryError : public Exception {
public:
    using Exception::Exception;
};
