#pragma once
// Children in a row or a column: fixed sizes first, the rest shared by the children that have
// none; an optional separator strip lets the user drag the layout's own size. The vertical and
// horizontal layouts are this one along their axis.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/SeparatorDrag.h"

namespace sky {

class LinearLayoutUI : public ContainerUI {
public:
    explicit LinearLayoutUI(bool vertical) : vertical_(vertical), separator_(vertical) {}
    UINT GetInputFlags() const override {
        return IsEnabled() && separator_.size != 0 ? kInputSetCursor : kInputNone;
    }
    void SetBounds(RECT rect) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void HandleEvent(ControlEvent& event) override;
    void PaintOverlay(HDC dc) override { separator_.PaintOverlay(dc); }
    RECT GetSeparatorRect() const { return separator_.StripRect(bounds_); }

private:
    // A child's extent along the axis (Height for a column) and across it, and its paddings.
    struct Axis {
        bool vertical;
        int Along(SIZE s) const { return vertical ? s.cy : s.cx; }
        int Across(SIZE s) const { return vertical ? s.cx : s.cy; }
        int Before(const RECT& pad) const { return vertical ? pad.top : pad.left; }
        int After(const RECT& pad) const { return vertical ? pad.bottom : pad.right; }
        int MinAlong(ControlUI* c) const { return vertical ? c->GetMinHeight() : c->GetMinWidth(); }
        int MaxAlong(ControlUI* c) const { return vertical ? c->GetMaxHeight() : c->GetMaxWidth(); }
        int MinAcross(ControlUI* c) const { return vertical ? c->GetMinWidth() : c->GetMinHeight(); }
        int MaxAcross(ControlUI* c) const { return vertical ? c->GetMaxWidth() : c->GetMaxHeight(); }
        int PresetAcross(ControlUI* c) const { return vertical ? c->GetPresetWidth() : c->GetPresetHeight(); }
        SIZE Make(int along, int across) const { return vertical ? SIZE{across, along} : SIZE{along, across}; }
    };

    bool vertical_;
    SeparatorDrag separator_;
};

}  // namespace sky
