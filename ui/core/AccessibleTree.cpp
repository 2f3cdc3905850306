/*
 * Flattens a window's controls into numbered accessible elements and answers every IAccessible
 * question about them. The constructor walks the control tree once with CollectVisitor and keeps,
 * in tree order, each control that IsElement accepts; child number k is elements_[k-1], and 0 is
 * the window's client object. Role, Name, Value and State each look up a control by its number
 * through At. They take the answer from the control's declared AccessibleInfo first and fall back
 * to the control's class. ElementFor and HitTest map a control or a point back to a number, and
 * Navigate moves between shown elements by order or by geometry.
 */
#include "ui/core/AccessibleTree.h"

#include "ui/controls/ButtonUI.h"
#include "ui/controls/ComboUI.h"
#include "ui/controls/ControlCast.h"
#include "ui/controls/EditUI.h"
#include "ui/controls/IContainer.h"
#include "ui/controls/LabelUI.h"
#include "ui/controls/ListElementUI.h"
#include "ui/controls/OptionUI.h"
#include "ui/controls/ProgressUI.h"
#include "ui/controls/ScrollBarUI.h"
#include "ui/controls/SliderUI.h"
#include "ui/controls/TextUI.h"
#include "ui/core/WindowManager.h"

#include <oleacc.h>

#include <climits>
#include <string>

namespace sky {

namespace {
using InfoRole = AccessibleInfo::Role;

// Gives the role the layout declared, or kFromClass when the control carries no AccessibleInfo, so
// that the class-based rules decide.
InfoRole SaidRole(const ControlUI* control) {
    const AccessibleInfo* info = control->GetAccessibleInfo();
    return info ? info->role : InfoRole::kFromClass;
}

// A declared role settles membership either way; otherwise the control's class decides it.
bool IsElement(ControlUI* control) {
    InfoRole said = SaidRole(control);
    if (said == InfoRole::kNone) return false;
    if (said != InfoRole::kFromClass) return true;
    // Checked ahead of the container rule, so a combo is kept whatever else it is.
    if (As<ComboUI>(control)) return true;  // a box of its own; its items live in the open list
    // Containers and scroll bars are left out; only the controls inside them can be elements.
    if (As<IContainer>(control) || As<ScrollBarUI>(control)) return false;
    // A bare control is a spacer, unless the layout names it.
    if (IsExactly<ControlUI>(control)) {
        const AccessibleInfo* info = control->GetAccessibleInfo();
        return info && !info->name.IsEmpty();
    }
    return true;
}

// Search callback: appends each accepted control to the vector passed as data, and returns nullptr
// so that no control is reported as a match.
ControlUI* CollectVisitor(ControlUI* control, void* data) {
    if (IsElement(control)) static_cast<std::vector<ControlUI*>*>(data)->push_back(control);
    return nullptr;
}

// Only these exact classes count as labels, not classes derived from them; LabelBefore looks for
// them.
bool IsStaticText(const ControlUI* control) { return IsExactly<LabelUI>(control) || IsExactly<TextUI>(control); }

// True when the focus is on the window itself or on any window below it.
bool HasFocus(HWND window) {
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

// Strips spaces, tabs and newlines from both ends; other whitespace, such as a carriage return,
// stays. " Hi\n" becomes "Hi".
UIString Trimmed(const std::u16string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t' || text[begin] == u'\n')) ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t' || text[end - 1] == u'\n')) --end;
    return UIString(text.substr(begin, end - begin).c_str());
}

// A label's text ends with a colon that a name does not need ("账号：").
UIString WithoutColon(const UIString& text) {
    // Trailing fullwidth colons, ASCII colons and spaces are removed repeatedly, so "Name : "
    // becomes "Name".
    std::u16string s = text.c_str();
    while (!s.empty() && (s.back() == u'：' || s.back() == u':' || s.back() == u' ')) s.pop_back();
    return UIString(s.c_str());
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
}  // namespace

AccessibleTree::AccessibleTree(const WindowManager& manager) : manager_(manager) {
    // With no root the list stays empty, Count is 0, and At rejects every id.
    if (ControlUI* root = manager.GetRoot()) root->Search(&CollectVisitor, &elements_, kFindMeFirst);
}

// Builds a throwaway tree, so each call rescans the whole window; a caller that already holds a
// tree can call ElementFor on it instead.
LONG AccessibleTree::ChildIdOf(const WindowManager& manager, const ControlUI* control) {
    return AccessibleTree(manager).ElementFor(control);
}

ControlUI* AccessibleTree::At(LONG id) const {
    // Valid ids run from 1 to Count. Id 0 (the client) and anything out of range yield nullptr,
    // which Role, Name and State read as the client itself.
    if (id < 1 || id > Count()) return nullptr;
    return elements_[static_cast<size_t>(id - 1)];
}

LONG AccessibleTree::IdOf(const ControlUI* control) const {
    // A linear search by pointer; 0 means the control is not an element.
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i] == control) return static_cast<LONG>(i + 1);
    }
    return 0;
}

