#pragma once
// A scroll bar with two arrow buttons, a track and a proportional thumb; stand-alone, or owned by a
// container that it scrolls.
#include "ui/controls/ControlUI.h"

namespace sky {

class ContainerUI;

class ScrollBarUI : public ControlUI {
public:
    static constexpr UINT kRepeatTimer = 10;
    static constexpr UINT kRepeatIntervalMs = 50;
    // Ticks of the repeat timer after a press before holding repeats the action.
    static constexpr int kRepeatDelayTicks = 6;
    // The bar's thickness and scroll step at 96 DPI, when the layout gives none.
    static constexpr int kThickness = 16;
    static constexpr int kLineSize = 8;
    // Bits of the part states.
    static constexpr UINT kDisabled = 4, kHot = 8, kPushed = 0x10, kCaptured = 0x40;

    ScrollBarUI();
    static constexpr ControlKind<ScrollBarUI> kKind{u"ScrollBar"};
    static constexpr const char16_t* kClassName = u"ScrollBarUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void SetBounds(RECT rect) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;
    void HandleEvent(ControlEvent& event) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void ApplyScale(const DisplayScale& scale) override;
    void Paint(HDC dc, const RECT& dirty) override;

    int GetScrollRange() const { return range_; }
    void SetScrollRange(int range);
    int GetScrollPos() const { return scrollPos_; }
    void SetScrollPos(int pos);
    int GetLineSize() const { return lineSize_; }
    void SetLineSize(int size) { lineSize_ = size; }
    bool IsHorizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal);
    ContainerUI* GetOwner() const { return owner_; }
    void SetOwner(ContainerUI* owner) { owner_ = owner; }
    bool IsButton1Shown() const { return showButton1_; }
    void SetButton1Shown(bool shown);
    bool IsButton2Shown() const { return showButton2_; }
    void SetButton2Shown(bool shown);

    RECT Button1Rect() const { return button1Rect_; }
    RECT Button2Rect() const { return button2Rect_; }
    RECT ThumbRect() const { return thumbRect_; }
    UINT Button1State() const { return button1State_; }
    UINT Button2State() const { return button2State_; }
    UINT ThumbState() const { return thumbState_; }

private:
    // The images of one part, by state.
    struct PartImages {
        UIString normal, hot, pushed, disabled;
    };

    // The bar's thickness: the arrow buttons are squares of this size.
    int Thickness() const { return horizontal_ ? presetHeight_ : presetWidth_; }
    // Length of the track between the shown buttons.
    int TrackLength() const;
    // The coordinate of point along the bar.
    int Along(POINT point) const { return horizontal_ ? point.x : point.y; }
    void LineBack();
    void LineForward();
    void PageBack();
    void PageForward();
    // Page back or forward towards point; nothing over the thumb.
    void PageTowards(POINT point);
    void DragTo(int pos);
    void NotifyScroll();
    void OnPress(POINT point);
    void OnRelease();
    void OnTimer();
    // Draws the image for state (disabled, pushed, hot, in that order), else the normal image.
    bool PaintPart(HDC dc, UINT state, PartImages& images, const UIString* modifier);
    // A button or the thumb: its images at part, or an outline when none could be drawn.
    void PaintOutlinedPart(HDC dc, const RECT& part, UINT state, PartImages& images);

    bool horizontal_ = false;
    int range_ = 100;
    int scrollPos_ = 0;
    int lineSize_ = kLineSize;
    ContainerUI* owner_ = nullptr;  // not owned
    POINT lastMouse_ = {0, 0};      // where the thumb was grabbed
    int lastScrollPos_ = 0;         // scrollPos_ when the thumb was grabbed
    int dragOffset_ = 0;            // scroll distance of the current thumb drag
    int repeatCount_ = 0;           // repeat timer ticks since the press
    PartImages bkImages_;
    bool showButton1_ = true;
    RECT button1Rect_ = {0, 0, 0, 0};
    UINT button1State_ = 0;
    PartImages button1Images_;
    bool showButton2_ = true;
    RECT button2Rect_ = {0, 0, 0, 0};
    UINT button2State_ = 0;
    PartImages button2Images_;
    RECT thumbRect_ = {0, 0, 0, 0};
    UINT thumbState_ = 0;
    PartImages thumbImages_;
    PartImages railImages_;
    UIString partModifier_;  // the "dest" of the part being painted
};

}  // namespace sky
