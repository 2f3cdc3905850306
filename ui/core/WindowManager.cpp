// Longer than our other files on purpose: the window's input routing (one handler per message,
// hover, pressed and focused controls, Tab order) and the tree it routes to are one job, and they
// stay together here. The rest lives in classes of its own: FontTable, OffscreenSurface,
// TooltipWindow and ControlTimers.
#include "ui/core/WindowManager.h"

#include "ui/controls/ControlCast.h"
#include "ui/controls/ControlUI.h"
#include "ui/controls/LabelUI.h"
#include "base/Assert.h"
#include "base/LiveObjects.h"

#include <algorithm>
#include <memory>

#include <windowsx.h>

namespace sky {

namespace {
std::vector<WindowManager*>& Managers() {
    static std::vector<WindowManager*> managers;
    return managers;
}

void InitOnce() {
    static bool done = [] {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        LoadLibraryW(L"msimg32.dll");
        return true;
    }();
    (void)done;
}

ControlUI* HitVisitor(ControlUI* control, void*) { return control; }

// Tab order: the tab stop after (or before) the focus, see MoveFocus.
struct TabSearch {
    ControlUI* focus;
    ControlUI* last;
    bool forward;
    bool passed;
};

ControlUI* TabVisitor(ControlUI* control, void* data) {
    auto* s = static_cast<TabSearch*>(data);
    if (control == s->focus) {
        if (s->forward) s->passed = true;
        else if (s->last) return s->last;
        return nullptr;
    }
    if (!(control->GetInputFlags() & kInputTabStop)) return nullptr;
    if (s->forward && (s->passed || !s->focus)) return control;
    // Backwards without a focus the search runs to the end: the last stop is the one before none.
    s->last = control;
    return nullptr;
}

ControlUI* NameVisitor(ControlUI* control, void* data) {
    auto* names = static_cast<TypedStringMap<ControlUI>*>(data);
    UIString name = control->GetName();
    if (!name.IsEmpty()) names->Set(name.c_str(), control);
    return nullptr;
}

ControlUI* LayoutVisitor(ControlUI* control, void* data) {
    if (control->IsLayoutPending()) static_cast<std::vector<ControlUI*>*>(data)->push_back(control);
    return nullptr;
}

struct ShortcutSearch {
    char16_t key;
    bool matched;
};

ControlUI* ShortcutVisitor(ControlUI* control, void* data) {
    auto* s = static_cast<ShortcutSearch*>(data);
    if (!control->IsVisible()) return nullptr;
    if (s->matched) return IsExactly<LabelUI>(control) ? nullptr : control;
    if (static_cast<char16_t>(reinterpret_cast<uintptr_t>(CharUpperW(
            reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(control->GetShortcut()))))) == s->key &&
        control->GetShortcut() != 0) {
        s->matched = true;
        if (!IsExactly<LabelUI>(control)) return control;
    }
    return nullptr;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
}  // namespace

WindowManager::WindowManager() { InitOnce(); }

WindowManager::~WindowManager() {
    SKY_ASSERT(!deletingDeferred_);  // one of its own deferred controls deletes the manager
    accessible_.Disconnect();
    DeleteDeferred();
    // The tree's controls tell this manager they are gone while it is still whole.
    delete root_;
    root_ = nullptr;
    focus_ = hover_ = pressed_ = keyDown_ = nullptr;
    classDefaults_.DeleteAll();
    optionGroups_.DeleteAll();
    if (paintDc_) {
        ReleaseDC(window_, paintDc_);
        LiveObjects::AddGdi(-1);
    }
    auto& all = Managers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // The timers, the tooltip, the off-screen bitmaps and the fonts go with their members.
}

// ---- Binding and tree ---------------------------------------------------------------------

void WindowManager::AttachToWindow(HWND window) {
    window_ = window;
    paintDc_ = GetDC(window);
    if (paintDc_) LiveObjects::AddGdi(1);
    Managers().push_back(this);
}

bool WindowManager::SetRootControl(ControlUI* root) {
    FocusControl(nullptr);
    keyDown_ = hover_ = pressed_ = nullptr;
    if (root_) {
        overlays_.Empty();
        DeferDelete(root_);
    }
    root_ = root;
    updateNeeded_ = windowInitPending_ = focusNeeded_ = true;
    if (!root_) return false;
    root_->Attach(this, root_->GetParent(), true);
    RegisterNames(root_);
    return true;
}

void WindowManager::RegisterNames(ControlUI* tree) { tree->Search(&NameVisitor, &names_, 0); }

bool WindowManager::RegisterControlTree(ControlUI* control, ControlUI* parent) {
    if (!control) return false;
    control->Attach(this, parent ? parent : control->GetParent(), true);
    RegisterNames(control);
    return true;
}

void WindowManager::ForgetControl(ControlUI* control) {
    if (keyDown_ == control) keyDown_ = nullptr;
    if (hover_ == control) hover_ = nullptr;
    if (pressed_ == control) pressed_ = nullptr;
    if (focus_ == control) focus_ = nullptr;
    StopTimers(control);
    RemoveFirst(overlays_, control);
    UIString name = control->GetName();
    if (!name.IsEmpty() && names_.Find(name.c_str()) == control) names_.Remove(name.c_str());
}

void WindowManager::DeferDelete(ControlUI* control) {
    if (!control) return;
    control->Attach(this, nullptr, false);
    deferred_.Add(control);
    if (window_) PostMessageW(window_, kCleanupMessage, 0, 0);
}

void WindowManager::DeleteDeferred() {
    // A control whose destructor pumps the cleanup message would be deleted twice.
    SKY_ASSERT(!deletingDeferred_);
    deletingDeferred_ = true;
    while (!deferred_.IsEmpty()) {
        ControlUI* control = deferred_.At(0);
        deferred_.Remove(0);
        delete control;
    }
    deletingDeferred_ = false;
}

ControlUI* WindowManager::ControlAt(POINT point) const {
    if (!root_) return nullptr;
    return root_->Search(&HitVisitor, &point, kFindVisible | kFindHitTest | kFindTopFirst);
}

ControlUI* WindowManager::ControlByName(const char16_t* name) const {
    return names_.Find(name);
}

void WindowManager::InvalidateArea(const RECT& area) {
    if (window_) InvalidateRect(window_, &area, FALSE);
}

// ---- Focus ---------------------------------------------------------------------------------

void WindowManager::DropFocus(ControlUI* next) {
    if (!focus_) return;
    ControlUI* old = focus_;
    Dispatch(old, kEventKillFocus, next);
    SendNotification(old, u"killfocus");
    focus_ = nullptr;
}

void WindowManager::FocusControl(ControlUI* control) {
    if (window_ && GetFocus() != window_ && control != focus_) ::SetFocus(window_);
    if (control == focus_) return;
    DropFocus(control);
    if (control && control->GetWindowManager() == this && control->IsVisible() && control->IsEnabled()) {
        focus_ = control;
        accessible_.FocusMoved();
        Dispatch(control, kEventSetFocus, control);
        SendNotification(control, u"setfocus");
    }
}

ControlUI* WindowManager::FindTabStop(ControlUI* from, bool forward) const {
    if (!root_) return nullptr;
    TabSearch search{from, nullptr, forward, false};
    ControlUI* found = root_->Search(&TabVisitor, &search, kFindMeFirst | kFindVisible | kFindEnabled);
    if (found) return found;
    if (forward) {
        TabSearch first{nullptr, nullptr, true, false};
        return root_->Search(&TabVisitor, &first, kFindMeFirst | kFindVisible | kFindEnabled);
    }
    return search.last;
}

void WindowManager::FocusControlLater(ControlUI* control) {
    if (window_) ::SetFocus(window_);
    DropFocus(control);
    // The next forward move, after the layout, lands on control itself.
    focus_ = FindTabStop(control, false);
    focusNeeded_ = true;
    if (root_) root_->RequestLayout();
}

void WindowManager::MoveFocus(bool forward) {
    if (updateNeeded_ && forward) {
        focusNeeded_ = true;
        if (window_) InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    ControlUI* next = FindTabStop(focus_, forward);
    if (next) FocusControl(next);
    focusNeeded_ = false;
}

void WindowManager::CancelPress() {
    // Cleared first: giving up the capture below announces a capture change, which lands here again.
    ControlUI* control = pressed_;
    pressed_ = nullptr;
    bool captured = captured_;
    captured_ = false;
    if (captured && window_ && ::GetCapture() == window_) ReleaseCapture();
    if (control) Dispatch(control, kEventCaptureLost, control);
}

void WindowManager::CaptureMouse() {
    SetCapture(window_);
    captured_ = true;
}

void WindowManager::ReleaseMouse() {
    ReleaseCapture();
    captured_ = false;
}

// ---- Timers --------------------------------------------------------------------------------

bool WindowManager::StartTimer(ControlUI* control, UINT key, UINT intervalMs) {
    // Without a window the native timer would be the thread's, under an id the table never learns.
    SKY_ASSERT(window_ != nullptr);
    // Only this manager's controls have their entries forgotten when they go.
    SKY_ASSERT(control && control->GetWindowManager() == this);
    return timers_.Start(window_, control, key, intervalMs);
}

bool WindowManager::StopTimer(ControlUI* control, UINT key) { return timers_.Stop(window_, control, key); }

void WindowManager::StopTimers(ControlUI* control) { timers_.Forget(window_, control); }

// ---- Notifications -------------------------------------------------------------------------

void WindowManager::SendNotification(ControlUI* sender, const char16_t* type, WPARAM wParam, LPARAM lParam) {
    Notification n;
    n.type = type;
    n.sender = sender;
    n.timestamp = GetTickCount();
    n.mouse = mouse_;
    n.wParam = wParam;
    n.lParam = lParam;
    if (sender && !sender->notifyHandlers.IsEmpty()) sender->notifyHandlers.Invoke(&n);
    // A sink may remove itself (a dialog that closes): walk a copy.
    TypedPtrArray<INotificationSink> sinks(sinks_);
    for (int i = 0; i < sinks.Count(); ++i) {
        INotificationSink* sink = sinks.At(i);
        if (sinks_.Find(sink) >= 0) sink->Notify(n);
    }
}

void WindowManager::Dispatch(ControlUI* control, int32_t type, ControlUI* sender, WPARAM wParam, LPARAM lParam,
                             uint16_t key, uint16_t keyState) {
    if (!control) return;
    ControlEvent event;
    event.type = type;
    event.sender = sender;
    event.timestamp = GetTickCount();
    event.mouse = mouse_;
    event.key = key;
    event.keyState = keyState;
    event.wParam = wParam;
    event.lParam = lParam;
    control->DispatchEvent(event);
}

uint16_t WindowManager::LiveKeyState() {
    uint16_t state = 0;
    if (GetKeyState(VK_RBUTTON) < 0) state |= kKeyRButton;
    if (GetKeyState(VK_LBUTTON) < 0) state |= kKeyLButton;
    if (GetKeyState(VK_SHIFT) < 0) state |= kKeyShift;
    if (GetKeyState(VK_CONTROL) < 0) state |= kKeyControl;
    if (GetKeyState(VK_MENU) < 0) state |= kKeyAlt;
    return state;
}

// ---- Option groups -------------------------------------------------------------------------

bool WindowManager::JoinOptionGroup(const char16_t* group, ControlUI* control) {
    TypedPtrArray<ControlUI>* members = optionGroups_.Find(group);
    if (!members) {
        members = new TypedPtrArray<ControlUI>(kGroupInitialRoom);  // owned by optionGroups_
        bool inserted = optionGroups_.Insert(group, members);
        SKY_ASSERT(inserted);  // the group was just looked up and missing
    }
    if (members->Find(control) >= 0) return false;
    members->Add(control);
    return true;
}

TypedPtrArray<ControlUI>* WindowManager::OptionGroup(const char16_t* group) const {
    return optionGroups_.Find(group);
}

void WindowManager::LeaveOptionGroup(const char16_t* group, ControlUI* control) {
    TypedPtrArray<ControlUI>* members = optionGroups_.Find(group);
    if (!members) return;
    members->Remove(members->Find(control));
    if (members->IsEmpty()) {
        optionGroups_.Remove(group);
        delete members;
    }
}

// ---- Fonts and shared resources ------------------------------------------------------------
// Font indexes name this window's own registered fonts; the default font is the topmost shared
// parent's, as the colours are; a lookup by properties or by handle tries this window first, then
// each shared parent in turn, so a popup finds the fonts its owner's text made.

HFONT WindowManager::RegisterFont(const char16_t* face, int size, bool bold, bool underline, bool italic) {
    return fonts_.Register(face, size, bold, underline, italic, paintDc_);
}

HFONT WindowManager::ReplaceDefaultFont(const char16_t* face, int size, bool bold, bool underline, bool italic) {
    return fonts_.ReplaceDefault(face, size, bold, underline, italic, paintDc_);
}

const WindowManager* WindowManager::Top() const {
    const WindowManager* top = this;
    while (top->sharedParent_) top = top->sharedParent_;
    return top;
}

WindowManager* WindowManager::Top() {
    WindowManager* top = this;
    while (top->sharedParent_) top = top->sharedParent_;
    return top;
}

const FontRecord* WindowManager::DefaultFontRecord() {
    WindowManager* top = Top();
    return top->fonts_.DefaultRecord(top->paintDc_);
}

HFONT WindowManager::FontAt(int index) {
    if (HFONT font = fonts_.FontAt(index)) return font;
    return DefaultFontRecord()->font;
}

const FontRecord* WindowManager::FontRecordAt(int index) {
    if (const FontRecord* record = fonts_.RecordAt(index, paintDc_)) return record;
    return DefaultFontRecord();
}

HFONT WindowManager::MatchFont(const char16_t* face, int size, bool bold, bool underline, bool italic) const {
    for (const WindowManager* m = this; m; m = m->sharedParent_) {
        if (HFONT font = m->fonts_.Match(face, size, bold, underline, italic)) return font;
    }
    return nullptr;
}

const FontRecord* WindowManager::FontRecordOf(HFONT font) {
    for (WindowManager* m = this; m; m = m->sharedParent_) {
        if (const FontRecord* record = m->fonts_.RecordOf(font, paintDc_)) return record;
    }
    return DefaultFontRecord();
}

bool WindowManager::ShareResourcesWith(WindowManager* parent) {
    for (WindowManager* m = parent; m; m = m->sharedParent_) {
        if (m == this) return false;
    }
    sharedParent_ = parent;
    return true;
}

// ---- Class defaults ------------------------------------------------------------------------

bool WindowManager::SetClassDefaults(const char16_t* name, const char16_t* attributes) {
    if (!name || classDefaults_.Contains(name)) return false;
    // Owned by the map once inserted, here until then: inserting may fail to allocate.
    auto value = std::make_unique<UIString>(attributes ? attributes : u"");
    if (!classDefaults_.Insert(name, value.get())) return false;
    value.release();
    return true;
}

const char16_t* WindowManager::FindClassDefaults(const char16_t* name) const {
    for (const WindowManager* m = this; m; m = m->sharedParent_) {
        if (const UIString* value = m->classDefaults_.Find(name)) return value->c_str();
    }
    return nullptr;
}

// ---- Window settings -----------------------------------------------------------------------

void WindowManager::SetWindowAlpha(int alpha) {
    using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    static auto setLayered = reinterpret_cast<SetLayeredFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"User32.dll"), "SetLayeredWindowAttributes")));
    if (!setLayered || !window_) return;
    LONG style = GetWindowLongW(window_, GWL_EXSTYLE);
    if (alpha >= 256) style &= ~WS_EX_LAYERED;
    else style |= WS_EX_LAYERED;
    SetWindowLongW(window_, GWL_EXSTYLE, style);
    setLayered(window_, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

// ---- Layout and painting -------------------------------------------------------------------

void WindowManager::PaintRootInto(HDC dc, const RECT& area) {
    if (!root_) return;
    // The DC gets its state back however painting ends (a control's paint that failed to
    // allocate, too): a saved state left on the DC would stay with it.
    struct SavedState {
        HDC dc;
        int saved;
        ~SavedState() { RestoreDC(dc, saved); }
    } state{dc, SaveDC(dc)};
    root_->Paint(dc, area);
    for (int i = 0; i < overlays_.Count(); ++i) overlays_.At(i)->PaintOverlay(dc);
}

// Lays out what asked for it (the whole tree to the client area, or the controls that changed), and
// sends "windowinit" after the first layout.
void WindowManager::LayOut() {
    updateNeeded_ = false;
    RECT client;
    GetClientRect(window_, &client);
    if (!IsRectEmpty(&client)) {
        if (root_->IsLayoutPending()) {
            root_->SetBounds(client);
            surface_.Drop();  // the off-screen bitmaps follow the client size
        } else {
            std::vector<ControlUI*> pending;
            root_->Search(&LayoutVisitor, &pending, kFindMeFirst | kFindVisible);
            for (ControlUI* control : pending) control->SetBounds(control->GetBounds());
        }
    }
    if (windowInitPending_) {
        windowInitPending_ = false;
        SendNotification(root_, u"windowinit");
    }
}

bool WindowManager::OnPaint() {
    SKY_ASSERT(paintDc_ != nullptr);  // painting comes only between AttachToWindow and WM_DESTROY
    RECT update;
    if (!GetUpdateRect(window_, &update, FALSE)) return true;
    if (!root_) {
        PAINTSTRUCT ps;
        BeginPaint(window_, &ps);
        EndPaint(window_, &ps);
        return true;
    }
    if (updateNeeded_) LayOut();
    if (focusNeeded_) {
        if (updateNeeded_) {
            InvalidateRect(window_, nullptr, FALSE);
        } else {
            ControlUI* next = FindTabStop(focus_, true);
            if (next) FocusControl(next);
            focusNeeded_ = false;
        }
    }
    if (!root_) return true;  // a notification may have replaced the tree with nothing

    RECT client;
    GetClientRect(window_, &client);
    if (offscreenPainting_) surface_.Prepare(paintDc_, client);
    {
        PAINTSTRUCT ps;
        BeginPaint(window_, &ps);
        // The paint is ended however painting ends (a control's paint that failed to allocate, too):
        // a paint left open keeps its DC.
        struct PaintEnd {
            HWND window;
            PAINTSTRUCT& ps;
            ~PaintEnd() { EndPaint(window, &ps); }
        } paintEnd{window_, ps};
        const RECT& area = ps.rcPaint;
        if (HDC offscreen = offscreenPainting_ ? surface_.Dc() : nullptr) {
            if (backgroundTransparent_) surface_.PaintBackground(paintDc_, client, ps.hdc, area);
            PaintRootInto(offscreen, area);
            surface_.CopyTo(ps.hdc, area);
            if (showDirty_) {
                // The red frame of "show dirty", a debugging aid: made for the paint that draws it. A
                // pen kept for the process outlived the module when the host unloaded the plug-in.
                GdiObject pen(CreatePen(PS_SOLID, 1, RGB(220, 0, 0)));
                HGDIOBJ oldPen = SelectObject(ps.hdc, pen.get());
                HGDIOBJ oldBrush = SelectObject(ps.hdc, GetStockObject(NULL_BRUSH));
                Rectangle(ps.hdc, area.left, area.top, area.right, area.bottom);
                SelectObject(ps.hdc, oldBrush);
                SelectObject(ps.hdc, oldPen);
            }
        } else {
            PaintRootInto(ps.hdc, area);
        }
    }
    if (updateNeeded_) InvalidateRect(window_, nullptr, FALSE);
    return true;
}

bool WindowManager::OnPrintClient(WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client;
    GetClientRect(window_, &client);
    if (root_ && updateNeeded_ && root_->IsLayoutPending() && !IsRectEmpty(&client)) {
        root_->SetBounds(client);  // printed before its first paint
    }
    PaintRootInto(dc, client);
    if (lParam & PRF_CHILDREN) {
        for (HWND child = ::GetWindow(window_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(child, &r);
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
            POINT oldOrigin;
            OffsetViewportOrgEx(dc, r.left, r.top, &oldOrigin);
            SendMessageW(child, WM_PRINT, wParam, lParam | PRF_NONCLIENT);
            SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        }
    }
    return true;
}

bool WindowManager::OnEraseBackground(LRESULT& result) {
    result = 1;  // the paint covers everything
    return true;
}

// ---- Messages ------------------------------------------------------------------------------

bool WindowManager::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!window_) return false;
    if (RunMessageFilters(message, wParam, lParam, result)) return true;
    switch (message) {
        case WM_SIZE: return OnSize();
        case WM_PAINT: return OnPaint();
        case WM_CLOSE: return OnClose();
        case WM_ERASEBKGND: return OnEraseBackground(result);
        case WM_SETCURSOR: return OnSetCursor(wParam, lParam, result);
        case WM_GETMINMAXINFO: return OnGetMinMaxInfo(lParam);
        case WM_NOTIFY: return OnNotify(message, wParam, lParam, result);
        case WM_COMMAND:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: return OnReflected(message, wParam, lParam, result);
        case WM_CONTEXTMENU: return OnContextMenu(wParam, lParam);
        case WM_KEYDOWN: return OnKeyDown(wParam);
        case WM_KEYUP: return OnKeyUp(wParam);
        case WM_CHAR: return OnChar(wParam);
        case WM_TIMER: return OnTimer(wParam, lParam);
        case WM_MOUSEMOVE: return OnMouseMove(lParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: return OnButtonDown(message, wParam, lParam);
        case WM_LBUTTONUP: return OnLButtonUp(wParam, lParam);
        case WM_CANCELMODE: return OnCancelMode();
        case WM_CAPTURECHANGED: return OnCaptureChanged(lParam);
        case WM_LBUTTONDBLCLK: return OnLButtonDblClk(wParam, lParam);
        case WM_MOUSEWHEEL: return OnMouseWheel(wParam, lParam);
        case WM_MOUSEHOVER: return OnMouseHover(lParam);
        case WM_MOUSELEAVE: return OnMouseLeave();
        case WM_PRINTCLIENT: return OnPrintClient(wParam, lParam);
        case kCleanupMessage: return OnCleanup();
        case WM_DESTROY: return OnDestroy();
        default: return accessible_.HandleMessage(message, wParam, lParam, result);
    }
}

bool WindowManager::RunMessageFilters(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (int i = 0; i < messageFilters_.Count(); ++i) {
        bool handled = false;
        LRESULT r = messageFilters_.At(i)->MessageFilter(message, wParam, lParam, handled);
        if (handled) {
            result = r;
            return true;
        }
    }
    return false;
}

bool WindowManager::OnSize() {
    if (focus_) Dispatch(focus_, kEventWindowSize, focus_);
    if (root_) root_->RequestLayout();
    return true;
}

bool WindowManager::OnClose() {
    if (hover_) Dispatch(hover_, kEventMouseLeave, hover_);
    // A control held down while its window closes is not released: a button must not click
    // an action into a closing dialog.
    CancelPress();
    FocusControl(nullptr);
    if (HWND owner = ::GetWindow(window_, GW_OWNER)) ::SetFocus(owner);
    return false;
}

bool WindowManager::OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (LOWORD(lParam) != HTCLIENT) return false;
    if (captured_) {
        result = TRUE;
        return true;
    }
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(window_, &pt);
    ControlUI* control = ControlAt(pt);
    if (!control || !(control->GetInputFlags() & kInputSetCursor)) return false;
    Dispatch(control, kEventSetCursor, control, wParam, lParam, 0, LiveKeyState());
    result = TRUE;
    return true;
}

