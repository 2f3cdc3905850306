#include "dialogs/SkinnedDialog.h"

#include "ui/controls/ButtonUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/LayoutBuilder.h"
#include "ui/core/ScreenDpi.h"
#include "base/ProgramModule.h"
#include "ui/core/SkinSource.h"

#include <windowsx.h>

namespace sky {

std::u16string SkinnedDialog::SkinFolder() const { return ProgramModule::Folder() + u"pixvane_skin\\"; }

LRESULT SkinnedDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    using Handler = LRESULT (SkinnedDialog::*)(UINT, WPARAM, LPARAM, bool&);
    Handler handler = nullptr;
    switch (message) {
        case WM_CREATE: handler = &SkinnedDialog::HandleCreate; break;
        case WM_DESTROY: handler = &SkinnedDialog::HandleDestroy; break;
        case WM_SIZE: handler = &SkinnedDialog::HandleSize; break;
        case WM_SETFOCUS: handler = &SkinnedDialog::HandleSetFocus; break;
        case WM_KILLFOCUS: handler = &SkinnedDialog::HandleKillFocus; break;
        case WM_CLOSE: handler = &SkinnedDialog::HandleClose; break;
        case WM_GETMINMAXINFO: handler = &SkinnedDialog::HandleGetMinMaxInfo; break;
        case WM_NCCALCSIZE: handler = &SkinnedDialog::HandleNcCalcSize; break;
        case WM_NCHITTEST: handler = &SkinnedDialog::HandleNcHitTest; break;
        case WM_NCPAINT: handler = &SkinnedDialog::HandleNcPaint; break;
        case WM_NCACTIVATE: handler = &SkinnedDialog::HandleNcActivate; break;
        case WM_KEYDOWN: handler = &SkinnedDialog::HandleKeyDown; break;
        case WM_SYSCOMMAND: handler = &SkinnedDialog::HandleSysCommand; break;
        case WM_MOUSEMOVE: handler = &SkinnedDialog::HandleMouseMove; break;
        case WM_LBUTTONDOWN: handler = &SkinnedDialog::HandleLButtonDown; break;
        case WM_LBUTTONUP: handler = &SkinnedDialog::HandleLButtonUp; break;
        case WM_MOUSEWHEEL: handler = &SkinnedDialog::HandleMouseWheel; break;
        case WM_DPICHANGED: handler = &SkinnedDialog::HandleDpiChanged; break;
        default: break;
    }
    bool handled = true;
    if (handler) {
        LRESULT result = (this->*handler)(message, wParam, lParam, handled);
        if (handled) return result;
    }
    handled = true;
    LRESULT result = HandleOtherMessage(message, wParam, lParam, handled);
    if (handled) return result;
    if (manager_.ProcessMessage(message, wParam, lParam, result)) return result;
    return CallPrevious(message, wParam, lParam);
}

