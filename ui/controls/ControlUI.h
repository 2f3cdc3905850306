#pragma once
// The root class of every visual element: a rectangle in one framework window with size hints,
// colours, border, background image, text and state flags. It paints itself in a fixed order,
// receives events from the window's manager and reports user actions as notifications.
#include "ui/controls/ControlKind.h"
#include "ui/controls/HandlerList.h"
#include "ui/core/AccessibleInfo.h"
#include "ui/core/ControlEvent.h"
#include "ui/core/DisplayScale.h"
#include "ui/core/UIString.h"

#include <cstdint>
#include <memory>

#include <windows.h>

namespace sky {

class WindowManager;
class ControlUI;

// Visits one control of a Search; returns the control that ends the search, or none to go on.
using FindControlProc = ControlUI* (*)(ControlUI* control, void* data);

// What a control asks of its window's input routing; GetInputFlags answers a combination.
enum InputFlag : UINT {
    kInputNone = 0,
    kInputTabStop = 1,      // Tab and Shift+Tab stop at it
    kInputSetCursor = 2,    // it picks the mouse cursor over itself (gets set-cursor events)
    kInputWantsReturn = 4,  // it acts on Return itself (list items); no routing reads it yet
};

struct RelativeRule {
    bool relative = false;
    int baseWidth = 0, baseHeight = 0;
    int moveX = 0, moveY = 0, zoomX = 0, zoomY = 0;
};

class ControlUI {
public:
    ControlUI();
    virtual ~ControlUI();
    ControlUI(const ControlUI&) = delete;
    ControlUI& operator=(const ControlUI&) = delete;

    virtual UIString GetName() const { return name_; }
    virtual void SetName(const UIString& name) { name_ = name; }
    static constexpr ControlKind<ControlUI> kKind{u"Control"};
    static constexpr const char16_t* kClassName = u"ControlUI";
    virtual const char16_t* GetClassName() const { return kClassName; }
    virtual void* CastTo(const char16_t* kind);
    virtual UINT GetInputFlags() const { return kInputNone; }
    virtual bool Trigger() { return IsVisible() && IsEnabled(); }
    virtual WindowManager* GetWindowManager() const { return manager_; }
    virtual void Attach(WindowManager* manager, ControlUI* parent, bool initialize);
    virtual ControlUI* GetParent() const { return parent_; }
    virtual UIString GetText() const { return text_; }
    virtual void SetText(const UIString& text);
    virtual RECT GetBounds() const { return bounds_; }
    virtual void SetBounds(RECT rect);
    virtual int GetWidth() const { return bounds_.right - bounds_.left; }
    virtual int GetHeight() const { return bounds_.bottom - bounds_.top; }
    virtual int GetX() const { return bounds_.left; }
    virtual int GetY() const { return bounds_.top; }
    virtual RECT GetPadding() const { return padding_; }
    virtual void SetPadding(const RECT& padding);
    virtual POINT GetPresetOffset() const { return presetOffset_; }
    virtual void SetPresetOffset(POINT offset);
    virtual int GetPresetWidth() const { return presetWidth_; }
    virtual void SetPresetWidth(int width);
    virtual int GetPresetHeight() const { return presetHeight_; }
    virtual void SetPresetHeight(int height);
    virtual int GetMinWidth() const { return minWidth_; }
    virtual void SetMinWidth(int width);
    virtual int GetMaxWidth() const { return maxWidth_; }
    virtual void SetMaxWidth(int width);
    virtual int GetMinHeight() const { return minHeight_; }
    virtual void SetMinHeight(int height);
    virtual int GetMaxHeight() const { return maxHeight_; }
    virtual void SetMaxHeight(int height);
    virtual void SetRelativeRule(int moveX, int moveY, int zoomX, int zoomY);
    virtual void SetRelativeBase(int width, int height);
    virtual RelativeRule GetRelativeRule() const { return relativeRule_; }
    virtual bool HasRelativeRule() const { return relativeRule_.relative; }
    virtual UIString GetTooltip() const { return tooltip_; }
    virtual void SetTooltip(const UIString& tooltip) { tooltip_ = tooltip; }
    virtual char16_t GetShortcut() const { return shortcut_; }
    virtual void SetShortcut(char16_t c) { shortcut_ = c; }
    virtual bool IsMenuEnabled() const { return menuEnabled_; }
    virtual void SetMenuEnabled(bool enabled) { menuEnabled_ = enabled; }
    virtual UIString GetUserData() const { return userData_; }
    virtual void SetUserData(const UIString& data) { userData_ = data; }
    virtual intptr_t GetTag() const { return tag_; }
    virtual void SetTag(intptr_t tag) { tag_ = tag; }
    virtual bool IsVisible() const { return visible_ && parentVisible_; }
    virtual void SetVisible(bool visible);
    virtual void SetParentVisible(bool visible);
    virtual bool IsEnabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    virtual bool IsMouseEnabled() const { return mouseEnabled_; }
    virtual void SetMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
    virtual bool IsKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void SetKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }
    virtual bool IsFocused() const { return focused_; }
    virtual void SetFocus();
    virtual bool IsFloat() const { return floating_; }
    virtual void SetFloat(bool floating);
    virtual ControlUI* Search(FindControlProc visit, void* data, UINT flags);
    virtual void Initialize();
    virtual void OnInitialize() {}
    virtual void DispatchEvent(ControlEvent& event);
    virtual void HandleEvent(ControlEvent& event);
    virtual void SetAttribute(const char16_t* name, const char16_t* value);
    // Sets the lengths the control's own code fixes (a default border, a scroll bar's thickness) for
    // scale. Runs when the control joins a window whose scale its lengths are not at yet; a layout's
    // lengths come scaled from the layout builder and are set after it.
    virtual void ApplyScale(const DisplayScale& scale);
    virtual SIZE MeasureSize(SIZE available);
    virtual void Paint(HDC dc, const RECT& dirty);
    virtual void PaintBackgroundColor(HDC dc);
    virtual void PaintBackgroundImage(HDC dc);
    virtual void PaintStateImage(HDC) {}
    virtual void PaintText(HDC) {}
    virtual void PaintBorder(HDC dc);
    virtual void PaintOverlay(HDC) {}

