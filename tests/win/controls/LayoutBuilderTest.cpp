// Building control trees from layout text: resources registered with the window, the order in
// which attributes reach a control, class defaults, includes and unknown elements.
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "ui/controls/ButtonUI.h"
#include "ui/controls/ContainerUI.h"
#include "ui/core/IControlFactory.h"
#include "ui/core/LayoutBuilder.h"
#include "ui/core/SkinSource.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {
// The window takes a size, caption and round corner. Two fonts are registered, the first as
// default. Two Defaults for Button are given, of which the first takes effect. The tree holds a
// title row, an element outside the vocabulary and two buttons.
const char16_t* kLayout =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    u"<Window size=\"331,168\" caption=\"0,0,0,30\" roundcorner=\"6,6\">"
    u"<Font name=\"微软雅黑\" size=\"12\" default=\"true\" />"
    u"<Font name=\"微软雅黑\" size=\"14\" bold=\"true\" />"
    u"<Default name=\"Button\" value=\"focusbordercolor=&quot;#FF0093D1&quot; bordersize=&quot;1&quot; height=&quot;26&quot;\" />"
    u"<Default name=\"Button\" value=\"height=&quot;99&quot;\" />"
    u"<VerticalLayout name=\"root\" bkcolor=\"#FFFFFFFF\">"
    u"  <HorizontalLayout name=\"title\" height=\"30\">"
    u"    <Label name=\"caption\" text=\"标题\" />"
    u"    <Button name=\"closebtn\" width=\"14\" />"
    u"  </HorizontalLayout>"
    u"  <Mystery name=\"odd\"><Button name=\"hidden\" /></Mystery>"
    u"  <Button name=\"plain\" />"
    u"  <Button name=\"own\" height=\"40\" />"
    u"</VerticalLayout>"
    u"</Window>";

// Counts how often the builder asks for a control. It builds only "Mystery", as a container.
struct Factory : IControlFactory {
    int asked = 0;
    ControlUI* MakeControl(const char16_t* name) override {
        ++asked;
        return UIString(name) == u"Mystery" ? new ContainerUI() : nullptr;
    }
};
}  // namespace

