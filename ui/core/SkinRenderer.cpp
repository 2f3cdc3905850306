/*
 * Draws controls' pieces into a caller's device context: fills, gradients, lines, frames, text,
 * markup text and images from description strings. AlphaBlend and GradientFill are looked up once
 * per process and used when found and enabled; otherwise Blend and FillGradient compute the result
 * in software. Translucent colour fills become a one-pixel premultiplied bitmap that BlitImage
 * stretches through Blend. PaintImageSpec turns each parsed image entry into a record from the
 * window manager and hands it to BlitImage, which splits the destination into a centre and up to
 * eight border pieces. Markup text is passed on to MarkupTextPainter.
 */
#include "ui/core/SkinRenderer.h"

#include "ui/core/ColorMath.h"
#include "ui/core/DibSection.h"
#include "ui/core/GdiObject.h"
#include "ui/core/ImageSpec.h"
#include "ui/core/MemoryDc.h"
#include "ui/core/SkinImageCache.h"
#include "base/WinText.h"
#include "ui/core/WindowManager.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace sky {

namespace {
using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using GradientFillFn = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// The two msimg32 primitives, looked up once per process; either may be missing.
struct Primitives {
    AlphaBlendFn alphaBlend = nullptr;
    GradientFillFn gradientFill = nullptr;
    // Cleared by UsePlatformPrimitives to force the software paths even when both functions were
    // found.
    bool enabled = true;
};

// The lambda runs on the first call only, and C++ serialises that initialisation, so the library
// is loaded once however many threads paint.
Primitives& Prims() {
    static Primitives prims = [] {
        Primitives p;
        // When the library or a function cannot be had, the pointer stays null and the matching
        // software path is used.
        if (HMODULE module = LoadLibraryW(L"msimg32.dll")) {  // kept loaded for the process
            // The cast goes through void* so the FARPROC is never converted straight to a
            // different function-pointer type.
            p.alphaBlend = reinterpret_cast<AlphaBlendFn>(reinterpret_cast<void*>(GetProcAddress(module, "AlphaBlend")));
            p.gradientFill =
                reinterpret_cast<GradientFillFn>(reinterpret_cast<void*>(GetProcAddress(module, "GradientFill")));
        }
        return p;
    }();
    return prims;
}

// Rectangles that only share an edge do not meet, since their intersection is empty: {0,0,10,10}
// and {10,0,20,10} give false.
bool Meets(const RECT& a, const RECT& b) {
    RECT r;
    return IntersectRect(&r, &a, &b) != 0;
}

int W(const RECT& r) { return r.right - r.left; }
int H(const RECT& r) { return r.bottom - r.top; }

// Equal sizes copy pixel for pixel; any other size stretches with whatever stretch mode dest
// already has.
void Copy(HDC dest, const RECT& d, HDC source, const RECT& s) {
    if (W(d) == W(s) && H(d) == H(s)) BitBlt(dest, d.left, d.top, W(d), H(d), source, s.left, s.top, SRCCOPY);
    else StretchBlt(dest, d.left, d.top, W(d), H(d), source, s.left, s.top, W(s), H(s), SRCCOPY);
}
}  // namespace

// The switch is process-wide and lasts for every later Blend and FillGradient call.
void SkinRenderer::UsePlatformPrimitives(bool use) { Prims().enabled = use; }

