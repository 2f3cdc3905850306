#pragma once
// The end of an upload or of a failed album list: success, failure with its reason, or a list that
// could not be loaded, each with its follow-up buttons.
#include "dialogs/WorkflowDialog.h"

#include <string>

namespace sky {

enum ResultKind : int32_t { kUploadSucceededResult = 0, kUploadFailedResult = 1, kAlbumListFailedResult = 2 };

class ResultDialog : public WorkflowDialog {
public:
    const char16_t* LayoutFileName() const override { return u"dialog_upload.xml"; }
    void SetUpDialog() override;
    void Notify(Notification& notification) override;
    LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnWindowDestroyed(HWND window) override;
    bool DeletesItself() const override { return true; }

    void SetKind(int32_t kind, const std::u16string& message);
    int32_t Kind() const { return kind_; }
    // Enter confirms the dialog as it opens: "确定" of a success, the close button of a failure
    // (which confirms it too); the help link and "重试" are reached only by Tab or a click.
    void PrepareToShow() override;

private:
    void ShowResult(int32_t kind, const std::u16string& message);

    int32_t kind_ = 0;
};

}  // namespace sky
