/*
 * Implements the base control: setters store a value and then either repaint or ask for a layout.
 * Repaints go through Invalidate, which clips the bounds by every ancestor before handing them to
 * the manager. Layout requests set layoutPending_ and ask the manager for an update. SetBounds
 * clears that flag again. Events pass through eventHandlers before HandleEvent, which handles a
 * few types and hands the rest up the parent chain. Paint runs background colour, background
 * image, state image, text and border in that order, inside a rounded clip when a corner size is
 * set.
 */
#include "ui/controls/ControlUI.h"

#include "ui/core/AccessibleEvents.h"
#include "ui/core/AttributeText.h"
#include "ui/core/ClipScope.h"
#include "ui/core/ColorMath.h"
#include "ui/core/SkinRenderer.h"
#include "ui/core/WindowManager.h"

namespace sky {

ControlUI::ControlUI() = default;

ControlUI::~ControlUI() {
    // Destroy handlers run first, while the control is still known to its manager. Only then does
    // the manager drop its references to it.
    if (!destroyHandlers.IsEmpty()) destroyHandlers.Invoke(this);
    if (manager_) {
        manager_->ForgetControl(this);
        manager_->Lengths().Forget(this);
    }
}

// The base control's only code-fixed length is its border, set to one base unit at the given
// scale. This replaces any border size set before.
void ControlUI::ApplyScale(const DisplayScale& scale) { borderSize_ = scale.Px(1); }

// Matches only this class's own kind name. Subclasses such as EditUI test their own kind and then
// chain up to this.
void* ControlUI::CastTo(const char16_t* kind) { return UIString(kKind.name) == kind ? this : nullptr; }

void ControlUI::Attach(WindowManager* manager, ControlUI* parent, bool initialize) {
    manager_ = manager;
    parent_ = parent;
    // The manager and parent are stored first, so ApplyScale overrides can already reach the
    // manager. lengthsDpi_ makes a reattach to a window at the same DPI skip rescaling.
    if (manager_ && manager_->Scale().Dpi() != lengthsDpi_) {
        lengthsDpi_ = manager_->Scale().Dpi();
        ApplyScale(manager_->Scale());
    }
    // A control attached without a parent, such as the root, is not initialized here even when
    // asked.
    if (initialize && parent_) Initialize();
}

void ControlUI::SetText(const UIString& text) {
    // Unchanged text causes neither a repaint nor an accessibility event.
    if (text_ == text) return;
    text_ = text;
    Invalidate();
    AccessibleEvents::TextChanged(this);
}

void ControlUI::SetBounds(RECT rect) {
    // A reversed rectangle collapses to zero size. For example, {10,0,5,20} becomes {10,0,10,20}.
    if (rect.right < rect.left) rect.right = rect.left;
    if (rect.bottom < rect.top) rect.bottom = rect.top;
    RECT old = bounds_;
    if (IsRectEmpty(&old)) old = rect;
    bounds_ = rect;
    // Without a manager the bounds are only stored: no handlers run and layoutPending_ stays as it
    // was.
    if (!manager_) return;
    // A size handler that calls SetBounds again only stores the new bounds; the handlers are not
    // re-entered.
    if (!inSizeHandlers_) {
        inSizeHandlers_ = true;
        if (!sizeHandlers.IsEmpty()) sizeHandlers.Invoke(this);
        inSizeHandlers_ = false;
    }
    if (floating_ && parent_) {
        // A floating control placed from the right or bottom edge stays anchored there.
        RECT p = parent_->GetBounds();
        // For example, take a parent at {0,0,400,300} and bounds {300,10,380,40}. A negative x
        // gives 380-400 = -20, which stays right-anchored. A non-negative x gives 300, and the
        // width becomes 80.
        presetOffset_.x = presetOffset_.x < 0 ? bounds_.right - p.right : bounds_.left - p.left;
        presetOffset_.y = presetOffset_.y < 0 ? bounds_.bottom - p.bottom : bounds_.top - p.top;
        presetWidth_ = bounds_.right - bounds_.left;
        presetHeight_ = bounds_.bottom - bounds_.top;
    }
    // Being placed counts as the layout having been done.
    layoutPending_ = false;
    RECT dirty;
    // The repaint covers both where the control was and where it is now.
    UnionRect(&dirty, &old, &bounds_);
    InvalidateClipped(dirty);
}

void ControlUI::InvalidateClipped(RECT rect) {
    if (!manager_) return;
    // Example: rect {0,0,100,100} inside a parent at {50,50,200,200} shrinks to {50,50,100,100}.
    // Any ancestor that does not overlap stops the repaint altogether.
    for (ControlUI* p = parent_; p; p = p->GetParent()) {
        RECT pb = p->GetBounds();
        if (!IntersectRect(&rect, &rect, &pb)) return;
    }
    if (IsRectEmpty(&rect)) return;
    manager_->InvalidateArea(rect);
}

void ControlUI::Invalidate() {
    // A control hidden by its own flag or by its parent's never repaints.
    if (!IsVisible()) return;
    InvalidateClipped(bounds_);
}

void ControlUI::RequestLayout() {
    // Hidden controls do not mark themselves pending.
    if (!IsVisible()) return;
    layoutPending_ = true;
    Invalidate();
    if (manager_) manager_->RequestUpdate();
}

void ControlUI::RequestParentLayout() {
    // The parent lays out its children again. A control without a parent, such as the root, lays
    // out itself.
    if (parent_) {
        parent_->RequestLayout();
        parent_->Invalidate();
    } else {
        RequestLayout();
    }
    if (manager_) manager_->RequestUpdate();
}

void ControlUI::SetPadding(const RECT& padding) {
    padding_ = padding;
    RequestParentLayout();
}

void ControlUI::SetPresetOffset(POINT offset) {
    presetOffset_ = offset;
    // A floating control's offset is applied by its own layout; otherwise the parent must place
    // its children again.
    if (floating_) RequestLayout();
    else RequestParentLayout();
}

namespace {
// Stores a size hint: negative values are ignored; floating controls lay themselves out.
template <typename Control>
void StoreHint(Control* c, int& field, int value, bool ignoreUnchanged) {
    // Preset width and height pass ignoreUnchanged false, so even an equal value requests a
    // layout; min and max sizes skip equal values. A negative value, such as the width from a
    // "pos" whose right is left of its left, keeps the old value.
    if (value < 0 || (ignoreUnchanged && value == field)) return;
    field = value;
    if (c->IsFloat()) c->RequestLayout();
    else c->RequestParentLayout();
}
}  // namespace

void ControlUI::SetPresetWidth(int width) { StoreHint(this, presetWidth_, width, false); }
void ControlUI::SetPresetHeight(int height) { StoreHint(this, presetHeight_, height, false); }
void ControlUI::SetMinWidth(int width) { StoreHint(this, minWidth_, width, true); }
void ControlUI::SetMaxWidth(int width) { StoreHint(this, maxWidth_, width, true); }
void ControlUI::SetMinHeight(int height) { StoreHint(this, minHeight_, height, true); }
void ControlUI::SetMaxHeight(int height) { StoreHint(this, maxHeight_, height, true); }

// Only stores the rule; no layout is requested here.
void ControlUI::SetRelativeRule(int moveX, int moveY, int zoomX, int zoomY) {
    relativeRule_.relative = true;
    relativeRule_.moveX = moveX;
    relativeRule_.moveY = moveY;
    relativeRule_.zoomX = zoomX;
    relativeRule_.zoomY = zoomY;
}

void ControlUI::SetRelativeBase(int width, int height) {
    relativeRule_.baseWidth = width;
    relativeRule_.baseHeight = height;
}

void ControlUI::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Visibility is compared as the combined own-and-parent state.
    bool wasVisible = IsVisible();
    visible_ = visible;
    // The focus flag is cleared on every change of the own flag, showing as well as hiding.
    focused_ = false;
    if (!visible && manager_ && manager_->FocusedControl() == this) manager_->FocusControl(nullptr);
    // Example: while the parent is hidden, toggling visible_ leaves IsVisible false, so no layout
    // is requested.
    if (IsVisible() != wasVisible) RequestParentLayout();
}

