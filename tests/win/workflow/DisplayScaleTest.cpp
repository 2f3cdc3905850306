// The five dialogs at a display scale. Under ctest the test program runs at 96 DPI, where the rule
// is the identity; the DisplayScaleProcess tests start this program again at 120, 144 and 192 DPI
// (Wine reads the DPI when a process starts) and run the same tests there; the demo host's whole
// walk-through runs at each of them. One test moves an open dialog from 96 to 192 DPI while the
// user types, and one compares the dialogs at 100% with the pictures in docs/skin/.
#include "dialogs/LoginDialog.h"
#include "dialogs/NewFolderDialog.h"
#include "dialogs/ResultDialog.h"
#include "dialogs/UploadPanel.h"
#include "dialogs/UploadingDialog.h"
#include "host/userscript/UserInput.h"
#include "plugin/CloudController.h"
#include "support/DialogSetup.h"
#include "support/ScopedDisplayDpi.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"
#include "ui/controls/ComboUI.h"
#include "ui/controls/ComboWnd.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "base/TextConv.h"
#include "ui/core/ImageDecoder.h"
#include "ui/core/ScreenDpi.h"
#include "ui/core/SkinBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace skytest;
using namespace sky;

namespace {

// Each edge of a control adds up several layout numbers (insets, row heights, a position), each
// rounded on its own: the edge lies within this of the rounded 96-DPI edge.
constexpr int kNestedRounding = 2;

struct Place {
    const char16_t* name;
    RECT at96;  // client coordinates at 96 DPI, from the layout
};

struct DialogCase {
    const char* label;
    std::function<SkinnedDialog*(const std::wstring& picture)> make;
    SIZE client96;
    std::vector<Place> places;
    std::vector<int> fontSizes;  // the layout's Font elements, in order (the first is also the default)
    int firstInTopRow96;         // the round region's first column in the top row at 96 DPI
};

const std::vector<DialogCase>& Cases() {
    static const std::vector<DialogCase> cases = {
        {"login", [](const std::wstring&) -> SkinnedDialog* { return new LoginDialog(); }, {331, 294},
         {{u"closebtn", {307, 8, 321, 22}},
          {u"accountedit", {86, 130, 278, 154}},
          {u"pwdedit", {86, 167, 278, 191}},
          {u"save_passwd_btn", {86, 200, 101, 215}},
          {u"login", {124, 251, 211, 277}}},
         {12, 12, 14, 12},
         2},
        {"upload panel", [](const std::wstring&) -> SkinnedDialog* { return new UploadPanel(); }, {331, 260},
         {{u"closebtn", {307, 8, 321, 22}}},
         {12, 12, 14, 12, 12, 12},
         3},  // corners of 10, the others' of 6
        {"new folder", [](const std::wstring&) -> SkinnedDialog* { return new NewFolderDialog(); }, {331, 168},
         {{u"closebtn", {297, 8, 311, 22}},
          {u"input_name", {68, 45, 260, 69}},
          {u"new_btn", {141, 128, 217, 155}}},
         {12, 12, 14, 12, 12, 12},
         2},
        {"uploading",
         [](const std::wstring& picture) -> SkinnedDialog* {
             auto* dialog = new UploadingDialog();
             dialog->SetUploadTarget(U16(picture.c_str()), u"(未选子相册)");
             return dialog;
         },
         {331, 168},
         {{u"closebtn", {307, 8, 321, 22}}},
         {12, 12, 14, 12, 12, 12},
         2},
        {"result",
         [](const std::wstring&) -> SkinnedDialog* {
             auto* dialog = new ResultDialog();
             dialog->SetKind(14, u"");
             return dialog;
         },
         {331, 168},
         {{u"closebtn", {307, 8, 321, 22}},
          {u"uploadok_btn", {139, 128, 215, 155}}},
         {12, 12, 14, 12, 12, 12},
         2},
    };
    return cases;
}

int LogicalHeight(HFONT font) {
    LOGFONTW lf = {};
    GetObjectW(font, sizeof lf, &lf);
    return lf.lfHeight;
}

// The first column of row y inside the window's region, and the region's bounding box.
struct RegionShape {
    RECT box = {0, 0, 0, 0};
    int firstInTopRow = -1;
};
RegionShape ShapeOf(HWND window) {
    RegionShape shape;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(window, region) != ERROR) {
        GetRgnBox(region, &shape.box);
        for (int x = 0; x < shape.box.right; ++x) {
            if (PtInRegion(region, x, 0)) {
                shape.firstInTopRow = x;
                break;
            }
        }
    }
    DeleteObject(region);
    return shape;
}

