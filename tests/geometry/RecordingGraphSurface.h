/*
 * Turns drawing into lines of text that a test can compare in order. Property setters add a line
 * and then pass the value on to the base class, while moves, lines, texts and polygons are only
 * noted down. Scaling and text measuring give fixed, simple results, so expected coordinates can
 * be worked out by hand, and those queries leave no line.
 */
#pragma once
// A drawing surface for tests: keeps its properties like the null surface and writes every
// call that changes something into Calls.

#include "KdGraphSurface.h"
#include "RunTime.h"
#include "TextFile.h"

#include <string>
#include <vector>

using namespace vlk;

// Nothing here empties Calls, so lines add up over the object's life unless the test clears them.
class TRecordingGraphSurface : public TDNullGraphSurface {
public:
    // Setting a value that is already in force is noted as well.
    void SetLineColor(TColor Value) override
    {
        Calls.push_back("LineColor " + IntToStr(Value));
        TDNullGraphSurface::SetLineColor(Value);
    }
    void SetFillColor(TColor Value) override
    {
        Calls.push_back("FillColor " + IntToStr(Value));
        TDNullGraphSurface::SetFillColor(Value);
    }
    void SetLineWidth(std::int32_t Value) override
    {
        Calls.push_back("LineWidth " + IntToStr(Value));
        TDNullGraphSurface::SetLineWidth(Value);
    }
    void SetFontSize(std::int32_t Value) override
    {
        Calls.push_back("FontSize " + IntToStr(Value));
        TDNullGraphSurface::SetFontSize(Value);
    }
    void SetAlternateLineStyle(bool Value) override
    {
        // The explicit string is needed because two character pointers cannot be added.
        Calls.push_back(std::string("AlternateLineStyle ") + (Value ? "1" : "0"));
        TDNullGraphSurface::SetAlternateLineStyle(Value);
    }
    // One pixel per world unit, Y pointing down from 100.
    std::int32_t WorldToScreenX(double X) override { return Round32(X); }
    // A world Y of 30 lands on pixel 70.
    std::int32_t WorldToScreenY(double Y) override { return 100 - Round32(Y); }
    void MoveTo(double X, double Y) override { Calls.push_back("MoveTo " + Pair(X, Y)); }
    void LineTo(double X, double Y) override { Calls.push_back("LineTo " + Pair(X, Y)); }
    void DrawText(std::int32_t X, std::int32_t Y, const std::string& Text) override
    {
        Calls.push_back("Text " + IntToStr(X) + " " + IntToStr(Y) + " " + Text);
    }
    // Six pixels for each byte, so "Clay" is 24 wide and a two-byte UTF-8 character counts as 12.
    std::int32_t TextWidth(const std::string& Text) override
    {
        return 6 * static_cast<std::int32_t>(Text.size());
    }
    std::int32_t TextHeight(const std::string&) override { return 13; }
    void Polygon(std::span<const std::int32_t> X, std::span<const std::int32_t> Y) override
    {
        std::string call = "Polygon";
        // Stops at the shorter of the two spans. X 1, 2 with Y 3, 4 gives "Polygon 1,3 2,4".
        for (std::size_t i = 0; i < X.size() && i < Y.size(); ++i)
            call += " " + IntToStr(X[i]) + "," + IntToStr(Y[i]);
        Calls.push_back(call);
    }
    std::int32_t SetBackgroundMode(std::int32_t Mode) override
    {
        Calls.push_back("BackgroundMode " + IntToStr(Mode));
        return TDNullGraphSurface::SetBackgroundMode(Mode);
    }
    // With 25.4 mm to the inch this makes ten pixels per millimetre.
    std::int32_t PixelsPerInchX() override { return 254; }

    std::vector<std::string> Calls;

private:
    static std::string Pair(double X, double Y) { return FormatFixed(X, 0, 3) + " " + FormatFixed(Y, 0, 3); }
};
