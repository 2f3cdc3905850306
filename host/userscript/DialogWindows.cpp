/*
 * Enumerates this thread's top-level windows and keeps the visible ones of the dialog class whose
 * client size matches; Dialog and CloseDialogs build on that list.
 */
#include "host/userscript/DialogWindows.h"

#include <string>

namespace sky::userscript {

namespace {
constexpr wchar_t kDialogClass[] = L"SkyrellGuiFoundation";

struct Search {
    int w, h;
    std::vector<HWND> found;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != kDialogClass || !IsWindowVisible(window)) return TRUE;
    RECT r;
    GetClientRect(window, &r);
    // A client rectangle starts at 0, 0, so right and bottom give the size; w of 0 matches any
    // size, whatever h is.
    if (search->w == 0 || (r.right == search->w && r.bottom == search->h)) search->found.push_back(window);
    return TRUE;
}
}  // namespace

std::vector<HWND> Dialogs(int w, int h) {
    Search search{w, h, {}};
    EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Dialog(int w, int h) {
    std::vector<HWND> found = Dialogs(w, h);
    return found.empty() ? nullptr : found.front();
}

// Posting returns at once; the dialogs close only when a message loop dispatches WM_CLOSE.
void CloseDialogs() {
    // wParam 1: the modal result of a dialog the user closed.
    for (HWND dialog : Dialogs()) PostMessageW(dialog, WM_CLOSE, 1, 0);
}

}  // namespace sky::userscript
