#pragma once
// One line of text (optionally with inline markup) in a padded rectangle; the base of the other
// text controls.
#include "ui/controls/ControlUI.h"

namespace sky {

class LabelUI : public ControlUI {
public:
    LabelUI() = default;
    static constexpr ControlKind<LabelUI> kKind{u"Label"};
    static constexpr const char16_t* kClassName = u"LabelUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void HandleEvent(ControlEvent& event) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    SIZE MeasureSize(SIZE available) override;
    void PaintText(HDC dc) override;

    DWORD GetTextColor() const { return textColor_; }
    void SetTextColor(DWORD color) { textColor_ = color; }
    DWORD GetDisabledTextColor() const { return disabledTextColor_; }
    void SetDisabledTextColor(DWORD color) { disabledTextColor_ = color; }
    int GetFont() const { return font_; }
    void SetFont(int index) { font_ = index; }
    UINT GetTextStyle() const { return textStyle_; }
    void SetTextStyle(UINT style) { textStyle_ = style; }
    RECT GetTextPadding() const { return textPadding_; }
    void SetTextPadding(const RECT& padding);
    bool IsShowHtml() const { return showHtml_; }
    void SetShowHtml(bool show);

protected:
    // Unset text colours take the window's defaults, once there is a window to ask.
    void DefaultTextColors();
    // bounds reduced by the text padding.
    RECT TextRect() const;
    // Draws the text in color with format, through the markup drawer when showHtml is set.
    void DrawLabelText(HDC dc, DWORD color, UINT format);
    // (presetWidth, presetHeight), or the font's height plus extra when no height is preset.
    SIZE MeasureLine(int extra);
    // A mouse-disabled control hands its mouse events on: to the parent, else to the label handler.
    // Returns whether the event was handed on.
    bool ForwardIfMouseDisabled(ControlEvent& event);

    DWORD textColor_ = 0;          // 0: the window's default text colour
    DWORD disabledTextColor_ = 0;  // 0: the window's default disabled colour
    int font_ = -1;                // index into the window's fonts; -1: the default font
    UINT textStyle_ = DT_VCENTER;
    RECT textPadding_ = {0, 0, 0, 0};
    bool showHtml_ = false;
};

}  // namespace sky
