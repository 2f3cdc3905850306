#pragma once
// The bitmaps one window paints through: the off-screen bitmap the tree is painted into and then
// copied to the screen in one go (no flicker), and, for a window with a see-through background, a
// copy of what lay under it at the first paint. Both have the client's size: Drop them when it
// changes, and the next paint makes them again. Each bitmap stays selected into a memory DC of its
// own for its whole life.
#include "ui/core/GdiObject.h"
#include "ui/core/MemoryDc.h"

#include <optional>

#include <windows.h>

namespace sky {

class OffscreenSurface {
public:
    OffscreenSurface() = default;
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // Makes the off-screen bitmap for client, compatible with dc, unless it is there.
    void Prepare(HDC dc, const RECT& client);
    // The memory DC to paint into; nullptr when the bitmap could not be made.
    HDC Dc() const;
    // Puts the saved background of area into the off-screen bitmap. The first call after a drop
    // saves it from screen (the window's DC inside BeginPaint), compatible with dc.
    void PaintBackground(HDC dc, const RECT& client, HDC screen, const RECT& area);
    // Copies area of the off-screen bitmap to target.
    void CopyTo(HDC target, const RECT& area) const;
    void Drop();

private:
    class Layer {
    public:
        void Make(HDC dc, const RECT& client);
        void Drop();
        bool HasDc() const { return dc_ && *dc_; }
        HDC Dc() const { return HasDc() ? dc_->get() : nullptr; }
        bool IsReady() const { return HasDc() && bitmap_; }

    private:
        GdiObject bitmap_;             // declared first: it outlives the DC it is selected into
        std::optional<MemoryDc> dc_;  // empty until made
    };

    Layer offscreen_;
    Layer background_;
};

}  // namespace sky
