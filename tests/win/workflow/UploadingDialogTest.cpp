// The uploading dialog inside the test program, signed in to the development cloud: the bar's
// values, and an upload that ends after the dialog is gone.
#include "dialogs/UploadingDialog.h"
#include "plugin/CloudController.h"
#include "support/DialogSetup.h"
#include "support/UserScript.h"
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
        window = OpenAsTheSequencerDoes(dialog);
        ASSERT_NE(window, nullptr);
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

namespace {
// Stands in for the cloud controller: keeps the completion function the dialog hands over, so a
// test can report any progress it likes.
class ScriptedCloud : public CloudOperations {
public:
    bool FillLoginRecord(LoginRecord&) override { return false; }
    bool StartLogin(const LoginRecord&, LoginDone) override { return false; }
    bool Logout(bool) override { return false; }
    int32_t LoadAlbumList(ListDone) override { return -1; }
    int32_t CreateAlbumFolder(const std::u16string&, FolderDone) override { return -1; }
    int32_t StartUpload(std::u16string, std::u16string, UploadDone done) override {
        uploadDone = done;
        return 0;
    }
    void CancelUpload() override {}
    void Report(int32_t progress) {
        UploadProgress record;
        record.progress = progress;
        uploadDone(&record);
    }
    UploadDone uploadDone = nullptr;
};

// The cloud controller with one thing added: it notes when an upload's outcome has been handed
// to the dialog's completion function (the controller does that a tick after it deleted the
// request), so a test can wait for exactly that.
class RelayedCloud : public CloudOperations {
public:
    explicit RelayedCloud(CloudOperations* real) : real_(real) {}
    bool FillLoginRecord(LoginRecord& record) override { return real_->FillLoginRecord(record); }
    bool StartLogin(const LoginRecord& record, LoginDone done) override { return real_->StartLogin(record, done); }
    bool Logout(bool clear) override { return real_->Logout(clear); }
    int32_t LoadAlbumList(ListDone done) override { return real_->LoadAlbumList(done); }
    int32_t CreateAlbumFolder(const std::u16string& name, FolderDone done) override {
        return real_->CreateAlbumFolder(name, done);
    }
    int32_t StartUpload(std::u16string path, std::u16string album, UploadDone done) override {
        dialogDone_ = done;
        outcomeHandedOn = false;
        return real_->StartUpload(path, album, &RelayedCloud::Relay);
    }
    void CancelUpload() override { real_->CancelUpload(); }
    static inline bool outcomeHandedOn = false;

private:
    static void Relay(UploadProgress* progress) {
        dialogDone_(progress);
        if (progress && progress->finished) outcomeHandedOn = true;
    }
    static inline UploadDone dialogDone_ = nullptr;
    CloudOperations* real_;  // not owned
};

// Records every command a dialog sends to the workflow.
class CommandLog : public DialogCommandSink {
public:
    bool OnDialogCommand(int32_t code) override {
        codes.push_back(code);
        return true;
    }
    void SetResultMessage(const std::u16string&) override { codes.push_back(-1); }
    std::vector<int32_t> codes;
};
}  // namespace

// Progress below 60 of 1000 leaves the bar empty; from 60 on it shows each value.
TEST_F(UploadingDialogTest, TheBarStaysEmptyBelowSixPercent) {
    ScriptedCloud scripted;
    WorkflowDialog::InstallCloud(&scripted);
    Open();
    WorkflowDialog::InstallCloud(GetCloudController());
    ASSERT_NE(scripted.uploadDone, nullptr);
    struct Step {
        int32_t reported, shown;
    } steps[] = {{1, 0}, {30, 0}, {59, 0}, {60, 60}, {61, 61}, {500, 500}, {1000, 1000}};
    for (const Step& step : steps) {
        scripted.Report(step.reported);
        EXPECT_EQ(BarValue(), step.shown) << "after " << step.reported;
    }
}

TEST_F(UploadingDialogTest, TheBarFollowsTheUpload) {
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

// The upload goes on once the dialog is gone, and its outcome reaches no dialog: no command to the
// workflow, no window.
TEST_F(UploadingDialogTest, AnUploadThatEndsAfterTheDialogIsGoneChangesNothing) {
    CommandLog commands;
    RelayedCloud relayed(GetCloudController());
    WorkflowDialog::InstallCommandSink(&commands);
    WorkflowDialog::InstallCloud(&relayed);
    cloud.Set(L"upload_rate", L"400000");
    Open();
    DestroyWindow(window);  // the dialog deletes itself; its pointer is cleared
    EXPECT_EQ(UploadingDialog::Live(), nullptr);
    ASSERT_TRUE(UiPumpUntil([&] { return Exists(data + L"\\devcloud\\『Pixvane相册』\\p.png"); }, 10000));
    EXPECT_TRUE(UiPumpUntil([] { return RelayedCloud::outcomeHandedOn; }, 10000));
    WorkflowDialog::InstallCloud(GetCloudController());
    WorkflowDialog::InstallCommandSink(nullptr);
    EXPECT_TRUE(commands.codes.empty());
    EXPECT_TRUE(Dialogs().empty());
}
