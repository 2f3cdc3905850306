#pragma once
// Where a user finds the workflow's dialogs and their controls (host/userscript), and what the
// tests read from the development cloud and save of a dialog.
#include "host/userscript/DialogPlaces.h"
#include "support/UserScript.h"
#include "support/WinTest.h"

#include <string>

#include <windows.h>

namespace skytest {

// How many requests of a kind (3: album list) the controller has handed over: a request is
// deleted only after its completion ran, so a deleted list request means the panel is filled.
inline size_t RequestsDone(DevCloud& cloud, int kind) { return cloud.RequestsFinished(kind); }
inline size_t ListsDelivered(DevCloud& cloud) { return cloud.RequestsFinished(3); }

// The first pixels of the uploading dialog's bar, and a colour between the top and the bottom of
// its fill (the empty track is near white): the bar shows progress once this is there.
constexpr RECT kUploadBarStart = {32, 75, 52, 85};
constexpr COLORREF kBarBlue = RGB(70, 175, 230);

// Saves what the dialog shows as test-pictures/dialog-<state>.png (scripts/dialog-pictures.sh
// copies them to docs/dialogs/).
void SaveDialogPicture(HWND dialog, const std::string& state);

}  // namespace skytest
