#pragma once
// The base of the workflow's dialogs: a frameless pop-up without a taskbar button, drawn entirely
// from a layout of the skin package, with round corners, a caption strip to drag it by, and a modal
// loop that ends with an integer code. Each dialog adds its layout, its set-up, and its handling of
// notifications and keys.
#include "ui/core/IControlFactory.h"
#include "ui/core/Notification.h"
#include "ui/core/WindowManager.h"
#include "ui/core/WndX.h"

#include <string>

namespace sky {

class SkinnedDialog : public WndX, public INotificationSink, public ITranslateFilter, public IControlFactory {
public:
    static constexpr UINT kClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    // A visible pop-up that clips its children and siblings; its caption and system-menu bits let the
    // system close it with Alt+F4 (no frame is drawn: the non-client messages are answered empty).
    static constexpr DWORD kDialogStyle = 0x96C80000;
    static constexpr WORD kPackageResource = 101;

    const wchar_t* WndClassName() const override { return L"SkyrellGuiFoundation"; }
    UINT WndClassStyle() const override { return kClassStyle; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed(HWND window) override;

    virtual void SetUpDialog() {}
    virtual LRESULT HandleClose(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleDestroy(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleNcActivate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleNcCalcSize(UINT, WPARAM, LPARAM, bool&) { return 0; }
    virtual LRESULT HandleNcPaint(UINT, WPARAM, LPARAM, bool&) { return 0; }
    virtual LRESULT HandleNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleGetMinMaxInfo(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleMouseWheel(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // The dialog moved to a monitor of another DPI: it lays itself out at the new scale in the
    // rectangle the system suggests, keeping its focus and whatever was typed.
    virtual LRESULT HandleDpiChanged(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT HandleKeyDown(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleKillFocus(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleSetFocus(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleLButtonDown(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleLButtonUp(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleMouseMove(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    virtual LRESULT HandleOtherMessage(UINT, WPARAM, LPARAM, bool& handled) { return NotHandled(handled); }
    // The folder "pixvane_skin\" beside the program's module, used while no package is set.
    virtual std::u16string SkinFolder() const;
    virtual const char16_t* LayoutFileName() const = 0;
    // Whether the position of the current message lies in the client rectangle given (edges included).
    virtual bool IsCursorInRect(HWND window, int left, int top, int right, int bottom);
    virtual LRESULT HandleDialogKey(WPARAM key);

    LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    ControlUI* MakeControl(const char16_t*) override { return nullptr; }

    WindowManager& Manager() { return manager_; }
    // Builds the dialog at this scale instead of its owner's monitor's: the previewer and the
    // benchmarks draw a layout at any scale. Set before CreateWnd.
    void UseScale(DisplayScale scale) { forcedScale_ = scale.Dpi(); }
    // How often a dialog read the package resource in this process (it should be once).
    static int PackageReads() { return packageReads_; }

protected:
    static LRESULT NotHandled(bool& handled) {
        handled = false;
        return 0;
    }

    // The scale the dialog is built at: the one given to UseScale, else that of the monitor its
    // owner is on (of its own window when it has no owner).
    DisplayScale ScaleAtCreation() const;

    WindowManager manager_;

private:
    // Gives the window its round region for its present size, when the layout asks for one.
    void CutRoundCorners();

    static inline int packageReads_ = 0;
    int forcedScale_ = 0;  // a DPI given by UseScale; 0: the owner's monitor's
    bool changingScale_ = false;  // inside HandleDpiChanged
};

}  // namespace sky