// Where the DisplayScaleProcess tests ask the child to write what it checked.
std::wstring ReportPath() {
    wchar_t path[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"SKY_DPI_REPORT", path, MAX_PATH);
    return path;
}

// The native edit box lies inside its control's box (client coordinates of window); returns its width.
int ExpectEditInside(HWND edit, HWND window, const RECT& box) {
    RECT native;
    GetWindowRect(edit, &native);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&native), 2);
    EXPECT_GE(native.left, box.left);
    EXPECT_LE(native.right, box.right);
    EXPECT_GE(native.top, box.top);
    EXPECT_LE(native.bottom, box.bottom);
    return native.right - native.left;
}

class ScaledDialogs : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseShippedSkin());
        data = FreshFolder();
        ASSERT_TRUE(StartSignedIn(data));
        CreateDirectoryW((data + L"\\devcloud\\『Pixvane相册』").c_str(), nullptr);
        picture = data + L"\\p.png";
        WriteBytes(picture, std::string(400 * 1024, 'q'));
        cloud.Set(L"latency_ms", L"2000");  // the uploading dialog stays open while it is looked at
    }
    void TearDown() override {
        GetCloudController()->Shutdown();
        DestroyCloudController();
        ProgramModule::Set(nullptr);
    }
    std::wstring data, picture;
    DevCloud cloud;
};

}  // namespace

// At the process's scale (the screen's DPI): each dialog's client size, its named controls' places,
// its fonts' heights and its round region are the 96-DPI layout's numbers by the rule.
TEST_F(ScaledDialogs, SizesPlacesFontsAndRegionFollowTheScale) {
    const DisplayScale scale(ScreenDpi::OfScreen());
    int checked = 0;
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        SkinnedDialog* dialog = c.make(picture);  // deletes itself with its window
        ASSERT_TRUE(dialog->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
        HWND window = dialog->GetHWND();
        UiPump(50);
        WindowManager& manager = dialog->Manager();
        EXPECT_EQ(manager.Scale().Dpi(), scale.Dpi());

        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, scale.Px(c.client96.cx));
        EXPECT_EQ(client.bottom, scale.Px(c.client96.cy));

        for (const Place& place : c.places) {
            SCOPED_TRACE(WStr(place.name));
            ControlUI* control = manager.ControlByName(place.name);
            ASSERT_NE(control, nullptr);
            RECT r = control->GetBounds();
            EXPECT_NEAR(r.left, scale.Px(place.at96.left), kNestedRounding);
            EXPECT_NEAR(r.top, scale.Px(place.at96.top), kNestedRounding);
            EXPECT_NEAR(r.right, scale.Px(place.at96.right), kNestedRounding);
            EXPECT_NEAR(r.bottom, scale.Px(place.at96.bottom), kNestedRounding);
            // The control answers clicks where it is drawn.
            POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            EXPECT_EQ(manager.ControlAt(middle), control);
        }

        ASSERT_EQ(manager.FontCount(), static_cast<int>(c.fontSizes.size()));
        for (int i = 0; i < manager.FontCount(); ++i) {
            EXPECT_EQ(LogicalHeight(manager.FontAt(i)), -scale.Px(c.fontSizes[i])) << "font " << i;
        }
        EXPECT_EQ(LogicalHeight(manager.DefaultFontRecord()->font), -scale.Px(c.fontSizes[0]));

        RegionShape shape = ShapeOf(window);
        EXPECT_EQ(shape.box.right, scale.Px(c.client96.cx));
        EXPECT_EQ(shape.box.bottom, scale.Px(c.client96.cy));
        EXPECT_NEAR(shape.firstInTopRow, scale.Px(c.firstInTopRow96), 1);

        // The caption drags the window at the scaled caption height; below it is the client area.
        POINT inCaption = {scale.Px(150), scale.Px(20)}, belowCaption = {scale.Px(150), scale.Px(34)};
        ClientToScreen(window, &inCaption);
        ClientToScreen(window, &belowCaption);
        EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(inCaption.x, inCaption.y)), HTCAPTION);
        EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(belowCaption.x, belowCaption.y)), HTCLIENT);
        DestroyWindow(window);
        UiPump(30);
        ++checked;
    }
    std::wstring report = ReportPath();
    if (!report.empty()) {
        WriteBytes(report, "dpi " + std::to_string(scale.Dpi()) + " dialogs " + std::to_string(checked) +
                               (HasFailure() ? " failed" : " ok"));
    }
}

