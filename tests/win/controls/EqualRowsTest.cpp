// A column of equal rows (the drop-down's list) against the same column laid out child by child:
// wherever the two are scrolled, they show the same pixels, hit the same rows, keep the same scroll
// range and thumb, and every row in view has the same bounds; rows out of view are parked. A column
// whose children are not all alike is laid out child by child either way.
#include "support/UiTest.h"
#include "ui/controls/LabelUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/VerticalLayoutUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace skytest;
using namespace sky;

namespace {
constexpr int kRows = 500;

struct Column {
    VerticalLayoutUI* layout = new VerticalLayoutUI();  // owned by the window's manager once opened
    TestWindow window;
    Column(bool equalRows, int childPadding, const std::function<void(int, ControlUI*)>& adjust, int x) {
        layout->SetBkColor(0xFFFFFFFF);
        layout->SetInset(RECT{2, 3, 2, 1});
        layout->SetChildPadding(childPadding);
        layout->SetScrollBars(true, false);
        layout->SetEqualRows(equalRows);
        for (int i = 0; i < kRows; ++i) {
            auto* row = new LabelUI();
            std::string text = "row " + std::to_string(i);
            row->SetText(UIString(std::u16string(text.begin(), text.end()).c_str()));
            row->SetPresetHeight(19);
            row->SetBkColor(i % 2 ? 0xFFE0F0E0 : 0xFFF0E0E0);
            if (adjust) adjust(i, row);
            layout->Append(row);
        }
        window.Open(layout, 180, 150, x, 100);
    }
    ~Column() { window.Close(); }
    int IndexAt(POINT p) {
        ControlUI* hit = window.manager.ControlAt(p);
        return hit ? layout->IndexOf(hit) : -2;
    }
};

// Row i's bounds as seen through the inner area: whatever of it shows.
bool Shown(ControlUI* row, const RECT& inner, RECT& shown) {
    RECT r = row->GetBounds();
    return IntersectRect(&shown, &r, &inner) != 0;
}
}  // namespace

TEST(EqualRows, ScrolledAnywhereTheyMatchTheColumnLaidOutChildByChild) {
    struct Case {
        const char* what;
        int childPadding;
        std::function<void(int, ControlUI*)> adjust;
    } cases[] = {
        {"rows touching", 0, nullptr},
        {"rows with gaps", 3, nullptr},
        {"one row taller: child by child", 0, [](int i, ControlUI* c) { if (i == 40) c->SetPresetHeight(31); }},
        {"one row padded: child by child", 0, [](int i, ControlUI* c) { if (i == 7) c->SetPadding(RECT{0, 4, 0, 0}); }},
        {"one row hidden: child by child", 2, [](int i, ControlUI* c) { if (i == 3) c->SetVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Column rows(true, c.childPadding, c.adjust, 100), plain(false, c.childPadding, c.adjust, 320);
        UiPump(20);
        ScrollBarUI* bar = rows.layout->GetVerticalBar();
        ScrollBarUI* plainBar = plain.layout->GetVerticalBar();
        ASSERT_TRUE(bar->IsVisible());
        ASSERT_EQ(bar->GetScrollRange(), plainBar->GetScrollRange());
        const int range = bar->GetScrollRange();
        for (int y : {0, 1, 18, 19, 23, 4000, range / 2, range - 1, range, 57}) {
            SCOPED_TRACE(testing::Message() << "scrolled to " << y);
            rows.layout->ScrollTo(0, y);
            plain.layout->ScrollTo(0, y);
            EXPECT_EQ(bar->GetScrollPos(), plainBar->GetScrollPos());
            RECT thumb = bar->ThumbRect(), plainThumb = plainBar->ThumbRect();
            EXPECT_TRUE(EqualRect(&thumb, &plainThumb));
            RECT inner = rows.layout->VisibleArea();
            int shownRows = 0;
            for (int i = 0; i < kRows; ++i) {
                RECT shown, plainShown;
                bool inView = Shown(plain.layout->ItemAt(i), inner, plainShown);
                ASSERT_EQ(Shown(rows.layout->ItemAt(i), inner, shown), inView) << "row " << i;
                if (!inView) continue;
                ++shownRows;
                RECT a = rows.layout->ItemAt(i)->GetBounds(), b = plain.layout->ItemAt(i)->GetBounds();
                EXPECT_TRUE(EqualRect(&a, &b)) << "row " << i;
                RECT where = rows.layout->ItemRect(i);
                EXPECT_TRUE(EqualRect(&where, &b)) << "row " << i;
            }
            EXPECT_GE(shownRows, 6);
            for (int py = 0; py < 150; py += 3) {
                for (int px : {5, 100, 170}) {
                    ASSERT_EQ(rows.IndexAt(POINT{px, py}), plain.IndexAt(POINT{px, py})) << px << "," << py;
                }
            }
            Picture a = Capture(rows.window), b = Capture(plain.window);
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            size_t differ = std::mismatch(a.pixels.begin(), a.pixels.end(), b.pixels.begin()).first - a.pixels.begin();
            ASSERT_EQ(differ, a.pixels.size()) << "first different pixel at " << differ % a.width << ","
                                               << differ / a.width;
        }
        // Where a row out of view would be is known without laying it out.
        rows.layout->ScrollTo(0, 0);
        plain.layout->ScrollTo(0, range);
        RECT lastRow = rows.layout->ItemRect(kRows - 1), plainLast = plain.layout->ItemRect(kRows - 1);
        OffsetRect(&plainLast, 0, range);
        EXPECT_TRUE(EqualRect(&lastRow, &plainLast));
    }
}

TEST(EqualRows, OnlyTheRowsInViewHoldBounds) {
    Column rows(true, 0, nullptr, 100);
    UiPump(20);
    for (int y : {0, 2500, 9000}) {
        rows.layout->ScrollTo(0, y);
        int placed = 0;
        for (int i = 0; i < kRows; ++i) {
            RECT r = rows.layout->ItemAt(i)->GetBounds();
            if (!IsRectEmpty(&r)) ++placed;
        }
        EXPECT_GE(placed, 7) << y;
        EXPECT_LE(placed, 9) << y;  // 146 pixels of 19-pixel rows: 8 in view, 9 when cut at both ends
    }
}
