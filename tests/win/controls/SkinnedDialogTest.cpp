// The dialog base: frameless, round, dragged by its caption strip, built from the skin package,
// and ended by a code.
#include "dialogs/SkinnedDialog.h"
#include "support/ZipBuilder.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "ui/controls/ContainerUI.h"
#include "ui/controls/ControlUI.h"
#include "base/ProgramModule.h"
#include "ui/core/SkinSource.h"

#include <gtest/gtest.h>

#include <windowsx.h>

using namespace skytest;
using namespace sky;

namespace {
const char* kLayout =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<Window size=\"200,120\" caption=\"0,0,0,30\" roundcorner=\"6,6\">"
    "<VerticalLayout bkcolor=\"#FFF4F8FC\">"
    "<HorizontalLayout height=\"30\" bkcolor=\"#FF1C7FC4\">"
    "<Label name=\"title\" text=\"title\" />"
    "<Button name=\"closebtn\" float=\"true\" pos=\"180,8,194,22\" />"
    "</HorizontalLayout>"
    "<Control name=\"body\" />"
    "</VerticalLayout></Window>";

// The package the tests' dialogs read, kept for the whole process as the real one is.
void UseTestPackage() {
    static std::string package = ZipBuilder().Add("test.xml", kLayout).Build();
    SkinSource::Process().UseSkinPackage(package.data(), package.size());
}

class TestDialog : public SkinnedDialog {
public:
    const char16_t* LayoutFileName() const override { return u"test.xml"; }
    void SetUpDialog() override { ++setUps; }
    void Notify(Notification&) override {}
    // Like the workflow's dialogs: every system command, closing included, to the default.
    LRESULT HandleSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&) override {
        DefWindowProcW(hwnd_, message, wParam, lParam);
        return 0;
    }
    int setUps = 0;
};

// A system that sends no WM_SIZE once the window is made: only those sent while it is made arrive.
class NoLateSizeDialog : public TestDialog {
public:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SIZE && created_) return 0;
        LRESULT result = TestDialog::OnMessage(message, wParam, lParam);
        if (message == WM_CREATE) created_ = true;
        return result;
    }

private:
    bool created_ = false;
};

LRESULT HitTest(HWND window, int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(window, &pt);
    return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

void CALLBACK CloseWith20(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    PostMessageW(FindWindowW(L"SkyrellGuiFoundation", nullptr), WM_CLOSE, 20, 0);
}
void CALLBACK AltF4(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    PostMessageW(FindWindowW(L"SkyrellGuiFoundation", nullptr), WM_SYSCOMMAND, SC_CLOSE, 0);
}
}  // namespace

// The skin package is taken once per process and for good (these tests' own, the shipped one, or
// none), and its reads are counted from the process's start: each test runs in a process of its
// own, as under ctest, so that it also passes with --gtest_repeat and in one run of the program.
TEST(SkinnedDialog, FramelessRoundAndDraggedByItsCaption) {
    EXPECT_TRUE(PassesInFreshProcess("SkinnedDialogOwnProcess.DISABLED_FramelessRoundAndDraggedByItsCaption"));
}

TEST(SkinnedDialog, RoundWithoutASizeMessageAfterCreation) {
    EXPECT_TRUE(PassesInFreshProcess("SkinnedDialogOwnProcess.DISABLED_RoundWithoutASizeMessageAfterCreation"));
}

TEST(SkinnedDialog, RunModalEndsWithTheCodeOrZeroForAltF4) {
    EXPECT_TRUE(PassesInFreshProcess("SkinnedDialogOwnProcess.DISABLED_RunModalEndsWithTheCodeOrZeroForAltF4"));
}

TEST(SkinnedDialog, WithoutASkinPackageTheDialogIsEmptyButStillCloses) {
    EXPECT_TRUE(PassesInFreshProcess("SkinnedDialogOwnProcess.DISABLED_WithoutASkinPackageTheDialogIsEmptyButStillCloses"));
}

TEST(SkinnedDialog, TheShippedPackageIsReadOnceAndBuildsEveryLayout) {
    EXPECT_TRUE(PassesInFreshProcess("SkinnedDialogOwnProcess.DISABLED_TheShippedPackageIsReadOnceAndBuildsEveryLayout"));
}

