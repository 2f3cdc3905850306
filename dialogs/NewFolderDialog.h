#pragma once
// Creates a sub-album, only creating it ("新建") or creating it and uploading the picture into it
// at once ("新建并上传"). A rejected name or a service failure is shown in red under the input.
#include "dialogs/WorkflowDialog.h"
#include "dialogs/ControllerRecords.h"

#include <string>

namespace sky {

class NewFolderDialog : public WorkflowDialog {
public:
    static constexpr DWORD kRed = 0xFFFF0000;

    ~NewFolderDialog() override;
    static NewFolderDialog* Live() { return live_; }

    const char16_t* LayoutFileName() const override { return u"dialog_new.xml"; }
    void SetUpDialog() override;
    void Notify(Notification& notification) override;
    LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnWindowDestroyed(HWND window) override;
    bool DeletesItself() const override { return true; }

    void ShowError(bool show, const std::u16string& text, DWORD colour);
    void SetButtonsEnabled(bool enable);
    bool UploadRequested() const { return uploadRequested_; }
    const std::u16string& FolderName() const { return folderName_; }

private:
    static void OnFolderDone(FolderResult* result);
    void Create(bool upload);

    static inline NewFolderDialog* live_ = nullptr;
    bool errorShown_ = false;
    bool uploadRequested_ = false;
    std::u16string folderName_;
};

}  // namespace sky
