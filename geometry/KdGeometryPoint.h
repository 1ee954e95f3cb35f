#pragma once
// A point of the two-dimensional geometry. Its co-ordinates are always stored rounded to
// three decimals (halves to even, never -0.0), so two points lie at the same position exactly
// when their stored co-ordinates are equal. A held point tells its holder when X or Y changes.

#include "KdGeometryObject.h"
#include "KdUtils.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace vlk {

class TDGraphSurface;

// Two positions or values within it count as equal.
inline constexpr double GeometryAccuracy = 0.001;
// Co-ordinates closer than this are the same. It lies between no difference and one step of
// the 0.001 grid, so that a difference of two stored co-ordinates decides alike at every
// magnitude, whatever the rounding of the subtraction.
inline constexpr double GeometrySameMargin = GeometryAccuracy - 0.00001;
// The limit value; Y-at-X queries answer minus it for an X off the curve.
inline constexpr double GeometryBigValue = 99999999.999;

// What a point is used for.
inline constexpr std::uint8_t PointUseFree = 0;
inline constexpr std::uint8_t PointUseBoundary = 1;
inline constexpr std::uint8_t PointUsePLLine = 2;

// Where Draw put the point on the screen: the marker's half-size and the text's box.
struct TDPointDrawBox {
    std::int32_t HalfSize = 0;
    std::int32_t TextLeft = 0;
    std::int32_t TextTop = 0;
    std::int32_t TextWidth = 0;
    std::int32_t TextHeight = 0;
};

class TDGeometryPoint : public TDGeometryObject {
public:
    // All fields zero.
    TDGeometryPoint();
    TDGeometryPoint(double X, double Y, double Z);
    // A copy of Source (a reset point for none): co-ordinates, Selected, UseKind and Number;
    // the drawing box is not copied.
    explicit TDGeometryPoint(const TDGeometryPoint* Source);
    // Assign on a new point, which no holder is told about. Inline: a geometry's copy makes
    // every point through it.
    TDGeometryPoint(const TDGeometryPoint& Source)
        : TDGeometryObject(Source),
          Selected(Source.Selected),
          UseKind(Source.UseKind),
          Number(Source.Number),
          FX(RoundStoredCoordinate(Source.FX)),
          FY(RoundStoredCoordinate(Source.FY)),
          FZ(RoundStoredCoordinate(Source.FZ)),
          FDrawBox()
    {}
    // The copy of a new point whose SetX and SetY stored X and Y, numbered PointNumber.
    // Inline: a geometry file makes every point through it.
    struct TStoredAt {};
    static constexpr TStoredAt StoredAt{};
    TDGeometryPoint(TStoredAt, double X, double Y, std::int32_t PointNumber)
        : Selected(false),
          UseKind(PointUseFree),
          Number(PointNumber),
          FX(RoundStoredCoordinate(X)),
          FY(RoundStoredCoordinate(Y)),
          FZ(0.0),
          FDrawBox()
    {}
    TDGeometryPoint& operator=(const TDGeometryPoint& Source);
    // Inline, so that the slabs that end many at once see what it does.
    virtual ~TDGeometryPoint() = default;

    // Reset, then the copy as in the copying constructor.
    void Assign(const TDGeometryPoint* Source);
    // Co-ordinates 0.0, Selected false, UseKind 0, Number 0.
    void Reset();

    double X() const noexcept { return FX; }
    double Y() const noexcept { return FY; }
    double Z() const noexcept { return FZ; }
    // Store Value rounded to three decimals.
    void SetX(double Value);
    void SetY(double Value);
    void SetZ(double Value);

    // The same position and, when either is a PL-line point, the same use: a PL-line point
    // never merges with a boundary point. False for none.
    virtual bool SamePoint(const TDGeometryPoint* Other) const;
    // Closer than GeometrySameMargin in three dimensions. False for none.
    virtual bool SamePosition(const TDGeometryPoint* Other) const;
    // Three-dimensional distance.
    virtual double Distance(const TDGeometryPoint& Other) const;
    // What this class's SamePoint tells of a point at X, Y, Z of the use UseKind, without one.
    static bool SamePointAt(double X, double Y, double Z, std::uint8_t UseKind, const TDGeometryPoint* Other);
    // Value as SetX, SetY and SetZ store it: n × 0.001 with n the integer nearest to
    // Value / 0.001, halves to even; -0.0 becomes 0.0. Inline: a geometry file is read through it.
    static double StoredCoordinate(double Value) noexcept
    {
        constexpr double f = 0.001;
        const double q = Value / f;
#if FLT_EVAL_METHOD == 0
        // Below 2^51 in size, adding and taking away 1.5 × 2^52 rounds q as std::nearbyint
        // does, without the call that plain x86-64 needs: the sum keeps no fraction, and the
        // constant, being even, keeps the halves going to even. Only the sign of a zero
        // differs, and a zero is stored as 0.0 anyway.
        constexpr double shift = 6755399441055744.0;
        const double n = std::fabs(q) < 2251799813685248.0 ? (q + shift) - shift : RoundLargeQuotient(q);
#else
        const double n = std::nearbyint(q);
#endif
        const double rounded = n * f;
        return rounded == 0.0 ? 0.0 : rounded;
    }
    // Mode 0 draws a selected point only; mode 1 draws it greyed; otherwise in Color, or red
    // when selected. Keeps the marker size and text box in the drawing box.
    virtual void Draw(TDGraphSurface& Graph, std::uint8_t Mode, bool ShowText, const std::string& Text,
                      TColor Color);

    // All zero for a point never drawn.
    const TDPointDrawBox& DrawBox() const noexcept { return FDrawBox ? *FDrawBox : UndrawnBox; }

    bool Selected;
    std::uint8_t UseKind;  // PointUseFree, PointUseBoundary or PointUsePLLine
    std::int32_t Number;

private:
    // Stores the rounded X and Y, telling a holder.
    void Place(double X, double Y) noexcept;

    // A stored co-ordinate as StoredCoordinate gives it once more. Up to this size (n below
    // 2^40) the quotient of a stored n × 0.001 and 0.001 lies within far less than a half of
    // n, so rounding it again gives the same n and the same product: the value itself.
    static double RoundStoredCoordinate(double Stored) noexcept
    {
        constexpr double plain = 1e9;
        return std::fabs(Stored) <= plain ? Stored : StoredCoordinate(Stored);
    }

    static const TDPointDrawBox UndrawnBox;
    // std::nearbyint, out of the way of the common sizes.
    [[gnu::cold]] static double RoundLargeQuotient(double Quotient) noexcept;

    double FX;
    double FY;
    double FZ;
    // Out of line, made at the first drawing: the searches read many points and draw none, and
    // without it a point fits one cache line.
    std::unique_ptr<TDPointDrawBox> FDrawBox;
};

}  // namespace vlk
