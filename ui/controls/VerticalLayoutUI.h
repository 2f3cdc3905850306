#pragma once
// Children stacked top to bottom: fixed heights first, the rest shared by the children that have
// none; an optional separator strip lets the user drag the layout's own height.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/SeparatorDrag.h"

namespace sky {

class VerticalLayoutUI : public ContainerUI {
public:
    const char16_t* GetClassName() const override { return u"VerticalLayoutUI"; }
    void* CastTo(const char16_t* kind) override;
    UINT GetInputFlags() const override { return IsEnabled() && separator_.size != 0 ? 2 : 0; }
    void SetBounds(RECT rect) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void HandleEvent(ControlEvent& event) override;
    void PaintOverlay(HDC dc) override { separator_.PaintOverlay(dc); }
    RECT GetSeparatorRect() const { return separator_.StripRect(bounds_); }

private:
    SeparatorDrag separator_{true};
};

}  // namespace sky
