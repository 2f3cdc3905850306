#pragma once
// The drawing operations controls paint with: colour fills with alpha, gradients, lines and
// frames, text in a window's fonts, text with inline markup, and images from description strings
// with nine-grid scaling, fading and tiling. All draw into a device context given by the caller.
#include "ui/core/UIString.h"

#include <cstdint>

#include <windows.h>

namespace sky {

class WindowManager;

class SkinRenderer {
public:
    static void FillColor(HDC dc, const RECT& rect, DWORD color);
    static void FillGradient(HDC dc, const RECT& rect, DWORD color1, DWORD color2, bool vertical, int steps);
    static void StrokeLine(HDC dc, const RECT& rect, int width, DWORD color);
    static void StrokeRect(HDC dc, const RECT& rect, int width, DWORD color);
    static void StrokeRoundRect(HDC dc, const RECT& rect, int width, int ellipseWidth, int ellipseHeight, DWORD color);
    static void PaintText(HDC dc, WindowManager* manager, const RECT& rect, const char16_t* text, DWORD color, int font,
                          UINT format);
    // Text with inline tags ({b}, {c #FF0000}, {a target}, {i image.png 1 0}, ...). links and
    // targets receive one rectangle per link piece, up to linkCount entries; linkCount returns how
    // many were written. With DT_CALCRECT nothing is drawn and rect returns the space used.
    static void PaintMarkupText(HDC dc, WindowManager* manager, RECT& rect, const char16_t* text, DWORD color,
                                RECT* links, UIString* targets, int& linkCount, UINT format);
    static void BlitImage(HDC dc, HBITMAP bitmap, const RECT& dest, const RECT& paint, const RECT& source,
                          const RECT& corner, bool hasAlpha, int fade, bool hole, bool xtiled, bool ytiled);
    // False only without manager or context; an image that cannot be had is not drawn.
    static bool PaintImageSpec(HDC dc, WindowManager* manager, const RECT& item, const RECT& paint,
                               const char16_t* description, const char16_t* modifier = nullptr);

    // Tests turn the platform's AlphaBlend and GradientFill off to exercise the software paths.
    static void UsePlatformPrimitives(bool use);

    // Blends a source area onto a destination area like AlphaBlend with a premultiplied source and
    // the per-pixel-alpha format, stretching when the sizes differ.
    static void Blend(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh, int constantAlpha,
                      bool perPixelAlpha);
};

}  // namespace sky
