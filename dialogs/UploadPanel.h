#pragma once
// The main dialog after the login: the account name, the album list in a drop-down, and the
// buttons to upload, create a sub-album, switch user or cancel. The other dialogs of the workflow
// run their loops nested inside this one's.
#include "dialogs/WorkflowDialog.h"
#include "service/AlbumFolders.h"

#include <string>

namespace sky {

class UploadPanel : public WorkflowDialog {
public:
    ~UploadPanel() override;
    static UploadPanel* Live() { return live_; }

    const char16_t* LayoutFileName() const override { return u"upload_panel.xml"; }
    void SetUpDialog() override;
    void Notify(Notification& notification) override;
    LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnWindowDestroyed(HWND window) override;
    bool DeletesItself() const override { return true; }

    void SetUserName(const std::u16string& name);
    std::u16string SelectedAlbum() const;
    bool IsLoading() const { return loading_; }
    void SetLoading(bool on);
    // The panel opens with the focus on "上传", its default action, so that Enter uploads into the
    // preselected album; while the list loads (the button is disabled) nothing has the focus and
    // Enter does nothing. "切换用户/退出" erases the remembered login: only Tab or a click reach it.
    void PrepareToShow() override;

private:
    static void OnAlbumList(AlbumListResult* result);
    void FillCombo(const AlbumListResult& result);

    static inline UploadPanel* live_ = nullptr;
    bool loading_ = false;
    int32_t preselectedIndex_ = 0;
};

}  // namespace sky
