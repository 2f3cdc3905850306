#pragma once
// The scripted user (host/userscript), which the demo host's walk-through uses too: steps driven by
// a thread timer inside the plug-in's modal loops, the dialogs found by size, input posted as real
// input arrives. The tests use its names as their own.
#include "host/userscript/DialogLook.h"
#include "host/userscript/DialogWindows.h"
#include "host/userscript/UserInput.h"
#include "host/userscript/UserScript.h"

namespace skytest {

using namespace sky::userscript;

}  // namespace skytest
