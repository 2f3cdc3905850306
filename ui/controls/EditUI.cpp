/*
 * Turns the label into a single-line text entry that hands real editing to a native edit window
 * while it has the focus. OpenEditWnd creates that window on focus or click. The overrides keep it
 * in step with the control: text, character limit, read-only state, font on rescale and position
 * on resize. Hiding or disabling the control moves the focus away so the window closes. EditWnd
 * writes typed text back through StoreNativeText and reports its closing through EditWndGone.
 * Painting chooses a state image from the editState_ bits and masks the text in password mode.
 */
#include "ui/controls/EditUI.h"

#include "ui/core/AccessibleEvents.h"
#include "ui/controls/EditWnd.h"
#include "ui/controls/StateImage.h"
#include "ui/core/AttributeText.h"
#include "ui/core/SkinRenderer.h"
#include "base/WinText.h"
#include "ui/core/WindowManager.h"

namespace sky {

EditUI::EditUI() {
    // Edits start with inner text padding and an opaque background colour, so the base background
    // painting fills them.
    textPadding_ = RECT{4, 3, 4, 3};
    bkColor_ = 0xFFFFFFFF;
}

EditUI::~EditUI() {
    // An open native window is detached before the control it reports to goes away.
    if (editWnd_) editWnd_->Detach();
}

void* EditUI::CastTo(const char16_t* kind) { return UIString(kKind.name) == kind ? this : LabelUI::CastTo(kind); }

void EditUI::OpenEditWnd() {
    // At most one native window is open per control.
    if (!editWnd_) editWnd_ = EditWnd::Open(this);
}

void EditUI::SetEnabled(bool enabled) {
    // A disabled edit takes no typing: an open native window closes (keeping what was typed) and the
    // focus goes back to the window, so its keys still reach the window's filters.
    if (!enabled && editWnd_) {
        if (manager_ && manager_->FocusedControl() == this) manager_->FocusControl(nullptr);
        // The pointer is tested again because giving up the focus may already have closed the
        // window and cleared editWnd_.
        if (editWnd_) EnableWindow(*editWnd_, FALSE);
    }
    ControlUI::SetEnabled(enabled);
    // A disabled edit also forgets its hover state.
    if (!IsEnabled()) editState_ = 0;
}

void EditUI::SetText(const UIString& text) {
    // Unlike the base class, equal text is still pushed to an open native window and repainted.
    text_ = text;
    if (editWnd_) SetWindowTextW(*editWnd_, WStr(text_.c_str()));
    Invalidate();
    AccessibleEvents::TextChanged(this);
}

void EditUI::SetMaxChar(int count) {
    maxChar_ = count;
    if (editWnd_) editWnd_->Send(EM_LIMITTEXT, static_cast<WPARAM>(maxChar_));
}

void EditUI::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    if (editWnd_) editWnd_->Send(EM_SETREADONLY, readOnly_);
    Invalidate();
}

void EditUI::SetPassword(bool password) { StoreAndInvalidate(password_, password); }

void EditUI::ApplyScale(const DisplayScale& scale) {
    LabelUI::ApplyScale(scale);
    if (editWnd_ && manager_) editWnd_->Send(WM_SETFONT, reinterpret_cast<WPARAM>(manager_->FontAt(GetFont())), TRUE);
}