// The window opens without a tree so that the layout's "size" can resize it. The manager passed to
// Build receives the fonts and window settings.
TEST(LayoutBuilder, BuildsTheTreeWithFontsDefaultsAndWindowSettings) {
    TestWindow window;
    ASSERT_TRUE(window.Open(nullptr, 50, 50));
    LayoutBuilder builder;
    ControlUI* root = builder.Build(kLayout, nullptr, nullptr, &window.manager, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(UIString(root->GetClassName()), u"VerticalLayoutUI");
    // The names are looked up only after the tree is attached to the manager.
    window.manager.SetRootControl(root);
    // Two fonts are registered: index 0, the default at size 12, and index 1, bold.
    EXPECT_EQ(window.manager.FontCount(), 2);
    EXPECT_EQ(window.manager.DefaultFontRecord()->size, 12);
    EXPECT_EQ(window.manager.FontRecordAt(1)->bold, true);
    EXPECT_EQ(window.manager.CaptionArea().bottom, 30);
    EXPECT_EQ(window.manager.RoundCorner().cx, 6);
    RECT r;
    GetClientRect(window, &r);
    EXPECT_EQ(r.right, 331);  // resized to "size" while no tree was attached
    EXPECT_EQ(r.bottom, 168);

    auto* plain = static_cast<ButtonUI*>(window.manager.ControlByName(u"plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetFocusBorderColor(), 0xFF0093D1u);  // from the first Default for Button
    // The second Default for Button sets height 99, yet the height stays 26, so a later Default
    // for the same class does not replace the first.
    EXPECT_EQ(plain->GetPresetHeight(), 26);
    EXPECT_EQ(window.manager.ControlByName(u"own")->GetPresetHeight(), 40);  // own attributes win
    EXPECT_EQ(window.manager.ControlByName(u"title")->GetPresetHeight(), 30);
    EXPECT_EQ(window.manager.ControlByName(u"closebtn")->GetParent(), window.manager.ControlByName(u"title"));
    // An element outside the vocabulary, without a factory: left out with what is below it.
    EXPECT_EQ(window.manager.ControlByName(u"hidden"), nullptr);
    // The title row and the two buttons make three children, since the unknown element is left out
    // with its child.
    EXPECT_EQ(static_cast<ContainerUI*>(root)->Count(), 3);
    window.Close();
}

// With a factory, the unknown element becomes a container that keeps its child.
TEST(LayoutBuilder, UnknownElementsGoToTheFactory) {
    WindowManager manager;
    Factory factory;
    LayoutBuilder builder;
    ControlUI* root = builder.Build(kLayout, nullptr, &factory, &manager, nullptr);
    ASSERT_NE(root, nullptr);
    // One call for one unknown element: names the builder knows never reach the factory.
    EXPECT_EQ(factory.asked, 1);
    auto* container = static_cast<ContainerUI*>(root);
    EXPECT_EQ(container->Count(), 4);
    auto* odd = static_cast<ContainerUI*>(container->ItemAt(1));
    EXPECT_EQ(odd->GetName(), u"odd");
    ASSERT_EQ(odd->Count(), 1);
    EXPECT_EQ(odd->ItemAt(0)->GetName(), u"hidden");
    // The tree was never made the manager's root, so the test deletes it itself.
    delete root;
}

// Including with count 3 inserts row.xml's two labels three times into the including container. An
// Include with no source and one naming a missing file add nothing.
TEST(LayoutBuilder, IncludeRepeatsALayoutAndAWindowWithoutSizeKeepsItsSize) {
    std::wstring folder = FreshFolder() + L"\\";
    SkinSource::Process().SetSkinFolder(U16(folder.c_str()).c_str());
    WriteBytes(folder + L"row.xml", "<Window><Label name=\"a\"/><Label name=\"b\"/></Window>");
    TestWindow window;
    ASSERT_TRUE(window.Open(nullptr, 120, 90));
    LayoutBuilder builder;
    ControlUI* root = builder.Build(u"<Window><VerticalLayout><Include source=\"row.xml\" count=\"3\"/>"
                                    u"<Include/><Include source=\"missing.xml\"/></VerticalLayout></Window>",
                                    nullptr, nullptr, &window.manager, nullptr);
    ASSERT_NE(root, nullptr);
    auto* list = static_cast<ContainerUI*>(root);
    ASSERT_EQ(list->Count(), 6);
    // Children alternate a, b: six in all, from 3 repeats × 2 labels.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list->ItemAt(i)->GetName(), i % 2 ? u"b" : u"a");
    RECT r;
    GetClientRect(window, &r);
    // This layout's Window has no size, so the client area keeps its 120 pixels.
    EXPECT_EQ(r.right, 120);
    delete root;
    window.Close();

    LayoutBuilder broken;
    // An element that is never closed and a file that does not exist both give null.
    EXPECT_EQ(broken.Build(u"<Window><Label></Window>", nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(broken.Build(u"no-such-layout.xml", nullptr, nullptr, nullptr, nullptr), nullptr);
}

// Hostile nesting is cut off where it would endanger the stack: elements deeper than the limit are
// left out, and a layout that includes itself stops after the include budget.
TEST(LayoutBuilder, DeepNestingAndSelfInclusionAreCutOff) {
    // 300 nested VerticalLayouts, far deeper than the builder keeps.
    std::u16string open, close;
    for (int i = 0; i < 300; ++i) {
        open += u"<VerticalLayout>";
        close += u"</VerticalLayout>";
    }
    LayoutBuilder builder;
    ControlUI* root = builder.Build((u"<Window>" + open + close + u"</Window>").c_str(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(root, nullptr);
    // Counting starts at 1 for the root and descends through first children until a container is
    // empty.
    int levels = 1;
    for (auto* c = static_cast<ContainerUI*>(root); c->Count() > 0; c = static_cast<ContainerUI*>(c->ItemAt(0))) ++levels;
    EXPECT_EQ(levels, LayoutBuilder::kMaxDepth);
    delete root;

    std::wstring folder = FreshFolder() + L"\\";
    SkinSource::Process().SetSkinFolder(U16(folder.c_str()).c_str());
    // self.xml adds one label, then includes itself 1000 times, so without a limit the inclusions
    // would never end.
    WriteBytes(folder + L"self.xml", "<Window><Label/><Include source=\"self.xml\" count=\"1000\"/></Window>");
    LayoutBuilder selfish;
    ControlUI* list = selfish.Build(u"<Window><VerticalLayout><Include source=\"self.xml\"/></VerticalLayout></Window>",
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // Every inclusion, nested ones included, counts against one budget for the whole build, and
    // each adds one label to the list.
    EXPECT_EQ(static_cast<ContainerUI*>(list)->Count(), LayoutBuilder::kMaxIncludes);  // one label per include
    delete list;
}
