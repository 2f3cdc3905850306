#pragma once
// The input event record a control receives from its window's manager.
#include <cstdint>

#include <windows.h>

namespace sky {

class ControlUI;

enum EventType : int32_t {
    kEventKeyDown = 3,
    kEventKeyUp = 4,
    kEventChar = 5,
    kEventSysKey = 6,
    kEventMouseMove = 9,
    kEventMouseLeave = 10,
    kEventMouseEnter = 11,
    kEventMouseHover = 12,
    kEventButtonDown = 13,
    kEventButtonUp = 14,
    kEventRButtonDown = 15,
    kEventDblClick = 16,
    kEventContextMenu = 17,
    kEventScrollWheel = 18,
    // The press ended without a release: the window closed, went or lost the mouse. Unlike a
    // release it never acts (a button does not click); it only drops the pressed state.
    kEventCaptureLost = 19,
    kEventKillFocus = 20,
    kEventSetFocus = 21,
    kEventWindowSize = 22,
    kEventSetCursor = 23,
    kEventTimer = 24,
};

constexpr int32_t kFirstKeyEvent = kEventKeyDown, kLastKeyEvent = kEventSysKey;
constexpr int32_t kFirstMouseEvent = kEventMouseMove, kLastMouseEvent = kEventCaptureLost;

// Key state as read from the live keyboard (keyboard events, wheel, cursor queries).
enum KeyStateBits : uint16_t { kKeyRButton = 1, kKeyLButton = 2, kKeyShift = 4, kKeyControl = 8, kKeyAlt = 32 };

struct ControlEvent {
    int32_t type = 0;
    ControlUI* sender = nullptr;
    uint32_t timestamp = 0;
    POINT mouse = {0, 0};
    uint16_t key = 0;
    uint16_t keyState = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

}  // namespace sky
