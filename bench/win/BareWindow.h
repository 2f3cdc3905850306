#pragma once
// The reference for a dialog's first paint: a plain pop-up window of the same size whose paint is
// one BitBlt of a bitmap prepared beforehand (a print of the dialog), the least a window can do
// to show the same pixels.
#include <windows.h>

namespace skybench {

class BareWindow {
public:
    // Prepares the bitmap: a print of the window `model` (its client area).
    explicit BareWindow(HWND model);
    ~BareWindow();
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    // Creates the window visible, paints it once (UpdateWindow) and returns the milliseconds from
    // creation to the end of that paint; the window is destroyed afterwards.
    double OpenAndPaint();
    // Creates the window visible and painted; Close destroys it.
    HWND Open();
    void Close();
    // One BitBlt of the prepared bitmap to (0, 0) of dc.
    void Blit(HDC dc) const { BitBlt(dc, 0, 0, width_, height_, memory_, 0, 0, SRCCOPY); }
    bool Painted() const { return painted_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;       // owned while open
    int width_ = 0;
    int height_ = 0;
    HDC memory_ = nullptr;        // owned
    HBITMAP bitmap_ = nullptr;    // owned, selected into memory_ while it lives
    HGDIOBJ oldBitmap_ = nullptr;
    bool painted_ = false;
};

}  // namespace skybench