bool WindowManager::OnGetMinMaxInfo(LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (minTrack_.cx > 0) info->ptMinTrackSize.x = minTrack_.cx;
    if (minTrack_.cy > 0) info->ptMinTrackSize.y = minTrack_.cy;
    if (maxTrack_.cx > 0) info->ptMaxTrackSize.x = maxTrack_.cx;
    if (maxTrack_.cy > 0) info->ptMaxTrackSize.y = maxTrack_.cy;
    return false;
}

bool WindowManager::OnNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || !header->hwndFrom) return false;
    result = SendMessageW(header->hwndFrom, message + 0x2000, wParam, lParam);
    return true;
}

bool WindowManager::OnReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!lParam) return false;
    // Reflected to the child control window that sent it.
    result = SendMessageW(reinterpret_cast<HWND>(lParam), message + 0x2000, wParam, lParam);
    return true;
}

bool WindowManager::OnContextMenu(WPARAM wParam, LPARAM lParam) {
    POINT pt = PointOf(lParam);
    ScreenToClient(window_, &pt);
    mouse_ = pt;
    if (pressed_) {
        // The press ends in the menu, not as a cancelled press: taken before the capture goes.
        ControlUI* pressed = pressed_;
        pressed_ = nullptr;
        captured_ = false;
        ReleaseCapture();
        Dispatch(pressed, kEventContextMenu, pressed, wParam, reinterpret_cast<LPARAM>(pressed));
    }
    return false;
}