void EditUI::SetBounds(RECT rect) {
    // The base bounds are stored first, because NativeRect derives the native window's place from
    // them.
    LabelUI::SetBounds(rect);
    if (editWnd_) {
        RECT r = EditWnd::NativeRect(this);
        SetWindowPos(*editWnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void EditUI::SetVisible(bool visible) {
    LabelUI::SetVisible(visible);
    // Losing the focus closes the native window, whether the control itself or an ancestor was
    // hidden.
    if (!IsVisible() && editWnd_ && manager_) manager_->FocusControl(nullptr);
}

void EditUI::SetParentVisible(bool visible) {
    LabelUI::SetParentVisible(visible);
    if (!IsVisible() && editWnd_ && manager_) manager_->FocusControl(nullptr);
}

SIZE EditUI::MeasureSize(SIZE) { return MeasureLine(6); }

void EditUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"readonly") SetReadOnly(AttributeText::ToBool(value));
    else if (n == u"password") SetPassword(AttributeText::ToBool(value));
    else if (n == u"maxchar") SetMaxChar(AttributeText::ToInt(value));
    else if (n == u"normalimage") StoreAndInvalidate(normalImage_, UIString(value));
    else if (n == u"hotimage") StoreAndInvalidate(hotImage_, UIString(value));
    else if (n == u"focusedimage") StoreAndInvalidate(focusedImage_, UIString(value));
    else if (n == u"disabledimage") StoreAndInvalidate(disabledImage_, UIString(value));
    else if (n == u"nativebkcolor") SetNativeBkColor(AttributeText::ParseColor(value, false));
    else LabelUI::SetAttribute(name, value);
}

void EditUI::HandleEvent(ControlEvent& event) {
    // ForwardIfMouseDisabled runs first, so none of the cases below see events it forwards.
    if (ForwardIfMouseDisabled(event)) return;
    switch (event.type) {
        case kEventSetCursor:
            // A disabled edit falls through to the label's cursor handling.
            if (IsEnabled()) {
                ::SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
                return;
            }
            break;
        case kEventWindowSize:
            if (editWnd_ && manager_) {
                // The native window is closed (the manager takes the keyboard focus) and opened
                // again at the new place after the relayout: the user goes on typing.
                manager_->FocusControlLater(this);
                return;
            }
            break;
        case kEventScrollWheel:
            // While editing, wheel input is swallowed here.
            if (editWnd_) return;
            break;
        case kEventSetFocus:
            if (IsEnabled()) {
                focused_ = true;
                // Focus alone opens the native window; when one is already open only the flag is
                // set.
                if (!editWnd_) {
                    OpenEditWnd();
                    Invalidate();
                }
                return;
            }
            break;
        case kEventKillFocus:
            if (IsEnabled()) {
                focused_ = false;
                Invalidate();
                return;
            }
            break;
        case kEventMouseMove:
        case kEventButtonUp:
        case kEventCaptureLost:
        case kEventContextMenu:
            // These mouse events are swallowed and never bubble to parents.
            return;
        case kEventMouseLeave:
        case kEventMouseEnter:
            if (IsEnabled()) {
                if (event.type == kEventMouseEnter) editState_ |= kHot;
                else editState_ &= ~static_cast<UINT>(kHot);
                Invalidate();
            }
            return;
        case kEventButtonDown:
        case kEventRButtonDown:
        case kEventDblClick:
            if (!IsEnabled()) return;
            // The mouse is released so the native window can take mouse input.
            if (manager_) manager_->ReleaseMouse();
            if (IsFocused() && !editWnd_) {
                OpenEditWnd();
                // A click outside the bounds only opens the window; it does not select anything.
                if (!PtInRect(&bounds_, event.mouse)) return;
            }
            if (editWnd_) {
                int length = static_cast<int>(text_.Length());
                // Selects from 0 to the text length; with an empty text the end index is 1.
                editWnd_->Send(EM_SETSEL, 0, length > 0 ? length : 1);
            }
            return;
        default:
            break;
    }
    LabelUI::HandleEvent(event);
}

void EditUI::PaintStateImage(HDC dc) {
    // The focus and disabled bits are refreshed on every paint; the hot bit comes from mouse enter
    // and leave.
    if (IsFocused()) editState_ |= kFocused;
    else editState_ &= ~static_cast<UINT>(kFocused);
    if (!IsEnabled()) editState_ |= kDisabled;
    else editState_ &= ~static_cast<UINT>(kDisabled);
    UIString* choice = nullptr;
    // Priority is disabled, then focused, then hot. The normal image is drawn whenever no state
    // applies or DrawOrDrop returns false for the chosen one.
    if (editState_ & kDisabled) choice = &disabledImage_;
    else if (editState_ & kFocused) choice = &focusedImage_;
    else if (editState_ & kHot) choice = &hotImage_;
    if (choice && DrawOrDrop(*this, dc, *choice)) return;
    DrawOrDrop(*this, dc, normalImage_);
}

void EditUI::PaintText(HDC dc) {
    // Text colours are set up even when there is no text to draw.
    DefaultTextColors();
    if (text_.IsEmpty()) return;
    UIString shown = text_;
    if (password_) {
        // One mask character per character; a surrogate pair is one character.
        shown.Clear();
        for (size_t i = 0; i < text_.Length(); ++i) {
            char16_t c = text_.At(i);
            // A high surrogate followed by a low one is skipped as a pair. For example, "a😀b" has
            // four code units and shows three mask characters.
            if (c >= 0xD800 && c <= 0xDBFF && text_.At(i + 1) >= 0xDC00 && text_.At(i + 1) <= 0xDFFF) ++i;
            shown += passwordChar_;
        }
    }
    // DT_SINGLELINE is always added to the label's text style.
    SkinRenderer::PaintText(dc, manager_, TextRect(), shown.c_str(), IsEnabled() ? textColor_ : disabledTextColor_,
                            font_, textStyle_ | DT_SINGLELINE);
}

}  // namespace sky
