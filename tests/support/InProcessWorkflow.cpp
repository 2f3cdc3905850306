/*
 * Reads the workflow's dialogs from inside the test program. A window's framework object is found
 * through its GWLP_USERDATA pointer, and named controls are looked up through the dialog's manager
 * for their text, visibility and enablement. RunWorkflow opens a host window, starts the
 * controller and a sequencer, and lets the UserScript drive the dialogs. It then tears everything
 * down. Tree lists a folder recursively so tests can compare file layouts.
 */
#include "support/InProcessWorkflow.h"
#include "support/WorkflowHost.h"

#include "dialogs/ResultDialog.h"
#include "plugin/CloudController.h"
#include "plugin/DialogSequencer.h"
#include "base/Md5.h"
#include "support/WinTest.h"
#include "ui/controls/ControlUI.h"
#include "base/TextConv.h"
#include "base/WinText.h"
#include "ui/core/WndX.h"

#include <algorithm>
#include <set>

namespace skytest {

sky::SkinnedDialog* DialogOf(HWND window) {
    if (!window) return nullptr;
    // dynamic_cast yields null for any window whose framework object is not a SkinnedDialog.
    auto* wnd = reinterpret_cast<sky::WndX*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return dynamic_cast<sky::SkinnedDialog*>(wnd);
}

std::u16string TextOf(sky::SkinnedDialog* dialog, const char16_t* name) {
    sky::ControlUI* control = dialog ? dialog->Manager().ControlByName(name) : nullptr;
    // The text is copied so that it outlives the control; a null dialog or missing control gives
    // an empty string.
    return control ? std::u16string(control->GetText().c_str()) : std::u16string();
}

bool Shows(sky::SkinnedDialog* dialog, const char16_t* name) {
    sky::ControlUI* control = dialog ? dialog->Manager().ControlByName(name) : nullptr;
    return control && control->IsVisible();
}

bool EnabledControl(sky::SkinnedDialog* dialog, const char16_t* name) {
    sky::ControlUI* control = dialog ? dialog->Manager().ControlByName(name) : nullptr;
    return control && control->IsEnabled();
}

sky::SkinnedDialog* ResultDialogShown() {
    // Only windows of the small dialog size are searched, and the first whose object is a
    // ResultDialog is returned.
    for (HWND window : Dialogs(kSmallW, kSmallH)) {
        if (dynamic_cast<sky::ResultDialog*>(DialogOf(window))) return DialogOf(window);
    }
    return nullptr;
}

int ResultKind() {
    sky::SkinnedDialog* result = ResultDialogShown();
    if (!result) return -1;
    // Checked in this order, so a dialog showing both finished_text and unfinished_text reads as
    // 0.
    if (Shows(result, u"finished_text")) return 0;
    if (Shows(result, u"unfinished_text")) return 1;
    if (Shows(result, u"imageupload_text")) return 2;
    return -1;
}

bool SmallDialogOpen() { return Dialog(kSmallW, kSmallH) != nullptr; }

std::string RememberedDemo(const std::string& album, bool autoLogin, bool remember) {
    return SettingsText("demo", DemoDigest(), album, autoLogin, remember);
}

bool RunWorkflow(const std::wstring& data, const std::wstring& picture, UserScript& script) {
    // The host's window is in front when the user asks to upload, as in the photo editor.
    HWND host = OpenHostWindow();
    sky::GetCloudController()->Startup(1, sky::U16(data.c_str()));
    sky::DialogSequencer* sequencer = sky::CreateDialogSequencer();
    sequencer->SetPicturePath(sky::U16(picture.c_str()));
    script.Start();
    sequencer->OnDialogCommand(sky::kStartWorkflow);
    script.StopAndCatchUp();
    // Checked after the script has stopped and before shutdown, so it sees the dialogs the
    // workflow left open.
    bool open = !Dialogs().empty();
    sky::GetCloudController()->Shutdown();
    sky::DestroyCloudController();
    sky::DestroyDialogSequencer();
    DestroyWindow(host);
    // Success needs no recorded failure, the script at its end, and no dialog left open.
    return script.Failure().empty() && script.Finished() && !open;
}

namespace {
void Walk(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& out) {
    for (const std::wstring& name : ListFolder(folder)) {
        out.push_back(prefix + name);
        std::wstring path = folder + L"\\" + name;
        DWORD attributes = GetFileAttributesW(path.c_str());
        // Folders are descended into with the prefix extended: file b inside folder a is listed as
        // a\b, after a itself.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            Walk(path, prefix + name + L"\\", out);
        }
    }
}
}  // namespace

std::vector<std::wstring> Tree(const std::wstring& folder) {
    std::vector<std::wstring> out;
    Walk(folder, L"", out);
    // Sorting the whole list makes the result independent of the order ListFolder returns names
    // in.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace skytest
