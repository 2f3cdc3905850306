/*
 * Prepares the process for dialog tests inside the test program. It makes the built plug-in,
 * loaded as a data file, the skin's module. It starts the cloud controller and waits for the demo
 * sign-in, and opens a workflow dialog in the order the sequencer uses.
 */
#include "support/DialogSetup.h"

#include "plugin/CloudController.h"
#include "support/PostedMarker.h"
#include "support/UiTest.h"
#include "support/WinTest.h"
#include "base/ProgramModule.h"
#include "base/WinText.h"

namespace skytest {

namespace {
// Set by the login completion; it is cleared before each sign-in so that a result left from an
// earlier one is not taken.
bool g_signedIn = false;
void OnLogin(sky::LoginRecord* record) { g_signedIn = record->success; }
}  // namespace

bool UseShippedSkin() {
    // Loaded as a data file only, so none of the plug-in's code runs; the handle is not freed
    // here.
    HMODULE plugin = LoadLibraryExW((BinFolder() + L"\\skyrell_cloud.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!plugin) return false;
    sky::ProgramModule::Set(plugin);
    return true;
}

bool StartSignedIn(const std::wstring& data) {
    if (sky::GetCloudController()->Startup(1, sky::U16(data.c_str())) != 0) return false;
    sky::LoginRecord record;
    record.account = u"demo";
    record.password = u"demo123";
    g_signedIn = false;
    sky::GetCloudController()->StartLogin(record, &OnLogin);
    return UiPumpUntil([] { return g_signedIn; });
}

HWND OpenAsTheSequencerDoes(sky::WorkflowDialog* dialog, const std::function<void()>& before) {
    if (!dialog->CreateWnd(nullptr, L"", sky::SkinnedDialog::kDialogStyle, 0, 0, 0, 0, 0)) return nullptr;
    HWND window = dialog->GetHWND();
    if (before) before();
    dialog->PrepareToShow();
    UpdateWindow(window);
    // The marker is posted after the first paint; pumping past it runs everything that paint
    // posted.
    PostedMarker marker;
    marker.PumpPast();
    return window;
}

}  // namespace skytest