void ControlUI::SetParentVisible(bool visible) {
    // Only stores the flag and gives up focus; it requests no layout or repaint.
    parentVisible_ = visible;
    if (!visible && manager_ && manager_->FocusedControl() == this) manager_->FocusControl(nullptr);
}

void ControlUI::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Invalidate();
    AccessibleEvents::Raise(EVENT_OBJECT_STATECHANGE, this);
}

void ControlUI::SetFocus() {
    if (manager_) manager_->FocusControl(this);
}

void ControlUI::SetFloat(bool floating) {
    if (floating == floating_) return;
    floating_ = floating;
    RequestParentLayout();
}

ControlUI* ControlUI::Search(FindControlProc visit, void* data, UINT flags) {
    // Only this control is tested and visited here. With kFindHitTest, data must point to a POINT,
    // and a control that ignores the mouse is never hit.
    if ((flags & kFindVisible) && !IsVisible()) return nullptr;
    if ((flags & kFindEnabled) && !IsEnabled()) return nullptr;
    if (flags & kFindHitTest) {
        if (!mouseEnabled_ || !PtInRect(&bounds_, *static_cast<const POINT*>(data))) return nullptr;
    }
    return visit(this, data);
}

void ControlUI::Initialize() {
    // The control's own setup runs before the init handlers, so they see it already done.
    OnInitialize();
    if (!initHandlers.IsEmpty()) initHandlers.Invoke(this);
}