bool WindowManager::OnKeyDown(WPARAM wParam) {
    if (focus_) {
        keyDown_ = focus_;
        Dispatch(focus_, kEventKeyDown, nullptr, 0, 0, static_cast<uint16_t>(wParam), LiveKeyState());
    }
    return false;
}

bool WindowManager::OnKeyUp(WPARAM wParam) {
    if (keyDown_) {
        ControlUI* control = keyDown_;
        keyDown_ = nullptr;
        Dispatch(control, kEventKeyUp, nullptr, 0, 0, static_cast<uint16_t>(wParam), LiveKeyState());
    }
    return false;
}

bool WindowManager::OnChar(WPARAM wParam) {
    if (focus_) Dispatch(focus_, kEventChar, nullptr, 0, 0, static_cast<uint16_t>(wParam), LiveKeyState());
    return false;
}

bool WindowManager::OnTimer(WPARAM wParam, LPARAM lParam) {
    // Timers of the window's own (no entry) and ones stopped after the message was queued are not ours.
    if (const ControlTimers::Entry* entry = timers_.Running(window_, wParam)) {
        SKY_ASSERT(entry->control->GetWindowManager() == this);  // forgotten controls lose their entries
        Dispatch(entry->control, kEventTimer, entry->control, entry->key, lParam);
    }
    return false;
}

