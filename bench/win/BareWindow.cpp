/*
 * Copies the model window's client area into a memory bitmap at construction and registers a
 * window class whose paint is one blit of that bitmap. Open passes this to CreateWindowExW;
 * WindowProc stores it on WM_NCCREATE and reads it back on WM_PAINT.
 */
#include "win/BareWindow.h"

#include "common/Stopwatch.h"

namespace skybench {

namespace {
const wchar_t* const kClass = L"SkyBenchBareWindow";
}  // namespace

BareWindow::BareWindow(HWND model) {
    RECT client;
    GetClientRect(model, &client);
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    width_ = client.right;
    height_ = client.bottom;
    HDC screen = GetDC(nullptr);
    memory_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
    ReleaseDC(nullptr, screen);
    oldBitmap_ = SelectObject(memory_, bitmap_);
    PrintWindow(model, memory_, PW_CLIENTONLY);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = &BareWindow::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
}

BareWindow::~BareWindow() {
    Close();
    // The original bitmap is selected back first, because GDI does not delete a bitmap that is
    // still selected into a DC.
    SelectObject(memory_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(memory_);
}

double BareWindow::OpenAndPaint() {
    Stopwatch watch;
    Open();
    // Open returns only after UpdateWindow has painted, so this figure covers the window's
    // creation and its first paint.
    double ms = watch.Ms();
    Close();
    return ms;
}

HWND BareWindow::Open() {
    painted_ = false;
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP | WS_VISIBLE, 0, 0, width_, height_, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    // UpdateWindow sends WM_PAINT directly when the window needs painting, so the blit is done
    // when this returns.
    UpdateWindow(window_);
    return window_;
}

void BareWindow::Close() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
}

LRESULT CALLBACK BareWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // WM_NCCREATE arrives before WM_PAINT, so the pointer is in place when WM_PAINT reads it.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_ERASEBKGND) {
        return 1;  // the blit covers everything
    } else if (message == WM_PAINT) {
        auto* self = reinterpret_cast<BareWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        self->Blit(dc);
        EndPaint(window, &ps);
        self->painted_ = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace skybench
