// The uploading dialog inside the test program, signed in to the development cloud: the bar's
// first values, and an upload that ends after the dialog is gone.
#include "dialogs/UploadingDialog.h"
#include "plugin/CloudController.h"
#include "support/DialogSetup.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "ui/controls/ProgressUI.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

#include <gtest/gtest.h>

using namespace skytest;
using namespace sky;

namespace {

class UploadingDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseShippedSkin());
        data = FreshFolder();
        ASSERT_TRUE(StartSignedIn(data));
        CreateDirectoryW((data + L"\\devcloud\\『Pixvane相册』").c_str(), nullptr);
        picture = data + L"\\p.png";
        WriteBytes(picture, std::string(400 * 1024, 'q'));
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        EXPECT_EQ(UploadingDialog::Live(), nullptr);
        GetCloudController()->Shutdown();
        DestroyCloudController();
        ProgramModule::Set(nullptr);
    }
    void Open() {
        dialog = new UploadingDialog();  // deletes itself with its window
        dialog->SetUploadTarget(U16(picture.c_str()), u"(未选子相册)");
        ASSERT_TRUE(dialog->CreateWnd(nullptr, L"", SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0));
        window = dialog->GetHWND();
    }
    int BarValue() {
        return static_cast<ProgressUI*>(dialog->Manager().ControlByName(u"progressbar")->CastTo(u"Progress"))->GetValue();
    }

    std::wstring data, picture;
    UploadingDialog* dialog = nullptr;
    HWND window = nullptr;
    DevCloud cloud;
};
}  // namespace

TEST_F(UploadingDialogTest, TheBarStaysEmptyBelowSixPercentAndFollowsTheUpload) {
    cloud.Set(L"upload_rate", L"400000");  // about a second: many progress reports
    Open();
    EXPECT_EQ(BarValue(), 0);
    std::vector<int> seen;
    ASSERT_TRUE(UiPumpUntil([&] {
        if (seen.empty() || seen.back() != BarValue()) seen.push_back(BarValue());
        return dialog->Outcome() != 0;
    }, 10000));
    EXPECT_EQ(dialog->Outcome(), 14);
    ASSERT_GE(seen.size(), 3u);
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 60);  // never a value between 1 and 59
        EXPECT_GT(seen[i], seen[i - 1]);
        EXPECT_LE(seen[i], 1000);
    }
}

TEST_F(UploadingDialogTest, AnUploadThatEndsAfterTheDialogIsGoneChangesNothing) {
    cloud.Set(L"upload_rate", L"400000");
    Open();
    DestroyWindow(window);  // the dialog deletes itself; its pointer is cleared
    EXPECT_EQ(UploadingDialog::Live(), nullptr);
    ASSERT_TRUE(UiPumpUntil([&] { return Exists(data + L"\\devcloud\\『Pixvane相册』\\p.png"); }, 10000));
    UiPump(200);
}