bool WindowManager::OnMouseMove(LPARAM lParam) {
    if (!mouseTracking_) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_HOVER | TME_LEAVE, window_, tooltip_.HoverTime(400)};
        TrackMouseEvent(&tme);
        mouseTracking_ = true;
    }
    mouse_ = PointOf(lParam);
    ControlUI* control = ControlAt(mouse_);
    if (control && control->GetWindowManager() != this) return false;
    if (hover_ && hover_ != control) {
        ControlUI* old = hover_;
        hover_ = nullptr;
        Dispatch(old, kEventMouseLeave, old);
        tooltip_.Hide();
    }
    if (control && control != hover_) {
        hover_ = control;
        Dispatch(control, kEventMouseEnter, control);
    }
    ControlUI* target = pressed_ ? pressed_ : control;
    if (target) Dispatch(target, kEventMouseMove, target, 0, 0, 0, LiveKeyState());
    return false;
}

bool WindowManager::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
    ::SetFocus(window_);
    mouse_ = PointOf(lParam);
    ControlUI* control = ControlAt(mouse_);
    if (!control || control->GetWindowManager() != this) return false;
    pressed_ = control;
    control->SetFocus();
    CaptureMouse();
    Dispatch(control, message == WM_LBUTTONDOWN ? kEventButtonDown : kEventRButtonDown, control, wParam, lParam, 0,
             LOWORD(wParam));
    return false;
}

