#pragma once

namespace vlk {
// The one base of what a two-dimensional geometry holds: points, curves and chains of curves.
// Operations that take "an object" of any of these kinds take it through this base and tell
// the kinds apart by their class.

class TDGeometryObject {
public:
    virtual ~TDGeometryObject() = default;

protected:
    TDGeometryObject() = default;
    TDGeometryObject(const TDGeometryObject&) = default;
    TDGeometryObject& operator=(const TDGeometryObject&) = default;
};

}  // namespace vlk
