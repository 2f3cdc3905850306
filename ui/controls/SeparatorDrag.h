#pragma once
// The draggable separator strip of the linear layouts: |size| pixels at the far edge (size > 0) or
// the near edge (size < 0) along the layout's axis. A drag changes the layout's own preset size.
#include "ui/core/ControlEvent.h"

#include <windows.h>

namespace sky {

class ControlUI;

class SeparatorDrag {
public:
    explicit SeparatorDrag(bool vertical) : vertical_(vertical) {}

    int size = 0;              // "sepheight" / "sepwidth"
    bool immediate = false;    // "sepimm": resize while dragging, not on release
    bool IsCaptured() const { return captured_; }

    RECT StripRect(const RECT& bounds) const;
    // Handles the event when it belongs to the separator; false to let the container have it.
    bool HandleEvent(ControlUI& owner, ControlEvent& event);
    void PaintOverlay(HDC dc) const;
    void SetImmediate(ControlUI& owner, bool value);

private:
    bool vertical_;
    bool captured_ = false;
    POINT lastMouse_ = {0, 0};
    RECT newBounds_ = {0, 0, 0, 0};
};

}  // namespace sky
