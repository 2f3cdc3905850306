#include "support/DialogPlaces.h"

namespace skytest {

bool ClickPanelUntil(POINT at, const std::function<bool()>& opened) {
    if (opened()) return true;
    if (Panel() && IsWindowEnabled(Panel())) ClickAt(Panel(), at);
    return false;
}

bool FocusIn(HWND dialog, RECT box) {
    HWND focus = GetFocus();
    if (!dialog || !focus || GetParent(focus) != dialog) return false;
    RECT r;
    GetWindowRect(focus, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r.left >= box.left - 2 && r.right <= box.right + 2 && r.top >= box.top - 2 && r.bottom <= box.bottom + 2;
}

std::wstring FocusText() {
    wchar_t text[256] = {};
    GetWindowTextW(GetFocus(), text, 256);
    return text;
}

bool ShowsSuccess(HWND dialog) { return HasColour(dialog, kResultIcon, RGB(80, 170, 60)); }

size_t RequestsDone(DevCloud& cloud, int kind) {
    size_t count = 0;
    for (const std::wstring& line : cloud.Calls(L"CreateAsyncRequest(" + std::to_wstring(kind) + L") -> ")) {
        std::wstring tag = line.substr(line.find(L"#"));
        if (!cloud.Calls(L"DeleteAsyncRequest(" + tag + L")").empty()) ++count;
    }
    return count;
}

}  // namespace skytest
