#pragma once
// The plug-in's whole workflow run inside the test program, on the code the test program links,
// so that a test can read what each dialog shows from its controls (the copy inside
// skyrell_cloud.dll is out of reach). A UserScript acts as the user, as with the real exports.
#include "dialogs/SkinnedDialog.h"
#include "support/DialogPlaces.h"
#include "support/UserScript.h"

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>

namespace skytest {

// The framework dialog behind a window of this thread, or null.
sky::SkinnedDialog* DialogOf(HWND window);
// The text of a named control of the dialog ("" when there is none), and whether it shows.
std::u16string TextOf(sky::SkinnedDialog* dialog, const char16_t* name);
bool Shows(sky::SkinnedDialog* dialog, const char16_t* name);
bool EnabledControl(sky::SkinnedDialog* dialog, const char16_t* name);

// The open result dialog: 0 upload succeeded, 1 upload failed, 2 album list failed; -1 none.
int ResultKind();
sky::SkinnedDialog* ResultDialogShown();
bool SmallDialogOpen();

// How many requests of a kind (1 login, 3 list, 4 upload, 9 create) the plug-in has finished and
// deleted, from the development cloud's call log.
inline size_t RequestsDone(int kind) {
    DevCloud cloud;
    return RequestsDone(cloud, kind);
}

// The content of a remembered sign-in: demo with its digest, the album, both options as given.
std::string RememberedDemo(const std::string& album, bool autoLogin, bool remember);

// Starts the controller on data, runs the workflow for picture with the script acting, and shuts
// everything down again. Returns false when the script got stuck or a dialog stayed open.
bool RunWorkflow(const std::wstring& data, const std::wstring& picture, UserScript& script);

// Every file and folder below folder, as paths relative to it, sorted.
std::vector<std::wstring> Tree(const std::wstring& folder);

}  // namespace skytest
