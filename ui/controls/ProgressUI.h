#pragma once
// Shows a value between a minimum and a maximum by drawing the foreground image over the part of
// the background (the empty track) that the value fills, from the left or from the bottom.
#include "ui/controls/LabelUI.h"

namespace sky {

class ProgressUI : public LabelUI {
public:
    ProgressUI();
    static constexpr ControlKind<ProgressUI> kKind{u"Progress"};
    static constexpr const char16_t* kClassName = u"ProgressUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void ApplyScale(const DisplayScale& scale) override;
    static constexpr int kHeight = 12;  // at 96 DPI, when the layout gives none
    void PaintStateImage(HDC dc) override;

    int GetMin() const { return min_; }
    void SetMin(int min) { StoreAndInvalidate(min_, min); }
    int GetMax() const { return max_; }
    void SetMax(int max) { StoreAndInvalidate(max_, max); }
    int GetValue() const { return value_; }
    // Screen readers hear of a new value.
    void SetValue(int value);
    bool IsHorizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { StoreAndInvalidate(horizontal_, horizontal); }
    const UIString& GetForeImage() const { return foreImage_; }
    void SetForeImage(const UIString& image) { StoreAndInvalidate(foreImage_, image); }

protected:
    // The range as painting sees it: max above min, value inside. The stored values are left as
    // set until the next paint.
    struct Range {
        int min, max, value;
        // length * amount / (max - min), in 64 bits so that a large range cannot overflow.
        int Part(int length, long long amount) const;
    };
    Range Normalized() const;

    bool horizontal_ = true;
    int max_ = 100;
    int min_ = 0;
    int value_ = 0;
    UIString foreImage_;
    UIString foreModifier_;  // the "dest" that places foreImage_, made at paint
};

}  // namespace sky