// The album list of the upload panel opens at the panel's scale: right below the box and as wide,
// with rows as tall as the scaled font and margins make them, and a click on a scaled row picks it.
TEST_F(ScaledDialogs, TheAlbumListOpensAtThePanelsScale) {
    const DisplayScale scale(ScreenDpi::OfScreen());
    CreateDirectoryW((data + L"\\devcloud\\『Pixvane相册』\\春").c_str(), nullptr);
    CreateDirectoryW((data + L"\\devcloud\\『Pixvane相册』\\夏").c_str(), nullptr);
    cloud.Set(L"latency_ms", L"0");
    auto* panel = new UploadPanel();  // deletes itself with its window
    ASSERT_TRUE(panel->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
    HWND window = panel->GetHWND();
    SetWindowPos(window, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    panel->PrepareToShow();
    ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }, 10000));
    auto* combo = As<ComboUI>(panel->Manager().ControlByName(u"albumcombo"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->Count(), 3);
    RECT box = combo->GetBounds();
    Click(window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    ASSERT_TRUE(UiPumpUntil([&] { return combo->GetDropWindow() != nullptr; }));
    HWND popup = combo->GetDropWindow()->GetHWND();
    RECT list, boxOnScreen = box;
    GetWindowRect(popup, &list);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&boxOnScreen), 2);
    EXPECT_EQ(list.left, boxOnScreen.left);
    EXPECT_EQ(list.top, boxOnScreen.bottom);
    EXPECT_EQ(list.right - list.left, box.right - box.left);
    // A row is the font's line (the font made at the scale, whose line GDI measures) and a margin
    // of 8 at 96 DPI, scaled by the rule.
    const int line = panel->Manager().DefaultFontRecord()->metrics.tmHeight;
    int rows = 0;
    for (int i = 0; i < combo->Count(); ++i) {
        RECT r = combo->ItemAt(i)->GetBounds();
        EXPECT_EQ(r.bottom - r.top, line + scale.Px(8)) << "row " << i;
        rows += r.bottom - r.top;
    }
    EXPECT_EQ(list.bottom - list.top, scale.Px(4) + rows);  // the list's inset and border around the rows
    // The last row, clicked in its middle, is the album chosen.
    RECT last = combo->ItemAt(2)->GetBounds();
    Click(popup, (last.left + last.right) / 2, (last.top + last.bottom) / 2);
    ASSERT_TRUE(UiPumpUntil([&] { return combo->GetDropWindow() == nullptr; }));
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    DestroyWindow(window);
    UiPump(30);
}

