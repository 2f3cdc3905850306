/*
 * Runs a scripted user as a list of steps, each a condition, an action and a name. Start sets a 20
 * ms thread timer, whose ticks arrive while any message loop of the thread dispatches, such as the
 * plug-in's modal loops. Each tick runs the current step once its condition holds; a step waiting
 * past 20 seconds marks the script stuck, and every later tick then closes the visible framework
 * windows so the calls waiting on them return. Stop ends the ticks and runs the steps that are due
 * at once.
 */
#include "support/UserScript.h"

#include "support/UiTest.h"

namespace skytest {

namespace {
constexpr DWORD kStepTimeoutMs = 20000;
// The script that Tick serves; a timer procedure gets no context of its own, so Start sets this
// and Stop clears it.
UserScript* g_running = nullptr;

struct Search {
    int w, h;
    std::vector<HWND> found;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<Search*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) != L"SkyrellGuiFoundation" || !IsWindowVisible(window)) return TRUE;
    RECT r;
    GetClientRect(window, &r);
    // A width of 0 matches a visible framework window of any size; otherwise its client area must
    // be exactly w by h.
    if (s->w == 0 || (r.right == s->w && r.bottom == s->h)) s->found.push_back(window);
    return TRUE;
}

// Walks down to the deepest visible, non-transparent child under p, converting p into each child's
// client coordinates, so the message reaches the window that real input would reach; it stops when
// the point is outside every child.
HWND Target(HWND window, POINT& p) {
    HWND target = window;
    for (;;) {
        HWND child = ChildWindowFromPointEx(target, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == target) break;
        MapWindowPoints(target, child, &p, 1);
        target = child;
    }
    return target;
}

void PostMouse(HWND window, UINT message, WPARAM wParam, int x, int y) {
    POINT p = {x, y};
    HWND target = Target(window, p);
    POINT screen = {x, y};
    ClientToScreen(window, &screen);
    // The system cursor is moved to the same point, so code that reads the cursor position agrees
    // with the posted coordinates.
    SetCursorPos(screen.x, screen.y);
    PostMessageW(target, message, wParam, MAKELPARAM(p.x, p.y));
}
}  // namespace

std::vector<HWND> Dialogs(int w, int h) {
    Search s{w, h, {}};
    EnumThreadWindows(GetCurrentThreadId(), &Visit, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND Dialog(int w, int h) {
    std::vector<HWND> found = Dialogs(w, h);
    return found.empty() ? nullptr : found.front();
}

void PostMouseMove(HWND window, int x, int y) { PostMouse(window, WM_MOUSEMOVE, 0, x, y); }

void PostClick(HWND window, int x, int y) {
    PostMouse(window, WM_MOUSEMOVE, 0, x, y);
    PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    PostMouse(window, WM_LBUTTONUP, 0, x, y);
}

void PostKey(HWND window, UINT vk) {
    PostMessageW(window, WM_KEYDOWN, vk, 1);
    // A repeat count of 1, with the previous-state and transition bits set as in a real key
    // release.
    PostMessageW(window, WM_KEYUP, vk, 0xC0000001);
}

void PostText(const std::wstring& text) {
    HWND focus = GetFocus();
    // Goes to the window that has the focus when this is called.
    for (wchar_t c : text) PostMessageW(focus, WM_CHAR, c, 1);
}

bool HasColour(HWND window, RECT area, COLORREF colour) {
    Picture picture = Capture(window);
    for (int y = area.top; y < area.bottom && y < picture.height; ++y) {
        for (int x = area.left; x < area.right && x < picture.width; ++x) {
            uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // A match lets each channel differ by up to 39: a pixel 0x00C81E1E matches RGB(200, 0,
            // 0) when its red is 200 and its green and blue are 30. Pixels beyond the picture's
            // size are never read.
            if (abs(r - GetRValue(colour)) < 40 && abs(g - GetGValue(colour)) < 40 && abs(b - GetBValue(colour)) < 40) {
                return true;
            }
        }
    }
    return false;
}

void SaveDialogPicture(HWND dialog, const std::string& state) {
    if (dialog) SavePicture(Capture(dialog), "dialog-" + state);
}

std::function<bool()> After(DWORD ms) {
    return [ms, start = DWORD(0)]() mutable {
        // The wait counts from the first time the condition is checked, which is when its step
        // becomes the current one.
        if (!start) start = GetTickCount();
        return GetTickCount() - start >= ms;
    };
}

UserScript& UserScript::Then(const std::string& what, Check when, Act act) {
    steps_.push_back({what, std::move(when), std::move(act)});
    return *this;
}

void UserScript::Start() {
    g_running = this;
    stepStart_ = GetTickCount();
    // A timer with no window, so its ticks come from the thread's queue, whichever loop pumps it.
    timer_ = SetTimer(nullptr, 0, 20, &UserScript::Tick);
}

void UserScript::Stop() {
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    // After the timer stops, the loop below still runs each next step whose condition already
    // holds, unless the script is stuck.
    if (g_running == this) g_running = nullptr;
    while (stuck_.empty() && !Finished() && steps_[next_].when()) steps_[next_++].act();
}

void CALLBACK UserScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_running) g_running->OnTick();
}

void UserScript::OnTick() {
    for (HWND window : Dialogs()) seen_.insert(window);
    if (!stuck_.empty()) {
        // Unwind every modal loop so that Upload returns and the test can report.
        for (HWND window : Dialogs()) PostMessageW(window, WM_CLOSE, 1, 0);
        return;
    }
    if (Finished()) {
        // Every step taken but a dialog still open long after: the script missed something.
        if (!Dialogs().empty() && GetTickCount() - stepStart_ > kStepTimeoutMs) stuck_ = "dialogs left open";
        return;
    }
    Step& step = steps_[next_];
    if (step.when()) {
        // The step moves on before its action runs, so a tick nested in that action starts on the
        // next step and not this one again.
        ++next_;
        stepStart_ = GetTickCount();
        step.act();
    } else if (GetTickCount() - stepStart_ > kStepTimeoutMs) {
        stuck_ = step.what;
    }
}

}  // namespace skytest
