/*
 * Lays children out in a grid of equal-width cells, filled row by row, and sets the scroll range
 * to the total height of the rows. SetAttribute stores the item size and the column count, then
 * asks for a new layout. SetBounds derives the column count from the item width when one is set,
 * and places float children on their own. It then measures each flowing child twice: once for its
 * row's height and once to centre it in its cell.
 */
#include "ui/controls/TileLayoutUI.h"

#include "ui/controls/LayoutMath.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/core/AttributeText.h"

#include <vector>

namespace sky {

void* TileLayoutUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : ContainerUI::CastTo(kind);
}

void TileLayoutUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    // "itemsize" takes two numbers, width then height; a new layout is requested only when either
    // of them changed.
    if (n == u"itemsize") {
        int v[2];
        AttributeText::ParseNumbers(value, v, 2);
        if (v[0] != itemSize_.cx || v[1] != itemSize_.cy) {
            itemSize_ = SIZE{v[0], v[1]};
            RequestLayout();
        }
    } else if (n == u"columns") {
        int columns = AttributeText::ToInt(value);
        // A count under one is ignored, which keeps columns_ at least 1 for the divisions in
        // SetBounds; an item width set through "itemsize" overrides this count at the next layout.
        if (columns < 1) return;
        columns_ = columns;
        RequestLayout();
    } else {
        ContainerUI::SetAttribute(name, value);
    }
}

void TileLayoutUI::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    RECT r = InnerRect(true);
    int width = r.right - r.left;
    // With an item width, columns_ becomes as many cells as fit, at least one: 250 wide with 80
    // per item gives 3.
    if (itemSize_.cx > 0) columns_ = std::max(1, width / static_cast<int>(itemSize_.cx));
    bool hbar = horizontalBar_ && horizontalBar_->IsVisible();
    // A visible horizontal bar widens the area by its scroll range before it is shared out, so
    // cells divide the scrolled content rather than only the view.
    int cellWidth = (width + (hbar ? horizontalBar_->GetScrollRange() : 0)) / columns_;
    SIZE scroll = GetScrollOffset();

    std::vector<ControlUI*> flow;
    for (int i = 0; i < items_.Count(); ++i) {
        ControlUI* child = ItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) PlaceFloatChild(i);
        else flow.push_back(child);
    }
    auto measure = [&](ControlUI* child) {
        RECT pad = child->GetPadding();
        // Each cell's share of the gaps between columns: 3 columns with a gap of 6 take 6 * 2 / 3
        // = 4 from every cell.
        int share = childPadding_ * (columns_ - 1) / columns_;
        SIZE size = child->MeasureSize(SIZE{cellWidth - pad.left - pad.right - share, 9999});
        // A measured width of zero means the child has no width of its own and fills its cell.
        size.cx = size.cx == 0 ? cellWidth - pad.left - pad.right - share : size.cx;
        size.cx = ClampSize(size.cx, child->GetMinWidth(), child->GetMaxWidth());
        size.cy = ClampSize(size.cy, child->GetMinHeight(), child->GetMaxHeight());
        return size;
    };
    int y = r.top - scroll.cy;
    int used = 0;
    for (size_t start = 0; start < flow.size(); start += columns_) {
        size_t end = std::min(flow.size(), start + static_cast<size_t>(columns_));
        int rowHeight = 0;
        for (size_t i = start; i < end; ++i) {
            RECT pad = flow[i]->GetPadding();
            rowHeight = std::max(rowHeight, static_cast<int>(measure(flow[i]).cy + pad.top + pad.bottom));
        }
        int x = r.left - scroll.cx;
        for (size_t i = start; i < end; ++i) {
            ControlUI* child = flow[i];
            RECT pad = child->GetPadding();
            SIZE size = measure(child);
            // A child with no height of its own fills its row, less its vertical padding.
            if (size.cy == 0) size.cy = rowHeight - pad.top - pad.bottom;
            // Centred in its cell.
            int left = x + pad.left + (cellWidth - pad.left - pad.right - size.cx) / 2;
            int top = y + pad.top + (rowHeight - pad.top - pad.bottom - size.cy) / 2;
            child->SetBounds(RECT{left, top, left + size.cx, top + size.cy});
            x += cellWidth;
        }
        y += rowHeight + childPadding_;
        // used adds a gap only between rows, not after the last, and becomes the content height
        // passed to AdjustScrollBars.
        used += rowHeight + (end < flow.size() ? childPadding_ : 0);
    }
    AdjustScrollBars(r, 0, used);
}

}  // namespace sky
