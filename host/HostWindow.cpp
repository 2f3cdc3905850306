/*
 * Registers the window class, builds the File menu and a push button that both send
 * kUploadCommand, and routes every message to the instance bound at WM_NCCREATE. RunUpload calls
 * the plug-in's Upload synchronously, and the plug-in's modal loops keep dispatching this window's
 * messages in the meantime. That is why a second upload request is refused and a WM_CLOSE is
 * deferred through closeRequested_ until Upload returns. Paint draws three bands (button bar,
 * canvas with the picture, status line), and WM_DESTROY ends the thread's message loop.
 */
#include "host/HostWindow.h"

#include "host/HostPicture.h"
#include "host/PluginLibrary.h"

namespace pixhost {

namespace {
constexpr wchar_t kClassName[] = L"PixhostWindow";
constexpr wchar_t kUploadText[] = L"上传到Skyrell...";
constexpr int kBarHeight = 48;
constexpr int kStatusHeight = 26;
constexpr COLORREF kBar = RGB(236, 238, 242);
constexpr COLORREF kCanvas = RGB(64, 66, 72);

// Keeps what follows the last backslash or slash: "C:\pics/a.png" gives "a.png", and a path
// without either is returned whole.
std::wstring FileName(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
}  // namespace

HostWindow::HostWindow(PluginLibrary& plugin, const HostPicture& picture, const std::wstring& picturePath)
    : plugin_(plugin), picture_(picture), picturePath_(picturePath) {}

// WM_DESTROY clears window_, so this only destroys a window that is still open when the object
// goes away.
HostWindow::~HostWindow() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

bool HostWindow::Create(const RECT& place) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &HostWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);  // a second window of the process finds the class registered

    // The menu's upload item and the button share kUploadCommand, so both reach the same
    // WM_COMMAND branch.
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kUploadCommand, kUploadText);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, kExitCommand, L"退出");
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件");

    // A negative height asks GDI for a character height of 14 logical units rather than a cell
    // height.
    font_.Reset(CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"微软雅黑"));
    std::wstring title = L"Pixhost - " + FileName(picturePath_);
    // this travels as the creation parameter so that Proc can bind the instance at WM_NCCREATE.
    window_ = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left,
                              place.top, place.right - place.left, place.bottom - place.top, nullptr, menu,
                              GetModuleHandleW(nullptr), this);
    // A menu passed to a window that was never created has no owner to destroy it, so it is
    // destroyed here.
    if (!window_) {
        DestroyMenu(menu);
        return false;
    }
    // The button's control id is kUploadCommand, so its clicks arrive as WM_COMMAND with that id
    // in LOWORD(wParam); the 10 x 10 size is replaced by PlaceControls.
    button_ = CreateWindowExW(0, L"BUTTON", kUploadText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10,
                              10, window_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kUploadCommand)),
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    // Both entry points to the upload are greyed out; RunUpload checks Loaded() again for a
    // command posted directly.
    if (!plugin_.Loaded()) {
        EnableWindow(button_, FALSE);
        EnableMenuItem(file, kUploadCommand, MF_BYCOMMAND | MF_GRAYED);
    }
    PlaceControls();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    return true;
}

// The text is kept even before the window exists and shows at the first paint; only the status
// band is invalidated.
void HostWindow::SetStatus(const std::wstring& text) {
    status_ = text;
    if (!window_) return;
    RECT client;
    GetClientRect(window_, &client);
    client.top = client.bottom - kStatusHeight;
    InvalidateRect(window_, &client, TRUE);
}

