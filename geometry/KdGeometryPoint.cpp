/*
 * Keeps a point's position on the 0.001 grid and decides when two points count as the same.
 * Changes of X and Y from the setters, Reset and Assign all pass through Place, which calls the
 * holder before and after; Z is written without telling it. SamePoint builds on SamePosition and
 * Distance, and SamePointAt repeats their steps for a caller without a point. Draw notes its
 * screen sizes in a box made on first use.
 */
#include "KdGeometryPoint.h"

#include "KdGraphSurface.h"
#include "RunTime.h"

#include <array>
#include <cmath>

namespace vlk {

namespace {

double RoundCoordinate(double Value) { return TDGeometryPoint::StoredCoordinate(Value); }

}  // namespace

const TDPointDrawBox TDGeometryPoint::UndrawnBox{};

// StoredCoordinate comes here for quotients from 2^51 in size, and for a NaN, whose size
// comparison fails.
double TDGeometryPoint::RoundLargeQuotient(double Quotient) noexcept { return std::nearbyint(Quotient); }

TDGeometryPoint::TDGeometryPoint()
    : Selected(false), UseKind(PointUseFree), Number(0), FX(0.0), FY(0.0), FZ(0.0), FDrawBox()
{}

// As SetX, SetY and SetZ on a new point, which no holder is told about.
TDGeometryPoint::TDGeometryPoint(double X, double Y, double Z)
    : Selected(false),
      UseKind(PointUseFree),
      Number(0),
      FX(RoundCoordinate(X)),
      FY(RoundCoordinate(Y)),
      FZ(RoundCoordinate(Z)),
      FDrawBox()
{}

TDGeometryPoint::TDGeometryPoint(const TDGeometryPoint* Source) : TDGeometryPoint() { Assign(Source); }

TDGeometryPoint& TDGeometryPoint::operator=(const TDGeometryPoint& Source)
{
    if (this != &Source) Assign(&Source);
    return *this;
}

void TDGeometryPoint::Assign(const TDGeometryPoint* Source)
{
    // Without this return, Reset would clear the values before they are copied.
    if (Source == this) return;
    Reset();
    if (!Source) return;
    // Together with Reset, these setters make a holder hear of three moves: to 0, 0, then to X, 0,
    // then to X, Y.
    SetX(Source->FX);
    SetY(Source->FY);
    SetZ(Source->FZ);
    Selected = Source->Selected;
    UseKind = Source->UseKind;
    Number = Source->Number;
}

void TDGeometryPoint::Reset()
{
    Place(0.0, 0.0);
    FZ = 0.0;
    Selected = false;
    UseKind = PointUseFree;
    Number = 0;
}

void TDGeometryPoint::SetX(double Value) { Place(RoundCoordinate(Value), FY); }

void TDGeometryPoint::SetY(double Value) { Place(FX, RoundCoordinate(Value)); }

void TDGeometryPoint::Place(double X, double Y) noexcept
{
    TDGeometryHolder* holder = Holder();
    // PointMoving sees the old position and PointMoved the new one, so the two stores must stay
    // between the calls. Both are made even when the position stays the same.
    if (holder) holder->PointMoving(*this);
    FX = X;
    FY = Y;
    if (holder) holder->PointMoved(*this);
}

void TDGeometryPoint::SetZ(double Value) { FZ = RoundCoordinate(Value); }

double TDGeometryPoint::Distance(const TDGeometryPoint& Other) const
{
    const double dx = FX - Other.FX;
    const double dy = FY - Other.FY;
    const double dz = FZ - Other.FZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool TDGeometryPoint::SamePosition(const TDGeometryPoint* Other) const
{
    if (!Other) return false;
    // Twice the margin apart along one axis is farther than the margin in space, whatever the
    // rounding: most candidates are answered without the distance.
    constexpr double far = 2 * GeometrySameMargin;
    // 1.000 and 1.002 differ by more than 0.00198 and end here; 1.000 and 1.001 go on to the
    // distance, where 0.001 is not below 0.00099. Z is left to the distance.
    if (std::fabs(FX - Other->FX) >= far || std::fabs(FY - Other->FY) >= far) return false;
    return TDGeometryPoint::Distance(*Other) < GeometrySameMargin;
}

bool TDGeometryPoint::SamePoint(const TDGeometryPoint* Other) const
{
    // The searches of every geometry ask this most: the tests of this class are called
    // directly.
    if (!TDGeometryPoint::SamePosition(Other)) return false;
    // A free and a boundary point at one position are the same point, as are two PL-line points; a
    // PL-line point and a free one are not.
    if (UseKind == PointUsePLLine || Other->UseKind == PointUsePLLine) return UseKind == Other->UseKind;
    return true;
}

// SamePoint, SamePosition and Distance on the co-ordinates given, in the same arithmetic.
bool TDGeometryPoint::SamePointAt(double X, double Y, double Z, std::uint8_t UseKind,
                                  const TDGeometryPoint* Other)
{
    if (!Other) return false;
    constexpr double far = 2 * GeometrySameMargin;
    if (std::fabs(X - Other->FX) >= far || std::fabs(Y - Other->FY) >= far) return false;
    const double dx = X - Other->FX;
    const double dy = Y - Other->FY;
    const double dz = Z - Other->FZ;
    // Negated so that a NaN co-ordinate, which passes the two tests above, counts as different.
    if (!(std::sqrt(dx * dx + dy * dy + dz * dz) < GeometrySameMargin)) return false;
    if (UseKind == PointUsePLLine || Other->UseKind == PointUsePLLine) return UseKind == Other->UseKind;
    return true;
}

void TDGeometryPoint::Draw(TDGraphSurface& Graph, std::uint8_t Mode, bool ShowText, const std::string& Text,
                           TColor Color)
{
    const std::int32_t x = Graph.WorldToScreenX(FX);
    const std::int32_t y = Graph.WorldToScreenY(FY);
    // Made before the return for mode 0, so that a point left undrawn still has its marker size.
    if (!FDrawBox) FDrawBox = std::make_unique<TDPointDrawBox>();
    // A marker 0.4 mm across on every device.
    FDrawBox->HalfSize = Round32(Graph.PixelsPerInchX() * 0.4 / 25.4);
    Graph.SetLineWidth(1);
    if (Mode == 0 && !Selected) return;

    const TColor savedLine = Graph.LineColor();
    const TColor savedFill = Graph.FillColor();
    TColor fill = Color;
    TColor line = Color;
    // Mode 1 wins over selection for the colour, but a selected point still gets the doubled
    // marker below.
    if (Mode == 1) {
        fill = clGeometryButtonFace;
        line = clGeometryGrey;
    } else if (Selected) {
        fill = clGeometryRed;
        line = clGeometryRed;
    }
    ChangeFillColor(Graph, fill);
    ChangeLineColor(Graph, line);

    const std::int32_t r = Selected ? 2 * FDrawBox->HalfSize : FDrawBox->HalfSize;
    const std::array<std::int32_t, 4> xs = {x - r, x + r, x + r, x - r};
    const std::array<std::int32_t, 4> ys = {y - r, y - r, y + r, y + r};
    Graph.Polygon(xs, ys);
    ChangeFillColor(Graph, savedFill);

    if (ShowText) {
        Graph.SetFontSize(8);
        FDrawBox->TextLeft = x;
        FDrawBox->TextTop = y;
        FDrawBox->TextWidth = Graph.TextWidth(Text);
        FDrawBox->TextHeight = Graph.TextHeight(Text);
        Graph.SetBackgroundMode(1);
        Graph.DrawText(x, y, Text);
    } else {
        // Clears the text box that an earlier drawing with text left behind.
        FDrawBox->TextLeft = 0;
        FDrawBox->TextTop = 0;
        FDrawBox->TextWidth = 0;
        FDrawBox->TextHeight = 0;
    }
    ChangeLineColor(Graph, savedLine);
}

}  // namespace vlk