void SkinRenderer::Blend(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh,
                         int constantAlpha, bool perPixelAlpha) {
    // A zero or negative size on either side draws nothing.
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    // Out-of-range alphas are pinned: 300 becomes 255 and -5 becomes 0.
    constantAlpha = std::clamp(constantAlpha, 0, 255);
    Primitives& prims = Prims();
    if (prims.enabled && prims.alphaBlend) {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(constantAlpha),
                               static_cast<BYTE>(perPixelAlpha ? AC_SRC_ALPHA : 0)};
        prims.alphaBlend(dest, x, y, w, h, source, sx, sy, sw, sh, blend);
        return;
    }
    // Software blend with AlphaBlend's arithmetic: the source is premultiplied, so it is scaled by
    // the constant alpha only, and the destination keeps what the source's coverage leaves.
    DibSection src(dest, w, h), dst(dest, w, h);
    if (!src || !dst) return;
    {
        MemoryDc s(dest, src.Handle());
        // COLORONCOLOR drops surplus rows and columns instead of mixing them, so premultiplied
        // colour never ends up above its alpha.
        SetStretchBltMode(s.get(), COLORONCOLOR);
        StretchBlt(s.get(), 0, 0, w, h, source, sx, sy, sw, sh, SRCCOPY);
        MemoryDc d(dest, dst.Handle());
        BitBlt(d.get(), 0, 0, w, h, dest, x, y, SRCCOPY);
    }
    // GDI may batch drawing; the flush makes the copies reach the bitmap memory before the CPU
    // reads it.
    GdiFlush();
    for (int i = 0; i < w * h; ++i) {
        uint32_t sp = src.Bits()[i], dp = dst.Bits()[i];
        // Coverage is the part of the destination the source hides: source alpha 128 with constant
        // alpha 128 gives (16384 + 127) / 255 = 64.
        uint32_t coverage = perPixelAlpha ? ((sp >> 24) * constantAlpha + 127) / 255 : constantAlpha;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
            // Without per-pixel alpha the source's alpha byte counts as opaque, so the result's
            // alpha mixes 255 with the destination's alpha.
            if (!perPixelAlpha && shift == 24) sc = 255;
            // Each channel is rounded as source times constant plus destination times what
            // coverage leaves: sc 200, dc 100, constant 255, coverage 128 give 200 + 50 = 250.
            uint32_t v = (sc * constantAlpha + 127) / 255 + (dc * (255 - coverage) + 127) / 255;
            // A channel above its own alpha could push the sum past 255, for example 255 + 255
            // with coverage 0, so it is capped.
            out |= std::min<uint32_t>(v, 255) << shift;
        }
        dst.Bits()[i] = out;
    }
    MemoryDc d(dest, dst.Handle());
    BitBlt(dest, x, y, w, h, d.get(), 0, 0, SRCCOPY);
}

// Any colour whose alpha byte is 0 is at most 0x00FFFFFF, so fully transparent colours and empty
// rectangles draw nothing.
void SkinRenderer::FillColor(HDC dc, const RECT& rect, DWORD color) {
    if (color <= 0x00FFFFFF || IsRectEmpty(&rect)) return;
    if (ColorMath::Alpha(color) == 255) {
        COLORREF old = SetBkColor(dc, ColorMath::ToColorRef(color));
        // ETO_OPAQUE with no text fills the rectangle with the background colour, which is put
        // back afterwards.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        SetBkColor(dc, old);
        return;
    }
    // One premultiplied pixel, stretched and blended over the rectangle.
    DibSection pixel(dc, 1, 1);
    if (!pixel) return;
    uint32_t a = ColorMath::Alpha(color);
    // Blend expects a premultiplied source: with alpha 128 a channel of 255 becomes (32640 + 127)
    // / 255 = 128.
    auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    pixel.Bits()[0] = (a << 24) | (scale((color >> 16) & 0xFF) << 16) | (scale((color >> 8) & 0xFF) << 8) |
                    scale(color & 0xFF);
    RECT source = {0, 0, 1, 1}, none = {0, 0, 0, 0};
    // With no corners and hasAlpha set, BlitImage takes its blend path and stretches the pixel
    // over the whole rectangle at full constant alpha.
    BlitImage(dc, pixel.Handle(), rect, rect, source, none, true, 255, false, false, false);
}

