#pragma once
// A control that owns an ordered list of children, with an inner margin, a gap between children
// and optional scroll bars. The plain container gives every child its whole inner area; the
// layouts derive from it and replace only the placement.
#include "ui/controls/ControlUI.h"
#include "ui/controls/IContainer.h"
#include "ui/core/TypedPtrArray.h"

namespace sky {

class ScrollBarUI;

class ContainerUI : public ControlUI, public IContainer {
public:
    ContainerUI();
    ~ContainerUI() override;

    static constexpr ControlKind<ContainerUI> kKind{u"Container"};
    static constexpr const char16_t* kClassName = u"ContainerUI";
    const char16_t* GetClassName() const override { return kClassName; }
    void* CastTo(const char16_t* kind) override;
    void Attach(WindowManager* manager, ControlUI* parent, bool initialize) override;
    void SetBounds(RECT rect) override;
    void SetVisible(bool visible) override;
    void SetParentVisible(bool visible) override;
    void SetMouseEnabled(bool enabled) override;
    ControlUI* Search(FindControlProc visit, void* data, UINT flags) override;
    void HandleEvent(ControlEvent& event) override;
    void SetAttribute(const char16_t* name, const char16_t* value) override;
    void Paint(HDC dc, const RECT& dirty) override;

    // IContainer
    ControlUI* ItemAt(int index) const override { return items_.GetAt(index); }
    int IndexOf(ControlUI* control) const override { return items_.Find(control); }
    bool MoveItem(ControlUI* control, int index) override;
    int Count() const override { return items_.Count(); }
    bool Append(ControlUI* control) override;
    bool Insert(ControlUI* control, int index) override;
    bool Remove(ControlUI* control) override;
    bool RemoveIndex(int index) override { return Remove(ItemAt(index)); }
    void Clear() override;

    virtual RECT GetInset() const { return inset_; }
    virtual void SetInset(const RECT& inset);
    virtual int GetChildPadding() const { return childPadding_; }
    virtual void SetChildPadding(int padding);
    virtual bool OwnsChildren() const { return autoDestroy_; }
    virtual void SetOwnsChildren(bool owns) { autoDestroy_ = owns; }
    virtual bool DefersDestroy() const { return delayedDestroy_; }
    virtual void SetDefersDestroy(bool defers) { delayedDestroy_ = defers; }
    virtual bool GetMouseChild() const { return mouseChild_; }
    virtual void SetMouseChild(bool enabled) { mouseChild_ = enabled; }
    virtual int SeekSelectable(int index, bool forward);
    virtual SIZE GetScrollOffset() const;
    virtual SIZE GetScrollExtent() const;
    virtual void ScrollTo(int x, int y);
    virtual void ScrollLineUp();
    virtual void ScrollLineDown();
    virtual void ScrollPageUp();
    virtual void ScrollPageDown();
    virtual void ScrollToTop();
    virtual void ScrollToBottom();
    virtual void ScrollLineLeft();
    virtual void ScrollLineRight();
    virtual void ScrollPageLeft();
    virtual void ScrollPageRight();
    virtual void ScrollToLeft();
    virtual void ScrollToRight();
    virtual void SetScrollBars(bool vertical, bool horizontal);
    virtual ScrollBarUI* GetVerticalBar() const { return verticalBar_; }
    virtual ScrollBarUI* GetHorizontalBar() const { return horizontalBar_; }
    virtual void PlaceFloatChild(int index);
    virtual void AdjustScrollBars(const RECT& area, int requiredWidth, int requiredHeight);
    // Where children show: the bounds less the inset and the visible bars.
    RECT VisibleArea() const { return InnerRect(true); }

protected:
    // bounds reduced by the inset (and, when asked, by the visible bars).
    RECT InnerRect(bool withoutBars) const;
    // How far a page step scrolls: the inner size less the bar across the other axis.
    SIZE PageSize() const;
    void Discard(ControlUI* control);

    TypedPtrArray<ControlUI> items_;  // owned when autoDestroy_ (see Discard)
    RECT inset_ = {0, 0, 0, 0};
    int childPadding_ = 0;
    bool autoDestroy_ = true;
    bool delayedDestroy_ = true;
    bool mouseChild_ = true;
    bool scrollProcessing_ = false;
    ScrollBarUI* verticalBar_ = nullptr;    // owned
    ScrollBarUI* horizontalBar_ = nullptr;  // owned
};

}  // namespace sky