bool WindowManager::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
    mouse_ = PointOf(lParam);
    // Only a press this window still holds is released: one cancelled by a close or a lost
    // capture left nothing here, and a late release must not act on it.
    if (!pressed_) return false;
    // Taken before the capture goes, so the capture change does not cancel this release.
    ControlUI* control = pressed_;
    pressed_ = nullptr;
    captured_ = false;
    ReleaseCapture();
    Dispatch(control, kEventButtonUp, control, wParam, lParam, 0, LOWORD(wParam));
    return false;
}

bool WindowManager::OnCancelMode() {
    CancelPress();
    return false;  // the default handling ends the window's other modes
}

bool WindowManager::OnCaptureChanged(LPARAM lParam) {
    // Taking the capture again for a new press is no loss.
    if (reinterpret_cast<HWND>(lParam) != window_) CancelPress();
    return false;
}

bool WindowManager::OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {
    ::SetFocus(window_);
    mouse_ = PointOf(lParam);
    ControlUI* control = ControlAt(mouse_);
    if (!control || control->GetWindowManager() != this) return false;
    CaptureMouse();
    Dispatch(control, kEventDblClick, control, wParam, lParam, 0, LOWORD(wParam));
    pressed_ = control;
    return false;
}

bool WindowManager::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    POINT pt = PointOf(lParam);
    ScreenToClient(window_, &pt);
    mouse_ = pt;
    ControlUI* control = ControlAt(pt);
    if (!control || control->GetWindowManager() != this) return false;
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    Dispatch(control, kEventScrollWheel, control, delta < 0 ? 1 : 0, lParam, 0, LiveKeyState());
    // Hover follows content that scrolled under the mouse.
    SendMessageW(window_, WM_MOUSEMOVE, 0, MAKELPARAM(mouse_.x, mouse_.y));
    return false;
}

