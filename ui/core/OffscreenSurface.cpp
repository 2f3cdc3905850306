/*
 * Off-screen painting for one window: Prepare makes the paint target, PaintBackground fills an
 * area from a background saved from the screen once per drop, CopyTo puts it on screen, and Drop
 * discards both layers so the next paint remakes them at the new client size.
 */
#include "ui/core/OffscreenSurface.h"

namespace sky {

void OffscreenSurface::Layer::Make(HDC dc, const RECT& client) {
    // Dropping first frees the old bitmap before a new one is made.
    Drop();
    // client.right and client.bottom serve as width and height.
    bitmap_.Reset(CreateCompatibleBitmap(dc, client.right, client.bottom));
    dc_.emplace(dc, bitmap_.get());
}

void OffscreenSurface::Layer::Drop() {
    dc_.reset();  // gives the bitmap back before it is deleted
    bitmap_.Reset(nullptr);
}

void OffscreenSurface::Prepare(HDC dc, const RECT& client) {
    // If the bitmap failed but the DC was made, this does not retry until Drop; Dc() then returns
    // nullptr.
    if (!offscreen_.HasDc()) offscreen_.Make(dc, client);
}

HDC OffscreenSurface::Dc() const { return offscreen_.IsReady() ? offscreen_.Dc() : nullptr; }

void OffscreenSurface::PaintBackground(HDC dc, const RECT& client, HDC screen, const RECT& area) {
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    // The background is taken from the screen only on the first call after a drop; later calls
    // reuse it.
    if (!background_.HasDc()) {
        background_.Make(dc, client);
        BitBlt(background_.Dc(), area.left, area.top, width, height, screen, area.left, area.top, SRCCOPY);
    }
    BitBlt(offscreen_.Dc(), area.left, area.top, width, height, background_.Dc(), area.left, area.top, SRCCOPY);
}

void OffscreenSurface::CopyTo(HDC target, const RECT& area) const {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, offscreen_.Dc(), area.left,
           area.top, SRCCOPY);
}

void OffscreenSurface::Drop() {
    offscreen_.Drop();
    background_.Drop();
}

}  // namespace sky
