// Sliders: thumb placement, the value under the pointer, dragging, the wheel and thumb images.
#include "support/ControlTest.h"
#include "ui/controls/SliderUI.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::SliderUI;

namespace {
// A horizontal slider at (10, 10, 210, 30) with a 10 x 10 thumb, 0..100, in a 240 x 40 window.
struct OneSlider : ControlWindow {
    // The slider is placed by root->Add and opened in a 240 x 40 window, so its bounds are (10,
    // 10, 210, 30) and a click at x maps to value (x - 15) * 100 / 190.
    SliderUI* slider = new SliderUI();
    OneSlider() {
        slider->SetName(u"s");
        root->Add(slider, 10, 10, 200, 20);
        EXPECT_TRUE(Open(240, 40));
    }
    void Wheel(int delta) { skytest::Wheel(window, POINT{100, 20}, delta); }
};
}  // namespace

// Each case checks the placement formula: the thumb's near edge is bounds.left + (width - thumb) *
// value / range, centred across. For "middle": 10 + 190 * 50 / 100 = 105.
TEST(SliderUI, ThumbAndValueFollowTheFormulas) {
    struct Case {
        const char* name;
        bool horizontal;
        RECT bounds;
        int value;
        RECT thumb;
        POINT probe;
        // The probe runs the inverse: (110 - 10 - 5) * 100 / 190 = 50. Points past either end
        // clamp to 100 or 0.
        int valueAtProbe;
    } cases[] = {
        {"middle", true, {10, 20, 210, 40}, 50, {105, 25, 115, 35}, {110, 30}, 50},
        {"start", true, {10, 20, 210, 40}, 0, {10, 25, 20, 35}, {15, 30}, 0},
        {"end", true, {10, 20, 210, 40}, 100, {200, 25, 210, 35}, {205, 30}, 100},
        {"past the end", true, {10, 20, 210, 40}, 0, {10, 25, 20, 35}, {400, 30}, 100},
        {"before the start", true, {10, 20, 210, 40}, 0, {10, 25, 20, 35}, {0, 30}, 0},
        {"vertical middle", false, {10, 20, 30, 220}, 50, {15, 115, 25, 125}, {20, 120}, 50},
        {"vertical bottom is min", false, {10, 20, 30, 220}, 0, {15, 210, 25, 220}, {20, 215}, 0},
        {"vertical top is max", false, {10, 20, 30, 220}, 100, {15, 20, 25, 30}, {20, 25}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh slider per case, so no value or orientation carries over between cases.
        SliderUI slider;
        slider.SetHorizontal(c.horizontal);
        slider.SetValue(c.value);
        slider.SetBounds(c.bounds);
        EXPECT_EQ(RectText(slider.ThumbRect()), RectText(c.thumb));
        EXPECT_EQ(slider.ValueAt(c.probe), c.valueAtProbe);
    }
    // Before a paint repairs it, an empty range must not divide by zero.
    SliderUI empty;
    empty.SetMin(5);
    empty.SetMax(5);
    empty.SetBounds(RECT{0, 0, 100, 20});
    EXPECT_EQ(empty.ThumbRect().left, 0);
    // A range of 1 gives this result: 5 + (99 - 0 - 5) * 1 / 90 = 6. The thumb then sits at the
    // left edge.
    EXPECT_EQ(empty.ValueAt(POINT{99, 10}), 6);
}

TEST(SliderUI, ReleasedOutsideTheThumbSetsTheValueThere) {
    OneSlider t;
    // A press and release at 110 miss the thumb. The release sets (110 - 15) * 100 / 190 = 50 and
    // sends one notification.
    Click(t.window, 110, 20);  // the thumb is at 10..20
    EXPECT_EQ(t.slider->GetValue(), 50);
    EXPECT_EQ(t.log.Types(), (std::vector<std::string>{"valuechanged:s"}));
}

TEST(SliderUI, DraggingTheThumbReportsOnlyTheRelease) {
    OneSlider t;
    MouseMove(t.window, 15, 20);
    // Pressing at 15 lands on the 10 .. 20 thumb, which captures the pointer.
    MouseDown(t.window, 15, 20);
    EXPECT_TRUE(t.slider->GetSliderState() & SliderUI::kCaptured);
    // While captured, each move sets the value at once but sends nothing.
    MouseMove(t.window, 110, 20);
    EXPECT_EQ(t.slider->GetValue(), 50);
    MouseMove(t.window, 235, 20);  // beyond the slider, still captured
    EXPECT_EQ(t.slider->GetValue(), 100);
    EXPECT_TRUE(t.log.Types().empty());
    // Only the release notifies: (60 - 5 - 10) * 100 / 190 = 23 by integer division.
    MouseUp(t.window, 60, 20);
    EXPECT_EQ(t.slider->GetValue(), (60 - 5 - 10) * 100 / 190);
    EXPECT_EQ(t.log.Types(), (std::vector<std::string>{"valuechanged:s"}));
    EXPECT_FALSE(t.slider->GetSliderState() & SliderUI::kCaptured);
    MouseMove(t.window, 110, 20);  // no longer captured: moving changes nothing
    EXPECT_EQ(t.slider->GetValue(), 23);
}

TEST(SliderUI, TheWheelStepsTheValueAndThePaintClampsIt) {
    OneSlider t;
    // The step comes from the attribute, so each wheel notch moves the value by 30.
    t.slider->SetAttribute(u"step", u"30");
    t.slider->SetValue(50);
    t.Wheel(120);
    EXPECT_EQ(t.slider->GetValue(), 80);
    t.Wheel(-120);
    EXPECT_EQ(t.slider->GetValue(), 50);
    EXPECT_EQ(t.log.Count("valuechanged", t.slider), 2);
    // The step is stored as it comes; the next paint brings it back into the range.
    sky::ControlEvent up;
    up.type = sky::kEventScrollWheel;
    t.slider->SetValue(80);
    // A wheel event handled directly adds the step to 80 unclamped, giving 110.
    t.slider->HandleEvent(up);
    EXPECT_EQ(t.slider->GetValue(), 110);
    // Painting clamps the stored value back to the maximum of 100.
    Capture(t.window);
    EXPECT_EQ(t.slider->GetValue(), 100);
}

TEST(SliderUI, ADisabledSliderKeepsItsValue) {
    OneSlider t;
    MouseMove(t.window, 15, 20);
    EXPECT_TRUE(t.slider->GetSliderState() & SliderUI::kHot);
    // Disabling clears the hot state and the input flags. After that, neither the click nor the
    // wheel reaches the value or the log.
    t.slider->SetEnabled(false);
    EXPECT_EQ(t.slider->GetSliderState(), 0u);
    EXPECT_EQ(t.slider->GetInputFlags(), 0u);
    Click(t.window, 110, 20);
    t.Wheel(120);
    EXPECT_EQ(t.slider->GetValue(), 0);
    EXPECT_TRUE(t.log.Types().empty());
}

TEST(SliderUI, ThumbImagesByState) {
    std::wstring folder = UseFreshSkinFolder();
    // Each state gets its own solid colour, so the pixel counts tell which image was drawn.
    WriteSolidPng(folder, L"thumb.png", 4, 4, 0x0000C0);
    WriteSolidPng(folder, L"hot.png", 4, 4, 0x00C000);
    WriteSolidPng(folder, L"pushed.png", 4, 4, 0xC00000);
    OneSlider t;
    t.slider->ApplyAttributeString(u"thumbimage=\"thumb.png\" thumbhotimage=\"hot.png\" thumbpushedimage=\"pushed.png\" "
                                   u"thumbsize=\"20,16\" value=\"50\"");
    EXPECT_EQ(t.slider->GetThumbSize().cx, 20);
    RECT thumb = t.slider->ThumbRect();  // 10 + 180 * 50 / 100 = 100 .. 120, 12 .. 28
    ASSERT_EQ(thumb.left, 100);
    ASSERT_EQ(thumb.top, 12);
    Picture normal = Capture(t.window);
    // The 4 x 4 image is stretched over the full 20 x 16 thumb, which makes 320 pixels.
    EXPECT_EQ(CountNear(normal, thumb, 0x0000C0), 20 * 16);
    EXPECT_EQ(CountNear(normal, RECT{0, 0, 240, 40}, 0x0000C0), 20 * 16);  // nowhere else
    // The pointer at 110 is inside the 100 .. 120 thumb, which makes it hot. Pressing there shows
    // the pushed image.
    MouseMove(t.window, 110, 20);
    EXPECT_EQ(CountNear(Capture(t.window), thumb, 0x00C000), 20 * 16);
    MouseDown(t.window, 110, 20);
    EXPECT_EQ(CountNear(Capture(t.window), thumb, 0xC00000), 20 * 16);
    MouseUp(t.window, 110, 20);
}
