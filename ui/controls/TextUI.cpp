/*
 * A wrapping label that can render markup with clickable links. Each paint of markup records up to
 * kMaxLinks link rectangles and sets linkCount_. LinkAt hit-tests those rectangles for the cursor,
 * hover and clicks, and a release over a link sends "link" with its index. MeasureSize lays the
 * text out with DT_CALCRECT to get the size to ask the parent for.
 */
#include "ui/controls/TextUI.h"

#include "ui/core/SkinRenderer.h"
#include "base/WinText.h"
#include "ui/core/WindowManager.h"

#include <algorithm>

namespace sky {

TextUI::TextUI() {
    // Defaults: 2 pixels of padding left and right, and word wrapping.
    textPadding_ = RECT{2, 0, 2, 0};
    textStyle_ = DT_WORDBREAK;
}

void* TextUI::CastTo(const char16_t* kind) { return UIString(kKind.name) == kind ? this : LabelUI::CastTo(kind); }

// Only enabled text with links from the last paint asks for set-cursor events.
UINT TextUI::GetInputFlags() const { return enabled_ && linkCount_ > 0 ? kInputSetCursor : kInputNone; }

// Returns the first link rectangle containing point, or -1. The rectangles come from the last
// markup paint.
int TextUI::LinkAt(POINT point) const {
    for (int i = 0; i < linkCount_; ++i) {
        if (PtInRect(&linkRects_[i], point)) return i;
    }
    return -1;
}

void TextUI::HandleEvent(ControlEvent& event) {
    if (ForwardIfMouseDisabled(event)) return;
    switch (event.type) {
        case kEventSetCursor:
            if (LinkAt(event.mouse) >= 0) {
                ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return;
            }
            break;
        case kEventButtonDown:
        case kEventDblClick:
            // A press on a link only repaints; the link notification waits for a release over a
            // link.
            if (!enabled_ || LinkAt(event.mouse) < 0) break;
            Invalidate();
            return;
        case kEventButtonUp: {
            int link = enabled_ ? LinkAt(event.mouse) : -1;
            if (link < 0) break;
            // The WPARAM is the link's index in paint order.
            if (manager_) manager_->SendNotification(this, u"link", static_cast<WPARAM>(link));
            return;
        }
        case kEventContextMenu:
            return;
        case kEventMouseMove:
            // hoverLink_ changes only when the pointer enters another link or leaves one, so
            // repaints happen only on a change.
            if (enabled_ && linkCount_ > 0) {
                int link = LinkAt(event.mouse);
                if (link != hoverLink_) {
                    hoverLink_ = link;
                    Invalidate();
                }
                return;
            }
            break;
        case kEventMouseLeave:
            if (enabled_ && linkCount_ > 0 && hoverLink_ != -1) {
                hoverLink_ = -1;
                Invalidate();
            }
            return;
        case kEventSetFocus:
        case kEventKillFocus:
            // Focus events get LabelUI's handling rather than going straight to ControlUI like the
            // rest.
            LabelUI::HandleEvent(event);
            return;
        default:
            break;
    }
    // Clicks beside the links, timers and the rest go on as for any control.
    ControlUI::HandleEvent(event);
}

SIZE TextUI::MeasureSize(SIZE available) {
    if (!manager_) return SIZE{presetWidth_, presetHeight_};
    // Without a preset width the text wraps at the width it is offered.
    int limit = presetWidth_ > 0 ? std::min<int>(available.cx, presetWidth_) : available.cx;
    // The bottom of 9999 only gives room to grow downward, so wrapping is set by the width.
    // Example: available 200, no preset width, padding 2 and 2 gives 2..198. DT_CALCRECT rewrites
    // rect to the text's extent.
    RECT rect = {textPadding_.left, 0, limit - textPadding_.right, 9999};
    HDC dc = manager_->GetPaintDc();
    // Empty text measures as the padding alone: 4 wide and 0 high with the default padding.
    if (text_.IsEmpty()) {
        rect.right = rect.left;
        rect.bottom = rect.top;
    } else if (showHtml_) {
        int links = 0;
        // Measuring passes no link arrays, so layout leaves linkRects_ and linkCount_ untouched.
        SkinRenderer::PaintMarkupText(dc, manager_, rect, text_.c_str(), textColor_, nullptr, nullptr, links,
                                      textStyle_ | DT_CALCRECT);
    } else {
        HGDIOBJ old = SelectObject(dc, manager_->FontAt(font_));
        ::DrawTextW(dc, WStr(text_.c_str()), -1, &rect, textStyle_ | DT_CALCRECT | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    SIZE size = {rect.right - rect.left + textPadding_.left + textPadding_.right,
                 rect.bottom - rect.top + textPadding_.top + textPadding_.bottom};
    // A preset height replaces the measured height; the width stays measured.
    if (presetHeight_ != 0) size.cy = presetHeight_;
    return size;
}

void TextUI::PaintText(HDC dc) {
    if (text_.IsEmpty()) {
        // Empty text has no links, so nothing stays hot or clickable.
        linkCount_ = 0;
        return;
    }
    DefaultTextColors();
    DWORD color = enabled_ ? textColor_ : disabledTextColor_;
    RECT rect = TextRect();
    if (showHtml_) {
        // Only the links of the last paint may make a link hot.
        for (int i = linkCount_; i < kMaxLinks; ++i) linkRects_[i] = RECT{0, 0, 0, 0};
        // links goes in as the array capacity and comes back as the number of links found.
        int links = kMaxLinks;
        SkinRenderer::PaintMarkupText(dc, manager_, rect, text_.c_str(), color, linkRects_, linkTexts_, links,
                                      textStyle_);
        linkCount_ = links;
    } else {
        // Plain text has no links, so hover and clicks fall through.
        linkCount_ = 0;
        SkinRenderer::PaintText(dc, manager_, rect, text_.c_str(), color, font_, textStyle_);
    }
}

}  // namespace sky
