#pragma once
// A drop-down list: a button-like box showing the selected item; activated, it opens a popup
// window (ComboWnd) that lays the items out in a scrolling vertical layout. The combo owns its
// items; the popup only borrows them while it is open.
#include "ui/controls/ContainerUI.h"
#include "ui/controls/IListOwner.h"

namespace sky {

class ComboWnd;

class ComboUI : public ContainerUI, public IListOwner {
public:
    ComboUI() = default;
    ~ComboUI() override;

    static constexpr ControlKind<ComboUI> kKind{u"Combo"};
    static constexpr const char16_t* kClassName = u"ComboUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    UINT GetInputFlags() const override { return kInputTabStop; }
    bool Trigger() override;
    UIString GetText() const override;
    void SetEnabled(bool enabled) override;
    void SetBounds(RECT rect) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    SIZE MeasureSize(SIZE available) override;
    void HandleEvent(ControlEvent& event) override;
    void Paint(HDC dc, const RECT& dirty) override { ControlUI::Paint(dc, dirty); }
    void PaintStateImage(HDC dc) override;
    void PaintText(HDC dc) override;
    ControlUI* Search(FindControlProc visit, void* data, UINT flags) override {
        return ControlUI::Search(visit, data, flags);  // the items live in the popup, not in the box
    }

    // IContainer, renumbering the elements and keeping the selection on its element.
    bool MoveItem(ControlUI* control, int index) override;
    bool Insert(ControlUI* control, int index) override;
    bool Remove(ControlUI* control) override;
    void Clear() override;

    // IListOwner
    ListItemStyle* GetItemStyle() override { return &itemStyle_; }
    int GetSelectedIndex() const override { return selectedIndex_; }
    bool SelectIndex(int index, bool takeFocus) override;
    void HandleItemEvent(ControlEvent& event) override { HandleEvent(event); }

    ComboWnd* GetDropWindow() const { return dropWindow_; }
    SIZE GetDropBoxSize() const { return dropBoxSize_; }
    void SetDropBoxSize(SIZE size) { dropBoxSize_ = size; }
    void ApplyScale(const DisplayScale& scale) override;
    const UIString& GetDropBoxAttributes() const { return dropBoxAttributes_; }
    RECT GetTextPadding() const { return textPadding_; }

private:
    friend class ComboWnd;
    enum State : UINT { kFocused = 1, kDisabled = 4, kHot = 8, kPushed = 0x10, kCaptured = 0x40 };
    void Renumber(int from);
    void DropWindowGone();

    ComboWnd* dropWindow_ = nullptr;  // the open list, which owns itself; set by ComboWnd::Open, cleared when it goes
    int selectedIndex_ = -1;
    RECT textPadding_ = {0, 0, 0, 0};
    UIString dropBoxAttributes_;
    static constexpr int kDropBoxHeight = 150;  // the open list's height at most, at 96 DPI
    SIZE dropBoxSize_ = {0, kDropBoxHeight};
    UINT comboState_ = 0;
    UIString normalImage_, hotImage_, pushedImage_, focusedImage_, disabledImage_;
    ListItemStyle itemStyle_;
};

}  // namespace sky
