#pragma once
// Uploads the host's picture into the chosen album as soon as its window exists, shows the
// progress and lets the user cancel. It ends with the upload's outcome (14 or 15), or with 0 when
// the user cancelled.
#include "dialogs/WorkflowDialog.h"
#include "dialogs/ControllerRecords.h"

#include <string>

namespace sky {

class UploadingDialog : public WorkflowDialog {
public:
    // Below this (of 1000) the bar stays empty.
    static constexpr int32_t kFirstShownProgress = 60;

    ~UploadingDialog() override;
    static UploadingDialog* Live() { return live_; }

    const char16_t* LayoutFileName() const override { return u"dialog_uploading.xml"; }
    void SetUploadTarget(const std::u16string& path, const std::u16string& album) {
        picturePath_ = path;
        albumName_ = album;
    }
    void SetUpDialog() override;
    void Notify(Notification& notification) override;
    LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnWindowDestroyed(HWND window) override;
    bool DeletesItself() const override { return true; }

    int32_t Outcome() const { return outcome_; }
    int32_t ShownProgress() const { return shownProgress_; }

private:
    static void OnUploadProgress(UploadProgress* progress);
    void ShowProgress(int32_t value);

    static inline UploadingDialog* live_ = nullptr;
    int32_t shownProgress_ = 0;
    int32_t progressMax_ = 0;
    std::u16string picturePath_;
    std::u16string albumName_;
    std::u16string resultMessage_;
    int32_t outcome_ = 0;
};

}  // namespace sky
