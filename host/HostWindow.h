#pragma once
// The host's main window, as a photo editor's: the picture being edited, a button and a menu item
// "上传到Skyrell..." that hand the picture to the plug-in's Upload, and a status line. Upload runs
// the plug-in's modal dialogs inside the call, and their loops keep this window painted; the
// window guards itself against what the plug-in may leave behind (a disabled window, a close
// requested while the dialogs were up).
#include "ui/core/GdiObject.h"

#include <string>

#include <windows.h>

namespace pixhost {

class HostPicture;
class PluginLibrary;

class HostWindow {
public:
    static constexpr UINT kUploadCommand = 101;
    static constexpr UINT kExitCommand = 102;

    // A plug-in that did not load: the window shows why and offers no upload.
    HostWindow(PluginLibrary& plugin, const HostPicture& picture, const std::wstring& picturePath);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Creates and shows the window; the message loop ends (WM_QUIT) when it is closed.
    bool Create(const RECT& place);
    HWND Handle() const { return window_; }
    HWND UploadButton() const { return button_; }
    bool Uploading() const { return uploading_; }
    int UploadsFinished() const { return uploadsFinished_; }
    void SetStatus(const std::wstring& text);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void RunUpload();
    void Paint();
    void PlaceControls();
    RECT PictureArea() const;

    PluginLibrary& plugin_;
    const HostPicture& picture_;
    std::wstring picturePath_;
    std::wstring status_;
    HWND window_ = nullptr;  // owned: destroyed by the destructor if still there
    HWND button_ = nullptr;  // child of window_
    sky::GdiObject font_;
    bool uploading_ = false;
    bool closeRequested_ = false;
    int uploadsFinished_ = 0;
};

}  // namespace pixhost
