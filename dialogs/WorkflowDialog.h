#pragma once
// What the five dialogs of the workflow share beyond the skinned base: every system command goes
// to the default procedure (so Alt+F4 closes them), Enter and Escape are left to each dialog's own
// key filter, the keyboard focus starts one stop after the close button unless a dialog chooses its
// own, the close button stays out of the Tab ring once left, outcomes go as commands to the sink
// the workflow installed, service operations to the installed cloud, and controls are found by name.
#include "dialogs/CloudOperations.h"
#include "dialogs/DialogCommand.h"
#include "dialogs/SkinnedDialog.h"

#include <cstdint>
#include <string>

namespace sky {

class ControlUI;

class WorkflowDialog : public SkinnedDialog {
public:
    LRESULT HandleSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&) override {
        DefWindowProcW(hwnd_, message, wParam, lParam);
        return 0;
    }
    LRESULT HandleDialogKey(WPARAM) override { return 0; }
    // Run by the sequencer just before the modal loop: "closebtn" takes the keyboard focus, and the
    // first paint moves it one stop on.
    virtual void PrepareToShow() { FocusNamed(u"closebtn"); }

    // The workflow installs itself as the receiver of commands and the cloud controller as the
    // service while they live; each uninstalls itself (null) before it goes.
    static void InstallCommandSink(DialogCommandSink* sink) { sink_ = sink; }
    static DialogCommandSink* CommandSink() { return sink_; }
    static void InstallCloud(CloudOperations* cloud) { cloud_ = cloud; }
    static CloudOperations* InstalledCloud() { return cloud_; }

protected:
    ControlUI* Named(const char16_t* name) const { return manager_.ControlByName(name); }
    std::u16string TextOf(const char16_t* name) const;
    bool HasFocus(const char16_t* name) const;
    void FocusNamed(const char16_t* name);
    // Gives the named control the focus the dialog opens with; the first paint leaves it there.
    void OpenWithFocusOn(const char16_t* name);
    // Whether Shift is held with the key being handled (Shift+Tab walks the tab order backwards).
    static bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
    // The dialog's own step before the framework's Tab step (one stop on, or back with Shift): the
    // close button stands outside the tab order, so from the last stop Tab goes on past it to the
    // first, and Shift+Tab from the first back past it to the last.
    void StepOverCloseButton(const char16_t* first, const char16_t* last);
    // Whether the position of the current message lies over the named control.
    bool CursorOver(const char16_t* name);
    // The hand cursor over a link-like control, the arrow anywhere else.
    static void ShowLinkCursor(bool overLink);
    // Hands a DialogCommand to the installed sink, when there is one.
    static void SendCommand(int32_t code);
    // The installed cloud, or one whose every operation fails at once when none is installed.
    static CloudOperations& Cloud();

private:
    static inline DialogCommandSink* sink_ = nullptr;  // not owned
    static inline CloudOperations* cloud_ = nullptr;   // not owned
};

}  // namespace sky
