#pragma once
// The plug-in's windows as a host could find them: the top-level windows of this thread whose
// class is one of the plug-in's ("Skyrell..."): its dialogs and the controller's hidden window.
#include <vector>

#include <windows.h>

namespace skytest {

std::vector<HWND> PluginWindows();

}  // namespace skytest
