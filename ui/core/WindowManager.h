#pragma once
// Binds a tree of controls to one native window: turns window messages into control events,
// keeps hover, pressed and focused controls, runs Tab navigation, control timers and tooltips,
// lays out and paints the tree through one off-screen bitmap, and delivers notifications to the
// window's sinks. It also holds the window's shared resources: fonts, images, class defaults,
// named controls and option groups.
#include "ui/core/AccessibleHost.h"
#include "ui/core/ControlEvent.h"
#include "ui/core/ControlTimers.h"
#include "ui/core/DisplayScale.h"
#include "ui/core/FontTable.h"
#include "ui/core/GdiObject.h"
#include "ui/core/LayoutLengths.h"
#include "ui/core/Notification.h"
#include "ui/core/OffscreenSurface.h"
#include "ui/core/SkinImageCache.h"
#include "ui/core/TooltipWindow.h"
#include "ui/core/TypedPtrArray.h"
#include "ui/core/TypedStringMap.h"
#include "ui/core/UIString.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <windows.h>
#include <commctrl.h>

namespace sky {

class ControlUI;

// Flags of ControlUI::Search.
enum SearchFlags : uint32_t {
    kFindVisible = 1,
    kFindEnabled = 2,
    kFindHitTest = 4,
    kFindTopFirst = 8,
    kFindMeFirst = 0x80000000u,
};

class WindowManager {
public:
    static constexpr UINT kCleanupMessage = WM_APP + 1;  // 0x8001: delete the deferred controls
    static constexpr int kGroupInitialRoom = 6;

    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // ---- Binding and tree
    void AttachToWindow(HWND window);
    HWND GetWindow() const { return window_; }
    HDC GetPaintDc() const { return paintDc_; }
    bool SetRootControl(ControlUI* root);
    ControlUI* GetRoot() const { return root_; }
    bool RegisterControlTree(ControlUI* control, ControlUI* parent);
    void ForgetControl(ControlUI* control);
    void DeferDelete(ControlUI* control);
    ControlUI* ControlAt(POINT point) const;
    ControlUI* ControlByName(const char16_t* name) const;
    ControlUI* FocusedControl() const { return focus_; }
    POINT MousePosition() const { return mouse_; }
    void RequestUpdate() { updateNeeded_ = true; }
    void InvalidateArea(const RECT& area);
    bool IsUpdateNeeded() const { return updateNeeded_; }

    // ---- Focus and capture
    void FocusControl(ControlUI* control);
    void FocusControlLater(ControlUI* control);
    void MoveFocus(bool forward);
    // The focus stays where it is: the pending step on (of the first paint, or of FocusControlLater)
    // is dropped. For a window that chooses its first focus itself.
    void CancelFocusStep() { focusNeeded_ = false; }
    void CaptureMouse();
    void ReleaseMouse();
    bool IsMouseCaptured() const { return captured_; }

    // ---- Control timers
    bool StartTimer(ControlUI* control, UINT key, UINT intervalMs);
    bool StopTimer(ControlUI* control, UINT key);
    void StopTimers(ControlUI* control);

    // ---- Notifications and filters
    void SendNotification(ControlUI* sender, const char16_t* type, WPARAM wParam = 0, LPARAM lParam = 0);
    void AddNotificationSink(INotificationSink* sink) { sinks_.Add(sink); }
    void RemoveNotificationSink(INotificationSink* sink) { RemoveFirst(sinks_, sink); }
    void InstallMessageFilter(IMessageFilter* filter) { messageFilters_.Add(filter); }
    void RemoveMessageFilter(IMessageFilter* filter) { RemoveFirst(messageFilters_, filter); }
    void InstallTranslateFilter(ITranslateFilter* filter) { translateFilters_.Add(filter); }
    void RemoveTranslateFilter(ITranslateFilter* filter) { RemoveFirst(translateFilters_, filter); }
    void AddOverlayPainter(ControlUI* control) { overlays_.Add(control); }
    void RemoveOverlayPainter(ControlUI* control) { RemoveFirst(overlays_, control); }

    // ---- Option groups
    bool JoinOptionGroup(const char16_t* group, ControlUI* control);
    TypedPtrArray<ControlUI>* OptionGroup(const char16_t* group) const;
    void LeaveOptionGroup(const char16_t* group, ControlUI* control);

