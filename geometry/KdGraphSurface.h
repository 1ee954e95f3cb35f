#pragma once
// The drawing surface that points, curves and boundaries draw themselves onto, in place of the
// original's graph control. World co-ordinates map to screen pixels through the surface.
// Nothing on the conversion's path draws; TDNullGraphSurface stands in where a surface is
// required.

#include "KdUtils.h"

#include <cstdint>
#include <span>
#include <string>

namespace vlk {

inline constexpr TColor clGeometryGrey = 8421504;  // 128 in red, green and blue
inline constexpr TColor clGeometryRed = 255;
// The usual colour of a button face, for the marker fill of a greyed point.
inline constexpr TColor clGeometryButtonFace = 0xF0F0F0;

class TDGraphSurface {
public:
    virtual ~TDGraphSurface() = default;

    virtual TColor LineColor() const = 0;
    virtual void SetLineColor(TColor Value) = 0;
    virtual TColor FillColor() const = 0;
    virtual void SetFillColor(TColor Value) = 0;
    virtual std::int32_t LineWidth() const = 0;
    virtual void SetLineWidth(std::int32_t Value) = 0;
    virtual std::int32_t FontSize() const = 0;
    virtual void SetFontSize(std::int32_t Value) = 0;
    // The control's alternate line style, in which PL-lines that are not selected draw.
    virtual bool AlternateLineStyle() const = 0;
    virtual void SetAlternateLineStyle(bool Value) = 0;

    // World co-ordinate to screen pixel.
    virtual std::int32_t WorldToScreenX(double X) = 0;
    virtual std::int32_t WorldToScreenY(double Y) = 0;
    // In world co-ordinates.
    virtual void MoveTo(double X, double Y) = 0;
    virtual void LineTo(double X, double Y) = 0;
    // At a screen position.
    virtual void DrawText(std::int32_t X, std::int32_t Y, const std::string& Text) = 0;
    virtual std::int32_t TextWidth(const std::string& Text) = 0;
    virtual std::int32_t TextHeight(const std::string& Text) = 0;
    // A filled polygon through the screen positions (X[i], Y[i]).
    virtual void Polygon(std::span<const std::int32_t> X, std::span<const std::int32_t> Y) = 0;
    // Sets the text background mode and answers the previous one.
    virtual std::int32_t SetBackgroundMode(std::int32_t Mode) = 0;
    // Horizontal pixels per inch of the device.
    virtual std::int32_t PixelsPerInchX() = 0;
};

// Colours are written only when they change.
void ChangeLineColor(TDGraphSurface& Graph, TColor Value);
void ChangeFillColor(TDGraphSurface& Graph, TColor Value);

// Keeps the properties it is given and draws nothing; 96 pixels per inch.
class TDNullGraphSurface : public TDGraphSurface {
public:
    TDNullGraphSurface();

    TColor LineColor() const override;
    void SetLineColor(TColor Value) override;
    TColor FillColor() const override;
    void SetFillColor(TColor Value) override;
    std::int32_t LineWidth() const override;
    void SetLineWidth(std::int32_t Value) override;
    std::int32_t FontSize() const override;
    void SetFontSize(std::int32_t Value) override;
    bool AlternateLineStyle() const override;
    void SetAlternateLineStyle(bool Value) override;
    std::int32_t WorldToScreenX(double X) override;
    std::int32_t WorldToScreenY(double Y) override;
    void MoveTo(double X, double Y) override;
    void LineTo(double X, double Y) override;
    void DrawText(std::int32_t X, std::int32_t Y, const std::string& Text) override;
    std::int32_t TextWidth(const std::string& Text) override;
    std::int32_t TextHeight(const std::string& Text) override;
    void Polygon(std::span<const std::int32_t> X, std::span<const std::int32_t> Y) override;
    std::int32_t SetBackgroundMode(std::int32_t Mode) override;
    std::int32_t PixelsPerInchX() override;

private:
    TColor FLineColor;
    TColor FFillColor;
    std::int32_t FLineWidth;
    std::int32_t FFontSize;
    std::int32_t FBackgroundMode;
    bool FAlternateLineStyle;
};

}  // namespace vlk
