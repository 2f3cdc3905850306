#pragma once
// The development cloud's own controls (DevCloudSet, DevCloudLog), found in the SkyrellSDK.dll
// that the plug-in loaded into this process. The service's real library has none of them.
#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

namespace pixhost {

class DevCloudProbe {
public:
    // Whether the loaded client library is the development cloud.
    bool Available();
    bool Set(const wchar_t* key, const std::wstring& value);
    // How many requests of a kind (1 login, 3 file list, 4 upload, 9 create folder) were created
    // and deleted again: the plug-in deletes one only after it handed the outcome to its dialog.
    size_t RequestsFinished(int kind);

private:
    std::vector<std::wstring> Log();
    FARPROC Entry(const char* name);
};

}  // namespace pixhost
