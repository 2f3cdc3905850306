// Progress bars: the filled part in pixels, horizontal and vertical, and the range repaired at paint.
#include "support/ControlTest.h"
#include "ui/controls/ProgressUI.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::ProgressUI;

namespace {
// The first x (horizontal) or y (vertical) along the middle of the bar where the fill colour ends
// or starts.
int FillEdge(const Picture& p, const ProgressUI& bar, uint32_t fill) {
    RECT b = bar.GetBounds();
    // The scan runs along the middle row from the left edge while the pixels are still fill. The
    // result is the filled width: 0 when empty, the full width when full.
    if (bar.IsHorizontal()) {
        int y = (b.top + b.bottom) / 2, x = b.left;
        while (x < b.right && p.At(x, y) == fill) ++x;
        return x - b.left;
    }
    // The fill grows up from the bottom, so the scan runs down the middle column until the fill
    // starts. With no fill at all it returns the bar's height.
    int x = (b.left + b.right) / 2, y = b.top;
    while (y < b.bottom && p.At(x, y) != fill) ++y;
    return y - b.top;
}
}  // namespace

TEST(ProgressUI, TheForeImageFillsInProportionToTheValue) {
    std::wstring folder = UseFreshSkinFolder();
    WriteSolidPng(folder, L"fill.png", 4, 4, 0xD00000);
    struct Case {
        const char* name;
        bool horizontal;
        int width, height, min, max, value;
        // Offset range: (150 - 100) / (300 - 100) of 200 pixels is 50. Vertical 37 of 100 in 100
        // rows leaves 63 empty rows. For 1 of 3 in 10 rows, the empty part is 2/3 of 10 = 6.67,
        // which rounds down to 6, so row 6 is the first filled row.
        int edge;  // filled width, or the first filled row
    } cases[] = {
        {"37 of 100 in 272 pixels", true, 272, 12, 0, 100, 37, 100},
        {"empty", true, 272, 12, 0, 100, 0, 0},
        {"full", true, 272, 12, 0, 100, 100, 272},
        {"offset range", true, 200, 12, 100, 300, 150, 50},
        {"vertical 37 of 100", false, 12, 100, 0, 100, 37, 63},
        {"vertical rounds the empty part down", false, 12, 10, 0, 3, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContainer* root = new TestContainer();
        // The white background keeps the first pixel past the fill from matching 0xD00000.
        root->SetBkColor(0xFFFFFFFF);
        ProgressUI* bar = new ProgressUI();
        bar->SetForeImage(u"fill.png");
        bar->SetHorizontal(c.horizontal);
        bar->SetMin(c.min);
        bar->SetMax(c.max);
        bar->SetValue(c.value);
        // Placed at (10, 10), even the 272-pixel bar ends at x 282, which is inside the 300-pixel
        // window.
        root->Add(bar, 10, 10, c.width, c.height);
        TestWindow window;
        ASSERT_TRUE(window.Open(root, 300, 120));
        Picture p = Capture(window);
        EXPECT_EQ(FillEdge(p, *bar, 0xD00000), c.edge);
        window.Close();
    }
}

TEST(ProgressUI, OutOfRangeValuesAreRepairedAtTheNextPaint) {
    struct Case {
        int min, max, value;
        int paintedMin, paintedMax, paintedValue;
    } cases[] = {
        {0, 100, 150, 0, 100, 100},
        {0, 100, -5, 0, 100, 0},
        {50, 50, 70, 50, 51, 51},   // min >= max: max becomes min + 1
        {80, 20, 10, 80, 81, 80},
        {INT_MAX, 0, 0, INT_MAX - 1, INT_MAX, INT_MAX - 1},  // no overflow on the repair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
        TestContainer* root = new TestContainer();
        ProgressUI* bar = new ProgressUI();
        bar->SetMin(c.min);
        bar->SetMax(c.max);
        bar->SetValue(c.value);
        EXPECT_EQ(bar->GetValue(), c.value);  // stored as set
        root->Add(bar, 0, 0, 100, 12);
        TestWindow window;
        ASSERT_TRUE(window.Open(root, 100, 20));
        // Capturing forces a paint, and the repair happens there, not in the setters.
        Capture(window);
        EXPECT_EQ(bar->GetMin(), c.paintedMin);
        EXPECT_EQ(bar->GetMax(), c.paintedMax);
        EXPECT_EQ(bar->GetValue(), c.paintedValue);
        window.Close();
    }
}

TEST(ProgressUI, DefaultsAndAttributes) {
    ProgressUI bar;
    // The defaults are a single line of centred text, a 12-pixel preset height, horizontal, and a
    // maximum of 100.
    EXPECT_EQ(bar.GetTextStyle(), static_cast<UINT>(DT_SINGLELINE | DT_CENTER));
    EXPECT_EQ(bar.GetPresetHeight(), 12);
    EXPECT_TRUE(bar.IsHorizontal());
    EXPECT_EQ(bar.GetMax(), 100);
    // A negative min is parsed from the attribute string, and hor="false" makes the bar vertical.
    bar.ApplyAttributeString(u"hor=\"false\" min=\"-10\" max=\"10\" value=\"3\" foreimage=\"f.png\" text=\"3%\"");
    EXPECT_FALSE(bar.IsHorizontal());
    EXPECT_EQ(bar.GetMin(), -10);
    EXPECT_EQ(bar.GetMax(), 10);
    EXPECT_EQ(bar.GetValue(), 3);
    EXPECT_EQ(bar.GetForeImage(), u"f.png");
    EXPECT_EQ(bar.GetText(), u"3%");
    EXPECT_EQ(bar.CastTo(u"Progress"), &bar);
    // The bar also answers to "Label", as well as to its own "Progress".
    EXPECT_EQ(bar.CastTo(u"Label"), &bar);
}
