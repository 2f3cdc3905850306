#pragma once
// The length attributes of one window's layout as the layout wrote them (for 96 DPI), in the order
// they were applied: the Window element's and each control's. The layout builder scales them when
// it builds, and applies them again from here when the window's display scale changes, so a
// relayout at another scale starts from the layout's own numbers, never from rounded ones.
#include "ui/core/UIString.h"

#include <unordered_set>
#include <vector>

namespace sky {

class ControlUI;

class LayoutLengths {
public:
    struct Entry {
        ControlUI* control;  // not owned; nullptr for an attribute of the Window element
        UIString name;
        UIString value;
    };

    void Add(ControlUI* control, const char16_t* name, const char16_t* value);
    // A control that is going away: its entries go with it.
    void Forget(const ControlUI* control);
    // Drops the entries of controls not in live (the Window element's stay).
    void KeepOnly(const std::unordered_set<const ControlUI*>& live);
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace sky
