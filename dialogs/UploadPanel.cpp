#include "dialogs/UploadPanel.h"

#include "ui/controls/ComboUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ListLabelElementUI.h"

#include <memory>

namespace sky {

UploadPanel::~UploadPanel() {
    if (live_ == this) live_ = nullptr;
}

void UploadPanel::OnWindowDestroyed(HWND window) {
    SkinnedDialog::OnWindowDestroyed(window);
    // A list that arrives later must find no panel.
    if (live_ == this) live_ = nullptr;
}

void UploadPanel::SetUpDialog() {
    live_ = this;
    preselectedIndex_ = 0;
    SetLoading(true);
}

void UploadPanel::PrepareToShow() {
    ::SetFocus(hwnd_);  // the keys come to the panel even while no control of it has the focus
    ControlUI* upload = manager_.ControlByName(u"upload");
    if (upload && upload->IsEnabled()) manager_.FocusControl(upload);
    manager_.CancelFocusStep();
}

void UploadPanel::SetUserName(const std::u16string& name) {
    if (ControlUI* label = manager_.ControlByName(u"username")) label->SetText(name);
}

std::u16string UploadPanel::SelectedAlbum() const {
    ControlUI* combo = manager_.ControlByName(u"albumcombo");
    return combo ? combo->GetText().ToU16() : std::u16string();
}

void UploadPanel::SetLoading(bool on) {
    loading_ = on;
    ControlUI* combo = manager_.ControlByName(u"albumcombo");
    if (ControlUI* label = manager_.ControlByName(u"loading")) label->SetVisible(on);
    if (combo) {
        combo->SetVisible(!on);
        auto* box = As<ComboUI>(combo);
        // A list of only the root album offers no choice.
        combo->SetEnabled(box && box->Count() == 1 ? false : !on);
    }
    if (ControlUI* upload = manager_.ControlByName(u"upload")) upload->SetEnabled(!on);
    if (ControlUI* add = manager_.ControlByName(u"newImages")) add->SetEnabled(!on);
    if (on) Cloud().LoadAlbumList(&UploadPanel::OnAlbumList);
}

void UploadPanel::OnAlbumList(AlbumListResult* result) {
    UploadPanel* self = live_;
    if (!self || !result) return;
    if (!result->ok) {
        SendCommand(kAlbumListFailed);
        return;
    }
    self->preselectedIndex_ = result->selectedIndex;
    self->FillCombo(*result);
}

void UploadPanel::FillCombo(const AlbumListResult& result) {
    auto* combo = As<ComboUI>(manager_.ControlByName(u"albumcombo"));
    if (!combo) return;
    combo->Clear();
    int index = 0;
    for (const std::u16string& name : result.names) {
        // Owned here until the combo holds it: setting its text or inserting it may fail to
        // allocate.
        auto item = std::make_unique<ListLabelElementUI>();
        item->SetText(name);
        if (combo->Insert(item.get(), index++)) item.release();
    }
    SetLoading(false);
    combo->SelectIndex(combo->SeekSelectable(preselectedIndex_, false), false);
    // Unless the user has put the focus somewhere while the list loaded, or a dialog over the panel
    // has the keyboard.
    ControlUI* focus = manager_.FocusedControl();
    if ((!focus || !focus->IsEnabled()) && IsWindowEnabled(hwnd_)) FocusNamed(u"upload");
}

void UploadPanel::Notify(Notification& n) {
    if (!n.sender || n.type != u"click") return;
    UIString name = n.sender->GetName();
    if (name == u"closebtn" || name == u"cancelbtn") {
        SendCommand(kPanelClosed);
    } else if (name == u"userquit") {
        // The settings are cleared whatever the service answers; only a real logout switches user.
        if (Cloud().Logout(true)) SendCommand(kSwitchUser);
    } else if (name == u"newImages") {
        SendCommand(kNewFolderClicked);
    } else if (name == u"upload") {
        SendCommand(kUploadClicked);
    }
}

LRESULT UploadPanel::TranslateFilter(UINT message, WPARAM wParam, LPARAM, bool&) {
    if (message == WM_MOUSEMOVE) {
        ShowLinkCursor(CursorOver(u"userquit"));
    } else if (message == WM_KEYDOWN && wParam == VK_TAB) {
        StepOverCloseButton(u"userquit", u"cancelbtn");
    }
    return 0;
}

}  // namespace sky