// The native edit box that opens for typing has the font made at the dialog's scale and lies in
// its scaled control.
TEST_F(ScaledDialogs, TheNativeEditBoxOpensWithTheScaledFontInItsControl) {
    const DisplayScale scale(ScreenDpi::OfScreen());
    auto* dialog = new LoginDialog();  // deletes itself with its window
    ASSERT_TRUE(dialog->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
    HWND window = dialog->GetHWND();
    UiPump(50);
    ControlUI* account = dialog->Manager().ControlByName(u"accountedit");
    ASSERT_NE(account, nullptr);
    RECT box = account->GetBounds();
    Click(window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    HWND edit = nullptr;
    ASSERT_TRUE(UiPumpUntil([&] {
        edit = GetFocus();
        return edit && GetParent(edit) == window;
    }));
    EXPECT_EQ(LogicalHeight(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0))), -scale.Px(12));
    EXPECT_GE(ExpectEditInside(edit, window, box), (box.right - box.left) * 9 / 10);
    DestroyWindow(window);
    UiPump(30);
}

// The golden comparison: at 100% the previewer draws each dialog pixel for pixel as the pictures in
// docs/skin/ (drawn before dialogs had a scale, and by scripts/skin-pictures.sh since).
TEST(DisplayScaleGolden, AtOneHundredPercentTheDialogsAreTheDocsPictures) {
    std::wstring folder = FreshFolder();
    for (const char* layout : {"login_panel", "upload_panel", "dialog_new", "dialog_uploading", "dialog_upload"}) {
        SCOPED_TRACE(layout);
        std::wstring name(layout, layout + std::char_traits<char>::length(layout));
        std::wstring drawn = folder + L"\\" + name + L".png";
        ASSERT_EQ(RunAndWait(BinFolder() + L"\\skinview.exe", name + L".xml --dpi 96 --out \"" + drawn + L"\"", 60000), 0);
        std::string golden = ReadBytes(WStr(TextConv::FromUtf8(std::string(SKY_SOURCE_DIR) + "/docs/skin/" + layout + ".png")));
        std::string mine = ReadBytes(drawn);
        bool alpha = false;
        std::unique_ptr<SkinBitmap> a(ImageDecoder::Decode(golden.data(), golden.size(), 0, alpha));
        std::unique_ptr<SkinBitmap> b(ImageDecoder::Decode(mine.data(), mine.size(), 0, alpha));
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->Width(), b->Width());
        ASSERT_EQ(a->Height(), b->Height());
        int differing = 0;
        for (int i = 0; i < a->Width() * a->Height(); ++i) differing += a->Pixels()[i] != b->Pixels()[i];
        EXPECT_EQ(differing, 0);
    }
}

// The table above in a program started at each of the other common scales.
class DisplayScaleProcess : public testing::TestWithParam<int> {};

TEST_P(DisplayScaleProcess, TheDialogTableHoldsAtThisDpi) {
    int dpi = GetParam();
    std::wstring report = FreshFolder() + L"\\report.txt";
    SetEnvironmentVariableW(L"SKY_DPI_REPORT", report.c_str());
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    int code;
    std::string output;
    {
        ScopedDisplayDpi scoped(dpi);
        ASSERT_TRUE(scoped.ok());
        code = RunAndWait(exe, L"--gtest_filter=ScaledDialogs.*-ScaledDialogs.DpiChange*", 120000, &output);
    }
    SetEnvironmentVariableW(L"SKY_DPI_REPORT", nullptr);
    EXPECT_EQ(code, 0) << "the program at " << dpi << " DPI said:\n" << Defused(output);
    EXPECT_EQ(ReadBytes(report), "dpi " + std::to_string(dpi) + " dialogs 5 ok");
    // This program still runs at 96 DPI, and so does the next program.
    EXPECT_EQ(ScreenDpi::OfScreen(), 96);
}

INSTANTIATE_TEST_SUITE_P(Dpi, DisplayScaleProcess, testing::Values(120, 144, 192));

// The demo host at 125%, 150% and 200%: the scripted user finds the dialogs at their scaled sizes
// and clicks and types at the scaled places, through sign-in, a new sub-album and the upload, to
// the picture landing intact in the development cloud.
class DisplayScaleWalkthrough : public testing::TestWithParam<int> {};

