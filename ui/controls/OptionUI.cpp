/*
 * Implements options that exclude one another by group. An option with a non-empty group registers
 * under that name with its window manager, and selecting it deselects the group's other members.
 * The window it registered with is remembered, so leaving on a rename, a move to another window or
 * destruction happens in that same window. Within a group, only the newly selected member raises
 * the accessibility state change and "selectchanged". Painting switches to the selected image and
 * text colour.
 */
#include "ui/controls/OptionUI.h"

#include "ui/core/AccessibleEvents.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/StateImage.h"
#include "ui/core/AttributeText.h"
#include "ui/core/WindowManager.h"

namespace sky {

// Leaving on destruction keeps the group from listing a destroyed option.
OptionUI::~OptionUI() { LeaveGroup(); }

void* OptionUI::CastTo(const char16_t* kind) {
    return UIString(kKind.name) == kind ? this : ButtonUI::CastTo(kind);
}

void OptionUI::JoinGroup(WindowManager* manager) {
    if (!manager || group_.IsEmpty()) return;
    // Registered in another window: leave that one before joining this one.
    if (groupManager_ && groupManager_ != manager) LeaveGroup();
    manager->JoinOptionGroup(group_.c_str(), this);
    groupManager_ = manager;
}

void OptionUI::LeaveGroup() {
    if (groupManager_ && !group_.IsEmpty()) groupManager_->LeaveOptionGroup(group_.c_str(), this);
    groupManager_ = nullptr;
}

void OptionUI::Attach(WindowManager* manager, ControlUI* parent, bool initialize) {
    ButtonUI::Attach(manager, parent, initialize);
    // Joins only on an initializing attach.
    if (initialize) JoinGroup(manager);
}

void OptionUI::SetGroup(const UIString& group) {
    if (group == group_) return;
    LeaveGroup();  // always, so that no group keeps a registration under a stale name
    group_ = group;
    // Before the option is attached manager_ is null, so the join waits for Attach.
    JoinGroup(manager_);
}

void OptionUI::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    // Mirrors the selection into the button-state bits that painting reads.
    SetBits(kSelected, selected);
    if (manager_) {
        if (!group_.IsEmpty() && !selected) {
            // Deselected by a member of its group that became selected: that one reports it.
            Invalidate();
            return;
        }
        if (!group_.IsEmpty()) {
            // Each other member's SetSelected(false) returns at the early exit above, so
            // deselecting does not recurse back into this loop. Without a manager the option
            // changes alone and sends nothing.
            if (TypedPtrArray<ControlUI>* members = manager_->OptionGroup(group_.c_str())) {
                for (int i = 0; i < members->Count(); ++i) {
                    ControlUI* other = members->At(i);
                    if (other == this) continue;
                    if (auto* option = As<OptionUI>(other)) option->SetSelected(false);
                }
            }
        }
        AccessibleEvents::Raise(EVENT_OBJECT_STATECHANGE, this);
        manager_->SendNotification(this, u"selectchanged");
    }
    Invalidate();
}

bool OptionUI::Trigger() {
    if (!IsVisible() || !IsEnabled()) return false;
    if (manager_) manager_->SendNotification(this, u"click");
    // A grouped option only ever selects itself, so clicking a selected one just sends "click". An
    // option without a group toggles.
    if (!group_.IsEmpty()) SetSelected(true);
    else SetSelected(!selected_);
    return true;
}

void OptionUI::SetEnabled(bool enabled) {
    ButtonUI::SetEnabled(enabled);
    // A disabled option keeps only the selected bit of its button state, dropping hot and pushed.
    if (!enabled_) buttonState_ = selected_ ? kSelected : 0;
}

void OptionUI::SetAttribute(const char16_t* name, const char16_t* value) {
    UIString n(name);
    if (n == u"group") SetGroup(value);
    else if (n == u"selected") SetSelected(AttributeText::ToBool(value));
    else if (n == u"selectedimage") SetSelectedImage(value);
    else if (n == u"foreimage") SetForeImage(value);
    else if (n == u"selectedtextcolor") SetSelectedTextColor(AttributeText::ParseColor(value, false));
    else ButtonUI::SetAttribute(name, value);
}

void OptionUI::PaintStateImage(HDC dc) {
    // The pushed bit is cleared before the base draws its state image.
    SetBits(kPushed, false);
    // The selected image wins when it draws; otherwise the button's own state images are used.
    if (!(selected_ && DrawOrDrop(*this, dc, selectedImage_))) ButtonUI::PaintStateImage(dc);
    // The fore image goes on top in every state.
    DrawOrDrop(*this, dc, foreImage_);
}

void OptionUI::PaintText(HDC dc) {
    if (!selected_) {
        ButtonUI::PaintText(dc);
        return;
    }
    DefaultTextColors();
    if (text_.IsEmpty()) return;
    // A selected text colour of 0 counts as unset and falls back to the normal text colour. A
    // disabled option uses the disabled colour.
    DWORD color = selectedTextColor_ != 0 ? selectedTextColor_ : textColor_;
    DrawLabelText(dc, enabled_ ? color : disabledTextColor_, textStyle_);
}

}  // namespace sky
