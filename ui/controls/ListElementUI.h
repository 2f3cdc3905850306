#pragma once
// The base of list elements: an index in its owner's list, selection through the owner, the hot
// state, and painting by the owner's item style.
#include "ui/controls/ControlUI.h"
#include "ui/controls/IListOwner.h"

namespace sky {

class ListElementUI : public ControlUI {
public:
    static constexpr ControlKind<ListElementUI> kKind{u"ListItem"};
    static constexpr const char16_t* kClassName = u"ListElementUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    UINT GetInputFlags() const override { return kInputWantsReturn; }
    bool Trigger() override;
    void SetVisible(bool visible) override;
    void HandleEvent(ControlEvent& event) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void Paint(HDC dc, const RECT& dirty) override;

    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    IListOwner* GetOwner() const { return owner_; }
    void SetOwner(ControlUI* owner);
    bool IsSelected() const { return selected_; }
    virtual bool MarkSelected(bool selected);
    virtual bool IsExpanded() const { return false; }
    virtual bool SetExpanded(bool) { return false; }
    virtual void PaintItemText(HDC dc, const RECT& rect) = 0;

    // Repaints within the parent container's inner area only.
    void InvalidateItem();

protected:
    enum State : UINT { kHot = 8 };
    void PaintItemBackground(HDC dc);
    bool IsHot() const { return (itemState_ & kHot) != 0; }

    int index_ = -1;
    bool selected_ = false;
    UINT itemState_ = 0;
    IListOwner* owner_ = nullptr;  // not owned
};

}  // namespace sky
