#pragma once
// Small arithmetic shared by the layouts.
#include <algorithm>

#include <windows.h>

namespace sky {

// At least low, then at most high (high wins when the two cross).
inline int ClampSize(int value, int low, int high) { return std::min(std::max(value, low), high); }

inline RECT ShrinkRect(RECT r, const RECT& by) {
    r.left += by.left;
    r.top += by.top;
    r.right -= by.right;
    r.bottom -= by.bottom;
    return r;
}

}  // namespace sky
