#pragma once
// Children in a row or a column: fixed sizes first, the rest shared by the children that have
// none; an optional separator strip lets the user drag the layout's own size. The vertical and
// horizontal layouts are this one along their axis.
//
// A column can be told that its children are rows of one height (a list's items): it then places,
// paints and hit-tests only the rows in view, by arithmetic, so a list of 30,000 items costs what
// a list of ten does. Rows out of view are parked at an empty rectangle.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/SeparatorDrag.h"

#include <vector>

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
    void Paint(HDC dc, const RECT& dirty) override;
    ControlUI* Search(FindControlProc visit, void* data, UINT flags) override;
    void PaintOverlay(HDC dc) override { separator_.PaintOverlay(dc); }
    RECT GetSeparatorRect() const { return separator_.StripRect(bounds_); }

    bool Insert(ControlUI* control, int index) override;
    bool Remove(ControlUI* control) override;
    bool MoveItem(ControlUI* control, int index) override;
    void Clear() override;
    void ScrollTo(int x, int y) override;

    // Equal rows (a column only): every child is a row of the first child's height. Taken only
    // while every child is visible, not floating, without padding, and of the same preset, least
    // and greatest height as the first (so a child whose height follows its content must have a
    // preset one); otherwise the column lays out as usual.
    void SetEqualRows(bool on);
    bool HasEqualRows() const { return equalRows_; }
    // Where the child at index is, or would be once scrolled into view: its bounds, or with equal
    // rows its row's rectangle (rows out of view keep an empty one). Empty for no such child.
    RECT ItemRect(int index) const;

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

    // The equal rows' layout when the children allow it (see SetEqualRows); false otherwise.
    bool LayOutRows(const RECT& inner);
    // Gives the rows that meet the inner area their rectangles and parks those that left it.
    void PlaceRowsInView();
    // The first row (top of row 0, scrolled) and the rows meeting [top, bottom), clamped.
    int RowsTop() const;
    void RowsMeeting(int top, int bottom, int& first, int& end) const;
    RECT RowRect(int index, const RECT& inner) const;
    static void Park(ControlUI* child);

    bool vertical_;
    SeparatorDrag separator_;
    bool equalRows_ = false;
    // Whether the last layout placed equal rows and the children have not changed since: only
    // then do painting and hit-testing go by arithmetic (otherwise by every child's bounds, which
    // are right either way).
    bool rowsPlaced_ = false;
    // Whether children may hold bounds of a layout child by child (or from before equal rows
    // were asked for), which the next equal-rows layout parks all at once.
    bool spreadOut_ = false;
    int rowHeight_ = 0;
    std::vector<ControlUI*> inView_;  // the children with real bounds (not owned; let go in Remove/Clear)
};

}  // namespace sky
