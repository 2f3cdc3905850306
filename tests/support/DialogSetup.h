#pragma once
// Set-up shared by the tests that open the workflow's dialogs inside the test program.
#include "dialogs/WorkflowDialog.h"

#include <functional>
#include <string>

#include <windows.h>

namespace skytest {

// Makes the skin package inside the built skyrell_cloud.dll the skin of this process (the module
// stays loaded: the package is read in place).
bool UseShippedSkin();
// Starts the cloud controller on data and signs in as the development cloud's demo user.
bool StartSignedIn(const std::wstring& data);
// Opens a workflow dialog's window as the dialog sequencer does: made without an owner in the
// dialogs' style, then before (what the sequencer sets between making and showing it: a result's
// kind), then the focus it opens with, then its first paint and whatever that posted. Returns the
// window (the dialog deletes itself with it), or null when it could not be made.
HWND OpenAsTheSequencerDoes(sky::WorkflowDialog* dialog, const std::function<void()>& before = {});

}  // namespace skytest
