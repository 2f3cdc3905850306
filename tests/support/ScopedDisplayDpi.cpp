/*
 * Sets the current user's LogPixels value for the object's lifetime and restores it afterwards,
 * remembering whether a DWORD value was there before. Also runs child programs with a timeout,
 * optionally capturing their output through a temporary file, and rewrites square brackets in
 * captured text.
 */
#include "support/ScopedDisplayDpi.h"

namespace skytest {

namespace {
constexpr wchar_t kDesktop[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
}  // namespace

ScopedDisplayDpi::ScopedDisplayDpi(int dpi) {
    HKEY key = nullptr;
    // If the key cannot be opened or created, ok_ stays false and nothing is written.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktop, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    DWORD type = 0, size = sizeof previous_;
    // A value of another type counts as absent, so the destructor deletes the value rather than
    // restoring it.
    hadValue_ = RegQueryValueExW(key, kLogPixels, nullptr, &type, reinterpret_cast<BYTE*>(&previous_), &size) ==
                    ERROR_SUCCESS &&
                type == REG_DWORD;
    DWORD value = static_cast<DWORD>(dpi);
    ok_ = RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
          ERROR_SUCCESS;
    RegCloseKey(key);
}

ScopedDisplayDpi::~ScopedDisplayDpi() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kDesktop, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (hadValue_) {
        RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_), sizeof previous_);
    } else {
        RegDeleteValueW(key, kLogPixels);
    }
    RegCloseKey(key);
}

int RunAndWait(const std::wstring& exe, const std::wstring& arguments, DWORD timeoutMs, std::string* output) {
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    HANDLE file = INVALID_HANDLE_VALUE;
    wchar_t path[MAX_PATH] = L"";
    if (output) {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"out", 0, path);
        // The output file is inheritable and CreateProcessW is told to inherit handles, so the
        // child writes its standard output and error into the same file.
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return -1;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = file;
        si.hStdError = file;
    }
    PROCESS_INFORMATION pi = {};
    BOOL started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, output ? TRUE : FALSE, 0, nullptr, nullptr,
                                  &si, &pi);
    // This process closes its own copy right after the start; the child keeps its inherited one.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    DWORD code = static_cast<DWORD>(-1);
    if (started) {
        CloseHandle(pi.hThread);
        if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        else TerminateProcess(pi.hProcess, 99);
        CloseHandle(pi.hProcess);
    }
    if (output) {
        output->clear();
        HANDLE read = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (read != INVALID_HANDLE_VALUE) {
            char buffer[4096];
            DWORD got = 0;
            while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) output->append(buffer, got);
            CloseHandle(read);
        }
        DeleteFileW(path);
    }
    return started ? static_cast<int>(code) : -1;
}

std::string Defused(const std::string& output) {
    std::string text = output;
    for (char& c : text) {
        // "[  PASSED  ]" becomes "(  PASSED  )".
        if (c == '[') c = '(';
        else if (c == ']') c = ')';
    }
    return text;
}

}  // namespace skytest