    // ---- Fonts
    HFONT RegisterFont(const char16_t* face, int size, bool bold, bool underline, bool italic);
    HFONT ReplaceDefaultFont(const char16_t* face, int size, bool bold, bool underline, bool italic);
    HFONT FontAt(int index);
    const FontRecord* FontRecordAt(int index);
    HFONT MatchFont(const char16_t* face, int size, bool bold, bool underline, bool italic) const;
    const FontRecord* FontRecordOf(HFONT font);
    const FontRecord* DefaultFontRecord();
    int FontCount() const { return fonts_.Count(); }

    // ---- Class defaults
    bool SetClassDefaults(const char16_t* name, const char16_t* attributes);
    const char16_t* FindClassDefaults(const char16_t* name) const;

    // ---- Colours (read from the topmost shared parent, set here)
    DWORD DisabledTextColor() const { return Top()->disabledText_; }
    DWORD DefaultTextColor() const { return Top()->defaultText_; }
    DWORD LinkColor() const { return Top()->link_; }
    DWORD LinkHoverColor() const { return Top()->linkHover_; }
    DWORD SelectionColor() const { return Top()->selection_; }
    void SetDisabledTextColor(DWORD c) { disabledText_ = c; }
    void SetDefaultTextColor(DWORD c) { defaultText_ = c; }
    void SetLinkColor(DWORD c) { link_ = c; }
    void SetLinkHoverColor(DWORD c) { linkHover_ = c; }
    void SetSelectionColor(DWORD c) { selection_ = c; }
    bool ShareResourcesWith(WindowManager* parent);
    WindowManager* SharedParent() const { return sharedParent_; }

    // ---- Images (cached per window, drawn for the window's scale: the cache follows Scale() at
    // the next load, so a scale change needs no call of its own)
    const ImageRecord* FindImage(const char16_t* name) const {
        return images_.Scale() == scale_ ? images_.FindImage(name) : nullptr;
    }
    const ImageRecord* FindOrLoadImage(const char16_t* name, const char16_t* type, uint32_t mask) {
        images_.SetScale(scale_);
        return images_.FindOrLoadImage(name, type, mask);
    }
    const ImageRecord* CacheImage(const char16_t* name, const char16_t* type, uint32_t mask) {
        images_.SetScale(scale_);
        return images_.CacheImage(name, type, mask);
    }
    SkinImageCache& Images() { return images_; }

    // ---- Window settings from the layout's Window element
    void SetMinTrackSize(SIZE size) { minTrack_ = size; }
    void SetMaxTrackSize(SIZE size) { maxTrack_ = size; }
    SIZE MinTrackSize() const { return minTrack_; }
    SIZE MaxTrackSize() const { return maxTrack_; }
    void SetInitialSize(SIZE size) { initialSize_ = size; }
    SIZE InitialSize() const { return initialSize_; }
    void SetSizeBox(const RECT& box) { sizeBox_ = box; }
    RECT SizeBox() const { return sizeBox_; }
    void SetCaptionArea(const RECT& caption) { caption_ = caption; }
    RECT CaptionArea() const { return caption_; }
    void SetRoundCorner(SIZE corner) { roundCorner_ = corner; }
    SIZE RoundCorner() const { return roundCorner_; }
    // The window's display scale: every layout number and image of the window is drawn at it. Set
    // before the layout is built; setting another one later makes the window's fonts again
    // (LayoutBuilder::ApplyScale applies the layout's lengths again).
    void SetScale(DisplayScale scale) {
        scale_ = scale;
        fonts_.SetScale(scale);
    }
    const DisplayScale& Scale() const { return scale_; }
    // The layout's length attributes as written, kept by the layout builder for a change of scale.
    LayoutLengths& Lengths() { return lengths_; }
    void SetShowDirty(bool show) { showDirty_ = show; }
    void SetBackgroundTransparent(bool transparent) { backgroundTransparent_ = transparent; }
    void SetOffscreenPainting(bool offscreen) { offscreenPainting_ = offscreen; }
    void SetWindowAlpha(int alpha);

    // ---- Messages
    bool ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool PreProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Offers a queued message to the manager of its window (or of its parent, for a child window).
    static bool RouteToManagers(const MSG& message);

