// The upload panel against a development cloud of 30,000 albums: the drop-down holds them all in
// the service's order with the last album preselected, and the keys move the selection through
// the open list and the closed box as they do with a handful, the selected row always in view.
#include "dialogs/UploadPanel.h"
#include "plugin/CloudController.h"
#include "settings/Settings.h"
#include "support/DialogSetup.h"
#include "support/ManyFolders.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"
#include "ui/controls/ComboUI.h"
#include "ui/controls/ComboWnd.h"
#include "ui/controls/ControlCast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skytest;
using namespace sky;

namespace {
constexpr int kAlbums = 30000;
const std::u16string kRoot = u"(未选子相册)";

// Album i, named so that the service's order (code units as unsigned numbers) is the order of i:
// three groups whose first code units ascend ('A' 0x41, 'a' 0x61, '旅' 0x65C5), five digits inside.
std::u16string Album(int i) {
    static const char16_t* const kGroups[] = {u"Album ", u"album ", u"旅行 "};
    std::string digits = std::to_string(100000 + i % 10000).substr(1);
    return kGroups[i / 10000] + std::u16string(digits.begin(), digits.end());
}

class ManyAlbumsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseShippedSkin());
        std::wstring data = FreshFolder();
        ASSERT_TRUE(StartSignedIn(data));
        std::wstring albums = data + L"\\devcloud\\『Pixvane相册』";
        ASSERT_TRUE(CreateDirectoryW(albums.c_str(), nullptr));
        // Made in a scrambled order (7919 is prime to 30,000), so that no order of making shows.
        std::vector<std::wstring> names;
        for (int k = 0; k < kAlbums; ++k) {
            std::u16string name = Album(static_cast<int>(static_cast<long long>(k) * 7919 % kAlbums));
            names.emplace_back(name.begin(), name.end());
        }
        ASSERT_TRUE(MakeFolders(albums, names));
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        UiPump(20);
        GetCloudController()->Shutdown();
        DestroyCloudController();
        ProgramModule::Set(nullptr);
    }
    void Open() {
        panel = new UploadPanel();  // deletes itself with its window
        ASSERT_TRUE(panel->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
        window = panel->GetHWND();
        ShowWindow(window, SW_SHOW);
        panel->PrepareToShow();
        ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }, 120000));
        combo = As<ComboUI>(panel->Manager().ControlByName(u"albumcombo"));
        ASSERT_NE(combo, nullptr);
    }
    HWND Popup() const { return combo->GetDropWindow() ? combo->GetDropWindow()->GetHWND() : nullptr; }
    void ClickBox() {
        RECT box = combo->GetBounds();
        Click(window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
        ASSERT_TRUE(UiPumpUntil([&] { return Popup() != nullptr; }));
        UpdateWindow(Popup());
    }
    void PressInList(UINT key) {
        PostMessageW(Popup(), WM_KEYDOWN, key, 1);
        UiPump(10);
        UpdateWindow(Popup());
    }
    // The open list as the user sees it: the band of the selection's colour must be there, and
    // the row under it and the rows just above and below must be the albums around the selection.
    void ExpectSelectionShown(int selected) {
        SCOPED_TRACE(testing::Message() << "selected " << selected);
        ASSERT_EQ(combo->GetSelectedIndex(), selected);
        Picture picture = Capture(Popup());
        const int x = 20;
        int top = -1, bottom = -1;
        for (int y = 0; y < picture.height; ++y) {
            if (picture.At(x, y) != 0xC1E3FF) continue;  // the items' selected background
            if (top < 0) top = y;
            bottom = y + 1;
        }
        ASSERT_GE(top, 0) << "no selected row in view";
        int height = bottom - top;
        ASSERT_GT(height, 10);
        WindowManager& list = combo->GetDropWindow()->Manager();
        for (int offset : {-1, 0, 1}) {
            int index = selected + offset;
            POINT at = {x, top + offset * height + height / 2};
            if (at.y < 2 || at.y >= picture.height - 2) continue;  // beyond the list's edge
            ControlUI* hit = list.ControlAt(at);
            ASSERT_NE(hit, nullptr) << "row " << offset;
            EXPECT_EQ(hit, combo->ItemAt(index)) << "row " << offset;
            EXPECT_EQ(hit->GetText().ToU16(), index == 0 ? kRoot : Album(index - 1)) << "row " << offset;
        }
    }

    UploadPanel* panel = nullptr;
    HWND window = nullptr;
    ComboUI* combo = nullptr;
};
}  // namespace

TEST_F(ManyAlbumsTest, TheListKeepsTheOrderThePreselectionAndTheKeys) {
    const int last = 21234;
    Settings::Instance().lastAlbum = Album(last);
    Open();

    // All of them, in order, after the root album; the last album chosen.
    ASSERT_EQ(combo->Count(), kAlbums + 1);
    EXPECT_EQ(combo->ItemAt(0)->GetText().ToU16(), kRoot);
    for (int i = 0; i < kAlbums; ++i) ASSERT_EQ(combo->ItemAt(i + 1)->GetText().ToU16(), Album(i)) << "album " << i;
    EXPECT_EQ(panel->SelectedAlbum(), Album(last));

    // The open list shows the selection; each key moves it as with a few albums (PageDown and
    // PageUp step by one item, as they always have in the drop-down).
    ClickBox();
    ExpectSelectionShown(last + 1);
    struct Step {
        UINT key;
        int selected;
    } steps[] = {{VK_DOWN, last + 2}, {VK_NEXT, last + 3}, {VK_UP, last + 2}, {VK_PRIOR, last + 1},
                 {VK_END, kAlbums}, {VK_UP, kAlbums - 1}, {VK_HOME, 0},      {VK_DOWN, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key);
        PressInList(s.key);
        ExpectSelectionShown(s.selected);
    }
    // Escape takes back what the keys did in the open list; Return keeps it.
    PostMessageW(Popup(), WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(UiPumpUntil([&] { return Popup() == nullptr; }));
    EXPECT_EQ(panel->SelectedAlbum(), Album(last));
    ClickBox();
    ExpectSelectionShown(last + 1);
    PressInList(VK_END);
    PostMessageW(Popup(), WM_KEYDOWN, VK_RETURN, 1);
    ASSERT_TRUE(UiPumpUntil([&] { return Popup() == nullptr; }));
    EXPECT_EQ(panel->SelectedAlbum(), Album(kAlbums - 1));

    // The closed box takes the keys too, and opens again on its selection.
    panel->Manager().FocusControl(combo);
    Key(window, VK_HOME);
    EXPECT_EQ(panel->SelectedAlbum(), kRoot);
    Key(window, VK_DOWN);
    EXPECT_EQ(panel->SelectedAlbum(), Album(0));
    ClickBox();
    ExpectSelectionShown(1);
}