// Messages that arrive before WM_NCCREATE stores the pointer, and after WM_DESTROY clears it, go
// to DefWindowProcW.
LRESULT CALLBACK HostWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<HostWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->OnMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT HostWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kUploadCommand) RunUpload();
        else if (LOWORD(wParam) == kExitCommand) PostMessageW(window_, WM_CLOSE, 0, 0);
        return 0;
    case WM_SIZE:
        PlaceControls();
        InvalidateRect(window_, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // Paint covers everything
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CLOSE:
        // Destroying the window while the plug-in's dialogs run over it would pull their owner
        // away under their modal loops: close once Upload has returned.
        if (uploading_) closeRequested_ = true;
        else DestroyWindow(window_);
        return 0;
    // Clearing the user data sends the messages that follow destruction to DefWindowProcW; nulling
    // button_ makes PlaceControls a no-op, and PostQuitMessage ends the host's loop.
    case WM_DESTROY:
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        window_ = nullptr;
        button_ = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

// Upload's modal loops dispatch WM_COMMAND to this window, so a click while an upload runs
// re-enters here and is turned away by uploading_.
void HostWindow::RunUpload() {
    if (!plugin_.Loaded()) return;
    if (uploading_) {
        SetStatus(L"An upload is already running.");
        return;
    }
    uploading_ = true;
    // A copy of the handle, because window_ becomes null if the window is destroyed while Upload
    // runs.
    HWND window = window_;
    EnableWindow(button_, FALSE);
    SetStatus(L"Upload(" + picturePath_ + L") running...");
    // The plug-in shows its dialogs over the active window, the one the user asked from.
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
    DWORD started = GetTickCount();
    int result = plugin_.Upload(picturePath_);
    DWORD took = GetTickCount() - started;
    uploading_ = false;
    if (!IsWindow(window) || window_ != window) return;  // destroyed from inside Upload
    ++uploadsFinished_;
    // Whatever the dialogs did to their owner, the host is usable again.
    EnableWindow(window_, TRUE);
    EnableWindow(button_, TRUE);
    SetForegroundWindow(window_);
    // The time is truncated to tenths: 2345 ms gives "2.3 s".
    SetStatus(L"Upload returned " + std::to_wstring(result) + L" after " + std::to_wstring(took / 1000) + L"." +
              std::to_wstring(took % 1000 / 100) + L" s.");
    // A close asked for during the upload is carried out now that the dialogs are gone.
    if (closeRequested_) PostMessageW(window_, WM_CLOSE, 0, 0);
}

// The client area minus the bar and status bands, inset 12 pixels on each side: an 800 x 600
// client gives {12, 60, 788, 562}. A tiny window may yield an empty rectangle, which
// HostPicture::Paint skips.
RECT HostWindow::PictureArea() const {
    RECT area;
    GetClientRect(window_, &area);
    area.top += kBarHeight;
    area.bottom -= kStatusHeight;
    InflateRect(&area, -12, -12);
    return area;
}

// WM_SIZE arrives during CreateWindowExW, before the button exists. The button sits at 12, 9 with
// height 30, centring it in the 48-pixel bar.
void HostWindow::PlaceControls() {
    if (!button_) return;
    MoveWindow(button_, 12, 9, 150, kBarHeight - 18, TRUE);
}

// WM_ERASEBKGND erases nothing, so the three fills must cover the whole client area; each brush is
// deleted right after use.
void HostWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    auto fill = [&](RECT r, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    };
    fill({0, 0, client.right, kBarHeight}, kBar);
    fill({0, kBarHeight, client.right, client.bottom - kStatusHeight}, kCanvas);
    RECT status = {0, client.bottom - kStatusHeight, client.right, client.bottom};
    fill(status, kBar);
    picture_.Paint(dc, PictureArea());

    HGDIOBJ oldFont = SelectObject(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(40, 44, 52));
    std::wstring text = status_;
    // Without a status set, the line reports in order a plug-in that did not load, a picture that
    // did not decode, or the file name and size.
    if (text.empty()) {
        if (!plugin_.Loaded()) text = L"Plug-in not loaded: " + plugin_.Problem();
        else if (!picture_.Loaded()) text = L"Cannot show " + picturePath_ + L" (not a picture this host reads).";
        else text = FileName(picturePath_) + L"  " + std::to_wstring(picture_.Width()) + L" x " +
                    std::to_wstring(picture_.Height());
    }
    status.left += 12;
    DrawTextW(dc, text.c_str(), -1, &status, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    EndPaint(window_, &ps);
}

}  // namespace pixhost
