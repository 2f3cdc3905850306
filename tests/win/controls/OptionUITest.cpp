// Options: groups in a window, "selectchanged", the selected image and text colour.
#include "support/ControlTest.h"
#include "ui/controls/OptionUI.h"
#include "ui/core/TypedPtrArray.h"

#include <gtest/gtest.h>

using namespace skytest;
using sky::OptionUI;

namespace {
// Options a, b, c in group "g" side by side (40 wide, from x 0, 50, 100) and d without group at
// x 150; a starts selected.
struct FourOptions : ControlWindow {
    OptionUI* a = new OptionUI();
    OptionUI* b = new OptionUI();
    OptionUI* c = new OptionUI();
    OptionUI* d = new OptionUI();
    FourOptions() {
        int x = 0;
        for (OptionUI* o : {a, b, c, d}) {
            char16_t name[2] = {static_cast<char16_t>(u'a' + x / 50), 0};
            o->SetName(name);
            if (o != d) o->SetGroup(u"g");
            root->Add(o, x, 10, 40, 30);
            x += 50;
        }
        a->SetSelected(true);
        EXPECT_TRUE(Open(200, 50));
    }
    int GroupSize(const char16_t* group) const {
        sky::TypedPtrArray<sky::ControlUI>* members = window.manager.OptionGroup(group);
        return members ? members->Count() : 0;
    }
};
}  // namespace

TEST(OptionUI, ClickingInAGroupSelectsOneAndDeselectsTheOthersSilently) {
    FourOptions t;
    ASSERT_EQ(t.GroupSize(u"g"), 3);
    Click(t.window, 60, 20);  // b
    EXPECT_EQ(t.log.Types(), (std::vector<std::string>{"click:b", "selectchanged:b"}));
    EXPECT_FALSE(t.a->IsSelected());
    EXPECT_TRUE(t.b->IsSelected());
    EXPECT_EQ(t.a->GetButtonState() & OptionUI::kSelected, 0u);
    EXPECT_EQ(t.b->GetButtonState() & OptionUI::kSelected, OptionUI::kSelected);
    t.log.Clear();
    Click(t.window, 60, 20);  // b again: already selected
    EXPECT_EQ(t.log.Types(), (std::vector<std::string>{"click:b"}));
    EXPECT_TRUE(t.b->IsSelected());
    t.log.Clear();
    t.c->SetSelected(true);  // from code: the same rules, without the click
    EXPECT_EQ(t.log.Types(), (std::vector<std::string>{"selectchanged:c"}));
    EXPECT_FALSE(t.b->IsSelected());
}

TEST(OptionUI, AnOptionWithoutGroupToggles) {
    FourOptions t;
    Click(t.window, 160, 20);
    EXPECT_TRUE(t.d->IsSelected());
    Click(t.window, 160, 20);
    EXPECT_FALSE(t.d->IsSelected());
    EXPECT_EQ(t.log.Types(), (std::vector<std::string>{"click:d", "selectchanged:d", "click:d", "selectchanged:d"}));
    EXPECT_TRUE(t.a->IsSelected());  // other groups are left alone
}

TEST(OptionUI, GroupMembershipFollowsRegroupingAndDestruction) {
    FourOptions t;
    t.c->SetGroup(u"h");
    EXPECT_EQ(t.GroupSize(u"g"), 2);
    EXPECT_EQ(t.GroupSize(u"h"), 1);
    t.c->SetSelected(true);
    EXPECT_TRUE(t.a->IsSelected());  // no longer c's group
    t.c->SetGroup(u"");
    EXPECT_EQ(t.window.manager.OptionGroup(u"h"), nullptr);  // an emptied group is gone
    t.b->SetGroup(u"g");  // unchanged: still one registration
    EXPECT_EQ(t.GroupSize(u"g"), 2);
    // A destroyed option leaves its group, so selecting another one cannot reach it.
    t.root->children.erase(std::find(t.root->children.begin(), t.root->children.end(), t.a));
    delete t.a;
    EXPECT_EQ(t.GroupSize(u"g"), 1);
    t.b->SetSelected(true);
    EXPECT_TRUE(t.b->IsSelected());
}

TEST(OptionUI, AttributesAndDisabling) {
    FourOptions t;
    t.c->ApplyAttributeString(u"group=\"k\" selected=\"true\" selectedimage=\"s.png\" foreimage=\"f.png\" "
                              u"selectedtextcolor=\"#FF00FF00\" normalimage=\"n.png\"");
    EXPECT_EQ(t.c->GetGroup(), u"k");
    EXPECT_TRUE(t.c->IsSelected());
    EXPECT_EQ(t.c->GetSelectedImage(), u"s.png");
    EXPECT_EQ(t.c->GetForeImage(), u"f.png");
    EXPECT_EQ(t.c->GetNormalImage(), u"n.png");
    EXPECT_EQ(t.c->CastTo(u"Option"), t.c);
    EXPECT_EQ(t.c->CastTo(u"Button"), t.c);
    MouseMove(t.window, 110, 20);
    t.c->SetEnabled(false);  // keeps only the selected bit
    EXPECT_EQ(t.c->GetButtonState(), OptionUI::kSelected);
    EXPECT_FALSE(t.c->Trigger());
    t.b->SetEnabled(false);
    EXPECT_EQ(t.b->GetButtonState(), 0u);
}

TEST(OptionUI, SelectedImageAndTextColourReplaceTheButtonsOnes) {
    std::wstring folder = UseFreshSkinFolder();
    WriteSolidPng(folder, L"normal.png", 8, 8, 0x00C000);
    WriteSolidPng(folder, L"hot.png", 8, 8, 0x0000C0);
    WriteSolidPng(folder, L"selected.png", 8, 8, 0xC00000);
    // A fore image of 10 x 10 pixels, drawn at the top-left over the state image.
    WriteSolidPng(folder, L"fore.png", 10, 10, 0xFFFF00);
    TestContainer* root = new TestContainer();
    OptionUI* option = new OptionUI();
    option->ApplyAttributeString(u"normalimage=\"normal.png\" hotimage=\"hot.png\" selectedimage=\"selected.png\" "
                                 u"foreimage=\"file='fore.png' dest='0,0,10,10'\" text=\"MM\" "
                                 u"textcolor=\"#FF000000\" selectedtextcolor=\"#FFFFFFFF\"");
    root->Add(option, 0, 0, 80, 30);
    TestWindow window;
    ASSERT_TRUE(window.Open(root, 100, 40));
    window.manager.ReplaceDefaultFont(u"Arial", 20, true, false, false);
    RECT inside = {0, 0, 80, 30};
    Picture normal = Capture(window);
    EXPECT_EQ(normal.At(40, 2), 0x00C000u);
    EXPECT_EQ(normal.At(5, 5), 0xFFFF00u);
    EXPECT_GT(CountNear(normal, inside, 0x000000), 20);
    Click(window, 40, 15);
    ASSERT_TRUE(option->IsSelected());
    Picture selected = Capture(window);  // hot too, but the selected image wins
    EXPECT_EQ(selected.At(40, 2), 0xC00000u);
    EXPECT_EQ(selected.At(5, 5), 0xFFFF00u);
    EXPECT_GT(CountNear(selected, inside, 0xFFFFFF), 20);
    EXPECT_EQ(CountNear(selected, inside, 0x000000), 0);
    window.Close();
}
