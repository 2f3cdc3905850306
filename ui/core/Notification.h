#pragma once
// What a window tells the code that owns it about its controls ("click", "textchanged", ...), and
// the three hooks a window owner can put into its manager's message handling.
#include "ui/core/UIString.h"

#include <cstdint>

#include <windows.h>

namespace sky {

class ControlUI;

struct Notification {
    UIString type;
    ControlUI* sender = nullptr;
    uint32_t timestamp = 0;
    POINT mouse = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class INotificationSink {
public:
    virtual ~INotificationSink() = default;
    virtual void Notify(Notification& notification) = 0;
};

// Sees every message before the manager handles it.
class IMessageFilter {
public:
    virtual ~IMessageFilter() = default;
    virtual LRESULT MessageFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;
};

// Sees queued messages in the modal loop before they are translated and dispatched.
class ITranslateFilter {
public:
    virtual ~ITranslateFilter() = default;
    virtual LRESULT TranslateFilter(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;
};

}  // namespace sky