void ControlUI::DispatchEvent(ControlEvent& event) {
    // The control's own handling runs only when the handler list's Invoke returns true.
    if (eventHandlers.Invoke(&event)) HandleEvent(event);
}

void ControlUI::HandleEvent(ControlEvent& event) {
    switch (event.type) {
        // Cases that return are fully handled here. Anything that breaks, including a context menu
        // while the menu is off, goes on to the parent.
        case kEventContextMenu:
            if (menuEnabled_) {
                if (manager_) manager_->SendNotification(this, u"menu", event.wParam, event.lParam);
                return;
            }
            break;
        case kEventKillFocus:
            focused_ = false;
            Invalidate();
            return;
        case kEventSetFocus:
            focused_ = true;
            Invalidate();
            return;
        case kEventSetCursor:
            ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            return;
        case kEventTimer:
            if (manager_) manager_->SendNotification(this, u"timer", event.wParam, event.lParam);
            return;
        default:
            break;
    }
    if (parent_) parent_->HandleEvent(event);
}

void ControlUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"pos") {
        // For example, "10,20,110,60" gives offset (10,20), width 100 and height 40. A negative
        // left or top takes the right or bottom value instead: "-80,-40,-10,-10" gives offset
        // (-10,-10), width 70 and height 30, which anchors a floating control to the parent's
        // right and bottom edges.
        int v[4];
        AttributeText::ParseNumbers(value, v, 4);
        SetPresetOffset(POINT{v[0] >= 0 ? v[0] : v[2], v[1] >= 0 ? v[1] : v[3]});
        SetPresetWidth(v[2] - v[0]);
        SetPresetHeight(v[3] - v[1]);
    } else if (n == u"relativepos") {
        int v[4];
        AttributeText::ParseNumbers(value, v, 4);
        SetRelativeRule(v[0], v[1], v[2], v[3]);
    } else if (n == u"padding") {
        int v[4];
        AttributeText::ParseNumbers(value, v, 4);
        SetPadding(RECT{v[0], v[1], v[2], v[3]});
    } else if (n == u"bkcolor" || n == u"bkcolor1") {
        SetBkColor(AttributeText::ParseColor(value, true));
    } else if (n == u"bkcolor2") {
        SetBkColor2(AttributeText::ParseColor(value, true));
    } else if (n == u"bkcolor3") {
        SetBkColor3(AttributeText::ParseColor(value, true));
    } else if (n == u"bordercolor") {
        SetBorderColor(AttributeText::ParseColor(value, false));
    } else if (n == u"focusbordercolor") {
        SetFocusBorderColor(AttributeText::ParseColor(value, false));
    } else if (n == u"colorhsl") {
        SetColorHsl(AttributeText::ToBool(value));
    } else if (n == u"bordersize") {
        SetBorderSize(AttributeText::ToInt(value));
    } else if (n == u"borderround") {
        int v[2];
        AttributeText::ParseNumbers(value, v, 2);
        SetBorderRound(SIZE{v[0], v[1]});
    } else if (n == u"bkimage") {
        SetBkImage(value);
    } else if (n == u"width") {
        SetPresetWidth(AttributeText::ToInt(value));
    } else if (n == u"height") {
        SetPresetHeight(AttributeText::ToInt(value));
    } else if (n == u"minwidth") {
        SetMinWidth(AttributeText::ToInt(value));
    } else if (n == u"minheight") {
        SetMinHeight(AttributeText::ToInt(value));
    } else if (n == u"maxwidth") {
        SetMaxWidth(AttributeText::ToInt(value));
    } else if (n == u"maxheight") {
        SetMaxHeight(AttributeText::ToInt(value));
    } else if (n == u"name") {
        SetName(value);
    } else if (n == u"text") {
        SetText(value);
    } else if (n == u"tooltip") {
        SetTooltip(value);
    } else if (n == u"userdata") {
        SetUserData(value);
    } else if (n == u"enabled") {
        SetEnabled(AttributeText::ToBool(value));
    } else if (n == u"mouse") {
        SetMouseEnabled(AttributeText::ToBool(value));
    } else if (n == u"keyboard") {
        SetKeyboardEnabled(AttributeText::ToBool(value));
    } else if (n == u"visible") {
        SetVisible(AttributeText::ToBool(value));
    } else if (n == u"float") {
        SetFloat(AttributeText::ToBool(value));
    } else if (n == u"shortcut") {
        // Only the first character is kept; a null value clears the shortcut.
        SetShortcut(value ? value[0] : 0);
    } else if (n == u"menu") {
        SetMenuEnabled(AttributeText::ToBool(value));
    } else if (AccessibleInfo::IsAttribute(n)) {
        EditAccessibleInfo().SetAttribute(n, value);
    }
}

