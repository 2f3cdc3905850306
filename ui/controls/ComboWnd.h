#pragma once
// The popup of a combo: a borderless tool window with a manager of its own (sharing the dialog's
// fonts, images and defaults) whose root is a vertical layout of the combo's items. It deletes
// itself when its window is gone and hands the items back to the combo when it closes.
#include "ui/core/WindowManager.h"
#include "ui/core/WndX.h"

namespace sky {

class ComboUI;
class VerticalLayoutUI;

class ComboWnd : public WndX {
public:
    // Opens the popup below (or, near the bottom of the work area, above) owner.
    static ComboWnd* Open(ComboUI* owner);
    // The owner is going away: take the items out and close.
    void Detach();
    void EnsureVisible(int index);

    const wchar_t* WndClassName() const override { return L"ComboWnd"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed(HWND) override;
    bool DeletesItself() const override { return true; }

    VerticalLayoutUI* Layout() const { return layout_; }
    WindowManager& Manager() { return manager_; }

private:
    ComboWnd() = default;
    void Close() { Post(WM_KILLFOCUS); }
    void HandBack();

    ComboUI* owner_ = nullptr;           // not owned
    WindowManager manager_;
    VerticalLayoutUI* layout_ = nullptr; // owned by manager_ as its root
    int oldSelection_ = -1;
    bool handedBack_ = false;
};

}  // namespace sky
