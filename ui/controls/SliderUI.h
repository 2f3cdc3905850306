#pragma once
// A progress bar with a thumb the user drags, clicks to or turns with the wheel; sends
// "valuechanged".
#include "ui/controls/ProgressUI.h"

namespace sky {

class SliderUI : public ProgressUI {
public:
    static constexpr UINT kHot = 8, kCaptured = 0x40;  // bits of the slider state

    SliderUI() = default;
    static constexpr ControlKind<SliderUI> kKind{u"Slider"};
    static constexpr const char16_t* kClassName = u"SliderUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    UINT GetInputFlags() const override { return enabled_ ? kInputSetCursor : kInputNone; }
    void SetEnabled(bool enabled) override;
    void HandleEvent(ControlEvent& event) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void PaintStateImage(HDC dc) override;

    int GetStep() const { return step_; }
    void SetStep(int step) { step_ = step; }
    SIZE GetThumbSize() const { return thumbSize_; }
    void SetThumbSize(SIZE size) { thumbSize_ = size; }
    UINT GetSliderState() const { return sliderState_; }
    // The thumb in window coordinates.
    RECT ThumbRect() const;
    // The value a press or release at point stands for.
    int ValueAt(POINT point) const;

private:
    UINT sliderState_ = 0;
    int step_ = 1;
    UIString thumbImage_;
    UIString thumbHotImage_;
    UIString thumbPushedImage_;
    UIString thumbModifier_;  // the "dest" that places the thumb images, made at paint
    SIZE thumbSize_ = {10, 10};
};

}  // namespace sky
