/*
 * Drives whole upload workflows against the plug-in: a plain top-level window serves as the host,
 * a fresh folder holds the plug-in's data and a picture file, and the scripted user answers the
 * dialogs while Upload runs its modal loops. OpenHost must come before the other calls, as it sets
 * the folder, window and picture that they use.
 */
#include "support/WorkflowHost.h"

#include "base/Md5.h"
#include "base/TextConv.h"

#include <gtest/gtest.h>

namespace skytest {

namespace {
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

HWND OpenHostWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkyTestHost";
    RegisterClassW(&wc);  // fails harmlessly when registered already
    HWND host = CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 900, 700, nullptr,
                                nullptr, wc.hInstance, nullptr);
    // Brought to the front so that the plug-in's dialogs open over an active window.
    SetForegroundWindow(host);
    SetActiveWindow(host);
    return host;
}

void WorkflowHost::OpenHost() {
    data = FreshFolder();
    host = OpenHostWindow();
    // Gives the new window time to process its first messages.
    PumpFor(50);
    picture = data + L"\\picture.png";
    // 5000 bytes of 'p' are enough for the upload call; they are not a real image.
    WriteBytes(picture, std::string(5000, 'p'));
}

void WorkflowHost::CloseHost() { DestroyWindow(host); }

void WorkflowHost::Remember(const std::string& account, const std::string& digest, bool autoLogin, bool remember) {
    WriteBytes(data + L"\\config.txt", SettingsText(account, digest, "", autoLogin, remember));
}

bool WorkflowHost::UploadOnce(UserScript& script) {
    script.Start();
    SetForegroundWindow(host);
    int result = plugin.Upload(picture);
    script.StopAndCatchUp();
    // Passes only when Upload returned 0, every step ran, nothing got stuck and no framework
    // window is left open.
    return result == 0 && script.Failure().empty() && script.Finished() && Dialogs().empty();
}

void WorkflowHost::RunWorkflow(UserScript& script, int uploads, const std::function<void()>& beforeUnInit) {
    ASSERT_TRUE(plugin.loaded());
    // The ASSERT macros return from this function, so a failed load or Init ends the workflow
    // before any upload.
    ASSERT_EQ(plugin.Init(1, data), 0);
    cloud.Set(L"clear_log", L"");
    // One script serves every upload, so its steps may span several dialogs in a row.
    script.Start();
    for (int i = 0; i < uploads; ++i) {
        SetForegroundWindow(host);
        EXPECT_EQ(plugin.Upload(picture), 0);
    }
    script.StopAndCatchUp();
    EXPECT_EQ(script.Failure(), "");
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(Dialogs().empty());
    if (beforeUnInit) beforeUnInit();
    EXPECT_EQ(plugin.UnInit(), 0);
}

std::string DemoDigest() { return sky::TextConv::ToUtf8(sky::Md5::Digest(u"demo123")); }

std::string SettingsText(const std::string& account, const std::string& digest, const std::string& album, bool autoLogin,
                         bool remember) {
    // Five lines joined by CRLF with no line end after the last: ("a", "d", "", true, false) gives
    // "a\r\nd\r\n\r\n1\r\n0".
    return account + "\r\n" + digest + "\r\n" + album + "\r\n" + (autoLogin ? "1" : "0") + "\r\n" + (remember ? "1" : "0");
}

}  // namespace skytest