    void Invalidate();
    void RequestLayout();
    void RequestParentLayout();
    bool IsLayoutPending() const { return layoutPending_; }
    DWORD AdjustColor(DWORD argb) const;
    bool DrawImage(HDC dc, const char16_t* imageText, const char16_t* modifier = nullptr);
    void ApplyAttributeString(const char16_t* list);

    void SetBkColor(DWORD color);
    void SetBkColor2(DWORD color);
    void SetBkColor3(DWORD color);
    void SetBkImage(const UIString& image);
    void SetBorderColor(DWORD color);
    void SetFocusBorderColor(DWORD color);
    void SetColorHsl(bool hsl);
    void SetBorderSize(int size);
    void SetBorderRound(SIZE round);
    DWORD GetBkColor() const { return bkColor_; }
    DWORD GetBkColor2() const { return bkColor2_; }
    DWORD GetBkColor3() const { return bkColor3_; }
    const UIString& GetBkImage() const { return bkImage_; }
    DWORD GetBorderColor() const { return borderColor_; }
    DWORD GetFocusBorderColor() const { return focusBorderColor_; }
    int GetBorderSize() const { return borderSize_; }
    SIZE GetBorderRound() const { return borderRound_; }
    const RECT& PaintRect() const { return paintRect_; }
    // What the layout or the dialog said about the control for screen readers; none when nothing.
    const AccessibleInfo* GetAccessibleInfo() const { return accessible_.get(); }
    AccessibleInfo& EditAccessibleInfo();

    HandlerList initHandlers;
    HandlerList destroyHandlers;
    HandlerList sizeHandlers;
    HandlerList eventHandlers;
    HandlerList notifyHandlers;

protected:
    // Invalidates rect clipped by every ancestor; nothing when the clipping leaves nothing.
    void InvalidateClipped(RECT rect);
    void SetFocused(bool focused) { focused_ = focused; }
    // Stores a paint attribute and repaints, only when it changed.
    template <typename T>
    void StoreAndInvalidate(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }

    WindowManager* manager_ = nullptr;  // not owned
    ControlUI* parent_ = nullptr;       // not owned
    UIString name_;
    bool layoutPending_ = true;
    bool menuEnabled_ = false;
    RECT bounds_ = {0, 0, 0, 0};
    RECT padding_ = {0, 0, 0, 0};
    POINT presetOffset_ = {0, 0};
    int presetWidth_ = 0, presetHeight_ = 0;
    int minWidth_ = 0, minHeight_ = 0;
    int maxWidth_ = 9999, maxHeight_ = 9999;
    bool visible_ = true;
    bool parentVisible_ = true;
    bool enabled_ = true;
    bool mouseEnabled_ = true;
    bool keyboardEnabled_ = true;
    bool focused_ = false;
    bool floating_ = false;
    bool inSizeHandlers_ = false;
    RelativeRule relativeRule_;
    UIString text_;
    UIString tooltip_;
    char16_t shortcut_ = 0;
    UIString userData_;
    intptr_t tag_ = 0;
    DWORD bkColor_ = 0, bkColor2_ = 0, bkColor3_ = 0;
    UIString bkImage_;
    DWORD borderColor_ = 0, focusBorderColor_ = 0;
    bool colorHsl_ = false;
    int borderSize_ = 1;
    int lengthsDpi_ = DisplayScale::kBaseDpi;  // the DPI the code's own lengths were last set for
    SIZE borderRound_ = {0, 0};
    RECT paintRect_ = {0, 0, 0, 0};
    std::unique_ptr<AccessibleInfo> accessible_;  // owned; made when something is first said
};

}  // namespace sky
