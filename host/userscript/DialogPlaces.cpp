/*
 * Holds the screen scale as a function-local static built on first use, plus the helpers that
 * click the panel and read the result icon.
 */
#include "host/userscript/DialogPlaces.h"

#include "host/userscript/DialogLook.h"
#include "host/userscript/UserInput.h"
#include "ui/core/ScreenDpi.h"

namespace sky::userscript {

const DisplayScale& UserScale() {
    static const DisplayScale scale(ScreenDpi::OfScreen());
    return scale;
}

bool ClickPanelUntil(POINT at, const std::function<bool()>& opened) {
    if (opened()) return true;
    if (Panel() && IsWindowEnabled(Panel())) ClickAt(Panel(), at);
    return false;
}

bool ShowsSuccess(HWND dialog) { return HasColour(dialog, kResultIcon, RGB(80, 170, 60)); }

}  // namespace sky::userscript
