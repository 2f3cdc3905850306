/*
 * Shows how an upload or an album list ended, all from one layout. The index into kVisibility is
 * the result kind: 0 is a success, 1 a failed upload, 2 an album list that failed. SetKind stores
 * the kind and shows or hides each control listed for it. The buttons either send a command to the
 * workflow (confirm, retry the upload, retry the list) or open a web page. PrepareToShow puts the
 * first focus on the button that confirms and announces a failure as an alert. Tab is kept between
 * the first and the last tab stop of the kind shown.
 */
#include "dialogs/ResultDialog.h"

#include "service/WebPageOpener.h"
#include "ui/controls/ControlUI.h"
#include "ui/core/AccessibleEvents.h"

namespace sky {

namespace {
// Which controls each kind shows; the title row first.
struct Visibility {
    const char16_t* name;
    // Indexed by the kind: for kind 1, "unfinished_text" has shown[1] true and is made visible,
    // while "uploadok_btn" has false and is hidden.
    bool shown[3];
};
const Visibility kVisibility[] = {
    {u"uploadfinished", {true, false, false}},     {u"uploadunfinished", {false, true, false}},
    {u"imageupload", {false, false, true}},        {u"finished_image", {true, false, false}},
    {u"finished_text", {true, false, false}},      {u"unfinished_image", {false, true, false}},
    {u"unfinished_text", {false, true, false}},    {u"imageupload_image", {false, false, true}},
    {u"imageupload_text", {false, false, true}},   {u"uploadok_btn", {true, false, false}},
    {u"uploadfinished_text", {true, false, false}}, {u"uploadok_btn1", {true, false, false}},
    {u"unfinished_btn", {false, true, false}},     {u"imageupload_btn", {false, false, true}},
};
}  // namespace

void ResultDialog::OnWindowDestroyed(HWND window) {
    // Only the base's clean-up runs: this dialog keeps no static pointer to clear.
    SkinnedDialog::OnWindowDestroyed(window);
}

// kind_ starts at 0, so what is shown here matches it until SetKind is called.
void ResultDialog::SetUpDialog() { ShowResult(kUploadSucceededResult, u""); }

void ResultDialog::SetKind(int32_t kind, const std::u16string& message) {
    // kind_ is stored even when it is out of range; ShowResult then changes nothing.
    kind_ = kind;
    ShowResult(kind, message);
}

void ResultDialog::ShowResult(int32_t kind, const std::u16string& message) {
    // Keeps the index into shown[3] in range.
    if (kind < 0 || kind > 2) return;
    for (const Visibility& v : kVisibility) {
        if (ControlUI* control = manager_.ControlByName(v.name)) control->SetVisible(v.shown[kind]);
    }
    // The close button is shown for every kind.
    if (ControlUI* close = manager_.ControlByName(u"closebtn")) close->SetVisible(true);
    // Without a reason the layout's own failure text stays.
    if (!message.empty()) {
        // Only "unfinished_text" takes the reason, and it is visible only for kind 1.
        if (ControlUI* text = manager_.ControlByName(u"unfinished_text")) text->SetText(message);
    }
}

void ResultDialog::PrepareToShow() {
    OpenWithFocusOn(kind_ == kUploadSucceededResult ? u"uploadok_btn" : u"closebtn");
    // A failure is announced as a native message box's text is.
    if (kind_ == kUploadFailedResult || kind_ == kAlbumListFailedResult) {
        // The alert is raised on whichever failure text is visible for the kind.
        AccessibleEvents::Raise(EVENT_SYSTEM_ALERT,
                                Named(kind_ == kUploadFailedResult ? u"unfinished_text" : u"imageupload_text"));
    }
}

void ResultDialog::Notify(Notification& n) {
    if (!n.sender || n.type != u"click") return;
    UIString name = n.sender->GetName();
    // Both buttons send the same confirmation.
    if (name == u"closebtn" || name == u"uploadok_btn") {
        SendCommand(kResultConfirmed);
    } else if (name == u"uploadok_btn1") {
        WebPageOpener::Open(WebPageOpener::Address(u""));
    } else if (name == u"uploadfinished_text") {
        WebPageOpener::Open(WebPageOpener::HelpAddress(u"/ihelp/1/58.html"));
    } else if (name == u"imageupload_btn") {
        // A retry only sends its command; this dialog does not close itself here.
        SendCommand(kRetryAlbumList);
    } else if (name == u"unfinished_btn") {
        SendCommand(kRetryUpload);
    }
}

LRESULT ResultDialog::TranslateFilter(UINT message, WPARAM wParam, LPARAM, bool&) {
    if (message == WM_MOUSEMOVE) {
        ControlUI* link = Named(u"uploadfinished_text");
        // The link cursor appears only while the link is visible, which happens only for a
        // success, so the area of a hidden link shows the normal cursor.
        ShowLinkCursor(link && link->IsVisible() && CursorOver(u"uploadfinished_text"));
    } else if (message == WM_KEYDOWN && wParam == VK_TAB && kind_ >= 0 && kind_ <= 2) {
        // The first and the last tab stop of each kind.
        static const char16_t* const kEnds[3][2] = {
            {u"uploadfinished_text", u"uploadok_btn1"}, {u"unfinished_btn", u"unfinished_btn"},
            {u"imageupload_btn", u"imageupload_btn"}};
        // A failure kind has a single tab stop, so the same control is given as both ends.
        StepOverCloseButton(kEnds[kind_][0], kEnds[kind_][1]);
    }
    return 0;
}

}  // namespace sky