LRESULT SkinnedDialog::HandleCreate(UINT, WPARAM, LPARAM, bool&) {
    LONG exStyle = GetWindowLongW(hwnd_, GWL_EXSTYLE);
    SetWindowLongW(hwnd_, GWL_EXSTYLE, (exStyle & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
    manager_.AttachToWindow(hwnd_);
    // Before the layout is built: every length of it is set at this scale.
    manager_.SetScale(ScaleAtCreation());
    manager_.InstallTranslateFilter(this);
    SkinSource& skin = SkinSource::Process();
    skin.SetSkinFolder(SkinFolder().c_str());
    const char16_t* layout = LayoutFileName();
    if (skin.GetSkinPackageName().IsEmpty()) {
        // The package is read once into memory that lives as long as this module: the archive is
        // read in place by every later dialog, and a host that unloads the plug-in gets it back
        // (a block that was never freed stayed behind after every unload).
        static std::string bytes;
        ++packageReads_;
        if (!ProgramModule::ReadResource(kPackageResource, u"ZIPRES", bytes) || bytes.empty()) return 0;
        skin.UseSkinPackage(bytes.data(), bytes.size());
    }
    LayoutBuilder builder;
    // A dialog whose layout could not be built (unreadable, or memory short while it was read)
    // would run its modal loop as an empty window of no size, which nobody can see or close: its
    // creation fails instead, as when the window itself cannot be made.
    if (!manager_.SetRootControl(builder.Build(layout, nullptr, this, &manager_, nullptr))) return -1;
    // The layout's "size" may be read before its "roundcorner", and the system need not send
    // another WM_SIZE once the window is made: the region is cut now that both are known.
    CutRoundCorners();
    manager_.AddNotificationSink(this);
    SetUpDialog();
    return 0;
}

DisplayScale SkinnedDialog::ScaleAtCreation() const {
    if (forcedScale_ != 0) return DisplayScale(forcedScale_);
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    return DisplayScale(ScreenDpi::OfWindow(owner ? owner : hwnd_));
}

LRESULT SkinnedDialog::HandleDpiChanged(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    DisplayScale scale(LOWORD(wParam));
    if (scale != manager_.Scale()) {
        LayoutBuilder::ApplyScale(&manager_, scale);
        // The images were picked for the old scale.
        manager_.Images().RemoveAll();
    }
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
        changingScale_ = true;
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        changingScale_ = false;
    }
    CutRoundCorners();
    InvalidateRect(hwnd_, nullptr, FALSE);
    return 0;
}

LRESULT SkinnedDialog::HandleNcActivate(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (IsIconic(hwnd_)) return NotHandled(handled);
    return wParam ? FALSE : TRUE;
}

LRESULT SkinnedDialog::HandleNcHitTest(UINT, WPARAM, LPARAM lParam, bool&) {
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(hwnd_, &pt);
    RECT client;
    GetClientRect(hwnd_, &client);
    if (!IsZoomed(hwnd_)) {
        RECT box = manager_.SizeBox();
        bool left = pt.x < client.left + box.left, right = pt.x > client.right - box.right;
        if (pt.y < client.top + box.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (pt.y > client.bottom - box.bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
    }
    RECT caption = manager_.CaptionArea();
    if (pt.x < client.left + caption.left || pt.x >= client.right - caption.right) return HTCLIENT;
    if (pt.y >= caption.top && pt.y < caption.bottom) {
        ControlUI* control = manager_.ControlAt(pt);
        // Buttons and options in the strip stay clickable; anything else drags the window.
        if (control && !As<ButtonUI>(control)) return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT SkinnedDialog::HandleGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool& handled) {
    MONITORINFO info = {sizeof info};
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &info);
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    mmi->ptMaxPosition.x = info.rcWork.left - info.rcMonitor.left;
    mmi->ptMaxPosition.y = info.rcWork.top - info.rcMonitor.top;
    mmi->ptMaxSize.x = info.rcWork.right - info.rcWork.left;
    mmi->ptMaxSize.y = info.rcWork.bottom - info.rcWork.top;
    return NotHandled(handled);
}

LRESULT SkinnedDialog::HandleSize(UINT, WPARAM, LPARAM, bool& handled) {
    CutRoundCorners();
    if (changingScale_) {
        // A resize to a new scale is not the user's: an open native edit box keeps its window,
        // caret and selection, and moves with its control at the relayout (its font is already
        // the new one), instead of being closed and opened again as on a resize.
        if (ControlUI* root = manager_.GetRoot()) root->RequestLayout();
        return 0;
    }
    return NotHandled(handled);
}

void SkinnedDialog::CutRoundCorners() {
    SIZE corner = manager_.RoundCorner();
    if (IsIconic(hwnd_) || (corner.cx == 0 && corner.cy == 0)) return;
    RECT r;
    GetWindowRect(hwnd_, &r);
    OffsetRect(&r, -r.left, -r.top);
    // The window takes ownership of the region.
    HRGN region = CreateRoundRectRgn(0, 0, r.right + 1, r.bottom + 1, corner.cx, corner.cy);
    SetWindowRgn(hwnd_, region, TRUE);
}

LRESULT SkinnedDialog::HandleSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&) {
    if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool SkinnedDialog::IsCursorInRect(HWND window, int left, int top, int right, int bottom) {
    DWORD pos = GetMessagePos();
    POINT pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    ScreenToClient(window, &pt);
    return pt.x >= left && pt.x <= right && pt.y >= top && pt.y <= bottom;
}

LRESULT SkinnedDialog::HandleDialogKey(WPARAM key) {
    if (key == VK_ESCAPE) {
        CloseWithResult(1);
        return 1;
    }
    return 0;
}

LRESULT SkinnedDialog::TranslateFilter(UINT message, WPARAM wParam, LPARAM, bool&) {
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return HandleDialogKey(wParam);
    return 0;
}

void SkinnedDialog::OnWindowDestroyed(HWND) {
    manager_.RemoveTranslateFilter(this);
    manager_.RemoveNotificationSink(this);
    if (ControlUI* root = manager_.GetRoot()) manager_.ForgetControl(root);
}

}  // namespace sky