LONG AccessibleTree::ElementFor(const ControlUI* control) const {
    if (!control) return 0;
    // Walks up from the control itself, so a part inside an element resolves to that element.
    for (const ControlUI* c = control; c; c = c->GetParent()) {
        if (LONG id = IdOf(c)) return id;
    }
    // Fallback for controls outside any element: the last shown element in tree order whose bounds
    // contain the control's middle wins.
    RECT r = control->GetBounds();
    POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    for (LONG id = Count(); id >= 1; --id) {
        RECT covering = At(id)->GetBounds();
        if (Shown(id) && PtInRect(&covering, middle)) return id;
    }
    return 0;
}

// True only when there are elements and every one of them is a ListElementUI; an empty window
// counts as a client.
bool AccessibleTree::IsList() const {
    if (elements_.empty()) return false;
    for (ControlUI* c : elements_) {
        if (!As<ListElementUI>(c)) return false;
    }
    return true;
}

// An id outside 1..Count is never shown.
bool AccessibleTree::Shown(LONG id) const {
    ControlUI* c = At(id);
    return c && c->IsVisible();
}

// A declared role wins; otherwise the class picks one, and id 0 gets the window's own role.
LONG AccessibleTree::Role(LONG id) const {
    ControlUI* c = At(id);
    if (!c) return IsList() ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_CLIENT;
    switch (SaidRole(c)) {
        case InfoRole::kPushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case InfoRole::kCheckButton: return ROLE_SYSTEM_CHECKBUTTON;
        case InfoRole::kLink: return ROLE_SYSTEM_LINK;
        case InfoRole::kStaticText: return ROLE_SYSTEM_STATICTEXT;
        case InfoRole::kGraphic: return ROLE_SYSTEM_GRAPHIC;
        default: break;
    }
    // Order matters: OptionUI must be tested before ButtonUI, because an option is also a ButtonUI
    // (State reaches it through the ButtonUI branch).
    if (As<ComboUI>(c)) return ROLE_SYSTEM_COMBOBOX;
    if (As<ListElementUI>(c)) return ROLE_SYSTEM_LISTITEM;
    if (As<EditUI>(c)) return ROLE_SYSTEM_TEXT;
    if (auto* option = As<OptionUI>(c)) {
        // An option with no group toggles on its own, so it reads as a check button; a grouped
        // option reads as a radio button.
        return option->GetGroup().IsEmpty() ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_RADIOBUTTON;
    }
    if (As<ButtonUI>(c)) return ROLE_SYSTEM_PUSHBUTTON;
    if (As<SliderUI>(c)) return ROLE_SYSTEM_SLIDER;
    if (As<ProgressUI>(c)) return ROLE_SYSTEM_PROGRESSBAR;
    // Any other element, such as a named spacer or an image, reads as static text.
    return ROLE_SYSTEM_STATICTEXT;
}

