#pragma once
// The development cloud's own controls (DevCloudSet, DevCloudLog) in its SkyrellSDK.dll: what a
// scripted user reads to know that the plug-in has finished a request, and how it sets the cloud's
// behaviour. The service's real library has none of them.
#include <cstddef>
#include <string>
#include <vector>

#include <windows.h>

namespace sky::userscript {

class DevCloudProbe {
public:
    // module: the development cloud's library, kept loaded by the caller; null: the SkyrellSDK.dll
    // this process has loaded when asked (the plug-in loads it from its own folder in Init).
    explicit DevCloudProbe(HMODULE module = nullptr) : module_(module) {}

    // Whether the library is the development cloud.
    bool Available();
    // The cloud's answer: 0 for a setting it took; -1 without the development cloud.
    int Set(const wchar_t* key, const std::wstring& value);
    // The cloud's call log, a line a call.
    std::vector<std::wstring> Log();
    // The log lines that start with prefix, e.g. L"Login(".
    std::vector<std::wstring> Calls(const std::wstring& prefix);
    // How many requests of a kind (1 login, 3 file list, 4 upload, 9 create folder) were created
    // and deleted again: the plug-in deletes one only after it handed the outcome to its dialog.
    size_t RequestsFinished(int kind);
    HMODULE Module() const;

private:
    FARPROC Entry(const char* name) const;

    HMODULE module_;  // not owned
};

}  // namespace sky::userscript
