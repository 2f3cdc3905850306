// The three functions the host application calls. Each returns 0 whatever happens: failures of the
// service are shown to the user by the dialogs, never reported to the host, and nothing thrown
// inside the plug-in may cross into the host.
#define SKYRELL_CLOUD_EXPORTS
#include "skyrell_cloud.h"

#include "base/ProgramModule.h"
#include "base/WinText.h"
#include "plugin/PluginLifetime.h"

#include <cstdint>

#include <windows.h>

using namespace sky;

extern "C" {

// Skin resources and the plug-in's folder are looked up in this module, not in the host's.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ProgramModule::Set(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

int32_t __stdcall Init(int32_t hostValue, const wchar_t* dataFolder) {
    try {
        PluginLifetime::Init(hostValue, U16(dataFolder));
    } catch (...) {
    }
    return 0;
}

int32_t __stdcall UnInit() {
    try {
        PluginLifetime::UnInit();
    } catch (...) {
    }
    return 0;
}

int32_t __stdcall Upload(const wchar_t* picturePath) {
    try {
        PluginLifetime::Upload(picturePath ? U16(picturePath) : std::u16string());
    } catch (...) {
    }
    return 0;
}

}  // extern "C"
