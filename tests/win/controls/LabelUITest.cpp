// Labels: the "align" words, measuring, colours taken from the window, padding and markup text.
#include "support/ControlTest.h"
#include "ui/controls/ButtonUI.h"
#include "ui/controls/LabelUI.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::ButtonUI;
using sky::LabelUI;

// Each case sets only "align" on a fresh control and compares the whole DT_ style. A label starts
// from DT_VCENTER, so "left" leaves it unchanged. "top" and "bottom" drop the vertical centring,
// and some words clear the horizontal flag set by another, whatever order they have in the value.
TEST(LabelUI, AlignWordsApplyInTheirFixedOrder) {
    struct Case {
        bool button;
        const char16_t* align;
        UINT style;
    } cases[] = {
        {false, u"left", DT_VCENTER},
        {false, u"center", DT_VCENTER | DT_CENTER},
        {false, u"right", DT_VCENTER | DT_RIGHT},
        {false, u"right top", 0},           // "top" clears DT_RIGHT again: left and top
        {false, u"top right", 0},           // the order in the value does not matter
        {false, u"bottom right", DT_BOTTOM},  // "bottom" runs after "right" and clears it
        {false, u"center bottom", DT_CENTER | DT_BOTTOM},
        {false, u"topcenter", DT_CENTER},   // words are found as substrings
        {false, u"Center", DT_VCENTER},     // ... exactly
        {true, u"center", 0x25},            // a button keeps DT_SINGLELINE and DT_VCENTER
        {true, u"left", DT_SINGLELINE | DT_VCENTER},
    };
    // A new button and label are made per case so that no flag from an earlier align value carries
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button ? "button " : "label ") +
                     std::string(c.align, c.align + std::char_traits<char16_t>::length(c.align)));
        ButtonUI button;
        LabelUI label;
        // Binding a ButtonUI to a LabelUI& needs ButtonUI to derive from LabelUI, so one attribute
        // path serves both.
        LabelUI& control = c.button ? button : label;
        control.SetAttribute(u"align", c.align);
        EXPECT_EQ(control.GetTextStyle(), c.style);
    }
    // "endellipsis" adds DT_END_ELLIPSIS when true and removes it when false, leaving the default
    // DT_VCENTER.
    LabelUI label;
    label.SetAttribute(u"endellipsis", u"true");
    EXPECT_EQ(label.GetTextStyle(), static_cast<UINT>(DT_VCENTER | DT_END_ELLIPSIS));
    label.SetAttribute(u"endellipsis", u"false");
    EXPECT_EQ(label.GetTextStyle(), static_cast<UINT>(DT_VCENTER));
}

// Attributes the label does not read itself, such as name and width, still take effect, so unknown
// names reach the base control.
TEST(LabelUI, AttributesFallThroughToTheControlBase) {
    LabelUI label;
    // disabledtextcolor is given without '#' and still reads as the same ARGB value as the '#'
    // form.
    label.ApplyAttributeString(u"textcolor=\"#FF102030\" disabledtextcolor=\"FF405060\" font=\"2\" "
                               u"textpadding=\"4,3,2,1\" showhtml=\"true\" name=\"title\" width=\"70\"");
    EXPECT_EQ(label.GetTextColor(), 0xFF102030u);
    EXPECT_EQ(label.GetDisabledTextColor(), 0xFF405060u);
    EXPECT_EQ(label.GetFont(), 2);
    EXPECT_EQ(label.GetTextPadding().left, 4);
    EXPECT_EQ(label.GetTextPadding().bottom, 1);
    EXPECT_TRUE(label.IsShowHtml());
    EXPECT_EQ(label.GetName(), u"title");
    EXPECT_EQ(label.GetPresetWidth(), 70);
    // CastTo answers for the label's own class and for the base class, and gives null for a
    // sibling class.
    EXPECT_EQ(label.CastTo(u"Label"), &label);
    EXPECT_EQ(label.CastTo(u"Control"), &label);
    EXPECT_EQ(label.CastTo(u"Button"), nullptr);
}

// A label measures its font's tmHeight plus 4, and a button plus 8. A preset width or height
// replaces the measured value on that axis.
TEST(LabelUI, MeasuresTheFontHeightPlusFourAndButtonsPlusEight) {
    TestContainer* root = new TestContainer();
    LabelUI* label = new LabelUI();
    LabelUI* big = new LabelUI();
    ButtonUI* button = new ButtonUI();
    LabelUI* fixed = new LabelUI();
    root->Add(label, 0, 0, 50, 0);
    root->Add(big, 0, 0, 50, 0);
    root->Add(button, 0, 0, 60, 0);
    root->Add(fixed, 0, 0, 40, 0);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 100, 50));
    // This is the first font the test registers, so it becomes index 0. FontRecordAt(-1) below
    // reads the window's default font instead.
    window.manager.RegisterFont(u"Arial", 30, true, false, false);
    big->SetFont(0);
    fixed->SetPresetHeight(17);
    int normal = window.manager.FontRecordAt(-1)->metrics.tmHeight;
    int large = window.manager.FontRecordAt(0)->metrics.tmHeight;
    ASSERT_GT(large, normal);
    // The available size is large enough that it limits nothing.
    SIZE available = {500, 500};
    EXPECT_EQ(label->MeasureSize(available).cy, normal + 4);
    EXPECT_EQ(label->MeasureSize(available).cx, 50);
    EXPECT_EQ(big->MeasureSize(available).cy, large + 4);
    EXPECT_EQ(button->MeasureSize(available).cy, normal + 8);
    EXPECT_EQ(fixed->MeasureSize(available).cx, 40);
    // A preset height of 17 wins over the font height.
    EXPECT_EQ(fixed->MeasureSize(available).cy, 17);
    window.Close();
}

