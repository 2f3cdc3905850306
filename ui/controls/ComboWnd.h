#pragma once
// The popup of a combo: a borderless tool window with a manager of its own (sharing the dialog's
// fonts, images and defaults) whose root is a vertical layout of the combo's items. It deletes
// itself when its window is gone and hands the items back to the combo once, however it goes:
// closed, destroyed directly, or destroyed with its dialog.
#include "ui/core/WindowManager.h"
#include "ui/core/WndX.h"

namespace sky {

class ComboUI;
class ControlUI;
class VerticalLayoutUI;

class ComboWnd : public WndX {
public:
    // Opens the popup below (or, near the bottom of the work area, above) owner and makes it the
    // owner's drop window; false when it could not be opened.
    static bool Open(ComboUI* owner);
    // The owner is going away: take the items out and close.
    void Detach();
    void EnsureVisible(int index);
    // Whether the items are the list's: from its creation until it hands them back.
    bool HoldsItems() const { return layout_ && !handedBack_; }
    // The combo's items change while the list holds them; the list follows at once, so it never
    // paints or hit-tests an item the combo has let go of.
    void ItemInserted(ControlUI* item, int index);
    void ItemMoved(ControlUI* item, int index);
    void ItemLeaving(ControlUI* item);  // before the combo discards it
    void AllItemsLeaving();            // before the combo clears its items

    const wchar_t* WndClassName() const override { return L"ComboWnd"; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowDestroyed(HWND) override;
    bool DeletesItself() const override { return true; }

    VerticalLayoutUI* Layout() const { return layout_; }
    WindowManager& Manager() { return manager_; }

private:
    ComboWnd() = default;
    void Close() {
        if (hwnd_) Post(WM_KILLFOCUS);  // once the window is gone, nothing is left to close
    }
    void HandBack();
    void LayOutNow();

    ComboUI* owner_ = nullptr;           // not owned
    WindowManager manager_;
    VerticalLayoutUI* layout_ = nullptr; // owned by manager_ as its root
    int oldSelection_ = -1;
    bool handedBack_ = false;
};

}  // namespace sky
