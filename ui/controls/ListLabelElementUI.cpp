/*
 * Implements a list item that shows one line of text. It keeps its own hot bit from enter and
 * leave events and selects itself on a left or right button press. It measures and paints its text
 * with the owner's item style. Mouse moves, button-ups and capture loss stop here; other events
 * fall through to the list element base, which hands them to the owner.
 */
#include "ui/controls/ListLabelElementUI.h"

#include "ui/core/SkinRenderer.h"
#include "base/WinText.h"
#include "ui/core/WindowManager.h"

namespace sky {

void* ListLabelElementUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : ListElementUI::CastTo(kind);
}

void ListLabelElementUI::HandleEvent(ControlEvent& event) {
    // With mouse input off, the base routes mouse events to the owner, so no hot or selection
    // change happens here.
    if (!mouseEnabled_ && event.type >= kFirstMouseEvent && event.type <= kLastMouseEvent) {
        ListElementUI::HandleEvent(event);
        return;
    }
    switch (event.type) {
        case kEventMouseLeave:
            if (IsHot()) {
                // Leaving clears the hot bit even on a disabled item, so it cannot stay hot after
                // being disabled.
                itemState_ &= ~static_cast<UINT>(kHot);
                InvalidateItem();
            }
            return;
        case kEventMouseMove:
        case kEventButtonUp:
        case kEventCaptureLost:
            return;
        case kEventMouseEnter:
            // A disabled item never turns hot.
            if (IsEnabled()) {
                itemState_ |= kHot;
                InvalidateItem();
            }
            return;
        case kEventButtonDown:
        case kEventRButtonDown:
            if (IsEnabled()) {
                // itemclick goes out before the selection changes.
                if (manager_) manager_->SendNotification(this, u"itemclick");
                MarkSelected(true);
                InvalidateItem();
            }
            return;
        default:
            ListElementUI::HandleEvent(event);
    }
}

SIZE ListLabelElementUI::MeasureSize(SIZE) {
    // Without an owner there is no style to measure by, so the size is zero.
    if (!owner_) return SIZE{0, 0};
    ListItemStyle* style = owner_->GetItemStyle();
    SIZE size = {presetWidth_, presetHeight_};
    // Without a preset height: font height plus vertical text padding plus 8 scaled pixels. A 16
    // px font with padding 2 and 2 at 100% gives 28.
    if (size.cy == 0 && manager_) {
        size.cy = manager_->FontRecordAt(style->font)->metrics.tmHeight + style->textPadding.top +
                  style->textPadding.bottom + manager_->Scale().Px(8);
    }
    if (size.cx == 0 && manager_) {
        // DT_CALCRECT shrinks this wide rectangle to the text. Centre and right alignment are
        // masked out, so right minus left is the text width.
        RECT r = {0, 0, 9999, size.cy};
        UINT format = (style->textStyle & ~static_cast<UINT>(DT_CENTER | DT_RIGHT)) | DT_CALCRECT | DT_SINGLELINE;
        HDC dc = manager_->GetPaintDc();
        bool own = dc == nullptr;
        // Outside painting there is no paint DC, so a screen DC is borrowed and released below.
        if (own) dc = GetDC(nullptr);
        if (style->showHtml) {
            int links = 0;
            SkinRenderer::PaintMarkupText(dc, manager_, r, text_.c_str(), 0, nullptr, nullptr, links, format);
        } else {
            // The style's font is selected for measuring and the previous object is put back.
            HGDIOBJ old = SelectObject(dc, manager_->FontAt(style->font));
            DrawTextW(dc, WStr(text_.c_str()), -1, &r, format | DT_NOPREFIX);
            SelectObject(dc, old);
        }
        if (own) ReleaseDC(nullptr, dc);
        // Horizontal text padding is added to the measured text width.
        size.cx = (r.right - r.left) + style->textPadding.left + style->textPadding.right;
    }
    return size;
}

void ListLabelElementUI::PaintItemText(HDC dc, const RECT& rect) {
    if (text_.IsEmpty() || !owner_) return;
    ListItemStyle* style = owner_->GetItemStyle();
    // Text colour priority: disabled over selected over hot over normal.
    DWORD color = IsHot() ? style->hotTextColor : style->textColor;
    if (selected_) color = style->selectedTextColor;
    if (!IsEnabled()) color = style->disabledTextColor;
    // The text is drawn inside the given rectangle less the style's text padding.
    RECT r = {rect.left + style->textPadding.left, rect.top + style->textPadding.top,
              rect.right - style->textPadding.right, rect.bottom - style->textPadding.bottom};
    if (style->showHtml) {
        int links = 0;
        SkinRenderer::PaintMarkupText(dc, manager_, r, text_.c_str(), color, nullptr, nullptr, links,
                                      style->textStyle | DT_SINGLELINE);
    } else {
        SkinRenderer::PaintText(dc, manager_, r, text_.c_str(), color, style->font, style->textStyle | DT_SINGLELINE);
    }
}

}  // namespace sky
