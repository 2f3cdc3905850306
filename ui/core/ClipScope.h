#pragma once
// Narrows a device context's clipping to a rectangle (or a rounded rectangle) for the lifetime of
// the scope, and puts the previous clipping back at its end.
#include "ui/core/GdiObject.h"

#include <windows.h>

namespace sky {

class ClipScope {
public:
    ClipScope(HDC dc, const RECT& rect);
    ClipScope(HDC dc, const RECT& rect, const RECT& rounded, int ellipseWidth, int ellipseHeight);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    // Back to the previous clipping for a while, and to this scope's again.
    void Suspend();
    void Resume();

private:
    HDC dc_;
    GdiObject previous_;  // the clip box at the start
    GdiObject region_;    // this scope's clipping
};

}  // namespace sky
