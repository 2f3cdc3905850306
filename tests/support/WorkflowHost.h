#pragma once
// What an end-to-end test of the workflow stands on: a data folder with a picture, the host's own
// window (active when the user asks to upload, as in the photo editor), the real plug-in and the
// development cloud beside it.
#include "support/UserScript.h"
#include "support/WinTest.h"

#include <functional>
#include <string>

#include <windows.h>

namespace skytest {

class WorkflowHost {
public:
    // Makes the folder, the picture and the host's window.
    void OpenHost();
    void CloseHost();
    // Writes the settings file as the plug-in leaves it.
    void Remember(const std::string& account, const std::string& digest, bool autoLogin, bool remember);
    // Init, then Upload (uploads times) with the script acting as the user, then UnInit; every
    // Upload must return, the script must have taken all its steps and no dialog may stay open.
    // beforeUnInit runs after the last Upload has returned, while the plug-in still runs: what
    // the plug-in does between two uploads (a late answer, a cancel's clean-up) shows there.
    void RunWorkflow(UserScript& script, int uploads = 1, const std::function<void()>& beforeUnInit = {});
    // One Upload with the script, the plug-in already started; false when the script got stuck.
    bool UploadOnce(UserScript& script);

    std::wstring data, picture;
    HWND host = nullptr;
    Plugin plugin;
    DevCloud cloud;
};

// The settings' digest of the development cloud's demo password.
std::string DemoDigest();

// The settings file's text as the plug-in writes it: account, digest, last album, then the two
// options (automatic login, remember the password), one a line.
std::string SettingsText(const std::string& account, const std::string& digest, const std::string& album, bool autoLogin,
                         bool remember);

// The host's own window, shown and active as in the photo editor when the user asks to upload
// (the plug-in's dialogs take the active window as their owner). The caller destroys it.
HWND OpenHostWindow();

}  // namespace skytest
