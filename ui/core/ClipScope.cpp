/*
 * Narrows the clip with RGN_AND, so a scope can only shrink the clip already in place. The clip
 * box saved at construction is selected again by the destructor and by Suspend. Resume selects
 * this scope's region again.
 */
#include "ui/core/ClipScope.h"

namespace sky {

ClipScope::ClipScope(HDC dc, const RECT& rect) : dc_(dc) {
    RECT box;
    GetClipBox(dc_, &box);
    previous_.Reset(CreateRectRgnIndirect(&box));
    region_.Reset(CreateRectRgnIndirect(&rect));
    ExtSelectClipRgn(dc_, region_.region(), RGN_AND);
}

ClipScope::ClipScope(HDC dc, const RECT& rect, const RECT& rounded, int ellipseWidth, int ellipseHeight) : dc_(dc) {
    RECT box;
    GetClipBox(dc_, &box);
    previous_.Reset(CreateRectRgnIndirect(&box));
    region_.Reset(CreateRectRgnIndirect(&rect));
    // CreateRoundRectRgn leaves out the right and bottom edges; one more pixel keeps them.
    GdiObject round(CreateRoundRectRgn(rounded.left, rounded.top, rounded.right + 1, rounded.bottom + 1,
                                       ellipseWidth, ellipseHeight));
    // The clip is the intersection of the plain rectangle and the rounded one, so corners are cut
    // only where the rounded rectangle lies inside rect.
    CombineRgn(region_.region(), region_.region(), round.region(), RGN_AND);
    ExtSelectClipRgn(dc_, region_.region(), RGN_AND);
}

ClipScope::~ClipScope() { SelectClipRgn(dc_, previous_.region()); }

void ClipScope::Suspend() { SelectClipRgn(dc_, previous_.region()); }

// Resume selects region_ by itself; unlike the constructor, it does not intersect it with the clip
// the context had before.
void ClipScope::Resume() { SelectClipRgn(dc_, region_.region()); }

}  // namespace sky
