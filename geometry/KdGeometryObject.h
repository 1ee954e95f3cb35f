#pragma once
// The one base of what a two-dimensional geometry holds: points, curves and chains of curves.
// Operations that take "an object" of any of these kinds take it through this base and tell
// the kinds apart by their class.
//
// An object that a geometry holds knows its holder and its place there, so that the holder
// finds it by reference at once, and tells the holder of every change that the holder's
// look-ups by position depend on: a point's X or Y, a curve's point references. A copy is held
// by nobody.

#include <cstdint>

namespace vlk {

class TDGeometryCurve;
class TDGeometryObject;
class TDGeometryPoint;

class TDGeometryHolder {
public:
    // Before and after a held point's X or Y changes.
    virtual void PointMoving(TDGeometryPoint& Point) noexcept = 0;
    virtual void PointMoved(TDGeometryPoint& Point) noexcept = 0;
    // Before and after a held curve's point references change.
    virtual void CurveChanging(TDGeometryCurve& Curve) noexcept = 0;
    virtual void CurveChanged(TDGeometryCurve& Curve) noexcept = 0;

protected:
    TDGeometryHolder() = default;
    TDGeometryHolder(const TDGeometryHolder&) = default;
    TDGeometryHolder& operator=(const TDGeometryHolder&) = default;
    ~TDGeometryHolder() = default;

    // Object is held by Holder at Index; none: held by nobody.
    static void SetHolder(TDGeometryObject& Object, TDGeometryHolder* Holder, std::int32_t Index) noexcept;
    static TDGeometryHolder* HolderOf(const TDGeometryObject& Object) noexcept;
    static std::int32_t HeldIndex(const TDGeometryObject& Object) noexcept;
};

class TDGeometryObject {
public:
    virtual ~TDGeometryObject() = default;

protected:
    TDGeometryObject() = default;
    // The copy is held by nobody; an assigned object stays where it is held.
    TDGeometryObject(const TDGeometryObject&) noexcept {}
    TDGeometryObject& operator=(const TDGeometryObject&) noexcept { return *this; }

    TDGeometryHolder* Holder() const noexcept { return FHolder; }

private:
    friend class TDGeometryHolder;

    TDGeometryHolder* FHolder = nullptr;
    std::int32_t FHeldIndex = 0;
};

inline void TDGeometryHolder::SetHolder(TDGeometryObject& Object, TDGeometryHolder* Holder,
                                        std::int32_t Index) noexcept
{
    Object.FHolder = Holder;
    Object.FHeldIndex = Holder ? Index : 0;
}

inline TDGeometryHolder* TDGeometryHolder::HolderOf(const TDGeometryObject& Object) noexcept
{
    return Object.FHolder;
}

inline std::int32_t TDGeometryHolder::HeldIndex(const TDGeometryObject& Object) noexcept
{
    return Object.FHeldIndex;
}

}  // namespace vlk