// Without markup the text is only trimmed. With markup, each <...> or {...} tag is dropped,
// escaped brackets are kept, and line breaks become spaces: "<b>Hi</b><n>there" gives "Hi there".
UIString AccessibleTree::PlainText(const UIString& text, bool markup) {
    if (!markup) return Trimmed(text.c_str());
    std::u16string out;
    for (const char16_t* p = text.c_str(); *p; ++p) {
        // "<{>" and "{<}" (and their mirror images) stand for the bracket itself.
        if ((p[0] == u'<' && (p[1] == u'{' || p[1] == u'}') && p[2] == u'>') ||
            (p[0] == u'{' && (p[1] == u'<' || p[1] == u'>') && p[2] == u'}')) {
            // p[1] is the bracket itself; p += 2 plus the loop's ++p steps past the
            // three-character escape.
            out += p[1];
            p += 2;
            continue;
        }
        if (*p != u'<' && *p != u'{') {
            out += *p;
            continue;
        }
        // A tag opened by < closes with >, and one opened by { closes with }; everything up to the
        // closer is skipped.
        char16_t close = *p == u'<' ? u'>' : u'}';
        if (p[1] == u'n' && p[2] == close) out += u' ';  // a line break reads as a space
        while (*p && *p != close) ++p;
        // An unclosed tag drops the rest of the text; without this break, ++p would step past the
        // terminator.
        if (!*p) break;
    }
    return Trimmed(out);
}

// Walks backwards from the element and stops at the first element with a different parent. Hidden
// elements and non-labels are passed over, and the first label that still has text after markup
// and colons are removed names the control.
UIString AccessibleTree::LabelBefore(LONG id) const {
    ControlUI* c = At(id);
    for (LONG k = id - 1; c && k >= 1; --k) {
        ControlUI* before = At(k);
        if (before->GetParent() != c->GetParent()) break;
        if (!IsStaticText(before) || !before->IsVisible()) continue;
        auto* label = As<LabelUI>(before);
        UIString text = WithoutColon(PlainText(before->GetText(), label && label->IsShowHtml()));
        if (!text.IsEmpty()) return text;
    }
    return UIString();
}

// Names are tried in order: the declared name, then the control's own text (or, for edits, combos
// and progress bars, the label before them), then the tooltip. Id 0 uses the window title, or else
// the first shown static text.
UIString AccessibleTree::Name(LONG id) const {
    ControlUI* c = At(id);
    if (!c) {
        HWND window = manager_.GetWindow();
        // Titles longer than 255 characters are cut to fit the buffer.
        wchar_t title[256] = L"";
        if (window) GetWindowTextW(window, title, 256);
        std::u16string t;
        // Copies UTF-16 units one by one from wchar_t to char16_t.
        for (const wchar_t* p = title; *p; ++p) t += static_cast<char16_t>(*p);
        if (!t.empty()) return UIString(t.c_str());
        // A frameless dialog draws its title as the first line of text: that names it.
        for (LONG k = 1; k <= Count(); ++k) {
            if (Shown(k) && Role(k) == ROLE_SYSTEM_STATICTEXT && !Name(k).IsEmpty()) return Name(k);
        }
        return UIString();
    }
    if (const AccessibleInfo* info = c->GetAccessibleInfo()) {
        if (!info->name.IsEmpty()) return info->name;
    }
    UIString name;
    if (As<EditUI>(c) || As<ComboUI>(c) || As<ProgressUI>(c)) {
        name = LabelBefore(id);
    } else {
        auto* label = As<LabelUI>(c);
        name = PlainText(c->GetText(), label && label->IsShowHtml());
    }
    // An image alone says nothing; its tooltip does.
    if (name.IsEmpty()) name = Trimmed(c->GetTooltip().c_str());
    return name;
}

