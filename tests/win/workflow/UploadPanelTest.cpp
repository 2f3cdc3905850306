// The upload panel inside the test program, signed in to the development cloud: the album list
// in its drop-down, the loading state and the cursor over "切换用户/退出".
#include "dialogs/UploadPanel.h"
#include "plugin/CloudController.h"
#include "settings/Settings.h"
#include "support/DialogSetup.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {

// Each test starts signed in, with a fresh data folder, and opens its panel through Open.
class UploadPanelTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseShippedSkin());
        data = FreshFolder();
        ASSERT_TRUE(StartSignedIn(data));
        // Only the path of the root album is built here; tests that need sub-albums create the
        // folder themselves.
        albums = data + L"\\devcloud\\『Pixvane相册』";
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        // Destroying the window must also clear the panel's live pointer, since the panel deletes
        // itself with it.
        EXPECT_EQ(UploadPanel::Live(), nullptr);
        GetCloudController()->Shutdown();
        DestroyCloudController();
        ProgramModule::Set(nullptr);
    }
    void Open() {
        panel = new UploadPanel();  // deletes itself with its window
        window = OpenAsTheSequencerDoes(panel);
        ASSERT_NE(window, nullptr);
        // A new panel must start in its loading state; waiting for it to end means every test sees
        // the list already delivered.
        EXPECT_TRUE(panel->IsLoading());
        ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }));
    }
    ControlUI* Named(const char16_t* name) { return panel->Manager().ControlByName(name); }

    std::wstring data, albums;
    UploadPanel* panel = nullptr;
    HWND window = nullptr;
};
}  // namespace

// The root album folder is never created here, so the combo holds only the root entry and stays
// disabled.
TEST_F(UploadPanelTest, AnEmptyCloudOffersOnlyTheRootAlbumInADisabledCombo) {
    Open();
    ControlUI* combo = Named(u"albumcombo");
    EXPECT_TRUE(combo->IsVisible());
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_FALSE(Named(u"loading")->IsVisible());
    EXPECT_EQ(panel->SelectedAlbum(), u"(未选子相册)");
    EXPECT_TRUE(Named(u"upload")->IsEnabled());
    EXPECT_TRUE(Named(u"newImages")->IsEnabled());
}

TEST_F(UploadPanelTest, TheLastAlbumIsPreselectedAndReloadingShowsTheLoadingText) {
    ASSERT_TRUE(CreateDirectoryW(albums.c_str(), nullptr));
    for (const wchar_t* name : {L"春", L"旅行", L"猫"}) CreateDirectoryW((albums + L"\\" + name).c_str(), nullptr);
    Settings::Instance().lastAlbum = u"旅行";
    Open();
    EXPECT_TRUE(Named(u"albumcombo")->IsEnabled());
    EXPECT_EQ(panel->SelectedAlbum(), u"旅行");
    // Reloading (after a new sub-album): the loading text instead of the combo, buttons disabled.
    CreateDirectoryW((albums + L"\\新").c_str(), nullptr);
    // lastAlbum is changed before the reload starts, so that the reload preselects the new
    // sub-album "新".
    Settings::Instance().lastAlbum = u"新";
    panel->SetLoading(true);
    EXPECT_TRUE(Named(u"loading")->IsVisible());
    EXPECT_FALSE(Named(u"albumcombo")->IsVisible());
    EXPECT_FALSE(Named(u"upload")->IsEnabled());
    EXPECT_FALSE(Named(u"newImages")->IsEnabled());
    ASSERT_TRUE(UiPumpUntil([&] { return !panel->IsLoading(); }));
    EXPECT_EQ(panel->SelectedAlbum(), u"新");
}

TEST_F(UploadPanelTest, TheHandCursorShowsOverSwitchUser) {
    Open();
    struct Case {
        POINT at;
        LPCWSTR cursor;
    } cases[] = {{{60, 70}, IDC_HAND}, {{200, 200}, IDC_ARROW}};
    for (const Case& c : cases) EXPECT_EQ(CursorOver(window, c.at.x, c.at.y), LoadCursorW(nullptr, c.cursor));
}