AccessibleInfo& ControlUI::EditAccessibleInfo() {
    // Created on first use, so GetAccessibleInfo stays null until an accessibility attribute or
    // edit arrives.
    if (!accessible_) accessible_ = std::make_unique<AccessibleInfo>();
    return *accessible_;
}

void ControlUI::ApplyAttributeString(const char16_t* list) {
    const char16_t* p = list;
    UIString name, value;
    while (AttributeText::NextAttribute(p, name, value)) SetAttribute(name.c_str(), value.c_str());
}

// The available size is ignored; an unset preset measures as zero.
SIZE ControlUI::MeasureSize(SIZE) { return SIZE{presetWidth_, presetHeight_}; }

DWORD ControlUI::AdjustColor(DWORD argb) const {
    if (!colorHsl_) return argb;
    short h, s, l;
    // The adjustment is one window-wide HSL shift, read from WindowManager rather than from this
    // control.
    WindowManager::GetHsl(h, s, l);
    return ColorMath::AdjustHsl(argb, h, s, l);
}

bool ControlUI::DrawImage(HDC dc, const char16_t* imageText, const char16_t* modifier) {
    // Uses paintRect_ as set by the current Paint call, so it is only meaningful while painting.
    return SkinRenderer::PaintImageSpec(dc, manager_, bounds_, paintRect_, imageText, modifier);
}

