/*
 * Supplies a surface that discards all drawing yet remembers its settings, and two helpers that
 * write a colour to any surface only when it differs from the present one. Colours set on the null
 * surface read back unchanged, so the helpers' comparison holds there too. World positions and
 * text sizes come out as 0.
 */
#include "KdGraphSurface.h"

namespace vlk {

void ChangeLineColor(TDGraphSurface& Graph, TColor Value)
{
    if (Graph.LineColor() != Value) Graph.SetLineColor(Value);
}

void ChangeFillColor(TDGraphSurface& Graph, TColor Value)
{
    if (Graph.FillColor() != Value) Graph.SetFillColor(Value);
}

// The line colour starts at 0, so ChangeLineColor with 0 on a new surface never reaches the
// setter; the fill colour behaves alike.
TDNullGraphSurface::TDNullGraphSurface()
    : FLineColor(0),
      FFillColor(0),
      FLineWidth(1),
      FFontSize(8),
      FBackgroundMode(0),
      FAlternateLineStyle(false)
{}

TColor TDNullGraphSurface::LineColor() const { return FLineColor; }
void TDNullGraphSurface::SetLineColor(TColor Value) { FLineColor = Value; }
TColor TDNullGraphSurface::FillColor() const { return FFillColor; }
void TDNullGraphSurface::SetFillColor(TColor Value) { FFillColor = Value; }
std::int32_t TDNullGraphSurface::LineWidth() const { return FLineWidth; }
void TDNullGraphSurface::SetLineWidth(std::int32_t Value) { FLineWidth = Value; }
std::int32_t TDNullGraphSurface::FontSize() const { return FFontSize; }
void TDNullGraphSurface::SetFontSize(std::int32_t Value) { FFontSize = Value; }
bool TDNullGraphSurface::AlternateLineStyle() const { return FAlternateLineStyle; }
void TDNullGraphSurface::SetAlternateLineStyle(bool Value) { FAlternateLineStyle = Value; }
std::int32_t TDNullGraphSurface::WorldToScreenX(double) { return 0; }
std::int32_t TDNullGraphSurface::WorldToScreenY(double) { return 0; }
void TDNullGraphSurface::MoveTo(double, double) {}
void TDNullGraphSurface::LineTo(double, double) {}
void TDNullGraphSurface::DrawText(std::int32_t, std::int32_t, const std::string&) {}
std::int32_t TDNullGraphSurface::TextWidth(const std::string&) { return 0; }
std::int32_t TDNullGraphSurface::TextHeight(const std::string&) { return 0; }
void TDNullGraphSurface::Polygon(std::span<const std::int32_t>, std::span<const std::int32_t>) {}

std::int32_t TDNullGraphSurface::SetBackgroundMode(std::int32_t Mode)
{
    // Read before it is overwritten, so that a caller can put the old mode back by passing the
    // answer in again.
    const std::int32_t previous = FBackgroundMode;
    FBackgroundMode = Mode;
    return previous;
}

std::int32_t TDNullGraphSurface::PixelsPerInchX() { return 96; }

}  // namespace vlk