bool WindowManager::OnMouseHover(LPARAM lParam) {
    mouseTracking_ = false;
    POINT pt = PointOf(lParam);
    ControlUI* control = ControlAt(pt);
    if (!control) return true;
    if (hover_) Dispatch(hover_, kEventMouseHover, hover_);
    UIString text = control->GetTooltip();
    if (!text.IsEmpty()) tooltip_.Show(window_, text, control->GetBounds());
    return true;
}

bool WindowManager::OnMouseLeave() {
    tooltip_.Hide();
    if (mouseTracking_) SendMessageW(window_, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
    mouseTracking_ = false;
    return false;
}

bool WindowManager::OnCleanup() {
    DeleteDeferred();
    return true;
}

bool WindowManager::OnDestroy() {
    CancelPress();
    accessible_.Disconnect();  // a screen reader may hold the window's object longer
    // What belongs to the window goes with it; the tree and the fonts stay with the manager.
    timers_.StopAll();
    tooltip_.Destroy();
    if (paintDc_) {
        ReleaseDC(window_, paintDc_);
        LiveObjects::AddGdi(-1);
        paintDc_ = nullptr;
    }
    return false;
}

// ---- Keys before translation ---------------------------------------------------------------

bool WindowManager::PreProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (int i = 0; i < translateFilters_.Count(); ++i) {
        bool handled = false;
        LRESULT r = translateFilters_.At(i)->TranslateFilter(message, wParam, lParam, handled);
        if (handled) {
            result = r;
            return true;
        }
    }
    switch (message) {
        case WM_KEYDOWN:
            if (wParam != VK_TAB) return false;
            MoveFocus(GetKeyState(VK_SHIFT) >= 0);
            return true;
        case WM_SYSKEYDOWN:
            if (focus_) Dispatch(focus_, kEventSysKey, nullptr, 0, 0, static_cast<uint16_t>(wParam), LiveKeyState());
            return false;
        case WM_SYSCHAR: {
            if (!root_) return false;
            ShortcutSearch search{static_cast<char16_t>(reinterpret_cast<uintptr_t>(
                                      CharUpperW(reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(wParam & 0xFFFF))))),
                                  false};
            ControlUI* control = root_->Search(&ShortcutVisitor, &search, kFindMeFirst | kFindEnabled | kFindTopFirst);
            if (!control) return false;
            control->SetFocus();
            control->Trigger();
            return true;
        }
        default:
            return false;
    }
}

bool WindowManager::RouteToManagers(const MSG& message) {
    std::vector<WindowManager*> managers = Managers();  // a filter may close a window
    for (WindowManager* manager : managers) {
        HWND window = manager->window_;
        bool ours = message.hwnd == window;
        if (!ours && message.hwnd && (GetWindowLongW(message.hwnd, GWL_STYLE) & WS_CHILD)) {
            ours = GetParent(message.hwnd) == window;
        }
        if (!ours) continue;
        LRESULT result = 0;
        if (manager->PreProcessMessage(message.message, message.wParam, message.lParam, result)) return true;
    }
    return false;
}

}  // namespace sky
