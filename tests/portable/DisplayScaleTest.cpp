/*
 * Tests DisplayScale, which multiplies layout lengths by dpi / 96 and rounds halves away from
 * zero. It holds dpi between 96 and 480, turning 0 and negative values into 96, and also scales
 * rectangles and undoes the scaling with Unscale.
 */
#include "ui/core/DisplayScale.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(DisplayScale, LayoutLengthsAtEachStep) {
    struct Case { int dpi; int value; int expected; };
    // At 120 dpi, 331 * 1.25 = 413.75 rounds to 414.
    const Case cases[] = {
        {96, 331, 331},  {96, -7, -7},
        {120, 331, 414}, {120, 2, 3},  {120, -2, -3}, {120, 1, 1},   // 2.5 rounds away from zero; 1.25 down
        {144, 331, 497}, {144, 1, 2},  {144, -1, -2}, {144, 15, 23}, // 1.5 and 22.5 round away from zero
        {192, 331, 662}, {192, -7, -14},
        {168, 10, 18},   {168, 0, 0},                                // 175 %: 17.5 rounds up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayScale(c.dpi).Px(c.value), c.expected) << c.dpi << " dpi, " << c.value;
    }
}

TEST(DisplayScale, OutOfRangeDpiIsClampedAndPercentRounds) {
    // Values of 0 and below give 96; values above the range give 480.
    EXPECT_EQ(DisplayScale(0).Dpi(), 96);
    EXPECT_EQ(DisplayScale(-192).Dpi(), 96);
    EXPECT_EQ(DisplayScale(100000).Dpi(), 480);
    EXPECT_TRUE(DisplayScale().IsIdentity());
    EXPECT_EQ(DisplayScale(120).Percent(), 125);
    EXPECT_EQ(DisplayScale(144).Percent(), 150);
    EXPECT_EQ(DisplayScale(192).Percent(), 200);
    // 100 / 96 = 104.17 %, which rounds to 104.
    EXPECT_EQ(DisplayScale(100).Percent(), 104);
}

TEST(DisplayScale, RectanglesAndTheInverse) {
    IntRect r{2, 3, 331, 294};
    // Each edge is scaled by itself: 3 * 1.5 = 4.5 rounds to 5, and 294 * 1.5 = 441.
    IntRect s = DisplayScale(144).Px(r);
    EXPECT_EQ(s.left, 3);
    EXPECT_EQ(s.top, 5);
    EXPECT_EQ(s.right, 497);
    EXPECT_EQ(s.bottom, 441);
    EXPECT_EQ(DisplayScale(192).Unscale(662), 331);
    EXPECT_EQ(DisplayScale(144).Unscale(497), 331);
    EXPECT_EQ(DisplayScale(120).Unscale(-3), -2);
}

}  // namespace
}  // namespace sky