    // Hue, saturation and lightness the controls adjust their colours by (no change).
    static void GetHsl(short& hue, short& saturation, short& lightness) {
        hue = 180;
        saturation = 100;
        lightness = 100;
    }

private:
    template <class T>
    static void RemoveFirst(TypedPtrArray<T>& list, T* item) {
        list.Remove(list.Find(item));
    }
    const WindowManager* Top() const;
    WindowManager* Top();
    void Dispatch(ControlUI* control, int32_t type, ControlUI* sender, WPARAM wParam = 0, LPARAM lParam = 0,
                  uint16_t key = 0, uint16_t keyState = 0);
    ControlUI* FindTabStop(ControlUI* from, bool forward) const;
    // The focused control gets its kill-focus event (next is the control taking over) and loses it.
    void DropFocus(ControlUI* next);
    // The pressed control loses its press without a release (see kEventCaptureLost).
    void CancelPress();
    void PaintRootInto(HDC dc, const RECT& area);
    void LayOut();
    void RegisterNames(ControlUI* tree);
    void DeleteDeferred();
    static uint16_t LiveKeyState();

    // One handler per message ProcessMessage handles; each returns what ProcessMessage returns.
    bool RunMessageFilters(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnSize();
    bool OnPaint();
    bool OnClose();
    bool OnEraseBackground(LRESULT& result);
    bool OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnGetMinMaxInfo(LPARAM lParam);
    bool OnNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnContextMenu(WPARAM wParam, LPARAM lParam);
    bool OnKeyDown(WPARAM wParam);
    bool OnKeyUp(WPARAM wParam);
    bool OnChar(WPARAM wParam);
    bool OnTimer(WPARAM wParam, LPARAM lParam);
    bool OnMouseMove(LPARAM lParam);
    bool OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnLButtonUp(WPARAM wParam, LPARAM lParam);
    bool OnCancelMode();
    bool OnCaptureChanged(LPARAM lParam);
    bool OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    bool OnMouseWheel(WPARAM wParam, LPARAM lParam);
    bool OnMouseHover(LPARAM lParam);
    bool OnMouseLeave();
    bool OnPrintClient(WPARAM wParam, LPARAM lParam);
    bool OnCleanup();
    bool OnDestroy();

    HWND window_ = nullptr;
    HDC paintDc_ = nullptr;  // GetDC of the window; released at WM_DESTROY or in the destructor
    OffscreenSurface surface_;
    TooltipWindow tooltip_;
    bool showDirty_ = false;
    ControlUI* root_ = nullptr;      // owned: the whole tree is deleted with the manager
    ControlUI* focus_ = nullptr;
    ControlUI* hover_ = nullptr;
    ControlUI* pressed_ = nullptr;
    ControlUI* keyDown_ = nullptr;
    POINT mouse_ = {-1, -1};
    SIZE minTrack_ = {0, 0};
    SIZE maxTrack_ = {0, 0};
    SIZE initialSize_ = {0, 0};
    RECT sizeBox_ = {0, 0, 0, 0};
    RECT caption_ = {0, 0, 0, 0};
    SIZE roundCorner_ = {0, 0};
    DisplayScale scale_;
    bool windowInitPending_ = true;
    bool updateNeeded_ = false;
    bool focusNeeded_ = false;
    bool offscreenPainting_ = true;
    bool backgroundTransparent_ = false;
    bool mouseTracking_ = false;
    bool captured_ = false;
    bool deletingDeferred_ = false;
    TypedPtrArray<INotificationSink> sinks_;            // not owned
    ControlTimers timers_;
    TypedPtrArray<ITranslateFilter> translateFilters_;  // not owned
    TypedPtrArray<IMessageFilter> messageFilters_;      // not owned
    TypedPtrArray<ControlUI> overlays_;                 // not owned
    TypedPtrArray<ControlUI> deferred_;                 // owned until the cleanup message deletes them
    TypedStringMap<ControlUI> names_;                   // by name, not owned
    TypedStringMap<TypedPtrArray<ControlUI>> optionGroups_;  // by group; the member lists are owned, the members not
    WindowManager* sharedParent_ = nullptr;
    DWORD disabledText_ = 0xFFA7A6AA;
    DWORD defaultText_ = 0xFF000000;
    DWORD link_ = 0xFF0000FF;
    DWORD linkHover_ = 0xFFD3215F;
    DWORD selection_ = 0xFFBAE4FF;
    FontTable fonts_;  // this window's own fonts; lookups walk the shared parents too
    SkinImageCache images_;
    TypedStringMap<UIString> classDefaults_;  // by class name; the attribute lists are owned, as written (96 DPI)
    AccessibleHost accessible_{*this};         // what screen readers are given of this window
    LayoutLengths lengths_;
};

}  // namespace sky
