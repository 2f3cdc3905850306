#include "ui/core/WindowPlacement.h"

namespace sky {

namespace {
// The far edge first, then the near one: when the window does not fit, the near edge wins.
int Clamp(int start, int size, int low, int high) {
    if (start + size > high) start = high - size;
    if (start < low) start = low;
    return start;
}
}  // namespace

WindowPlacement::Position WindowPlacement::CentreInside(int width, int height, int centreX, int centreY,
                                                        const Area& work) {
    return {Clamp(centreX - width / 2, width, work.left, work.right),
            Clamp(centreY - height / 2, height, work.top, work.bottom)};
}

}  // namespace sky
