/*
 * Keeps one table of (window, control, key) entries, each holding a native timer id. Start reuses
 * a stopped entry's id or hands out a new one. Stop and StopAll mark entries stopped but keep
 * them, Forget removes them, and Running maps an incoming WM_TIMER back to its entry. Each
 * successful SetTimer raises the live user count by one, and each kill lowers it by one.
 */
#include "ui/core/ControlTimers.h"

#include "base/LiveObjects.h"

namespace sky {

ControlTimers::~ControlTimers() { StopAll(); }

bool ControlTimers::Start(HWND window, ControlUI* control, UINT key, UINT intervalMs) {
    for (Entry& entry : entries_) {
        if (entry.control == control && entry.key == key && entry.window == window) {
            if (!entry.stopped) return false;
            // A stopped entry restarts under the native id it had before.
            if (!SetTimer(window, entry.nativeId, intervalMs, nullptr)) return false;
            LiveObjects::AddUser(1);
            entry.stopped = false;
            return true;
        }
    }
    // Starting from 4096, the first id is 4097 % 255 = 17; after that, ids cycle through 0 to 254.
    counter_ = (counter_ + 1) % 255;
    if (!SetTimer(window, counter_, intervalMs, nullptr)) return false;
    LiveObjects::AddUser(1);
    entries_.push_back(Entry{control, key, window, counter_, false});
    return true;
}

bool ControlTimers::Stop(HWND window, ControlUI* control, UINT key) {
    for (Entry& entry : entries_) {
        // Only a running entry matches, so a second Stop of the same timer returns false.
        if (entry.control == control && entry.key == key && entry.window == window && !entry.stopped) {
            KillTimer(window, entry.nativeId);
            LiveObjects::AddUser(-1);
            entry.stopped = true;
            return true;
        }
    }
    return false;
}

void ControlTimers::Forget(HWND window, ControlUI* control) {
    auto it = entries_.begin();
    while (it != entries_.end()) {
        if (it->control == control && it->window == window) {
            if (!it->stopped) {
                KillTimer(it->window, it->nativeId);
                LiveObjects::AddUser(-1);
            }
            // erase returns the element after the removed one, so the loop neither skips nor
            // revisits entries.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ControlTimers::StopAll() {
    for (Entry& entry : entries_) {
        if (!entry.stopped) {
            KillTimer(entry.window, entry.nativeId);
            LiveObjects::AddUser(-1);
            entry.stopped = true;
        }
    }
}

const ControlTimers::Entry* ControlTimers::Running(HWND window, WPARAM nativeId) const {
    for (const Entry& entry : entries_) {
        // Stopped entries are skipped, so a WM_TIMER queued before Stop finds nothing.
        if (entry.window == window && entry.nativeId == nativeId && !entry.stopped) return &entry;
    }
    return nullptr;
}

}  // namespace sky