// A label without its own colours takes the window's default and disabled text colours when it
// first paints. A colour set on the label stays.
TEST(LabelUI, TextColoursComeFromTheWindowAtTheFirstPaint) {
    TestContainer* root = new TestContainer();
    root->SetBkColor(0xFFFFFFFF);
    LabelUI* on = new LabelUI();
    LabelUI* off = new LabelUI();
    LabelUI* own = new LabelUI();
    for (LabelUI* l : {on, off, own}) l->SetText(u"MMMM");
    off->SetEnabled(false);
    own->SetTextColor(0xFF0000FF);
    root->Add(on, 0, 0, 100, 30);
    root->Add(off, 0, 30, 100, 30);
    root->Add(own, 0, 60, 100, 30);
    TestWindow window;
    window.manager.SetDefaultTextColor(0xFF00A000);
    window.manager.SetDisabledTextColor(0xFFC00000);
    // Before the window opens and paints, the label holds no colour (0).
    EXPECT_EQ(on->GetTextColor(), 0u);
    ASSERT_TRUE(window.Open(root, 100, 90));
    // A larger bold font gives enough text pixels for the counts above 20 to hold.
    window.manager.ReplaceDefaultFont(u"Arial", 20, true, false, false);
    // Capture paints the window, and that paint is what copies the window's colours into the
    // labels.
    Picture p = Capture(window);
    EXPECT_EQ(on->GetTextColor(), 0xFF00A000u);
    EXPECT_EQ(on->GetDisabledTextColor(), 0xFFC00000u);
    EXPECT_EQ(own->GetTextColor(), 0xFF0000FFu);
    EXPECT_GT(CountNear(p, RECT{0, 0, 100, 30}, 0x00A000), 20);
    EXPECT_GT(CountNear(p, RECT{0, 30, 100, 60}, 0xC00000), 20);  // disabled colour
    // The disabled label never paints in the enabled colour.
    EXPECT_EQ(CountNear(p, RECT{0, 30, 100, 60}, 0x00A000), 0);
    EXPECT_GT(CountNear(p, RECT{0, 60, 100, 90}, 0x0000FF), 20);
    window.Close();
}

// Left text padding pushes the text right. An empty label still fills its background and draws its
// border.
TEST(LabelUI, PaddingMovesTheTextAndAnEmptyTextStillPaintsBackgroundAndBorder) {
    TestContainer* root = new TestContainer();
    root->SetBkColor(0xFFFFFFFF);
    LabelUI* padded = new LabelUI();
    padded->ApplyAttributeString(u"text=\"MMMM\" textcolor=\"#FF000000\" align=\"left\" textpadding=\"60,0,0,0\"");
    LabelUI* empty = new LabelUI();
    empty->ApplyAttributeString(u"bkcolor=\"#FF00FF00\" bordercolor=\"#FF0000FF\" bordersize=\"2\"");
    root->Add(padded, 0, 0, 160, 30);
    root->Add(empty, 0, 40, 50, 30);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 160, 70));
    Picture p = Capture(window);
    // In CountNear, 100 is the tolerance around black. With 60 pixels of left padding, no dark
    // pixel may fall in x 0 to 59.
    EXPECT_EQ(CountNear(p, RECT{0, 0, 60, 30}, 0, 100), 0);  // nothing dark left of the padding
    EXPECT_GT(CountNear(p, RECT{60, 0, 160, 30}, 0, 100), 10);
    // y 55 lies inside the empty label (y 40 to 70). x 0 falls in its 2-pixel blue border and x 25
    // in its green fill. At returns the colour without alpha.
    EXPECT_EQ(p.At(0, 55), 0x0000FFu);
    EXPECT_EQ(p.At(25, 55), 0x00FF00u);
    window.Close();
}

// The same tagged text is drawn twice. With ShowHtml off, the tags are drawn as characters in the
// black text colour. With it on, {c ...} paints MMMM red.
TEST(LabelUI, MarkupTextUsesItsColourTags) {
    TestContainer* root = new TestContainer();
    root->SetBkColor(0xFFFFFFFF);
    LabelUI* plain = new LabelUI();
    LabelUI* html = new LabelUI();
    for (LabelUI* l : {plain, html}) {
        l->SetText(u"{c #FFFF0000}MMMM{/c}");
        l->SetTextColor(0xFF000000);
    }
    html->SetShowHtml(true);
    root->Add(plain, 0, 0, 200, 30);
    root->Add(html, 0, 30, 200, 30);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 200, 60));
    window.manager.ReplaceDefaultFont(u"Arial", 20, true, false, false);
    Picture p = Capture(window);
    EXPECT_EQ(CountNear(p, RECT{0, 0, 200, 30}, 0xFF0000), 0);  // the tags are plain text here
    EXPECT_GT(CountNear(p, RECT{0, 30, 200, 60}, 0xFF0000), 20);
    window.Close();
}
