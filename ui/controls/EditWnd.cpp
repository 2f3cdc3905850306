/*
 * Runs a native edit child window over an EditUI's text area while the control has the keyboard
 * focus. Open creates it, loads the owner's font, limits, password, text and read-only state, and
 * gives it the focus. OnMessage then sends text changes back to the owner, turns Return into a
 * "return" notification, paints with the owner's colours and answers accessibility queries. The
 * window closes itself when it loses the focus. The owner_ link is cut from either side: Detach
 * clears it here, and OnWindowDestroyed calls the owner's EditWndGone.
 */
#include "ui/controls/EditWnd.h"

#include "ui/controls/EditUI.h"
#include "ui/core/AccessibleEditProxy.h"
#include "ui/core/AccessibleTree.h"
#include "ui/core/ColorMath.h"
#include "base/WinText.h"
#include "ui/core/WindowManager.h"

#include <string>

namespace sky {

namespace {
constexpr UINT kReflected = 0x2000;  // the manager reflects child notifications at message + 0x2000
}

// Takes the owner's bounds less its text padding. When the font height is known and the area is
// taller, it shrinks the area to one line, centred. For example, a padded area from top 10 to
// bottom 40 with a font height of 16 gives a top of 10 + 7 = 17 and a bottom of 33.
RECT EditWnd::NativeRect(EditUI* owner) {
    RECT b = owner->GetBounds();
    RECT pad = owner->GetTextPadding();
    RECT r = {b.left + pad.left, b.top + pad.top, b.right - pad.right, b.bottom - pad.bottom};
    WindowManager* manager = owner->GetWindowManager();
    // Without a manager the height is 0, and the padded area is used as it stands.
    int height = manager ? manager->FontRecordAt(owner->GetFont())->metrics.tmHeight : 0;
    if (height > 0 && height < r.bottom - r.top) {
        r.top += (r.bottom - r.top - height) / 2;
        r.bottom = r.top + height;
    }
    return r;
}

EditWnd* EditWnd::Open(EditUI* owner) {
    WindowManager* manager = owner->GetWindowManager();
    if (!manager || !manager->GetWindow()) return nullptr;
    auto* wnd = new EditWnd();  // deletes itself with its window
    wnd->owner_ = owner;
    DWORD style = WS_CHILD | ES_AUTOHSCROLL | (owner->IsPassword() ? ES_PASSWORD : 0);
    // If creation fails, Open returns null.
    if (!wnd->CreateWnd(manager->GetWindow(), nullptr, style, 0, NativeRect(owner))) return nullptr;
    wnd->Send(WM_SETFONT, reinterpret_cast<WPARAM>(manager->FontAt(owner->GetFont())), TRUE);
    wnd->Send(EM_LIMITTEXT, static_cast<WPARAM>(owner->GetMaxChar()));
    if (owner->IsPassword()) wnd->Send(EM_SETPASSWORDCHAR, owner->GetPasswordChar());
    // The text is set while initialized_ is still false, so the EN_CHANGE it raises is neither
    // stored back nor notified.
    SetWindowTextW(*wnd, WStr(owner->GetText().c_str()));
    // Marks the text just loaded as unmodified.
    wnd->Send(EM_SETMODIFY, FALSE);
    // Zero margins, because the owner's text padding is already taken out in NativeRect.
    wnd->Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    EnableWindow(*wnd, owner->IsEnabled());
    wnd->Send(EM_SETREADONLY, owner->IsReadOnly());
    ShowWindow(*wnd, SW_SHOWNOACTIVATE);
    SetFocus(*wnd);
    // Only from here on do EN_CHANGE notifications reach the owner.
    wnd->initialized_ = true;
    return wnd;
}

// Clearing owner_ before destroying the window keeps OnWindowDestroyed and any late messages from
// calling into the owner that is going away.
void EditWnd::Detach() {
    owner_ = nullptr;
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT EditWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KILLFOCUS: {
            // Default focus handling runs first. The close is posted, not sent, so it runs after
            // the focus change is done.
            LRESULT result = CallPrevious(message, wParam, lParam);
            Post(WM_CLOSE);  // the native window lives only while it has the focus
            return result;
        }
        case WM_GETOBJECT: {
            // The system's edit object, named as the dialog names the edit.
            if (!owner_ || !owner_->GetWindowManager()) break;
            AccessibleTree tree(*owner_->GetWindowManager());
            // An id of 0 means the owner is not in the tree, and the default handling answers.
            LONG id = tree.IdOf(owner_);
            LRESULT result = 0;
            if (id && AccessibleEditProxy::Answer(hwnd_, tree.Name(id), wParam, lParam, accessible_, result)) {
                return result;
            }
            break;
        }
        case WM_KEYDOWN:
            // Return is swallowed before the edit's own handling and reported as "return".
            if (wParam == VK_RETURN) {
                if (owner_ && owner_->GetWindowManager()) {
                    owner_->GetWindowManager()->SendNotification(owner_, u"return");
                }
                return 0;
            }
            break;
        case WM_COMMAND + kReflected:
            if (HIWORD(wParam) == EN_CHANGE && initialized_ && owner_) {
                int length = GetWindowTextLengthW(hwnd_);
                // Room for the text plus its terminator: "abc" gives a length of 3 and a buffer of
                // 4.
                std::wstring text(static_cast<size_t>(length) + 1, L'\0');
                GetWindowTextW(hwnd_, &text[0], length + 1);
                owner_->StoreNativeText(U16(text.c_str()));
                if (owner_->GetWindowManager()) owner_->GetWindowManager()->SendNotification(owner_, u"textchanged");
            } else if (HIWORD(wParam) == EN_UPDATE) {
                // Repaints the whole window without erasing the background.
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            // Reflected commands are answered here and never reach the previous procedure.
            return 0;
        case WM_CTLCOLOREDIT + kReflected:
        case WM_CTLCOLORSTATIC + kReflected: {
            if (!owner_ || owner_->GetNativeBkColor() == 0xFFFFFFFF) return 0;  // the platform's colours
            HDC dc = reinterpret_cast<HDC>(wParam);
            // The text draws transparently, and the returned brush paints the rest of the control.
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, ColorMath::ToColorRef(owner_->GetTextColor()));
            // The brush is made once, at the first colour query, and reused after that.
            if (!background_) background_.Reset(CreateSolidBrush(ColorMath::ToColorRef(owner_->GetNativeBkColor())));
            return reinterpret_cast<LRESULT>(background_.brush());
        }
        default:
            break;
    }
    return CallPrevious(message, wParam, lParam);
}

// Releases the accessible proxy and tells a still-attached owner that its edit is gone. After this
// the object deletes itself along with its window.
void EditWnd::OnWindowDestroyed(HWND) {
    AccessibleEditProxy::Drop(accessible_);
    if (owner_) owner_->EditWndGone();
}

}  // namespace sky
