// The new folder dialog inside the test program, signed in to the development cloud: both buttons
// wait for the creation's outcome.
#include "dialogs/NewFolderDialog.h"
#include "plugin/CloudController.h"
#include "support/DialogSetup.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

TEST(NewFolderDialog, BothButtonsAreDisabledWhileTheFolderIsCreated) {
    ASSERT_TRUE(UseShippedSkin());
    std::wstring data = FreshFolder();
    ASSERT_TRUE(StartSignedIn(data));
    CreateDirectoryW((data + L"\\devcloud\\『Pixvane相册』").c_str(), nullptr);
    DevCloud cloud;
    // Sets the development cloud's latency so that creating the folder takes long enough for the
    // disabled buttons to be seen between the two waits below.
    cloud.Set(L"latency_ms", L"400");

    auto* dialog = new NewFolderDialog();  // deletes itself with its window
    HWND window = OpenAsTheSequencerDoes(dialog);
    ASSERT_TRUE(window);
    ControlUI* create = dialog->Manager().ControlByName(u"new_btn");
    ControlUI* createAndUpload = dialog->Manager().ControlByName(u"newupload_btn");
    dialog->Manager().ControlByName(u"input_name")->SetText(u"春");
    UiPump(30);
    Click(window, 179, 141);  // "新建"
    ASSERT_TRUE(UiPumpUntil([&] { return !create->IsEnabled(); }));
    EXPECT_FALSE(createAndUpload->IsEnabled());
    // The plain create button was pressed, so no upload may be requested.
    EXPECT_FALSE(dialog->UploadRequested());
    // Only when create is enabled again has the creation finished, so only then is the new folder
    // checked on disk.
    ASSERT_TRUE(UiPumpUntil([&] { return create->IsEnabled(); }));
    EXPECT_TRUE(createAndUpload->IsEnabled());
    EXPECT_TRUE(Exists(data + L"\\devcloud\\『Pixvane相册』\\春"));
    DestroyWindow(window);
    // Destroying the window deletes the dialog, so no live instance may remain.
    EXPECT_EQ(NewFolderDialog::Live(), nullptr);
    // The controller is shut down before it is destroyed, and the program module is cleared last.
    GetCloudController()->Shutdown();
    DestroyCloudController();
    ProgramModule::Set(nullptr);
}
