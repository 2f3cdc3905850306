/*
 * A hidden message-only window receives a private message. Post sets the round count to two and
 * posts it, and each receipt reposts it until the count reaches zero, which Passed reports.
 */
#include "support/PostedMarker.h"

#include "support/UiTest.h"

namespace skytest {

namespace {
constexpr UINT kMarker = WM_APP + 0x3A7;
constexpr int kRounds = 2;
const wchar_t kClass[] = L"SkyTestPostedMarker";
}  // namespace

PostedMarker::PostedMarker() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PostedMarker::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);  // fails harmlessly when registered already
    window_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PostedMarker::~PostedMarker() {
    if (window_) DestroyWindow(window_);
}

void PostedMarker::Post() {
    rounds_ = kRounds;
    PostMessageW(window_, kMarker, 0, 0);
}

bool PostedMarker::PumpPast(DWORD timeoutMs) {
    Post();
    return UiPumpUntil([this] { return Passed(); }, timeoutMs);
}

LRESULT CALLBACK PostedMarker::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kMarker) return DefWindowProcW(window, message, wParam, lParam);
    auto* self = reinterpret_cast<PostedMarker*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // With rounds_ at 2, the first receipt drops it to 1 and reposts behind whatever handlers
    // posted meanwhile; the second drops it to 0 and stops. A marker with no owner, or one already
    // at 0, is swallowed.
    if (self && self->rounds_ > 0 && --self->rounds_ > 0) PostMessageW(window, kMarker, 0, 0);
    return 0;
}

}  // namespace skytest
