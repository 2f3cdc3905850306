/*
 * Implements a one-line text control. It parses attributes into alignment flags, a font index,
 * colours, text padding and a markup switch. Its size is its preset size, or one font line plus 4
 * pixels. Painting first fills any unset colours from the window manager. It then draws the text
 * inside the padded bounds, through the markup painter when "showhtml" is on. Focus events only
 * set focused_, and mouse enter and leave are consumed.
 */
#include "ui/controls/LabelUI.h"

#include "ui/core/AttributeText.h"
#include "ui/core/SkinRenderer.h"
#include "ui/core/WindowManager.h"

#include <string>

namespace sky {

namespace {
// The "align" words, applied in this order whatever their order in the value.
struct AlignWord {
    const char16_t* word;
    UINT clear;
    UINT set;
};
// Entries are applied in table order, so the later one wins. With "center right", "center" sets
// DT_CENTER, then "right" clears it and sets DT_RIGHT.
constexpr AlignWord kAlignWords[] = {
    {u"left", DT_CENTER | DT_RIGHT | DT_BOTTOM, 0},
    {u"center", DT_RIGHT | DT_BOTTOM, DT_CENTER},
    {u"right", DT_CENTER | DT_BOTTOM, DT_RIGHT},
    {u"top", DT_RIGHT | DT_VCENTER | DT_BOTTOM, 0},
    {u"bottom", DT_RIGHT | DT_VCENTER, DT_BOTTOM},
};
}  // namespace

void* LabelUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : ControlUI::CastTo(kind);
}

void LabelUI::HandleEvent(ControlEvent& event) {
    // Focus changes only record focused_. Enter and leave are consumed without further handling,
    // and everything else goes to ControlUI.
    switch (event.type) {
        case kEventSetFocus:
            focused_ = true;
            return;
        case kEventKillFocus:
            focused_ = false;
            return;
        case kEventMouseEnter:
        case kEventMouseLeave:
            return;
        default:
            ControlUI::HandleEvent(event);
    }
}

bool LabelUI::ForwardIfMouseDisabled(ControlEvent& event) {
    // Does nothing and returns false when the mouse is enabled or the event is outside the mouse
    // range.
    if (mouseEnabled_ || event.type < kFirstMouseEvent || event.type > kLastMouseEvent) return false;
    if (parent_) parent_->HandleEvent(event);
    else LabelUI::HandleEvent(event);
    return true;
}

void LabelUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"align") {
        // A null value is read as empty, so no word matches and the style is unchanged.
        std::u16string words(value ? value : u"");
        for (const AlignWord& a : kAlignWords) {
            if (words.find(a.word) == std::u16string::npos) continue;
            textStyle_ = (textStyle_ & ~a.clear) | a.set;
        }
    } else if (n == u"endellipsis") {
        // A false value clears only the ellipsis flag and leaves the alignment flags as they are.
        if (AttributeText::ToBool(value)) textStyle_ |= DT_END_ELLIPSIS;
        else textStyle_ &= ~static_cast<UINT>(DT_END_ELLIPSIS);
    } else if (n == u"font") {
        SetFont(AttributeText::ToInt(value));
    } else if (n == u"textcolor") {
        SetTextColor(AttributeText::ParseColor(value, false));
    } else if (n == u"disabledtextcolor") {
        SetDisabledTextColor(AttributeText::ParseColor(value, false));
    } else if (n == u"textpadding") {
        int v[4];
        AttributeText::ParseNumbers(value, v, 4);
        SetTextPadding(RECT{v[0], v[1], v[2], v[3]});
    } else if (n == u"showhtml") {
        SetShowHtml(AttributeText::ToBool(value));
    } else {
        ControlUI::SetAttribute(name, value);
    }
}

void LabelUI::SetTextPadding(const RECT& padding) {
    textPadding_ = padding;
    Invalidate();
}

void LabelUI::SetShowHtml(bool show) { StoreAndInvalidate(showHtml_, show); }

SIZE LabelUI::MeasureLine(int extra) {
    // With a preset height, or with no manager to ask for font metrics, the preset pair is
    // returned as it is, possibly 0 by 0.
    if (presetHeight_ != 0 || !manager_) return SIZE{presetWidth_, presetHeight_};
    return SIZE{presetWidth_, manager_->FontRecordAt(font_)->metrics.tmHeight + extra};
}

// The line is 4 pixels taller than the font. For example, a tmHeight of 16 gives a height of 20,
// with the preset width.
SIZE LabelUI::MeasureSize(SIZE) { return MeasureLine(4); }

void LabelUI::DefaultTextColors() {
    if (!manager_) return;
    // Only colours that are still 0 are filled, so colours that were set explicitly are kept.
    if (textColor_ == 0) textColor_ = manager_->DefaultTextColor();
    if (disabledTextColor_ == 0) disabledTextColor_ = manager_->DisabledTextColor();
}

RECT LabelUI::TextRect() const {
    return RECT{bounds_.left + textPadding_.left, bounds_.top + textPadding_.top, bounds_.right - textPadding_.right,
                bounds_.bottom - textPadding_.bottom};
}

void LabelUI::DrawLabelText(HDC dc, DWORD color, UINT format) {
    RECT rect = TextRect();
    if (showHtml_) {
        int links = 0;
        SkinRenderer::PaintMarkupText(dc, manager_, rect, text_.c_str(), color, nullptr, nullptr, links, format);
    } else {
        SkinRenderer::PaintText(dc, manager_, rect, text_.c_str(), color, font_, format);
    }
}

void LabelUI::PaintText(HDC dc) {
    DefaultTextColors();
    // The colours are defaulted even when there is no text to draw.
    if (text_.IsEmpty()) return;
    // DT_SINGLELINE is always added to the style, and the disabled colour is used while the
    // control is not enabled.
    DrawLabelText(dc, enabled_ ? textColor_ : disabledTextColor_, textStyle_ | DT_SINGLELINE);
}

}  // namespace sky
