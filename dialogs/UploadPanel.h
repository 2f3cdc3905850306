#pragma once
// The main dialog after the login: the account name, the album list in a drop-down, and the
// buttons to upload, create a sub-album, switch user or cancel. The other dialogs of the workflow
// run their loops nested inside this one's.
#include "dialogs/SkinnedDialog.h"
#include "service/AlbumFolders.h"

#include <string>

namespace sky {

class UploadPanel : public SkinnedDialog {
public:
    ~UploadPanel() override;
    static UploadPanel* Live() { return live_; }

    const char16_t* LayoutFileName() const override { return u"upload_panel.xml"; }
    void SetUpDialog() override;
    void Notify(Notification& notification) override;
    LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Escape does not close the panel; Enter is left to the focused button.
    LRESULT HandleDialogKey(WPARAM) override { return 0; }
    LRESULT HandleSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&) override {
        DefWindowProcW(hwnd_, message, wParam, lParam);
        return 0;
    }
    void OnWindowDestroyed(HWND window) override;

    void PrepareToShow();
    void SetUserName(const std::u16string& name);
    std::u16string SelectedAlbum() const;
    bool IsLoading() const { return loading_; }
    void SetLoading(bool on);

private:
    static void OnAlbumList(AlbumListResult* result);
    void FillCombo(const AlbumListResult& result);

    static inline UploadPanel* live_ = nullptr;
    bool loading_ = false;
    int32_t preselectedIndex_ = 0;
};

}  // namespace sky
