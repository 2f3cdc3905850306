#include "support/UiTest.h"

#include "support/WinTest.h"
#include "ui/core/GdiObject.h"
#include "ui/core/MemoryDc.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace skytest {

LRESULT TestWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) manager.AttachToWindow(hwnd_);
    LRESULT result = 0;
    if (manager.ProcessMessage(message, wParam, lParam, result)) return result;
    return CallPrevious(message, wParam, lParam);
}

bool TestWindow::Open(sky::ControlUI* root, int w, int h, int x, int y, HWND owner) {
    if (!CreateWnd(owner, L"test", WS_POPUP | WS_VISIBLE, 0, x, y, w, h)) return false;
    manager.SetRootControl(root);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    return true;
}

void TestWindow::Close() {
    if (hwnd_) DestroyWindow(hwnd_);
}

TestContainer::~TestContainer() {
    for (sky::ControlUI* child : children) delete child;
}

sky::ControlUI* TestContainer::Add(sky::ControlUI* child, int x, int y, int w, int h) {
    child->SetPresetOffset(POINT{x, y});
    child->SetPresetWidth(w);
    child->SetPresetHeight(h);
    children.push_back(child);
    child->Attach(manager_, this, manager_ != nullptr);
    return child;
}

void TestContainer::Attach(sky::WindowManager* manager, sky::ControlUI* parent, bool initialize) {
    ControlUI::Attach(manager, parent, initialize);
    for (sky::ControlUI* child : children) child->Attach(manager, this, initialize);
}

void TestContainer::SetBounds(RECT rect) {
    ControlUI::SetBounds(rect);
    for (sky::ControlUI* child : children) {
        POINT o = child->GetPresetOffset();
        child->SetBounds(RECT{rect.left + o.x, rect.top + o.y, rect.left + o.x + child->GetPresetWidth(),
                              rect.top + o.y + child->GetPresetHeight()});
    }
}

sky::ControlUI* TestContainer::Search(sky::FindControlProc visit, void* data, UINT flags) {
    if ((flags & sky::kFindVisible) && !IsVisible()) return nullptr;
    if ((flags & sky::kFindEnabled) && !IsEnabled()) return nullptr;
    if ((flags & sky::kFindHitTest) && !PtInRect(&bounds_, *static_cast<POINT*>(data))) return nullptr;
    if (flags & sky::kFindMeFirst) {
        if (sky::ControlUI* found = visit(this, data)) return found;
    }
    int n = static_cast<int>(children.size());
    for (int k = 0; k < n; ++k) {
        sky::ControlUI* child = children[(flags & sky::kFindTopFirst) ? n - 1 - k : k];
        if (sky::ControlUI* found = child->Search(visit, data, flags)) return found;
    }
    if (flags & sky::kFindMeFirst) return nullptr;
    return ControlUI::Search(visit, data, flags);
}

void TestContainer::Paint(HDC dc, const RECT& dirty) {
    ControlUI::Paint(dc, dirty);
    for (sky::ControlUI* child : children) {
        if (child->IsVisible()) child->Paint(dc, dirty);
    }
}

const char* EventName(int type) {
    switch (type) {
        case sky::kEventKeyDown: return "keydown";
        case sky::kEventKeyUp: return "keyup";
        case sky::kEventChar: return "char";
        case sky::kEventMouseMove: return "move";
        case sky::kEventMouseLeave: return "leave";
        case sky::kEventMouseEnter: return "enter";
        case sky::kEventMouseHover: return "hover";
        case sky::kEventButtonDown: return "down";
        case sky::kEventButtonUp: return "up";
        case sky::kEventKillFocus: return "killfocus";
        case sky::kEventSetFocus: return "setfocus";
        case sky::kEventTimer: return "timer";
        case sky::kEventSetCursor: return "setcursor";
        default: return "other";
    }
}

void ProbeControl::DispatchEvent(sky::ControlEvent& event) {
    if (log_ && event.type != sky::kEventSetCursor) log_->push_back(tag_ + ":" + EventName(event.type));
    ControlUI::DispatchEvent(event);
}

bool UiPumpUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!sky::WindowManager::RouteToManagers(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        if (pred()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void UiPump(DWORD ms) {
    DWORD start = GetTickCount();
    UiPumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

namespace {
// Mouse input goes to the deepest visible child window under the point, as real input does
// (an open native edit window, for example), in that window's coordinates.
void PostMouse(HWND window, UINT message, WPARAM wParam, int x, int y) {
    POINT p = {x, y};
    HWND target = window;
    if (!GetCapture()) {
        for (;;) {
            HWND child = ChildWindowFromPointEx(target, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (!child || child == target) break;
            MapWindowPoints(target, child, &p, 1);
            target = child;
        }
    } else if (GetCapture() != window) {
        target = GetCapture();
        MapWindowPoints(window, target, &p, 1);
    }
    PostMessageW(target, message, wParam, MAKELPARAM(p.x, p.y));
    UiPump(5);
}
}  // namespace

void MouseMove(HWND window, int x, int y) { PostMouse(window, WM_MOUSEMOVE, 0, x, y); }
void MouseDown(HWND window, int x, int y) { PostMouse(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
void MouseUp(HWND window, int x, int y) { PostMouse(window, WM_LBUTTONUP, 0, x, y); }
void Click(HWND window, int x, int y) {
    MouseMove(window, x, y);
    MouseDown(window, x, y);
    MouseUp(window, x, y);
}

void Key(HWND window, UINT vk, bool shift) {
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE oldShift = keys[VK_SHIFT];
    if (shift) {
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    PostMessageW(window, WM_KEYDOWN, vk, 1);
    UiPump(5);
    PostMessageW(window, WM_KEYUP, vk, 0xC0000001);
    UiPump(5);
    if (shift) {
        keys[VK_SHIFT] = oldShift;
        SetKeyboardState(keys);
    }
}

namespace {
Picture FromDib(HDC dc, int w, int h, const std::function<void(HDC)>& paint, uint32_t background, bool fill) {
    Picture picture;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    sky::GdiObject dib(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib) return picture;
    {
        sky::MemoryDc memory(dc, dib.get());
        if (fill) {
            for (int i = 0; i < w * h; ++i) static_cast<uint32_t*>(bits)[i] = 0xFF000000u | background;
        }
        paint(memory.get());
        GdiFlush();
    }
    picture.width = w;
    picture.height = h;
    picture.pixels.assign(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + w * h);
    return picture;
}
}  // namespace

Picture Capture(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    Picture picture = FromDib(screen, client.right, client.bottom,
                              [&](HDC dc) { PrintWindow(window, dc, PW_CLIENTONLY); }, 0, false);
    ReleaseDC(nullptr, screen);
    return picture;
}

Picture Draw(int w, int h, uint32_t background, const std::function<void(HDC)>& paint) {
    HDC screen = GetDC(nullptr);
    Picture picture = FromDib(screen, w, h, paint, background, true);
    ReleaseDC(nullptr, screen);
    return picture;
}

std::wstring SavePicture(const Picture& picture, const std::string& name) {
    std::wstring folder = BinFolder() + L"\\..\\test-pictures";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(picture.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(picture.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(picture.pixels[i]);
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &png, picture.width, picture.height, 3, rgb.data(), picture.width * 3);
    std::wstring path = folder + L"\\" + std::wstring(name.begin(), name.end()) + L".png";
    WriteBytes(path, png);
    return path;
}

}  // namespace skytest
