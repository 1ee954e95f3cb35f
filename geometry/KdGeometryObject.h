#pragma once
// The one base of what a two-dimensional geometry holds: points, curves and chains of curves.
// The geometry adds and deletes "an object" of any of these kinds and tells them apart by
// their class; an object of another class derived from it is not stored.

class TDGeometryObject {
public:
    virtual ~TDGeometryObject() = default;

protected:
    TDGeometryObject() = default;
    TDGeometryObject(const TDGeometryObject&) = default;
    TDGeometryObject& operator=(const TDGeometryObject&) = default;
};