// Edits and combos give their text and progress bars a whole percentage; everything else,
// including any password edit, has no value.
bool AccessibleTree::Value(LONG id, UIString& value) const {
    ControlUI* c = At(id);
    if (!c) return false;
    if (auto* edit = As<EditUI>(c)) {
        if (edit->IsPassword()) return false;
        value = c->GetText();
        return true;
    }
    if (As<ComboUI>(c)) {
        value = c->GetText();
        return true;
    }
    if (auto* progress = As<ProgressUI>(c)) {
        // Widened to 64 bits so that max-min and (value-min)*100 cannot overflow. With min 0, max
        // 200 and value 50: span is 200, part is 50, and 5000/200 = 25, giving "25%".
        long long span = static_cast<long long>(progress->GetMax()) - progress->GetMin();
        long long part = static_cast<long long>(progress->GetValue()) - progress->GetMin();
        // A zero or negative span gives 0%; values outside the range are clamped to 0..100.
        long long percent = span > 0 ? part * 100 / span : 0;
        if (percent < 0) percent = 0;
        if (percent > 100) percent = 100;
        std::u16string text;
        // to_string yields ASCII digits, each widened to one char16_t.
        for (char ch : std::to_string(percent)) text += static_cast<char16_t>(ch);
        value = UIString((text + u"%").c_str());
        return true;
    }
    return false;
}

