#include "host/userscript/DialogPlaces.h"

#include "host/userscript/DialogLook.h"
#include "host/userscript/UserInput.h"

namespace sky::userscript {

bool ClickPanelUntil(POINT at, const std::function<bool()>& opened) {
    if (opened()) return true;
    if (Panel() && IsWindowEnabled(Panel())) ClickAt(Panel(), at);
    return false;
}

bool ShowsSuccess(HWND dialog) { return HasColour(dialog, kResultIcon, RGB(80, 170, 60)); }

}  // namespace sky::userscript