void SkinRenderer::FillGradient(HDC dc, const RECT& rect, DWORD color1, DWORD color2, bool vertical, int steps) {
    // The two alphas are averaged and applied to the whole gradient at the end: 255 and 128 give
    // 191, while the colours themselves are drawn opaque.
    int alpha = (ColorMath::Alpha(color1) + ColorMath::Alpha(color2)) / 2;
    int w = W(rect), h = H(rect);
    if (alpha == 0 || w <= 0 || h <= 0) return;
    // Translucent gradients are drawn into a bitmap of their own and blended on at the end.
    std::unique_ptr<DibSection> dib;
    std::unique_ptr<MemoryDc> memory;
    HDC target = dc;
    RECT area = rect;
    if (alpha < 255) {
        dib = std::make_unique<DibSection>(dc, w, h);
        if (!*dib) return;
        memory = std::make_unique<MemoryDc>(dc, dib->Handle());
        target = memory->get();
        // In the private bitmap the gradient starts at its origin, not at rect's position.
        area = RECT{0, 0, w, h};
    }
    Primitives& prims = Prims();
    if (prims.enabled && prims.gradientFill) {
        TRIVERTEX v[2] = {};
        v[0].x = area.left;
        v[0].y = area.top;
        // TRIVERTEX channels are 16-bit, so each 8-bit value goes to the high byte: 0xAB becomes
        // 0xAB00.
        v[0].Red = static_cast<COLOR16>(((color1 >> 16) & 0xFF) << 8);
        v[0].Green = static_cast<COLOR16>(((color1 >> 8) & 0xFF) << 8);
        v[0].Blue = static_cast<COLOR16>((color1 & 0xFF) << 8);
        v[0].Alpha = 0xFF00;
        v[1].x = area.right;
        v[1].y = area.bottom;
        v[1].Red = static_cast<COLOR16>(((color2 >> 16) & 0xFF) << 8);
        v[1].Green = static_cast<COLOR16>(((color2 >> 8) & 0xFF) << 8);
        v[1].Blue = static_cast<COLOR16>((color2 & 0xFF) << 8);
        v[1].Alpha = 0xFF00;
        // The single rectangle spans vertex 0 as upper left and vertex 1 as lower right.
        GRADIENT_RECT r = {0, 1};
        prims.gradientFill(target, v, 2, &r, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
    } else {
        // Bands, counted from the bottom (vertical) or right (horizontal) edge, which gets colour2.
        int n = steps >= 64 ? 64 : steps >= 32 ? 32 : steps >= 16 ? 16 : steps >= 8 ? 8 : steps >= 4 ? 4 : 2;
        int length = vertical ? H(area) : W(area);
        for (int i = 0; i < n; ++i) {
            // With length 100 and n 8, band 0 spans 88..100 in pure colour2 and band 7 spans 0..13
            // at one eighth colour2, so colour1 itself is never reached.
            int nearEdge = length - length * i / n, farEdge = length - length * (i + 1) / n;
            // When length is below n some bands are empty and are skipped: length 3 with n 8 gives
            // 3..3 for i 0.
            if (nearEdge <= farEdge) continue;
            auto mix = [&](int shift) {
                int c1 = (color1 >> shift) & 0xFF, c2 = (color2 >> shift) & 0xFF;
                return static_cast<DWORD>((c2 * (n - i) + c1 * i) / n) << shift;
            };
            RECT band = area;
            if (vertical) {
                band.top = area.top + farEdge;
                band.bottom = area.top + nearEdge;
            } else {
                band.left = area.left + farEdge;
                band.right = area.left + nearEdge;
            }
            // The bands are filled opaque, so FillColor takes its ExtTextOutW path; the gradient's
            // own alpha comes in with the final blend.
            FillColor(target, band, 0xFF000000u | mix(16) | mix(8) | mix(0));
        }
    }
    if (dib) {
        GdiFlush();
        // Marking every pixel opaque makes the following per-pixel blend depend on the averaged
        // alpha alone.
        for (int i = 0; i < w * h; ++i) dib->Bits()[i] |= 0xFF000000u;  // GDI leaves alpha at 0
        // The memory context that holds the gradient bitmap is the source, blended at rect's
        // position with the averaged alpha.
        Blend(dc, rect.left, rect.top, w, h, target, 0, 0, w, h, alpha, true);
    }
}

void SkinRenderer::StrokeLine(HDC dc, const RECT& rect, int width, DWORD color) {
    // The pen is destroyed when GdiObject goes out of scope, after the old pen has been
    // reselected, so the context never holds a deleted pen.
    GdiObject pen(CreatePen(PS_SOLID, width, ColorMath::ToColorRef(color)));
    HGDIOBJ old = SelectObject(dc, pen.get());
    MoveToEx(dc, rect.left, rect.top, nullptr);
    // The line runs from rect's top-left point to its bottom-right point; LineTo leaves that last
    // point undrawn.
    LineTo(dc, rect.right, rect.bottom);
    SelectObject(dc, old);
}

void SkinRenderer::StrokeRect(HDC dc, const RECT& rect, int width, DWORD color) {
    // PS_INSIDEFRAME keeps a wide frame inside the rectangle, and the null brush leaves the
    // interior untouched.
    GdiObject pen(CreatePen(PS_SOLID | PS_INSIDEFRAME, width, ColorMath::ToColorRef(color)));
    HGDIOBJ oldPen = SelectObject(dc, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void SkinRenderer::StrokeRoundRect(HDC dc, const RECT& rect, int width, int ellipseWidth, int ellipseHeight,
                                   DWORD color) {
    // The same pen and brush set-up as StrokeRect, with corners rounded by ellipses of the given
    // width and height.
    GdiObject pen(CreatePen(PS_SOLID | PS_INSIDEFRAME, width, ColorMath::ToColorRef(color)));
    HGDIOBJ oldPen = SelectObject(dc, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, ellipseWidth, ellipseHeight);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

void SkinRenderer::PaintText(HDC dc, WindowManager* manager, const RECT& rect, const char16_t* text, DWORD color,
                             int font, UINT format) {
    // Null or empty text, or no manager, draws nothing and leaves the context's settings
    // unchanged.
    if (!text || !*text || !manager) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorMath::ToColorRef(color));
    // The font comes from the window manager by its index and is swapped back out after drawing.
    HGDIOBJ old = SelectObject(dc, manager->FontAt(font));
    RECT r = rect;
    // DT_NOPREFIX is always added so "&" shows as it is, and the copy r takes any change DrawTextW
    // makes to the rectangle instead of the caller's const rect.
    DrawTextW(dc, WStr(text), -1, &r, format | DT_NOPREFIX);
    SelectObject(dc, old);
}

// Draws source onto dest with corner insets applied alike to both sides: the corners keep their
// size, the edges stretch or tile along their length and the centre fills what is left. Only
// pieces that meet paint are drawn.
void SkinRenderer::BlitImage(HDC dc, HBITMAP bitmap, const RECT& dest, const RECT& paint, const RECT& source,
                             const RECT& corner, bool hasAlpha, int fade, bool hole, bool xtiled, bool ytiled) {
    if (!dc || !bitmap) return;
    MemoryDc memory(dc, bitmap);
    if (!memory) return;
    HDC src = memory.get();
    SetStretchBltMode(dc, COLORONCOLOR);
    // Blend runs whenever the bitmap has alpha or the image is faded; otherwise pieces are copied.
    bool blend = hasAlpha || fade < 255;
    auto draw = [&](const RECT& d, const RECT& s) {
        // Pieces that come out empty or inverted, such as when corners are wider than dest, are
        // skipped.
        if (W(d) <= 0 || H(d) <= 0 || W(s) <= 0 || H(s) <= 0) return;
        if (blend) Blend(dc, d.left, d.top, W(d), H(d), src, s.left, s.top, W(s), H(s), fade, true);
        else Copy(dc, d, src, s);
    };
    const RECT& D = dest;
    const RECT& S = source;
    const RECT& K = corner;
    // An unscaled opaque image with no corners is copied only where it meets paint: dest
    // {10,10,60,60}, paint {30,0,100,100} and source {0,0,50,50} copy part {30,10,60,60} from
    // source x 20, y 0.
    if (!blend && W(D) == W(S) && H(D) == H(S) && K.left == 0 && K.top == 0 && K.right == 0 && K.bottom == 0) {
        RECT part;
        if (!IntersectRect(&part, &D, &paint)) return;
        BitBlt(dc, part.left, part.top, W(part), H(part), src, S.left + part.left - D.left, S.top + part.top - D.top,
               SRCCOPY);
        return;
    }
    // A hole image draws only the corners and edges, never the centre.
    if (!hole) {
        RECT dc_ = {D.left + K.left, D.top + K.top, D.right - K.right, D.bottom - K.bottom};
        RECT sc = {S.left + K.left, S.top + K.top, S.right - K.right, S.bottom - K.bottom};
        if (Meets(dc_, paint)) {
            int tileW = W(sc), tileH = H(sc);
            if (!xtiled && !ytiled) {
                draw(dc_, sc);
            } else if (tileW > 0 && tileH > 0) {
                // Tiles are laid from the top and left; the last row and column are cut, never squeezed.
                int rows = ytiled ? (H(dc_) + tileH - 1) / tileH : 1;
                int cols = xtiled ? (W(dc_) + tileW - 1) / tileW : 1;
                for (int row = 0; row < rows; ++row) {
                    int top = ytiled ? dc_.top + row * tileH : dc_.top;
                    int height = ytiled ? std::min<int>(tileH, dc_.bottom - top) : H(dc_);
                    // Along an axis that is not tiled the whole tile is used and stretched across
                    // the centre.
                    int srcHeight = ytiled ? height : tileH;
                    for (int col = 0; col < cols; ++col) {
                        int left = xtiled ? dc_.left + col * tileW : dc_.left;
                        int width = xtiled ? std::min<int>(tileW, dc_.right - left) : W(dc_);
                        int srcWidth = xtiled ? width : tileW;
                        RECT d = {left, top, left + width, top + height};
                        RECT s = {sc.left, sc.top, sc.left + srcWidth, sc.top + srcHeight};
                        if (Meets(d, paint)) draw(d, s);
                    }
                }
            }
        }
    }
    // The eight border pieces in reading order; a corner needs both of its insets, an edge only
    // its own.
    struct Piece { bool present; RECT d, s; };
    const Piece pieces[] = {
        {K.left > 0 && K.top > 0, {D.left, D.top, D.left + K.left, D.top + K.top},
         {S.left, S.top, S.left + K.left, S.top + K.top}},
        {K.top > 0, {D.left + K.left, D.top, D.right - K.right, D.top + K.top},
         {S.left + K.left, S.top, S.right - K.right, S.top + K.top}},
        {K.right > 0 && K.top > 0, {D.right - K.right, D.top, D.right, D.top + K.top},
         {S.right - K.right, S.top, S.right, S.top + K.top}},
        {K.left > 0, {D.left, D.top + K.top, D.left + K.left, D.bottom - K.bottom},
         {S.left, S.top + K.top, S.left + K.left, S.bottom - K.bottom}},
        {K.right > 0, {D.right - K.right, D.top + K.top, D.right, D.bottom - K.bottom},
         {S.right - K.right, S.top + K.top, S.right, S.bottom - K.bottom}},
        {K.left > 0 && K.bottom > 0, {D.left, D.bottom - K.bottom, D.left + K.left, D.bottom},
         {S.left, S.bottom - K.bottom, S.left + K.left, S.bottom}},
        {K.bottom > 0, {D.left + K.left, D.bottom - K.bottom, D.right - K.right, D.bottom},
         {S.left + K.left, S.bottom - K.bottom, S.right - K.right, S.bottom}},
        {K.right > 0 && K.bottom > 0, {D.right - K.right, D.bottom - K.bottom, D.right, D.bottom},
         {S.right - K.right, S.bottom - K.bottom, S.right, S.bottom}},
    };
    for (const Piece& piece : pieces) {
        if (piece.present && Meets(piece.d, paint)) draw(piece.d, piece.s);
    }
}

// Returns true even when no image was drawn.
bool SkinRenderer::PaintImageSpec(HDC dc, WindowManager* manager, const RECT& item, const RECT& paint,
                                  const char16_t* description, const char16_t* modifier) {
    if (!manager || !dc) return false;
    IntRect box{item.left, item.top, item.right, item.bottom};
    // The description's numbers are scaled here and only here; the record is drawn for the same
    // scale (the window's cache follows it), so both sides of the nine-grid agree.
    for (const ImageDraw& image : ImageSpec::Parse(description, modifier, box, manager->Scale())) {
        // Entries without an image name are skipped.
        if (image.name.IsEmpty()) continue;
        const ImageRecord* record =
            manager->FindOrLoadImage(image.name.c_str(), image.hasType ? image.type.c_str() : nullptr, image.mask);
        // An image the manager cannot find or load is skipped and the rest are still drawn.
        if (!record) continue;
        RECT source = {image.source.left, image.source.top, image.source.right, image.source.bottom};
        // A zero source rectangle stands for the whole image.
        if (image.source.IsZero()) source = RECT{0, 0, record->width, record->height};
        // The source is cut to the bitmap's size, so it never reaches past the image's right or
        // bottom edge.
        source.right = std::min<LONG>(source.right, record->width);
        source.bottom = std::min<LONG>(source.bottom, record->height);
        RECT dest = {image.dest.left, image.dest.top, image.dest.right, image.dest.bottom};
        RECT corner = {image.corner.left, image.corner.top, image.corner.right, image.corner.bottom};
        // Images lying wholly outside the item or the area being painted are not drawn.
        if (!Meets(dest, item) || !Meets(dest, paint)) continue;
        BlitImage(dc, static_cast<HBITMAP>(record->Handle()), dest, paint, source, corner, record->hasAlpha, image.fade, image.hole,
                  image.xtiled, image.ytiled);
    }
    return true;
}

}  // namespace sky

#include "ui/core/MarkupTextPainter.h"

namespace sky {

void SkinRenderer::PaintMarkupText(HDC dc, WindowManager* manager, RECT& rect, const char16_t* text, DWORD color,
                                   RECT* links, UIString* targets, int& linkCount, UINT format) {
    // On early return linkCount is set to 0, so the caller sees no links for nothing drawn.
    if (!manager || !text || !*text || IsRectEmpty(&rect)) {
        linkCount = 0;
        return;
    }
    MarkupTextPainter painter(dc, manager, color, format);
    painter.Run(rect, text, links, targets, linkCount);
}

}  // namespace sky
