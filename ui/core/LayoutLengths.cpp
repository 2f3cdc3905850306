/*
 * Keeps length attributes as they were written, each tied to its control, so they can be set again
 * at another scale. Forget drops the entries of one control, and KeepOnly drops those of every
 * control outside a live set.
 */
#include "ui/core/LayoutLengths.h"

#include <algorithm>

namespace sky {

void LayoutLengths::Add(ControlUI* control, const char16_t* name, const char16_t* value) {
    entries_.push_back(Entry{control, UIString(name), UIString(value)});
}

void LayoutLengths::Forget(const ControlUI* control) {
    // A null control is ignored, so entries tied to no control are never dropped here.
    if (!control) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [control](const Entry& e) { return e.control == control; }),
                   entries_.end());
}

void LayoutLengths::KeepOnly(const std::unordered_set<const ControlUI*>& live) {
    // Entries with a null control belong to no control and are kept.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&live](const Entry& e) { return e.control && !live.count(e.control); }),
                   entries_.end());
}

}  // namespace sky