// Id 0 describes the window: always focusable, invisible when the window is, and focused while the
// focus is inside it. Elements build their state from visibility, enablement, declared info, role
// and class.
DWORD AccessibleTree::State(LONG id) const {
    ControlUI* c = At(id);
    HWND window = manager_.GetWindow();
    if (!c) {
        DWORD state = STATE_SYSTEM_FOCUSABLE;
        if (window && !IsWindowVisible(window)) state |= STATE_SYSTEM_INVISIBLE;
        if (window && HasFocus(window)) state |= STATE_SYSTEM_FOCUSED;
        return state;
    }
    DWORD state = 0;
    if (!c->IsVisible()) state |= STATE_SYSTEM_INVISIBLE;
    if (!c->IsEnabled()) state |= STATE_SYSTEM_UNAVAILABLE;
    // Only enabled tab stops are focusable here; list items are made focusable below regardless.
    if ((c->GetInputFlags() & kInputTabStop) && c->IsEnabled()) state |= STATE_SYSTEM_FOCUSABLE;
    // The focused control is mapped through ElementFor, so focus on a part inside an element marks
    // that element as focused.
    if (window && HasFocus(window) && ElementFor(manager_.FocusedControl()) == id) state |= STATE_SYSTEM_FOCUSED;
    const AccessibleInfo* info = c->GetAccessibleInfo();
    if (info && info->isDefault) state |= STATE_SYSTEM_DEFAULT;
    if (info && info->checked == AccessibleInfo::Checked::kYes) state |= STATE_SYSTEM_CHECKED;
    LONG role = Role(id);
    if (role == ROLE_SYSTEM_STATICTEXT || role == ROLE_SYSTEM_PROGRESSBAR) state |= STATE_SYSTEM_READONLY;
    if (role == ROLE_SYSTEM_LINK) state |= STATE_SYSTEM_LINKED;
    if (auto* combo = As<ComboUI>(c)) {
        // A combo is expanded exactly while its drop window exists.
        state |= STATE_SYSTEM_HASPOPUP | (combo->GetDropWindow() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
    } else if (auto* item = As<ListElementUI>(c)) {
        state |= STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (item->IsSelected()) state |= STATE_SYSTEM_SELECTED;
    } else if (auto* edit = As<EditUI>(c)) {
        if (edit->IsReadOnly()) state |= STATE_SYSTEM_READONLY;
        if (edit->IsPassword()) state |= STATE_SYSTEM_PROTECTED;
    } else if (auto* button = As<ButtonUI>(c)) {
        // An option reports checked from its own selection, in addition to any declared checked
        // state.
        if (auto* option = As<OptionUI>(c); option && option->IsSelected()) state |= STATE_SYSTEM_CHECKED;
        UINT bits = button->GetButtonState();
        if (bits & ButtonUI::kPushed) state |= STATE_SYSTEM_PRESSED;
        if (bits & ButtonUI::kHot) state |= STATE_SYSTEM_HOTTRACKED;
    }
    return state;
}

// Returns a fixed verb for each actionable role, and a check button's verb follows its current
// checked state. Roles without an action get an empty string, which accDoDefaultAction treats as
// having no action.
UIString AccessibleTree::DefaultAction(LONG id) const {
    ControlUI* c = At(id);
    if (!c) return UIString();
    switch (Role(id)) {
        case ROLE_SYSTEM_PUSHBUTTON: return UIString(u"按下");
        case ROLE_SYSTEM_LINK: return UIString(u"跳转");
        case ROLE_SYSTEM_CHECKBUTTON: return UIString((State(id) & STATE_SYSTEM_CHECKED) ? u"取消选中" : u"选中");
        case ROLE_SYSTEM_RADIOBUTTON: return UIString(u"选中");
        case ROLE_SYSTEM_COMBOBOX: return UIString(u"打开");
        case ROLE_SYSTEM_LISTITEM: return UIString(u"选择");
        default: return UIString();
    }
}

LONG AccessibleTree::HitTest(POINT client) const {
    // The control under the point, or the container around it that is an element.
    for (ControlUI* c = manager_.ControlAt(client); c; c = c->GetParent()) {
        // IdOf is 0 for non-elements, so the walk keeps climbing to the nearest ancestor that is
        // an element.
        if (LONG id = IdOf(c)) return id;
    }
    // A part a layout hides (the box and text of a check box drawn from parts): the shown element
    // that covers it speaks for it.
    for (LONG id = Count(); id >= 1; --id) {
        RECT r = At(id)->GetBounds();
        if (Shown(id) && PtInRect(&r, client)) return id;
    }
    return 0;
}

// Ids are child numbers, with 0 as the client. First child and last child apply only from the
// client, next and previous only from an element, and every direction skips hidden elements.
LONG AccessibleTree::Navigate(LONG id, LONG dir) const {
    switch (dir) {
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD: {
            if (id != 0) return 0;
            bool first = dir == NAVDIR_FIRSTCHILD;
            // Runs upward from 1 or downward from Count and stops at the first shown element.
            for (LONG k = first ? 1 : Count(); k >= 1 && k <= Count(); k += first ? 1 : -1) {
                if (Shown(k)) return k;
            }
            return 0;
        }
        case NAVDIR_NEXT:
        case NAVDIR_PREVIOUS: {
            if (!At(id)) return 0;
            int step = dir == NAVDIR_NEXT ? 1 : -1;
            for (LONG k = id + step; k >= 1 && k <= Count(); k += step) {
                if (Shown(k)) return k;
            }
            return 0;
        }
        case NAVDIR_UP:
        case NAVDIR_DOWN:
        case NAVDIR_LEFT:
        case NAVDIR_RIGHT: {
            if (!At(id)) return 0;
            // The nearest shown element whose centre lies in that direction.
            RECT from = At(id)->GetBounds();
            POINT f = Centre(from);
            LONG best = 0;
            long long bestDistance = LLONG_MAX;
            for (LONG k = 1; k <= Count(); ++k) {
                if (k == id || !Shown(k)) continue;
                POINT t = Centre(At(k)->GetBounds());
                // The candidate's centre must lie past the source's edge, not just past its
                // centre: for DOWN, t.y >= from.bottom, so overlapping neighbours are skipped.
                bool ahead = (dir == NAVDIR_UP && t.y < from.top) || (dir == NAVDIR_DOWN && t.y >= from.bottom) ||
                             (dir == NAVDIR_LEFT && t.x < from.left) || (dir == NAVDIR_RIGHT && t.x >= from.right);
                if (!ahead) continue;
                long long dx = t.x - f.x, dy = t.y - f.y;
                // Squared distance between centres, computed in 64 bits. Going DOWN from centre
                // (50,50) with bottom 100, centres (50,150) at 10000 and (120,110) at 8500 both
                // qualify, and the second wins.
                long long distance = dx * dx + dy * dy;
                // Strict less-than keeps the earlier element on a tie.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = k;
                }
            }
            return best;
        }
        default: return 0;
    }
}

}  // namespace sky
