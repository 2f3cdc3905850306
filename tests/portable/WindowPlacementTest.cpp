// A dialog centred on its owner and kept on the work area of the owner's monitor, for the monitor
// layouts users have: the primary alone, a second monitor on either side or above, monitors at
// negative coordinates, and a dialog too large for the work area.
#include "ui/core/WindowPlacement.h"

#include <gtest/gtest.h>

using sky::WindowPlacement;

TEST(WindowPlacement, CentredOnTheOwnerAndKeptOnItsMonitor) {
    const WindowPlacement::Area primary = {0, 0, 1280, 770};  // a task bar along the bottom
    const WindowPlacement::Area right = {1280, 0, 3200, 1080};
    const WindowPlacement::Area left = {-1920, -200, 0, 880};
    const WindowPlacement::Area above = {0, -1024, 1280, 0};
    struct Case {
        const char* what;
        WindowPlacement::Area work;
        int centreX, centreY, width, height;
        int x, y;
    } cases[] = {
        {"primary, owner in the middle", primary, 640, 385, 331, 294, 475, 238},
        {"primary, owner past the left and top edges", primary, 10, 10, 331, 294, 0, 0},
        {"primary, owner past the right and bottom edges", primary, 1270, 760, 331, 294, 949, 476},
        {"secondary on the right, owner inside", right, 2240, 540, 331, 294, 2075, 393},
        {"secondary on the right, owner at its left edge", right, 1290, 540, 331, 294, 1280, 393},
        {"secondary on the right, owner past its far edge", right, 3190, 1070, 331, 294, 2869, 786},
        {"secondary on the left, negative coordinates", left, -960, 340, 331, 294, -1125, 193},
        {"secondary on the left, owner past its top edge", left, -100, -190, 331, 294, -331, -200},
        {"secondary above, owner inside", above, 640, -512, 331, 294, 475, -659},
        {"secondary above, owner at its bottom edge", above, 640, -5, 331, 294, 475, -294},
        {"wider and taller than the work area, owner on the left", right, 1300, 20, 2400, 1200, 1280, 0},
        {"wider and taller than the work area, owner on the right", right, 3190, 1070, 2400, 1200, 1280, 0},
        {"exactly the work area", primary, 900, 600, 1280, 770, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement::Position at = WindowPlacement::CentreInside(c.width, c.height, c.centreX, c.centreY, c.work);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}
