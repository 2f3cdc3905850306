/*
 * Declares the button's state bits and the per-state images and text colours that ButtonUI.cpp
 * reads at paint time; buttonState_ is the one value that events write and painting reads. Image
 * setters invalidate at once, while the colour setters only store, so a new colour appears at the
 * next paint.
 */
#pragma once
// A label that reacts to the mouse and the keyboard, shows one of five state images and state text
// colours, and sends "click".
#include "ui/controls/LabelUI.h"

namespace sky {

class ButtonUI : public LabelUI {
public:
    // Bits of the button state.
    static constexpr UINT kFocused = 1, kSelected = 2, kDisabled = 4, kHot = 8, kPushed = 0x10, kCaptured = 0x40;

    ButtonUI();
    static constexpr ControlKind<ButtonUI> kKind{u"Button"};
    static constexpr const char16_t* kClassName = u"ButtonUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    UINT GetInputFlags() const override;
    bool Trigger() override;
    void SetEnabled(bool enabled) override;
    void HandleEvent(ControlEvent& event) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    SIZE MeasureSize(SIZE available) override;
    void PaintStateImage(HDC dc) override;
    void PaintText(HDC dc) override;

    // Bits as last set by events; kFocused and kDisabled are refreshed only in PaintStateImage.
    UINT GetButtonState() const { return buttonState_; }
    const UIString& GetNormalImage() const { return normalImage_; }
    void SetNormalImage(const UIString& image) { StoreAndInvalidate(normalImage_, image); }
    const UIString& GetHotImage() const { return hotImage_; }
    void SetHotImage(const UIString& image) { StoreAndInvalidate(hotImage_, image); }
    const UIString& GetPushedImage() const { return pushedImage_; }
    void SetPushedImage(const UIString& image) { StoreAndInvalidate(pushedImage_, image); }
    const UIString& GetFocusedImage() const { return focusedImage_; }
    void SetFocusedImage(const UIString& image) { StoreAndInvalidate(focusedImage_, image); }
    const UIString& GetDisabledImage() const { return disabledImage_; }
    void SetDisabledImage(const UIString& image) { StoreAndInvalidate(disabledImage_, image); }
    void SetHotTextColor(DWORD color) { hotTextColor_ = color; }
    void SetPushedTextColor(DWORD color) { pushedTextColor_ = color; }
    void SetFocusedTextColor(DWORD color) { focusedTextColor_ = color; }

protected:
    // The state colour, else the enabled or disabled text colour.
    DWORD StateTextColor();
    bool Has(UINT bits) const { return (buttonState_ & bits) != 0; }
    // Sets or clears all of bits at once: for example, SetBits(kPushed | kCaptured, false) on 0x58
    // leaves 0x08.
    void SetBits(UINT bits, bool on) { buttonState_ = on ? (buttonState_ | bits) : (buttonState_ & ~bits); }

    UINT buttonState_ = 0;
    // Zero means no state colour, and StateTextColor then uses the enabled or disabled text
    // colour.
    DWORD hotTextColor_ = 0;
    DWORD pushedTextColor_ = 0;
    DWORD focusedTextColor_ = 0;
    UIString normalImage_;
    UIString hotImage_;
    UIString pushedImage_;
    UIString focusedImage_;
    UIString disabledImage_;
};

}  // namespace sky