TEST_P(DisplayScaleWalkthrough, TheWholeWorkflowRunsThroughTheDll) {
    std::wstring folder = FreshFolder();
    std::wstring picture = folder + L"\\picture.png";
    std::string bytes = ReadBytes(std::wstring(BinFolder()) + L"\\..\\..\\..\\host\\sample.jpg");
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(WriteBytes(picture, bytes));
    std::wstring out = folder + L"\\out";
    int code;
    {
        ScopedDisplayDpi scoped(GetParam());
        ASSERT_TRUE(scoped.ok());
        code = RunAndWait(BinFolder() + L"\\pixhost.exe",
                          L"--walkthrough \"" + picture + L"\" --out \"" + out + L"\"", 150000);
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(out + L"\\data\\devcloud\\『Pixvane相册』\\旅行照片\\picture.png"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Dpi, DisplayScaleWalkthrough, testing::Values(120, 144, 192));

// A per-monitor-aware host's dialog dragged to a 200% monitor (WM_DPICHANGED from 96 to 192) while
// the user types into the account box: it takes the suggested rectangle, lays itself out at twice
// the size with fonts made for it, and the box keeps its text, caret and focus, so typing goes on.
TEST_F(ScaledDialogs, DpiChangeWhileTypingKeepsTextCaretAndFocus) {
    if (ScreenDpi::OfScreen() != 96) GTEST_SKIP() << "moves a dialog from 96 DPI";
    auto* dialog = new LoginDialog();  // deletes itself with its window
    ASSERT_TRUE(dialog->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
    HWND window = dialog->GetHWND();
    SetWindowPos(window, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    UiPump(50);
    WindowManager& manager = dialog->Manager();
    ControlUI* account = manager.ControlByName(u"accountedit");
    ASSERT_NE(account, nullptr);
    Click(window, 182, 142);
    HWND edit = nullptr;
    ASSERT_TRUE(UiPumpUntil([&] {
        edit = GetFocus();
        return edit && edit != window && GetParent(edit) == window;
    }));
    userscript::PostText(L"abcd");
    ASSERT_TRUE(UiPumpUntil([&] { return GetWindowTextLengthW(edit) == 4; }));
    SendMessageW(edit, EM_SETSEL, 2, 2);  // the caret between "ab" and "cd"

    RECT suggested = {60, 50, 60 + 662, 50 + 588};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    UiPump(50);

    const DisplayScale twice(192);
    EXPECT_EQ(manager.Scale().Dpi(), 192);
    RECT placed;
    GetWindowRect(window, &placed);
    EXPECT_EQ(placed.left, 60);
    EXPECT_EQ(placed.top, 50);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 662);
    EXPECT_EQ(client.bottom, 588);
    RECT box = account->GetBounds();
    EXPECT_NEAR(box.left, twice.Px(86), kNestedRounding);
    EXPECT_NEAR(box.top, twice.Px(130), kNestedRounding);
    EXPECT_NEAR(box.right, twice.Px(278), kNestedRounding);
    EXPECT_NEAR(box.bottom, twice.Px(154), kNestedRounding);
    EXPECT_EQ(LogicalHeight(manager.DefaultFontRecord()->font), -24);
    RegionShape shape = ShapeOf(window);
    EXPECT_EQ(shape.box.right, 662);
    EXPECT_NEAR(shape.firstInTopRow, 4, 1);

    // The same native box, still focused, in the scaled box, with the new font, text and caret.
    ASSERT_TRUE(IsWindow(edit));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(manager.FocusedControl(), account);
    EXPECT_EQ(LogicalHeight(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0))), -24);
    ExpectEditInside(edit, window, box);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    userscript::PostText(L"X");
    ASSERT_TRUE(UiPumpUntil([&] { return GetWindowTextLengthW(edit) == 5; }));
    wchar_t text[16] = L"";
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(text, L"abXcd");
    DestroyWindow(window);
    UiPump(30);
}
