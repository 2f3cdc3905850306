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

    ScrollBarUI();
    const char16_t* GetClassName() const override { return u"ScrollBarUI"; }
    void* CastTo(const char16_t* kind) override;
    void SetBounds(RECT rect) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;
    void HandleEvent(ControlEvent& event) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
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

    RECT Button1Rect() const { return button1Rect_; }
    RECT Button2Rect() const { return button2Rect_; }
    RECT ThumbRect() const { return thumbRect_; }

private:
    bool horizontal_ = false;
    int range_ = 100;
    int scrollPos_ = 0;
    int lineSize_ = 8;
    ContainerUI* owner_ = nullptr;  // not owned
    RECT button1Rect_ = {0, 0, 0, 0};
    RECT button2Rect_ = {0, 0, 0, 0};
    RECT thumbRect_ = {0, 0, 0, 0};
};

}  // namespace sky