void ControlUI::Paint(HDC dc, const RECT& dirty) {
    // paintRect_ becomes the overlap of the dirty area and the bounds; with no overlap nothing is
    // painted.
    if (!IntersectRect(&paintRect_, &dirty, &bounds_)) return;
    if (borderRound_.cx > 0 || borderRound_.cy > 0) {
        // The clip lives until the return below, so all five steps, the border included, are
        // clipped to the rounded shape.
        ClipScope clip(dc, paintRect_, bounds_, borderRound_.cx, borderRound_.cy);
        PaintBackgroundColor(dc);
        PaintBackgroundImage(dc);
        PaintStateImage(dc);
        PaintText(dc);
        PaintBorder(dc);
        return;
    }
    PaintBackgroundColor(dc);
    PaintBackgroundImage(dc);
    PaintStateImage(dc);
    PaintText(dc);
    PaintBorder(dc);
}

void ControlUI::PaintBackgroundColor(HDC dc) {
    // A zero first colour disables the whole background, whatever the second and third colours
    // hold.
    if (bkColor_ == 0) return;
    if (bkColor2_ == 0) {
        DWORD color = AdjustColor(bkColor_);
        // A colour with an alpha byte of FF fills only the part being repainted. Any other alpha
        // fills the whole bounds.
        SkinRenderer::FillColor(dc, color >= 0xFF000000u ? paintRect_ : bounds_, color);
        return;
    }
    if (bkColor3_ != 0) {
        RECT upper = bounds_, lower = bounds_;
        // With three colours, the bounds split at the vertical midpoint. For example, top 0 and
        // bottom 31 give halves 0–15 and 15–31, each with its own gradient.
        upper.bottom = lower.top = (bounds_.top + bounds_.bottom) / 2;
        SkinRenderer::FillGradient(dc, upper, AdjustColor(bkColor_), AdjustColor(bkColor2_), true, 8);
        SkinRenderer::FillGradient(dc, lower, AdjustColor(bkColor2_), AdjustColor(bkColor3_), true, 8);
        return;
    }
    SkinRenderer::FillGradient(dc, bounds_, AdjustColor(bkColor_), AdjustColor(bkColor2_), true, 16);
}

void ControlUI::PaintBackgroundImage(HDC dc) {
    if (bkImage_.IsEmpty()) return;
    // An image that cannot be drawn is dropped so the failure is not repeated on every paint.
    if (!DrawImage(dc, bkImage_.c_str())) bkImage_.Clear();
}

void ControlUI::PaintBorder(HDC dc) {
    if (borderSize_ < 1) return;
    // The focus colour replaces the normal one only while focused and when it is non-zero.
    DWORD color = (focused_ && focusBorderColor_ != 0) ? focusBorderColor_ : borderColor_;
    if (borderRound_.cx > 0 || borderRound_.cy > 0) {
        SkinRenderer::StrokeRoundRect(dc, bounds_, borderSize_, borderRound_.cx, borderRound_.cy, AdjustColor(color));
    } else if (color != 0) {
        SkinRenderer::StrokeRect(dc, bounds_, borderSize_, AdjustColor(color));
    }
}

void ControlUI::SetBkColor(DWORD color) { StoreAndInvalidate(bkColor_, color); }
void ControlUI::SetBkColor2(DWORD color) { StoreAndInvalidate(bkColor2_, color); }
void ControlUI::SetBkColor3(DWORD color) { StoreAndInvalidate(bkColor3_, color); }
void ControlUI::SetBkImage(const UIString& image) { StoreAndInvalidate(bkImage_, image); }
void ControlUI::SetBorderColor(DWORD color) { StoreAndInvalidate(borderColor_, color); }
void ControlUI::SetFocusBorderColor(DWORD color) { StoreAndInvalidate(focusBorderColor_, color); }
void ControlUI::SetColorHsl(bool hsl) { StoreAndInvalidate(colorHsl_, hsl); }
void ControlUI::SetBorderSize(int size) { StoreAndInvalidate(borderSize_, size); }
void ControlUI::SetBorderRound(SIZE round) {
    // Always repaints, even when the corner size is unchanged.
    borderRound_ = round;
    Invalidate();
}

}  // namespace sky