TEST(SkinnedDialogOwnProcess, DISABLED_FramelessRoundAndDraggedByItsCaption) {
    UseTestPackage();
    TestDialog dialog;
    ASSERT_TRUE(dialog.CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
    EXPECT_EQ(dialog.setUps, 1);
    UiPump(30);
    RECT client, window;
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &window);
    EXPECT_EQ(client.right, 200);  // no frame: the client area is the whole window
    EXPECT_EQ(window.right - window.left, 200);
    LONG ex = GetWindowLongW(dialog, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(ex & WS_EX_APPWINDOW);

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(dialog, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));      // every corner is cut
    EXPECT_FALSE(PtInRegion(region, 199, 119));
    EXPECT_TRUE(PtInRegion(region, 100, 60));
    EXPECT_TRUE(PtInRegion(region, 3, 60));
    DeleteObject(region);

    EXPECT_EQ(HitTest(dialog, 50, 15), HTCAPTION);   // over the title label
    EXPECT_EQ(HitTest(dialog, 186, 15), HTCLIENT);   // over the close button
    EXPECT_EQ(HitTest(dialog, 50, 60), HTCLIENT);    // below the strip
    EXPECT_NE(dialog.Manager().ControlByName(u"closebtn"), nullptr);
    DestroyWindow(dialog);
}

// The layout gives "size" before "roundcorner": the corners are cut all the same, without a size
// message after the window is made.
TEST(SkinnedDialogOwnProcess, DISABLED_RoundWithoutASizeMessageAfterCreation) {
    UseTestPackage();
    NoLateSizeDialog dialog;
    ASSERT_TRUE(dialog.CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(dialog, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 199, 119));
    EXPECT_TRUE(PtInRegion(region, 199, 60));  // the whole width, not the size the window was made with
    EXPECT_TRUE(PtInRegion(region, 100, 119));
    DeleteObject(region);
    DestroyWindow(dialog);
}

TEST(SkinnedDialogOwnProcess, DISABLED_RunModalEndsWithTheCodeOrZeroForAltF4) {
    UseTestPackage();
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
        SetTimer(nullptr, 0, 50, &CloseWith20);
        EXPECT_EQ(RunModalWatched(dialog, "closed with 20 by a timer"), 20u);
    }
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
        SetTimer(nullptr, 0, 50, &AltF4);
        EXPECT_EQ(RunModalWatched(dialog, "Alt+F4 from a timer"), 0u);
    }
}

TEST(SkinnedDialogOwnProcess, DISABLED_WithoutASkinPackageTheDialogIsEmptyButStillCloses) {
    // This test program carries no skin resource and no package was set in this process.
    TestDialog dialog;
    ASSERT_TRUE(dialog.CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
    EXPECT_EQ(dialog.Manager().GetRoot(), nullptr);
    EXPECT_EQ(dialog.setUps, 0);
    EXPECT_EQ(SkinnedDialog::PackageReads(), 1);
    SetTimer(nullptr, 0, 50, &CloseWith20);
    EXPECT_EQ(RunModalWatched(dialog, "closed with 20 by a timer"), 20u);
}

namespace {
class PackagedDialog : public SkinnedDialog {
public:
    explicit PackagedDialog(const char16_t* layout) : layout_(layout) {}
    const char16_t* LayoutFileName() const override { return layout_; }
    void Notify(Notification&) override {}

private:
    const char16_t* layout_;
};
}  // namespace

TEST(SkinnedDialogOwnProcess, DISABLED_TheShippedPackageIsReadOnceAndBuildsEveryLayout) {
    HMODULE plugin = LoadLibraryExW((BinFolder() + L"\\skyrell_cloud.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(plugin, nullptr);
    ProgramModule::Set(plugin);
    struct Case { const char16_t* layout; int fonts; int width, height; } cases[] = {
        {u"login_panel.xml", 4, 331, 294}, {u"upload_panel.xml", 6, 331, 260}, {u"dialog_new.xml", 6, 331, 168},
        {u"dialog_uploading.xml", 6, 331, 168}, {u"dialog_upload.xml", 6, 331, 168},
    };
    for (const Case& c : cases) {
        PackagedDialog dialog(c.layout);
        ASSERT_TRUE(dialog.CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle & ~WS_VISIBLE, 0, 0, 0, 0, 0));
        ControlUI* root = dialog.Manager().GetRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(UIString(root->GetClassName()), u"VerticalLayoutUI");
        EXPECT_EQ(dialog.Manager().FontCount(), c.fonts);
        EXPECT_EQ(dialog.Manager().FontRecordAt(0)->size, dialog.Manager().DefaultFontRecord()->size);  // font 0 is the default
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, c.height);
        if (UIString(c.layout) == u"login_panel.xml") {
            auto* first = static_cast<ContainerUI*>(root->CastTo(u"Container"))->ItemAt(0);
            EXPECT_EQ(UIString(first->GetClassName()), u"HorizontalLayoutUI");
            EXPECT_EQ(first->GetPresetHeight(), 30);
        }
        DestroyWindow(dialog);
    }
    EXPECT_EQ(SkinnedDialog::PackageReads(), 1);
}
